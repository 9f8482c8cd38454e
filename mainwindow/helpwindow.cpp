#include "helpwindow.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ordano {

THelpWindow::THelpWindow(QWidget* parent) : QTextBrowser(parent) {
    setWindowFlag(Qt::Window);
    setWindowTitle(QCoreApplication::translate("help", "Ordano manual"));
    setOpenExternalLinks(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(820, 700);
}

bool THelpWindow::showPage(const QUrl& url) {
    const QString path = url.toLocalFile();
    if (path.isEmpty() || !QFileInfo(path).isReadable()) return false;
    setSource(url);
    if (toPlainText().isEmpty()) return false;
    show();
    raise();
    activateWindow();
    return true;
}

QVariant THelpWindow::loadResource(int type, const QUrl& name) {
    if (name.scheme() == QLatin1String("data")) {
        // data:[mime];base64,payload
        const QString s = name.toString(QUrl::FullyEncoded);
        const qsizetype comma = s.indexOf(',');
        if (comma > 0 && s.left(comma).endsWith(QLatin1String(";base64"))) {
            const QByteArray bytes = QByteArray::fromBase64(s.mid(comma + 1).toLatin1());
            QImage image;
            if (image.loadFromData(bytes)) return image;
        }
        return {};
    }
    return QTextBrowser::loadResource(type, name);
}

namespace {

// The desktop entry's file for an id such as "firefox-esr.desktop".
QString desktopEntry(const QString& id) {
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
}

QString run(const QString& program, const QStringList& args) {
    if (QStandardPaths::findExecutable(program).isEmpty()) return {};
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

} // namespace

bool desktopHasBrowser() {
    const QString named = qEnvironmentVariable("BROWSER");
    for (const QString& b : named.split(':', Qt::SkipEmptyParts))
        if (!QStandardPaths::findExecutable(b.split(' ').first()).isEmpty()) return true;
    for (const QString& id : {run("xdg-mime", {"query", "default", "text/html"}),
                              run("xdg-settings", {"get", "default-web-browser"})}) {
        if (id.isEmpty()) continue;
        QFile f(desktopEntry(id));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("Categories=") && line.contains("WebBrowser")) return true;
    }
    return false;
}

} // namespace ordano
