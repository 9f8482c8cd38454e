// TRotationBtn: a thumbwheel. It shows the ribbed rim of a wheel, is turned
// by dragging it or with the mouse wheel, and holds a step `position` from 0
// to `maximum`; the step advances by one every `pixelratio` pixels of drag
// and by one per wheel step.
#pragma once

#include "canvas.h"
#include "zoom.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

namespace ordano {

enum Torientation : std::uint8_t { orHorizontal = 0, orVertical = 1 };

class TRotationBtn : public QWidget, public TZoomable {
  public:
    // Fired during a drag or a wheel turn after `position` has taken a new
    // value, once per movement or wheel event; never by a property
    // assignment, nor at an end of the scale where the step stays.
    using TRotationChange = std::function<void(TRotationBtn* sender, std::uint8_t position)>;
    // Fired at the end of every drawing, when knobImage is complete and
    // before it reaches the screen.
    using TonButtonPaint = std::function<void(TRotationBtn* sender)>;
    // The pointer entered or left the control.
    using TNotifyEvent = std::function<void(TRotationBtn* sender)>;

    explicit TRotationBtn(QWidget* parent = nullptr);
    ~TRotationBtn() override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnLeave;
    TRotationChange onChange;
    TonButtonPaint onButtonPaint;

    // Every assignment ends by drawing the knob at once.
    Torientation orientation() const { return orientation_; }
    void setOrientation(Torientation value); // may exchange width and height
    QColor bordercolor1() const { return bordercolor1_; }
    void setBordercolor1(const QColor& value);
    QColor bordercolor2() const { return bordercolor2_; }
    void setBordercolor2(const QColor& value);
    QColor BGcolor() const { return BGcolor_; }
    void setBGcolor(const QColor& value);
    QColor notchColor() const { return notchColor_; }
    void setNotchColor(const QColor& value);
    std::uint8_t borderwidth() const { return borderwidth_; }
    void setBorderwidth(std::uint8_t value); // 0 unless below half the width
    std::uint8_t notchwidth() const { return notchwidth_; }
    void setNotchwidth(std::uint8_t value);
    std::uint8_t notchSpacing() const { return notchSpacing_; }
    void setNotchSpacing(std::uint8_t value);
    std::uint8_t position() const { return position_; }
    void setPosition(std::uint8_t value); // not limited to maximum; no event
    std::uint8_t maximum() const { return maximum_; }
    void setMaximum(std::uint8_t value); // pulls position down to it; no event
    std::uint8_t pixelratio() const { return pixelratio_; }
    void setPixelratio(std::uint8_t value);

    // Drag state.
    bool turning() const { return turning_; }
    std::int16_t lastX() const { return lastX_; }
    std::int16_t lastY() const { return lastY_; }
    std::int16_t pixelPos() const { return pixelPos_; }
    std::int16_t pixelMax() const { return pixelMax_; }

    // The off-screen drawing; null before the first drawing.
    TCanvas* knobImage() { return knobImage_.get(); }
    const TCanvas* knobImage() const { return knobImage_.get(); }

    void DrawKnob();

    QSize sizeHint() const override { return size(); }

    // Zoom: drawing and drag distances stay in logical units; the control
    // is zoom times as large on the screen.
    double zoom() const override { return zoom_; }
    void setZoom(double zoom) override;
    QSize logicalSize() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void setLogicalSize(QSize size);
    int ratio() const { return pixelratio_ > 0 ? pixelratio_ : 1; }
    void syncPixelPos();
    void syncPixelMax();
    // Turns the rim by some pixels within 0..pixelMax, reports a new step
    // and redraws.
    void turnBy(int pixels);

    std::unique_ptr<TCanvas> knobImage_;
    bool turning_ = false;
    std::int16_t lastX_ = 0;
    std::int16_t lastY_ = 0;
    int wheelRest_ = 0; // wheel turn short of a whole step, eighths of a degree
    Torientation orientation_ = orVertical;
    std::uint8_t borderwidth_ = 2;
    QColor bordercolor1_ = QColor(0x40, 0x40, 0x40);
    QColor bordercolor2_ = QColor(0x80, 0x80, 0x80);
    QColor BGcolor_ = QColor(0xC0, 0xC0, 0xC0);
    QColor notchColor_ = QColor(0, 0, 0);
    std::uint8_t notchwidth_ = 5;
    std::uint8_t notchSpacing_ = 5;
    std::uint8_t pixelratio_ = 10;
    std::int16_t pixelPos_ = 0;
    std::int16_t pixelMax_ = 105; // until maximum or pixelratio is assigned
    std::uint8_t position_ = 0;
    std::uint8_t maximum_ = 10;
    double zoom_ = 1.0;
    QSize logicalSize_;
    QSize fittedSize_; // the widget size setLogicalSize gave
};

} // namespace ordano
