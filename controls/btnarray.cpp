/*
 * Runs a grid of buttons as one widget, with one byte of state per slot and a canvas holding the
 * current picture. Layout setters correct their value, then size the widget and the canvas to the
 * grid. Painting draws a button body into the canvas, lets the owner add a caption and requests an
 * update, so a paint event mostly just copies pixels. Mouse moves record the button under the
 * pointer, a press acts on that record, and a release acts on the button the press remembered. A
 * grid reset clears both records; a full repaint clears the hover record.
 */
#include "btnarray.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ordano {

namespace {

constexpr std::uint8_t groupMask = 0x0F;
constexpr std::uint8_t kindMask = 0x30;
constexpr std::uint8_t statusMask = 0xC0;
constexpr std::uint8_t resetState = 0x50; // stFlat, bkLatch, group 0

} // namespace

TBtnArray::TBtnArray(QWidget* parent) : QWidget(parent) {
    // Without tracking Qt sends moves only while a mouse button is held; the highlight and
    // hotBtn_, which a press relies on, come from those moves.
    setMouseTracking(true);
    // The canvas covers the whole widget, so Qt need not erase the background before a paint
    // event.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ResetBtnStates();
    FitSize();
    canvas_.font = font();
}

// ---- properties -------------------------------------------------------------

void TBtnArray::SetRows(std::uint8_t value) {
    // The value just set wins over the other dimension: 10 rows with 5 columns would make 50
    // buttons, above 48, so columns_ drops to 1. The product therefore stays between 1 and
    // MaxBtns.
    rows_ = std::clamp<std::uint8_t>(value, 1, MaxBtns);
    if (rows_ * columns_ > MaxBtns) columns_ = 1;
    ResetBtnStates();
    FitSize();
}

void TBtnArray::SetColumns(std::uint8_t value) {
    columns_ = std::clamp<std::uint8_t>(value, 1, MaxBtns);
    if (rows_ * columns_ > MaxBtns) rows_ = 1;
    ResetBtnStates();
    FitSize();
}

void TBtnArray::SetBtnWidth(std::uint8_t value) {
    btnWidth_ = std::max(value, MinBtnSize);
    FitSize();
}

void TBtnArray::SetBtnHeight(std::uint8_t value) {
    btnHeight_ = std::max(value, MinBtnSize);
    FitSize();
}

void TBtnArray::SetBtnSpacing(std::uint8_t value) {
    btnSpacing_ = value;
    FitSize();
}

void TBtnArray::SetBorder(std::uint8_t value) {
    border_ = value;
    FitSize();
}

void TBtnArray::SetBtnShape(TBtnShape value) {
    btnShape_ = value;
    Invalidate();
}

void TBtnArray::SetBtnEdge(std::uint8_t value) {
    btnEdge_ = std::clamp<std::uint8_t>(value, 1, 2);
    for (int i = 0; i <= MaxBtns; ++i) PaintBtn(i, GetBtnStatus(i));
}

QColor TBtnArray::Color() const {
    // The active group also for a disabled control: it must look the same.
    return color_.isValid() ? color_ : palette().color(QPalette::Active, QPalette::Window);
}

void TBtnArray::SetColor(const QColor& value) {
    color_ = value;
    Invalidate();
}

void TBtnArray::setColors(const TBtnColors& value) {
    colors_ = value;
    Invalidate();
}

QSize TBtnArray::logicalSize() const {
    // Resized from outside: that is the size at this zoom.
    if (size() == fittedSize_) return logicalSize_;
    // A width of 200 at zoom 1.5 gives 133.33, so 133 units. A fitted size is not divided back
    // like this because it was already rounded once.
    return QSize(static_cast<int>(std::lround(width() / zoom_)),
                 static_cast<int>(std::lround(height() / zoom_)));
}

void TBtnArray::setZoom(double zoom) {
    if (zoom <= 0 || zoom == zoom_) return;
    zoom_ = zoom;
    FitSize();
    // The widget may keep its pixel size after a small zoom change and then gets no resize event,
    // yet the new scale has emptied the canvas.
    Invalidate();
}

void TBtnArray::ResetBtnStates() {
    // Runs through index 48 as well, so the slot that NoBtn names is reset to stHidden like the
    // slots beyond the grid.
    for (int i = 0; i <= MaxBtns; ++i) btnStates_[i] = i < BtnCount() ? resetState : 0;
    // Both may name a slot that no longer exists.
    hotBtn_ = NoBtn;
    pushedBtn_ = NoBtn;
}

