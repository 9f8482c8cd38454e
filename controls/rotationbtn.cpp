#include "rotationbtn.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ordano {

namespace {

// Distance along the rim, from the line k = 0, of the rim point that is
// shown on pixel line k of a wheel of radius r; halves round to even.
int arcLength(int k, int r) {
    const int t = r - k;
    double a = std::numbers::pi / 2;
    if (t != 0) {
        a = std::atan(std::sqrt(std::max(0.0, double(r) * r - double(t) * t)) / t);
        if (t < 0) a += std::numbers::pi;
    }
    return static_cast<int>(std::nearbyint(a * r));
}

} // namespace

TRotationBtn::TRotationBtn(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setLogicalSize(QSize(30, 120));
}

void TRotationBtn::setLogicalSize(QSize size) {
    logicalSize_ = size;
    fittedSize_ = zoomedRect(QRect(QPoint(), size), zoom_).size();
    resize(fittedSize_);
}

QSize TRotationBtn::logicalSize() const {
    // Resized from outside: that is the size at this zoom.
    if (size() == fittedSize_) return logicalSize_;
    return QSize(static_cast<int>(std::lround(width() / zoom_)),
                 static_cast<int>(std::lround(height() / zoom_)));
}

void TRotationBtn::setZoom(double zoom) {
    if (zoom <= 0 || zoom == zoom_) return;
    const QSize logical = logicalSize();
    zoom_ = zoom;
    setLogicalSize(logical);
    DrawKnob();
}

TRotationBtn::~TRotationBtn() = default;

// ---- properties -------------------------------------------------------------

void TRotationBtn::setOrientation(Torientation value) {
    const QSize l = logicalSize();
    if ((value == orHorizontal && l.width() < l.height()) ||
        (value == orVertical && l.width() > l.height()))
        setLogicalSize(l.transposed());
    orientation_ = value;
    DrawKnob();
}

void TRotationBtn::setBordercolor1(const QColor& value) {
    bordercolor1_ = value;
    DrawKnob();
}

void TRotationBtn::setBordercolor2(const QColor& value) {
    bordercolor2_ = value;
    DrawKnob();
}

void TRotationBtn::setBGcolor(const QColor& value) {
    BGcolor_ = value;
    DrawKnob();
}

void TRotationBtn::setNotchColor(const QColor& value) {
    notchColor_ = value;
    DrawKnob();
}

void TRotationBtn::setBorderwidth(std::uint8_t value) {
    borderwidth_ = value < logicalSize().width() / 2 ? value : 0;
    DrawKnob();
}

void TRotationBtn::setNotchwidth(std::uint8_t value) {
    notchwidth_ = value;
    DrawKnob();
}

void TRotationBtn::setNotchSpacing(std::uint8_t value) {
    notchSpacing_ = value;
    DrawKnob();
}

void TRotationBtn::syncPixelPos() {
    pixelPos_ = static_cast<std::int16_t>(position_ * pixelratio_);
}

void TRotationBtn::syncPixelMax() {
    pixelMax_ = static_cast<std::int16_t>(pixelratio_ * (maximum_ + 1) - 1);
}

void TRotationBtn::setPosition(std::uint8_t value) {
    position_ = value;
    syncPixelPos();
    DrawKnob();
}

void TRotationBtn::setMaximum(std::uint8_t value) {
    maximum_ = value;
    if (maximum_ < position_) {
        position_ = maximum_;
        syncPixelPos();
    }
    syncPixelMax();
    DrawKnob();
}

void TRotationBtn::setPixelratio(std::uint8_t value) {
    pixelratio_ = value;
    syncPixelPos();
    syncPixelMax();
    DrawKnob();
}

// ---- drawing ----------------------------------------------------------------

