#include "picturewindow.h"

#include "translate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ordano {

namespace {

// Room round the picture, so a frame at its edge shows whole.
constexpr double pictureMargin = 6;
// The picture is kept no larger than a large screen shows it.
constexpr int maxShownSide = 2000;

QPolygonF polygon(const std::array<TPicturePoint, 4>& corners,
                  const std::function<QPointF(const TPicturePoint&)>& map) {
    QPolygonF out;
    for (const TPicturePoint& p : corners) out << map(p);
    return out;
}

} // namespace

TPictureView::TPictureView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QCoreApplication::translate("picture", "the picture, the board outlined"));
    setMinimumSize(120, 120);
}

void TPictureView::setPicture(const QImage& image, const TPictureReading& reading) {
    image_ = image;
    reading_ = reading;
    pointed_.reset();
    update();
}

void TPictureView::setPointed(std::optional<TPlace> place) {
    if (place == pointed_) return;
    pointed_ = place;
    update();
}

void TPictureView::setLook(const TPalette& look) {
    look_ = &look;
    update();
}

QRectF TPictureView::pictureRect() const {
    if (image_.isNull()) return {};
    const double k = std::min((width() - 2 * pictureMargin) / image_.width(),
                              (height() - 2 * pictureMargin) / image_.height());
    const QSizeF size(image_.width() * k, image_.height() * k);
    return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QPointF TPictureView::toView(const TPicturePoint& p) const {
    const QRectF r = pictureRect();
    if (r.isEmpty() || reading_.pictureWidth <= 0 || reading_.pictureHeight <= 0) return {};
    // The reader may have decoded a huge picture smaller.
    return {r.left() + p.x * r.width() / reading_.pictureWidth,
            r.top() + p.y * r.height() / reading_.pictureHeight};
}

QPolygonF TPictureView::placeOutline(const TPlace& place) const {
    return polygon(reading_.outline(place), [this](const TPicturePoint& p) { return toView(p); });
}

QPolygonF TPictureView::boardOutline() const {
    return polygon(reading_.corners, [this](const TPicturePoint& p) { return toView(p); });
}

void TPictureView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const TPalette& look = *look_;
    p.fillRect(rect(), look.dark ? look.window : palette().color(QPalette::Window));
    if (image_.isNull()) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(pictureRect(), image_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // On the picture the colours stay as bright as they come in any theme:
    // they stand against paper and ink, not the window.
    p.setPen(QPen(colours::blue, 1.5));
    p.drawPolygon(boardOutline());
    if (pointed_) {
        QColor fill = colours::highlightCell;
        fill.setAlpha(150);
        p.setBrush(fill);
        p.setPen(QPen(colours::highlightOption, 1.5));
        p.drawPolygon(placeOutline(*pointed_));
        p.setBrush(Qt::NoBrush);
    }
    // Red as the board's frames, wide enough to see on a busy photo.
    p.setPen(QPen(colours::red, 2.5));
    for (const TPlace& place : reading_.doubtful) p.drawPolygon(placeOutline(place));
}

TPictureWindow::TPictureWindow(QWidget* owner, std::function<double()> zoom)
    : QWidget(owner), owner_(owner), zoom_(std::move(zoom)) {
    // A tool window: above the main window, in its task, without taking
    // the keys from the board when it shows.
    setWindowFlag(Qt::Tool);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAccessibleName(QCoreApplication::translate("picture", "picture read"));
    view = new TPictureView(this);
    places = new QLabel(this);
    places->setWordWrap(true);
    places->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(view, 1);
    layout->addWidget(places);
    baseFont_ = places->font();
    owner_->installEventFilter(this);
}

void TPictureWindow::showReading(const TPictureShown& shown, const QImage& image) {
    const TPictureReading& r = shown.reading;
    QImage picture = image;
    if (picture.isNull() && !shown.gray.empty())
        picture = QImage(shown.gray.data(), r.pictureWidth, r.pictureHeight, r.pictureWidth,
                         QImage::Format_Grayscale8)
                      .copy();
    // A phone's 12 megapixels would be scaled down at every paint.
    if (std::max(picture.width(), picture.height()) > maxShownSide)
        picture = picture.scaled(maxShownSide, maxShownSide, Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
    view->setPicture(picture, r);
    setWindowTitle(
        QCoreApplication::translate("picture", "picture read: %1").arg(translated(shown.name)));
    std::vector<TMessage> unsure;
    for (const TPlace& p : r.doubtful) unsure.push_back(p.message());
    QStringList said;
    if (!unsure.empty())
        said << QCoreApplication::translate("picture", "framed in red, to check: %1")
                    .arg(translated(commaList(unsure)));
    // Not a place to frame: the board as a whole.
    if (r.turnDoubtful) said << translated(TMessage(mgCheckPlaces, TMessage(mgWayUp)));
    if (said.isEmpty()) said << QCoreApplication::translate("picture", "every place read clearly");
    places->setText(said.join("; "));
    // A screen reader hears the picture's name and what to check.
    view->setAccessibleDescription(places->text());
    follow(true);
    show();
    raise();
}

void TPictureWindow::setLook(const TPalette& look) {
    look.applyTo(this);
    view->setLook(look);
}

void TPictureWindow::follow(bool makeRoom) {
    const double zoom = zoom_ ? zoom_() : 1.0;
    QFont font = baseFont_;
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * zoom);
    places->setFont(font);
    // As high as the main window; as wide as the picture asks, within the
    // room the screen has beside it.
    QRect main = owner_->frameGeometry();
    const QRect screen = owner_->screen() ? owner_->screen()->availableGeometry() : QRect();
    const int frame = main.width() - owner_->width();
    const int high = std::max(200, owner_->height());
    const QSize picture = view->picture().isNull() ? QSize(4, 3) : view->picture().size();
    const int viewHigh = high - places->sizeHint().height() - 24;
    const int least = int(std::lround(280 * zoom));
    int wide =
        std::clamp(int(std::lround(double(viewHigh) * picture.width() / picture.height())) + 12,
                   least, int(std::lround(640 * zoom)));
    if (screen.isEmpty()) {
        resize(wide, high);
        move(main.right() + 1, main.top());
        return;
    }
    // A window in the middle of a small screen steps left, once, to leave
    // the room to its right; a maximized one stays.
    const int short_ = wide + frame - (screen.right() - main.right());
    if (makeRoom && short_ > 0 &&
        !(owner_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const int step = std::min(short_, main.left() - screen.left());
        if (step > 0) {
            owner_->move(owner_->pos() - QPoint(step, 0));
            main.translate(-step, 0);
        }
    }
    const int right = screen.right() - main.right();
    const int left = main.left() - screen.left();
    int x = main.right() + 1;
    if (right < wide + frame && left > right) {
        wide = std::max(least, std::min(wide, left - frame));
        x = main.left() - wide - frame;
    } else if (right < wide + frame) {
        wide = std::max(least, std::min(wide, right - frame));
        x = std::min(main.right() + 1, screen.right() - wide - frame);
    }
    resize(wide, high);
    move(std::max(screen.left(), x), main.top());
}

bool TPictureWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner_ && isVisible() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        follow();
    return QWidget::eventFilter(watched, event);
}

void TPictureWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ordano