void TBtnArray::FitSize() {
    // Spacing lies only between buttons, so one is taken off. The default width is (40 + 5) * 2 -
    // 5 + 2 * 10 = 105, the height (30 + 5) * 2 - 5 + 20 = 85.
    logicalSize_ = QSize((btnWidth_ + btnSpacing_) * columns_ - btnSpacing_ + 2 * border_,
                         (btnHeight_ + btnSpacing_) * rows_ - btnSpacing_ + 2 * border_);
    // Must be stored before resize(): on a visible control the resize event runs inside that call,
    // and logicalSize compares the widget against this value.
    fittedSize_ = zoomedRect(QRect(QPoint(), logicalSize_), zoom_).size();
    resize(fittedSize_);
    // A hidden control gets its resize event only when shown; the canvas
    // must follow now so that PressBtn before the first show paints in place.
    SyncCanvasSize();
}

void TBtnArray::SyncCanvasSize() {
    // While scale and sizes are unchanged both canvas calls leave the image alone, so PaintBtn can
    // sync every time without losing the other buttons. After a change the image is new and holds
    // only the background, which is why a full Paint has to follow.
    canvas_.setScale(zoom_ * devicePixelRatioF(), Color());
    const double ratio = devicePixelRatioF();
    canvas_.setSize(logicalSize(), Color(),
                    QSize(static_cast<int>(std::ceil(width() * ratio)),
                          static_cast<int>(std::ceil(height() * ratio))));
}

// ---- button states ----------------------------------------------------------

void TBtnArray::SetBtnKind(std::uint8_t BtnNr, TBtnKind kind) {
    if (BtnNr > MaxBtns) return;
    // Clears the two kind bits, then sets them: bkToggle on a freshly reset 0x50 gives 0x40 | 0x20
    // = 0x60. Nothing is painted, since the kind does not affect the look.
    btnStates_[BtnNr] = (btnStates_[BtnNr] & ~kindMask) | ((kind << 4) & kindMask);
}

void TBtnArray::SetBtnGroup(std::uint8_t BtnNr, std::uint8_t group) {
    if (BtnNr > MaxBtns) return;
    btnStates_[BtnNr] = (btnStates_[BtnNr] & ~groupMask) | (group & groupMask);
}

TBtnKind TBtnArray::GetBtnKind(std::uint8_t BtnNr) const {
    if (BtnNr > MaxBtns) return bkPush;
    return static_cast<TBtnKind>((btnStates_[BtnNr] & kindMask) >> 4);
}

std::uint8_t TBtnArray::GetBtnGroup(std::uint8_t BtnNr) const {
    if (BtnNr > MaxBtns) return 0;
    return btnStates_[BtnNr] & groupMask;
}

TBtnStatus TBtnArray::GetBtnStatus(std::uint8_t BtnNr) const {
    // A number out of range reads as hidden, so PressBtn and ReleaseBtn ignore it without a check
    // of their own.
    if (BtnNr > MaxBtns) return stHidden;
    return static_cast<TBtnStatus>((btnStates_[BtnNr] & statusMask) >> 6);
}

void TBtnArray::SetBtnStatus(std::uint8_t BtnNr, TBtnStatus status) {
    if (BtnNr > MaxBtns) return;
    btnStates_[BtnNr] = (btnStates_[BtnNr] & ~statusMask) | ((status << 6) & statusMask);
}

void TBtnArray::PressBtn(std::uint8_t BtnNr) {
    // A button that is already down returns here too, so its group mates are left as they are.
    if (GetBtnStatus(BtnNr) != stFlat) return;
    SetBtnStatus(BtnNr, stDown);
    PaintBtn(BtnNr, stDown);
    ReleaseGroup(BtnNr);
}

void TBtnArray::ReleaseBtn(std::uint8_t BtnNr) {
    if (GetBtnStatus(BtnNr) != stDown) return;
    SetBtnStatus(BtnNr, stFlat);
    PaintBtn(BtnNr, stFlat);
}

void TBtnArray::ReleaseGroup(std::uint8_t BtnNr) {
    // Group 0 is a group like the others: after a reset every button is in it, so putting one down
    // releases the rest until groups are assigned. The kind plays no part here.
    const std::uint8_t group = GetBtnGroup(BtnNr);
    for (int j = 0; j < BtnCount(); ++j) {
        if (j == BtnNr || GetBtnGroup(j) != group || GetBtnStatus(j) != stDown) continue;
        SetBtnStatus(j, stFlat);
        PaintBtn(j, stFlat);
    }
}