void TRotationBtn::DrawKnob() {
    const QSize extent = logicalSize();
    const int w = extent.width();
    const int h = extent.height();
    const int b = borderwidth_;
    if (!knobImage_) knobImage_ = std::make_unique<TCanvas>();
    knobImage_->setScale(zoom_ * devicePixelRatioF(), BGcolor_);
    const double ratio = devicePixelRatioF();
    knobImage_->setSize(extent, BGcolor_,
                        QSize(static_cast<int>(std::ceil(width() * ratio)),
                              static_cast<int>(std::ceil(height() * ratio))));
    TCanvas& c = *knobImage_;
    c.brushStyle = Qt::SolidPattern;
    c.brushColor = BGcolor_;
    c.fillRect(0, 0, w, h);
    c.penWidth = 1;
    c.bevel({0, 0, w, h}, b, bordercolor1_, bordercolor2_);
    // Notches lie closer towards both ends: each pixel line shows the rim
    // point at its arc length from the first line.
    const int period = notchwidth_ + notchSpacing_;
    if (period > 0) {
        c.penColor = notchColor_;
        if (orientation_ == orVertical) {
            const int r = h / 2;
            for (int k = b; k <= h - b - 1; ++k) {
                if ((arcLength(k, r) + pixelPos_) % period >= notchwidth_) continue;
                c.moveTo(b, k);
                c.lineTo(w - b, k);
            }
        } else {
            // Mirrored offset, so that the notches follow a drag to the right.
            const int r = w / 2;
            for (int k = b; k <= w - b - 1; ++k) {
                if ((arcLength(k, r) + pixelMax_ - pixelPos_) % period >= notchwidth_) continue;
                c.moveTo(k, b);
                c.lineTo(k, h - b);
            }
        }
    }
    if (const TonButtonPaint handler = onButtonPaint) handler(this);
    update();
}

void TRotationBtn::paintEvent(QPaintEvent* event) {
    if (knobImage_ && knobImage_->scale() != zoom_ * devicePixelRatioF()) DrawKnob();
    QPainter p(this);
    if (knobImage_)
        knobImage_->paintOn(p, event->rect(), devicePixelRatioF());
    else
        p.fillRect(event->rect(), BGcolor_);
}

void TRotationBtn::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    DrawKnob();
}

void TRotationBtn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible()) DrawKnob();
}

// ---- mouse ------------------------------------------------------------------

void TRotationBtn::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = logicalPoint(event->position(), zoom_);
    turning_ = true;
    lastX_ = static_cast<std::int16_t>(pos.x());
    lastY_ = static_cast<std::int16_t>(pos.y());
}

void TRotationBtn::mouseReleaseEvent(QMouseEvent*) {
    turning_ = false;
}

void TRotationBtn::mouseMoveEvent(QMouseEvent* event) {
    // Qt keeps sending moves while a button is held, also from outside the
    // control, so a drag lasts until the release.
    if (!turning_) return;
    const QPoint pos = logicalPoint(event->position(), zoom_);
    const int dx = pos.x() - lastX_;
    const int dy = pos.y() - lastY_;
    lastX_ = static_cast<std::int16_t>(pos.x());
    lastY_ = static_cast<std::int16_t>(pos.y());
    turnBy(orientation_ == orHorizontal ? dx : -dy);
}

void TRotationBtn::wheelEvent(QWheelEvent* event) {
    // A notch of a mouse wheel is 120; finer wheels add up to one, and a
    // turn the other way starts afresh.
    constexpr int wheelStep = 120;
    const int delta = event->angleDelta().y();
    event->accept();
    if (delta == 0) return;
    if (wheelRest_ != 0 && (wheelRest_ > 0) != (delta > 0)) wheelRest_ = 0;
    wheelRest_ += delta;
    const int steps = wheelRest_ / wheelStep;
    wheelRest_ -= steps * wheelStep;
    // Away from the user turns up the scale, as a drag up or to the right.
    if (steps != 0) turnBy(steps * ratio());
}

void TRotationBtn::turnBy(int pixels) {
    const int next = std::max(std::min(pixelPos_ + pixels, int(pixelMax_)), 0);
    pixelPos_ = static_cast<std::int16_t>(next);
    const int step = pixelPos_ / ratio();
    if (step != position_) {
        position_ = static_cast<std::uint8_t>(step);
        if (const TRotationChange handler = onChange) handler(this, position_);
    }
    DrawKnob(); // also without a new step: the notches follow every pixel
}

void TRotationBtn::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (const TNotifyEvent handler = OnEnter) handler(this);
}

void TRotationBtn::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (const TNotifyEvent handler = OnLeave) handler(this);
}

} // namespace ordano
