// TBtnArray: a rectangular grid of owner-drawn buttons. The control paints
// the button bodies into its canvas; the owner paints the captions in
// onBtnPaint and reacts to clicks in onBtnChange.
//
// Its own names are in upper camel case, as its interface is (Rows and
// SetRows, PressBtn, HotBtn, HitTest); the events keep the names the windows
// assign (onBtnChange, onBtnPaint, OnEnter, OnLeave), and Qt's overrides keep
// Qt's names (sizeHint, paintEvent).
#pragma once

#include "canvas.h"
#include "zoom.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

namespace ordano {

enum TBtnShape : std::uint8_t { bsFlat = 0, bs3D = 1 };

// stHI is never stored: it is how a flat button under the pointer is painted.
enum TBtnStatus : std::uint8_t { stHidden = 0, stFlat = 1, stDown = 2, stHI = 3 };

enum TBtnKind : std::uint8_t { bkPush = 0, bkLatch = 1, bkToggle = 2 };

inline constexpr std::uint8_t MaxBtns = 48;
inline constexpr std::uint8_t NoBtn = 48;
inline constexpr std::uint8_t MinBtnSize = 10;

struct TBtnColors {
    QRgb btnFaceColor;     // face of a flat or highlighted button
    QRgb btnDownFaceColor; // face of a down button
    QRgb btnLineColor;     // outline of a flat button; the control's frame
    QRgb btnLightColor;    // light bevel line
    QRgb btnDarkColor;     // dark bevel line
};

inline constexpr TBtnColors DefaultBtnColors{qRgb(0xC0, 0xC0, 0xC0), qRgb(0xF0, 0xF0, 0xF0),
                                             qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0xFF, 0xFF),
                                             qRgb(0x20, 0x20, 0x20)};

class TBtnArray : public QWidget, public TZoomable {
  public:
    // Fired only by the mouse: stDown when a press puts a flat button down,
    // stFlat when a release puts a push button (or a toggle button that was
    // down before the press) back up. Never fired by PressBtn, ReleaseBtn or
    // for group mates put flat.
    using TBtnChangeProc = std::function<void(TBtnArray* sender, std::uint8_t BtnNr,
                                              TBtnStatus status, Qt::MouseButton button)>;
    // Fired right after the body of a button has been painted in stFlat,
    // stDown or stHI (never stHidden), whatever caused the painting; the
    // canvas brush is then solid in the face colour of that status.
    using TBtnPaintProc =
        std::function<void(TBtnArray* sender, std::uint8_t BtnNr, TBtnStatus status)>;
    // OnEnter and OnLeave: the pointer entered or left the control; OnLeave
    // comes after the highlight has been removed.
    using TNotifyEvent = std::function<void(TBtnArray* sender)>;

    explicit TBtnArray(QWidget* parent = nullptr);

    TBtnChangeProc onBtnChange;
    TBtnPaintProc onBtnPaint;
    TNotifyEvent OnEnter;
    TNotifyEvent OnLeave;

    // Layout properties. Each assignment corrects the value and resizes the
    // control to fit its buttons; Rows and Columns also reset every button.
    std::uint8_t Rows() const { return rows_; }
    void SetRows(std::uint8_t value);
    std::uint8_t Columns() const { return columns_; }
    void SetColumns(std::uint8_t value);
    std::uint8_t BtnWidth() const { return btnWidth_; }
    void SetBtnWidth(std::uint8_t value);
    std::uint8_t BtnHeight() const { return btnHeight_; }
    void SetBtnHeight(std::uint8_t value);
    std::uint8_t BtnSpacing() const { return btnSpacing_; }
    void SetBtnSpacing(std::uint8_t value);
    std::uint8_t Border() const { return border_; }
    void SetBorder(std::uint8_t value);
    TBtnShape BtnShape() const { return btnShape_; }
    void SetBtnShape(TBtnShape value); // repaints the whole control
    std::uint8_t BtnEdge() const { return btnEdge_; }
    void SetBtnEdge(std::uint8_t value); // repaints every button at once

    // Background of the control and of hidden buttons: the parent window's
    // colour unless one is assigned.
    QColor Color() const;
    void SetColor(const QColor& value);

    const TBtnColors& Colors() const { return colors_; }
    // The colours of the bodies; repaints the whole control.
    void setColors(const TBtnColors& value);

    // The button under the pointer as last seen, or NoBtn.
    std::uint8_t HotBtn() const { return hotBtn_; }
    // The button that the next mouse release puts back up, or NoBtn.
    std::uint8_t PushedBtn() const { return pushedBtn_; }

    // Owner-drawn captions go here (see onBtnPaint). Drawing on it outside a
    // paint event of this control needs an update() to show.
    TCanvas& Canvas() { return canvas_; }
    const TCanvas& Canvas() const { return canvas_; }

    void SetBtnKind(std::uint8_t BtnNr, TBtnKind kind);
    void SetBtnGroup(std::uint8_t BtnNr, std::uint8_t group);
    TBtnKind GetBtnKind(std::uint8_t BtnNr) const;
    std::uint8_t GetBtnGroup(std::uint8_t BtnNr) const;
    TBtnStatus GetBtnStatus(std::uint8_t BtnNr) const;
    void SetBtnStatus(std::uint8_t BtnNr, TBtnStatus status); // no painting
    // Puts a flat button down and releases its group mates; no event.
    void PressBtn(std::uint8_t BtnNr);
    // Puts a down button up; no event.
    void ReleaseBtn(std::uint8_t BtnNr);
    TRect GetBtnRect(std::uint8_t BtnNr) const;
    void PaintBtn(std::uint8_t BtnNr, TBtnStatus status);
    void PaintAllBtns();

    // The whole control from its state: background, frame, every button.
    // Resets HotBtn. Runs at once; also when the control is shown or resized.
    void Paint();
    // Paint() now when the control is visible, else at the next show.
    void Invalidate();

    QSize sizeHint() const override { return size(); }

    // Zoom: the layout properties, the canvas and the hit test stay in
    // logical units; the control is zoom times as large on the screen.
    double zoom() const override { return zoom_; }
    void setZoom(double zoom) override;
    // The size at zoom 1.
    QSize logicalSize() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    int BtnCount() const { return rows_ * columns_; }
    std::uint8_t HitTest(int x, int y) const;
    void ResetBtnStates();
    void FitSize();
    void SyncCanvasSize();
    void ReleaseGroup(std::uint8_t BtnNr);
    void UpdateRect(const TRect& r);

    std::uint8_t hotBtn_ = NoBtn;
    std::uint8_t rows_ = 2;
    std::uint8_t columns_ = 2;
    std::uint8_t btnWidth_ = 40;
    std::uint8_t btnHeight_ = 30;
    std::uint8_t btnEdge_ = 1;
    std::uint8_t btnSpacing_ = 5;
    std::uint8_t border_ = 10;
    TBtnShape btnShape_ = bs3D;
    TBtnColors colors_ = DefaultBtnColors;
    // Per slot: bits 0-3 group, 4-5 kind, 6-7 stored status.
    std::array<std::uint8_t, MaxBtns + 1> btnStates_{};
    std::uint8_t pushedBtn_ = NoBtn;

    TCanvas canvas_;
    QColor color_; // invalid: follow the parent's colour
    double zoom_ = 1.0;
    QSize logicalSize_;
    QSize fittedSize_; // the widget size FitSize gave
};

} // namespace ordano