TRect TBtnArray::GetBtnRect(std::uint8_t BtnNr) const {
    TRect r;
    // Slots run row by row. With the defaults, button 3 is in column 1, row 1: Left 45 + 10 = 55,
    // Right 95, Top 35 + 10 = 45, Bottom 75, in logical units with Right and Bottom exclusive.
    r.Left = (BtnNr % columns_) * (btnWidth_ + btnSpacing_) + border_;
    r.Right = r.Left + btnWidth_;
    r.Top = (BtnNr / columns_) * (btnHeight_ + btnSpacing_) + border_;
    r.Bottom = r.Top + btnHeight_;
    return r;
}

// ---- painting ---------------------------------------------------------------

void TBtnArray::UpdateRect(const TRect& r) {
    if (zoom_ == 1.0)
        update(toQRect(r));
    else
        update(zoomedRect(toQRect(r), zoom_).adjusted(-1, -1, 1, 1));
}

// The status to draw is passed in, not read from the slot, so a button can be shown as stHI while
// it stays stored as stFlat.
void TBtnArray::PaintBtn(std::uint8_t BtnNr, TBtnStatus status) {
    SyncCanvasSize();
    const TRect r = GetBtnRect(BtnNr);
    TCanvas& c = canvas_;
    // Canvas state persists, and an owner's handler may have changed it: bevel draws with the
    // current pen width, and roundRect fills only with a solid brush.
    c.penWidth = 1;
    c.brushStyle = Qt::SolidPattern;
    if (status == stHidden) {
        c.brushColor = Color();
        c.fillRect(r);
        UpdateRect(r);
        return;
    }
    QRgb face = colors_.btnFaceColor;
    QRgb line1 = colors_.btnLineColor;
    QRgb line2 = colors_.btnLineColor;
    // Dark above and light below makes the button look sunken; stHI swaps the two and looks
    // raised.
    if (status == stDown) {
        face = colors_.btnDownFaceColor;
        line1 = colors_.btnDarkColor;
        line2 = colors_.btnLightColor;
    } else if (status == stHI) {
        line1 = colors_.btnLightColor;
        line2 = colors_.btnDarkColor;
    }
    c.brushColor = QColor::fromRgb(face);
    if (btnShape_ == bs3D) {
        c.fillRect(r);
        c.bevel(r, btnEdge_, QColor::fromRgb(line1), QColor::fromRgb(line2));
    } else {
        // The corners keep the background: the body is not cleared first.
        const int corner = std::clamp(btnHeight_ / 2, 10, 40);
        c.penWidth = btnEdge_;
        c.penColor = QColor::fromRgb(line1);
        c.roundRect(r.Left + 1, r.Top + 1, r.Right, r.Bottom, corner, corner);
    }
    // Calls a copy, so the owner may assign onBtnPaint from within the handler without destroying
    // the running function. The update comes afterwards and so includes the caption.
    if (const TBtnPaintProc handler = onBtnPaint) handler(this, BtnNr, status);
    UpdateRect(r);
}

void TBtnArray::PaintAllBtns() {
    for (int i = 0; i < BtnCount(); ++i) PaintBtn(i, GetBtnStatus(i));
}

void TBtnArray::Paint() {
    SyncCanvasSize();
    // Buttons are redrawn from their stored status, without highlight. If the old hot button were
    // kept, mouseMoveEvent would see no change and never highlight it again while the pointer
    // stayed there.
    hotBtn_ = NoBtn;
    TCanvas& c = canvas_;
    const int w = logicalSize().width();
    const int h = logicalSize().height();
    c.brushStyle = Qt::SolidPattern;
    c.brushColor = Color();
    c.fillRect(0, 0, w, h);
    c.penWidth = 1;
    // One pixel wide whatever the border.
    if (border_ > 0)
        c.bevel({0, 0, w, h}, 1,
                QColor::fromRgb(btnShape_ == bs3D ? colors_.btnLightColor : colors_.btnLineColor),
                QColor::fromRgb(colors_.btnLineColor));
    update();
    for (int i = 0; i < BtnCount(); ++i)
        if (GetBtnStatus(i) != stHidden) PaintBtn(i, GetBtnStatus(i));
}

void TBtnArray::Invalidate() {
    // A hidden control is painted when it is shown.
    if (isVisible()) Paint();
}

