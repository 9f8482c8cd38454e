/*
 * Shows an HTML manual in a text browser and makes up for what rich text lacks. While Qt loads a
 * page, loadResource passes its HTML through withFigures, which stores the SVG elements in
 * figures_ and leaves numbered image tags in their place; Qt then asks loadResource for those
 * numbers and gets painted pictures. Once a page is set, and again after a resize, fitPictures
 * narrows the pictures to the window, working from the sizes in pictureSizes_ so that they can
 * grow back. Separately, desktopHasBrowser finds out whether the desktop has a browser.
 */
#include "helpwindow.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <cmath>

namespace ordano {

THelpWindow::THelpWindow(QWidget* parent) : QTextBrowser(parent) {
    setWindowFlag(Qt::Window);
    setWindowTitle(QCoreApplication::translate("help", "Ordano manual"));
    setOpenExternalLinks(true);
    // Closing just hides the window, so figures_ and pictureSizes_ are still there at the next
    // showing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Rich text takes none of the manual's style sheet: a font of its own
    // that has every sign the manual uses, the marks U+2227 and U+2228 too.
    QFont text(QStringLiteral("DejaVu Sans"));
    text.setPointSizeF(font().pointSizeF());
    setFont(text);
    resize(820, 700);
}

namespace {

// Figures are named by their number.
constexpr const char* figureScheme = "ordano-figure";

} // namespace

bool THelpWindow::showPage(const QUrl& url) {
    const QString path = url.toLocalFile();
    // An address that is no local file gives an empty path; the #section is not part of the path
    // and does not disturb the check.
    if (path.isEmpty() || !QFileInfo(path).isReadable()) return false;
    // Figures and sizes are kept by their names, which no page repeats:
    // a second showing of a page, at another section, finds them known.
    setSource(url);
    // setSource returns nothing, so an empty document is the sign that loading failed.
    if (toPlainText().isEmpty()) return false;
    fitPictures();
    show();
    raise();
    activateWindow();
    return true;
}

// A figure's number is its index in figures_, which only grows: a page with two figures gets 0 and
// 1, the next page loaded starts at 2. Emptying the list would break the tags of a page still
// shown.
QString THelpWindow::withFigures(const QString& html) {
    static const QRegularExpression svg("<svg\\b[^>]*>.*?</svg>",
                                        QRegularExpression::DotMatchesEverythingOption);
    // Finds the size only where width stands before height; otherwise the tag gets no size.
    static const QRegularExpression size("\\bwidth=\"([0-9.]+)\"[^>]*\\bheight=\"([0-9.]+)\"");
    QString out;
    qsizetype at = 0;
    for (auto it = svg.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += html.mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        const QString element = m.captured();
        figures_.push_back(element.toUtf8());
        // The size the page gives the figure; its title names it.
        const QRegularExpressionMatch s = size.match(element.left(element.indexOf('>')));
        static const QRegularExpression title("<title>([^<]*)</title>");
        const QString alt = title.match(element).captured(1);
        // The title and the size go in with one arg call, so a %4 inside a title stays text and is
        // not replaced by the size.
        out +=
            QString("<img src=\"%1:%2\" alt=\"%3\"%4>")
                .arg(figureScheme)
                .arg(figures_.size() - 1)
                .arg(alt.toHtmlEscaped(),
                     s.hasMatch()
                         ? QString(" width=\"%1\" height=\"%2\"").arg(s.captured(1), s.captured(2))
                         : QString());
    }
    out += html.mid(at);
    return out;
}

QVariant THelpWindow::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::HtmlResource) {
        const QVariant page = QTextBrowser::loadResource(type, name);
        const QString html = page.userType() == QMetaType::QString
                                 ? page.toString()
                                 : QString::fromUtf8(page.toByteArray());
        // Only a page with figures is decoded here, as UTF-8; another goes back untouched, and so
        // does the empty result of a failed load.
        return html.contains(QLatin1String("<svg")) ? withFigures(html) : page;
    }
    if (name.scheme() == QLatin1String(figureScheme)) {
        bool ok = false;
        const int nr = name.path().toInt(&ok);
        // The number comes out of an address, so it is checked before it is used as an index.
        if (!ok || nr < 0 || nr >= static_cast<int>(figures_.size())) return {};
        QSvgRenderer svg(figures_[static_cast<std::size_t>(nr)]);
        if (!svg.isValid()) return {};
        // Sharp on a screen of twice the pixels, and when fitted smaller.
        const QSize size = svg.defaultSize() * 2;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and a figure need not paint its whole area.
        image.fill(Qt::white);
        QPainter painter(&image);
        svg.render(&painter);
        painter.end();
        return image;
    }
    if (name.scheme() == QLatin1String("data")) {
        // data:[mime];base64,payload
        const QString s = name.toString(QUrl::FullyEncoded);
        const qsizetype comma = s.indexOf(',');
        // Data in another encoding than base64 gives no picture.
        if (comma > 0 && s.left(comma).endsWith(QLatin1String(";base64"))) {
            const QByteArray bytes = QByteArray::fromBase64(s.mid(comma + 1).toLatin1());
            QImage image;
            if (image.loadFromData(bytes)) return image;
        }
        return {};
    }
    return QTextBrowser::loadResource(type, name);
}

