/*
 * Turns logical geometry and fonts into widget pixels and lays a window's controls out with them.
 * The layout keeps the logical values of each control and computes from these at every apply, so
 * rounding does not add up over repeated zooming.
 */
#include "zoom.h"

#include <algorithm>
#include <cmath>

namespace ordano {

QRect zoomedRect(const QRect& logical, double zoom) {
    if (zoom == 1.0) return logical;
    // Position and size round separately, so a control is equally large wherever it stands: a
    // width of 5 at 1.5 is 8.
    auto z = [zoom](int v) { return static_cast<int>(std::lround(v * zoom)); };
    return QRect(z(logical.x()), z(logical.y()), z(logical.width()), z(logical.height()));
}

QFont zoomedFont(const QFont& logical, double zoom) {
    if (zoom == 1.0) return logical;
    QFont f = logical;
    // A font set in points reports a pixel size of -1 and is scaled by its point size instead.
    if (logical.pixelSize() > 0)
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(logical.pixelSize() * zoom))));
    else
        f.setPointSizeF(logical.pointSizeF() * zoom);
    return f;
}

double nextZoomStep(double zoom, int direction) {
    // Within half a percent counts as on the step.
    const double percent = zoom * 100;
    // Relies on zoomSteps ascending. From 70 percent the way up leads to 75 and the way down to
    // 67.
    if (direction > 0) {
        for (const int s : zoomSteps)
            if (s > percent + 0.5) return s / 100.0;
        return maxZoom;
    }
    for (auto it = std::rbegin(zoomSteps); it != std::rend(zoomSteps); ++it)
        if (*it < percent - 0.5) return *it / 100.0;
    return minZoom;
}

double fittingZoom(QSize logical, QSize area) {
    if (logical.isEmpty()) return 1.0;
    const double z = std::min(
        {1.0, double(area.width()) / logical.width(), double(area.height()) / logical.height()});
    // The small addend saves whole percents that floating point leaves just short: 57 / 100 * 100
    // comes out below 57 and would floor to 56.
    return std::max(minZoom, std::floor(z * 100 + 1e-9) / 100);
}

TZoomLayout::TItem& TZoomLayout::item(QWidget* w) {
    for (TItem& i : items_)
        if (i.widget == w) return i;
    // May move the items, so a reference from an earlier call must not be used after this.
    items_.push_back({w, {}, false, std::nullopt});
    return items_.back();
}

void TZoomLayout::place(QWidget* w, QPoint logical) {
    TItem& i = item(w);
    i.rect = QRect(logical, QSize());
    i.sized = true;
    layOut(i);
}

void TZoomLayout::place(QWidget* w, const QRect& logical) {
    TItem& i = item(w);
    i.rect = logical;
    i.sized = false;
    layOut(i);
}

void TZoomLayout::setFont(QWidget* w, const QFont& logical) {
    TItem& i = item(w);
    i.font = logical;
    w->setFont(zoomedFont(logical, factor_));
}

void TZoomLayout::adoptChildren(QWidget* parent) {
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow()) continue;
        if (dynamic_cast<TZoomable*>(w)) {
            place(w, w->pos());
            continue;
        }
        place(w, w->geometry());
        // Other children go on inheriting their parent's font.
        if (w->testAttribute(Qt::WA_SetFont)) setFont(w, w->font());
    }
}

QRect TZoomLayout::logicalRect(const QWidget* w) const {
    for (const TItem& i : items_)
        if (i.widget == w) return i.rect;
    return {};
}

void TZoomLayout::layOut(TItem& i) const {
    QWidget* w = i.widget;
    if (!w) return;
    // A TZoomable resizes itself here, which is why a sized item is only moved below.
    if (auto* z = dynamic_cast<TZoomable*>(w); z && z->zoom() != factor_) z->setZoom(factor_);
    if (i.font) w->setFont(zoomedFont(*i.font, factor_));
    if (i.sized)
        w->move(static_cast<int>(std::lround(i.rect.x() * factor_)) + offset_.x(),
                static_cast<int>(std::lround(i.rect.y() * factor_)) + offset_.y());
    else
        w->setGeometry(zoomedRect(i.rect, factor_).translated(offset_));
}

void TZoomLayout::apply(double factor, QPoint offset) {
    // Stored first, because layOut reads both.
    factor_ = factor;
    offset_ = offset;
    for (TItem& i : items_) layOut(i);
}

} // namespace ordano
