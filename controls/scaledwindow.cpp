/*
 * Keeps a window's size and the zoom of its contents in step. A zoom request is limited, noted in
 * requested_ and turned into a resize; the layout changes only in windowResized, which works the
 * zoom out from the size the window really has. The window's resize event therefore has to call
 * windowResized, or the controls stay as they were.
 */
#include "scaledwindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ordano {

namespace {

// Room for a title bar and frame the window system adds around the window,
// while the window is not shown and they cannot be measured.
constexpr int frameAllowanceX = 16;
constexpr int frameAllowanceY = 48;

} // namespace

TScaledWindow::TScaledWindow(QWidget& window, QSize logicalSize)
    : window_(window), logicalSize_(logicalSize) {
    window_.setMinimumSize(windowSize(minZoom));
    window_.resize(logicalSize);
}

QSize TScaledWindow::windowSize(double zoom) const {
    return zoomedRect(QRect(QPoint(), logicalSize_), zoom).size();
}

QRect TScaledWindow::area() const {
    if (availableArea) return availableArea();
    const QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize TScaledWindow::frameSize() const {
    const QSize measured = window_.frameGeometry().size() - window_.size();
    // Before the window manager framed the window, the frame is a guess.
    if (window_.isVisible() && !measured.isEmpty()) return measured;
    // Also taken when the measured frame has no width or no height: QSize::isEmpty needs just one
    // of them to be zero.
    return {frameAllowanceX, frameAllowanceY};
}

double TScaledWindow::largestZoom() const {
    const QRect a = area();
    if (a.isEmpty()) return maxZoom;
    const QSize room = a.size() - frameSize();
    const auto fits = [&](int percent) {
        const QSize size = windowSize(percent / 100.0);
        return size.width() <= room.width() && size.height() <= room.height();
    };
    // Rounded down, then tried upwards: 80 logical pixels in a room of 54 give 67.5, so 67; 68
    // percent is 54.4, rounded to 54, and fits, while 69 percent needs 55.
    int percent =
        static_cast<int>(std::floor(100 * std::min(double(room.width()) / logicalSize_.width(),
                                                   double(room.height()) / logicalSize_.height())));
    // The window's size is rounded: a percent more may still fit.
    while (percent < maxZoom * 100 && fits(percent + 1)) ++percent;
    return std::clamp(percent / 100.0, minZoom, maxZoom);
}

void TScaledWindow::keepOnArea(QSize size) {
    const QRect a = area();
    if (!window_.isWindow() || a.isEmpty()) return;
    const QSize outer = size + frameSize();
    // A top-level window's position is its frame's.
    const QPoint at = window_.pos();
    // The outer max wins when the window is larger than the area, so its top left corner stays
    // visible. In an area from 0 to 1000, a frame 300 wide at 800 moves to 700.
    const QPoint inside(std::max(a.left(), std::min(at.x(), a.left() + a.width() - outer.width())),
                        std::max(a.top(), std::min(at.y(), a.top() + a.height() - outer.height())));
    if (inside != at) window_.move(inside);
}

void TScaledWindow::setZoom(double zoom) {
    requested_ = std::clamp(zoom, minZoom, std::min(maxZoom, largestZoom()));
    const QSize size = windowSize(requested_);
    // In these cases no resize event can be counted on to carry the zoom to the layout, so it is
    // settled here from the size at hand.
    if (window_.isMaximized() || window_.isFullScreen() || window_.size() == size) {
        windowResized();
        return;
    }
    keepOnArea(size);
    window_.resize(size);
}

bool TScaledWindow::zoomKey(TKeyAction action) {
    switch (action) {
    case kaZoomIn: setZoom(nextZoomStep(zoom(), 1)); return true;
    case kaZoomOut: setZoom(nextZoomStep(zoom(), -1)); return true;
    case kaZoomReset: setZoom(1.0); return true;
    default: return false;
    }
}

void TScaledWindow::windowResized() {
    const QSize size = window_.size();
    // The tighter side decides: 400 by 300 in a window of 700 by 450 gives 1.5, uses 600 by 450
    // and leaves an offset of 50 at the left.
    double zoom = std::min(double(size.width()) / logicalSize_.width(),
                           double(size.height()) / logicalSize_.height());
    // The size a zoom key asked for gives that zoom exactly, not the one
    // the rounded size works out to.
    if (windowSize(requested_) == size) zoom = requested_;
    zoom = std::clamp(zoom, minZoom, maxZoom);
    const QSize used = windowSize(zoom);
    const QPoint offset(std::max(0, (size.width() - used.width()) / 2),
                        std::max(0, (size.height() - used.height()) / 2));
    // The offset counts too: widening a window limited by its height keeps the zoom but must
    // centre the contents again.
    if (zoom == layout.factor() && offset == layout.offset()) return;
    requested_ = zoom;
    layout.apply(zoom, offset);
    if (onZoomChanged) onZoomChanged();
    window_.update();
}

void TScaledWindow::transform(QPainter& painter) const {
    painter.translate(layout.offset());
    painter.scale(zoom(), zoom());
}

void TScaledWindow::restore(QSettings& settings, const QString& group) {
    const QString geometryKey = group + "/geometry";
    const QString zoomKey = group + "/zoom";
    if (settings.contains(geometryKey) &&
        window_.restoreGeometry(settings.value(geometryKey).toByteArray())) {
        // Set after restoreGeometry, whose resize events may change requested_, and before
        // windowResized, which takes the saved zoom only if it yields the window's size exactly.
        requested_ = std::clamp(settings.value(zoomKey, 1.0).toDouble(), minZoom, maxZoom);
        windowResized();
        // Saved on a larger screen: as large as fits this one.
        if (zoom() > largestZoom()) setZoom(zoom());
        return;
    }
    const QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const double zoom =
        fittingZoom(logicalSize_, area.size() - QSize(frameAllowanceX, frameAllowanceY));
    setZoom(zoom);
    // A window's position is its frame's, so the allowance counts in the centring.
    const QSize size = windowSize(zoom) + QSize(frameAllowanceX, frameAllowanceY);
    window_.move(area.x() + std::max(0, (area.width() - size.width()) / 2),
                 area.y() + std::max(0, (area.height() - size.height()) / 2));
}

void TScaledWindow::save(QSettings& settings, const QString& group) const {
    // The zoom is saved as well because the rounded size alone may not give it back exactly.
    settings.setValue(group + "/geometry", window_.saveGeometry());
    settings.setValue(group + "/zoom", zoom());
}

} // namespace ordano