int THelpWindow::pictureRoom() const {
    // The page's margins, and a little for the blocks a picture sits in.
    return viewport()->width() - 2 * static_cast<int>(document()->documentMargin()) - 8;
}

void THelpWindow::fitPictures() {
    // A picture in an indented block (a list, a definition) has less room:
    // all are made as much smaller as the page is still too wide.
    int room = pictureRoom();
    // With a room of 700 and a page still 40 too wide, the next pass allows 660. The room starts
    // from the window's width at each call, so pictures widen again with the window; three passes
    // and the floor of 50 bound the work in a very narrow one.
    for (int pass = 0; pass < 3; ++pass) {
        fitPictures(std::max(room, 50));
        const double over = document()->idealWidth() - document()->textWidth();
        if (over < 0.5 || document()->textWidth() <= 0) break;
        room -= static_cast<int>(std::ceil(over));
    }
}

// The format in the document holds the fitted size after the first pass, so a picture's own size
// is noted in pictureSizes_ before its format is first changed, and later passes rely on that
// alone.
void THelpWindow::fitPictures(int room) {
    QTextCursor cursor(document());
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || !f.charFormat().isImageFormat()) continue;
            QTextImageFormat image = f.charFormat().toImageFormat();
            auto known = pictureSizes_.find(image.name());
            if (known == pictureSizes_.end()) {
                // Its own size: as the page gives it, else the picture's.
                QSizeF own(image.width(), image.height());
                const QImage picture = qvariant_cast<QImage>(
                    document()->resource(QTextDocument::ImageResource, QUrl(image.name())));
                const QSizeF natural = picture.isNull() ? QSizeF() : QSizeF(picture.size());
                // Without a width from the page the natural size counts whole, even if the page
                // gave a height.
                if (own.width() <= 0 && !natural.isEmpty()) own = natural;
                // A width alone keeps the proportions: 300 for a picture of 600 by 400 gives a
                // height of 200.
                if (own.height() <= 0 && own.width() > 0 && !natural.isEmpty())
                    own.setHeight(own.width() * natural.height() / natural.width());
                known = pictureSizes_.emplace(image.name(), own).first;
            }
            const QSizeF own = known->second;
            if (own.width() <= 0) continue;
            // A picture of 900 by 600 in a room of 600 becomes 600 by 400; one narrower than the
            // room keeps its own width.
            const double w = std::min(own.width(), double(room));
            // Leaving pictures that already fit alone spares the document a needless new layout.
            if (std::abs(image.width() - w) < 0.5) continue;
            image.setWidth(w);
            image.setHeight(own.height() * w / own.width());
            // Only the format changes, not the text, so the positions of the fragments that follow
            // stay valid.
            cursor.setPosition(f.position());
            cursor.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
}

// The base class goes first: fitPictures measures the viewport and the text width, which must be
// the new ones.
void THelpWindow::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    fitPictures();
}

namespace {

// The desktop entry's file for an id such as "firefox-esr.desktop".
QString desktopEntry(const QString& id) {
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
}

// Gives the trimmed output of a command, or an empty string when it is not installed or takes
// longer than three seconds. The exit code is not looked at.
QString run(const QString& program, const QStringList& args) {
    if (QStandardPaths::findExecutable(program).isEmpty()) return {};
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(3000)) {
        p.kill();
        // Gives the killed process time to end before p is destroyed.
        p.waitForFinished(1000);
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

} // namespace

bool desktopHasBrowser() {
    const QString named = qEnvironmentVariable("BROWSER");
    // BROWSER may list several commands with arguments, parted by colons; only the word before the
    // first space is looked up. When none is found, the desktop's handlers still decide.
    for (const QString& b : named.split(':', Qt::SkipEmptyParts))
        if (!QStandardPaths::findExecutable(b.split(' ').first()).isEmpty()) return true;
    // Both commands run before the loop looks at the first id, so their waiting times add up.
    for (const QString& id : {run("xdg-mime", {"query", "default", "text/html"}),
                              run("xdg-settings", {"get", "default-web-browser"})}) {
        if (id.isEmpty()) continue;
        QFile f(desktopEntry(id));
        // An id without an entry file gives an empty path, which fails to open, and the next id
        // gets its turn.
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("Categories=") && line.contains("WebBrowser")) return true;
    }
    return false;
}

} // namespace ordano