void TBtnArray::paintEvent(QPaintEvent* event) {
    // Moved to a screen of another pixel ratio: draw again at its pixels.
    if (canvas_.scale() != zoom_ * devicePixelRatioF()) Paint();
    QPainter p(this);
    canvas_.paintOn(p, event->rect(), devicePixelRatioF());
}

void TBtnArray::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Paint();
}

void TBtnArray::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SyncCanvasSize();
    if (isVisible()) Paint();
}

void TBtnArray::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // With an assigned colour the palette does not affect the background, so no repaint is needed.
    if (event->type() == QEvent::PaletteChange && !color_.isValid()) Invalidate();
}

// ---- mouse ------------------------------------------------------------------

std::uint8_t TBtnArray::HitTest(int x, int y) const {
    const int dx = x - border_;
    const int dy = y - border_;
    const int pitchX = btnWidth_ + btnSpacing_;
    const int pitchY = btnHeight_ + btnSpacing_;
    // C++ remainders take the sign of the dividend, so left of or above
    // the border always misses.
    const int ox = dx % pitchX;
    const int oy = dy % pitchY;
    // Without this a point right of the last column would be counted as a button of the next row.
    if (dx >= pitchX * columns_ || dy >= pitchY * rows_) return NoBtn;
    if (ox <= btnEdge_ || ox >= btnWidth_ - btnEdge_) return NoBtn;
    if (oy <= btnEdge_ || oy >= btnHeight_ - btnEdge_) return NoBtn;
    // With the defaults, (57, 50) gives dx 47 and dy 40, remainders 2 and 5, and so button 1 * 2 +
    // 1 = 3. A remainder of 40 to 44 across is the gap between columns and has already missed.
    const int b = (dy / pitchY) * columns_ + dx / pitchX;
    return GetBtnStatus(b) == stHidden ? NoBtn : static_cast<std::uint8_t>(b);
}

void TBtnArray::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = logicalPoint(event->position(), zoom_);
    const std::uint8_t h = HitTest(pos.x(), pos.y());
    if (h == hotBtn_) return;
    setCursor(h != NoBtn ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Down buttons are never highlighted nor repainted by the pointer.
    if (hotBtn_ != NoBtn && GetBtnStatus(hotBtn_) != stDown) PaintBtn(hotBtn_, stFlat);
    if (h != NoBtn && GetBtnStatus(h) != stDown) PaintBtn(h, stHI);
    hotBtn_ = h;
}

void TBtnArray::mousePressEvent(QMouseEvent* event) {
    // The press acts on HotBtn as the last move left it, not on its position.
    pushedBtn_ = NoBtn;
    if (hotBtn_ == NoBtn) return;
    const std::uint8_t b = hotBtn_;
    // Read before the press changes it, because a toggle button needs it below: the press that
    // puts it down must not be undone by the release.
    const TBtnStatus before = GetBtnStatus(b);
    if (before == stFlat) {
        SetBtnStatus(b, stDown);
        PaintBtn(b, stDown);
        ReleaseGroup(b);
        if (const TBtnChangeProc handler = onBtnChange) handler(this, b, stDown, event->button());
    }
    // The handler may have repainted everything (a dialog, say): read again.
    if (hotBtn_ == NoBtn) return;
    const TBtnKind kind = GetBtnKind(hotBtn_);
    // A push button comes up at each release, a toggle button only when it was down beforehand. A
    // latch button is never remembered, so it stays down until a group mate or ReleaseBtn puts it
    // up.
    if (kind == bkPush || (kind == bkToggle && before == stDown)) pushedBtn_ = hotBtn_;
}

void TBtnArray::mouseReleaseEvent(QMouseEvent* event) {
    // The release position does not matter: outside still puts it up.
    if (pushedBtn_ == NoBtn) return;
    const std::uint8_t b = pushedBtn_;
    SetBtnStatus(b, stFlat);
    PaintBtn(b, stFlat);
    if (const TBtnChangeProc handler = onBtnChange) handler(this, b, stFlat, event->button());
}

void TBtnArray::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (const TNotifyEvent handler = OnEnter) handler(this);
}

void TBtnArray::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (hotBtn_ != NoBtn && GetBtnStatus(hotBtn_) != stDown) PaintBtn(hotBtn_, stFlat);
    // Only the hover record goes; pushedBtn_ stays, so a release outside the control still finds
    // its button.
    hotBtn_ = NoBtn;
    if (const TNotifyEvent handler = OnLeave) handler(this);
}

} // namespace ordano
