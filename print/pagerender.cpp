/*
 * Draws one puzzle of a print page, on a bitmap canvas or through a QPainter for the printer, with
 * one template that needs the same few fields and calls of both. The page supplies the puzzle's
 * corner and the factor from board units to pixels; boxes are then scaled and rounded one by one
 * from that corner. The printer canvas applies its pen, brush and font fields at each drawing
 * call, so they must be set before it.
 */
#include "pagerender.h"

#include "direction.h"
#include "look.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace ordano {

using namespace colours;

namespace {

// One mark on paper: a chevron in the box from (x0, y0) to (x1, y1), its second
// arm drawn to its last pixel.
template <class Canvas> void drawMark(Canvas& cv, int x0, int y0, int x1, int y1, TDirection tip) {
    const TChevron v = chevron(x0, y0, x1, y1, directions[tip].dcol, directions[tip].drow);
    cv.moveTo(v.startX, v.startY);
    cv.lineTo(v.tipX, v.tipY);
    // The end is pushed one pixel further from the tip on both axes: tip x 10 and end x 4 draw to
    // x 3.
    cv.lineTo(v.endX + (v.endX > v.tipX ? 1 : -1), v.endY + (v.endY > v.tipY ? 1 : -1));
}

template <class Canvas>
void render(Canvas& cv, const TPrintPage& page, int k, double f, bool options,
            const QColor& optionColour) {
    const TPrintSlot& slot = page.slotOf(k);
    const int n = slot.size;
    const TPuzzleFrame fr = page.puzzleFrame(k, f);
    const double g = fr.g;

    // On the printer canvas an active brush would fill each box and the ground behind each text,
    // covering lines already drawn.
    cv.brushStyle = Qt::NoBrush;
    cv.penColor = black;
    // The width follows f and not g, so the print scale leaves it alone: f 1 gives 1 pixel, f 4.5
    // gives 5.
    cv.penWidth = static_cast<int>(f + 0.8);
    cv.rectangle(fr.Left, fr.Top, fr.Left + fr.side, fr.Top + fr.side);

    // On paper a cell is its number box; the wider gaps hold the marks.
    const int c = roundEven(numberSide * g);
    const int m = roundEven(markPlaceWidth * g);
    const QFont digitFont = cellHeightFont(roundEven(numberSide * g * 0.66));
    const QFont optionFont = cellHeightFont(roundEven(optionBoxHeight * g));
    for (int row = 1; row <= n; ++row)
        for (int col = 1; col <= n; ++col) {
            const TCell& x = slot.cells[col][row];
            // Set anew for each cell, because drawing options leaves their smaller font behind.
            cv.font = digitFont;
            const TRect b = numberBox(col, row);
            // Rounded from the frame's corner, not added up from cell to cell, so rounding errors
            // do not grow across the board.
            const int D = fr.Left + roundEven(b.Left * g);
            const int T = fr.Top + roundEven(b.Top * g);
            cv.rectangle(D, T, D + c, T + c);

            if (x.number > emptyNumber) {
                const QString text = QString::number(bitToNum(x.number));
                const int w = cv.textWidth(text), h = cv.textHeight(text);
                cv.fontColor = x.source == csGiven ? blue : black;
                // Centred in the box: c 40 and w 11 give an offset of 14.
                cv.textOut(D + (c - w) / 2, T + (c - h) / 2, text);
            }

            // A cell with a number shows no options, as on the board.
            if (options && x.number <= emptyNumber) {
                cv.font = optionFont;
                cv.fontColor = optionColour;
                for (int d = 1; d <= n; ++d)
                    if (x.options & numToBit(d)) {
                        const TRect o = optionBox(col, row, d);
                        cv.textOut(fr.Left + roundEven((o.Left + 3) * g),
                                   fr.Top + roundEven((o.Top + 1) * g), QString::number(d));
                    }
            }

            // A chevron m by 2m, inset by 2 along its place.
            if (x.rightMark != rlNone) {
                const TRect h = rightMarkPlace(col, row);
                const int left = fr.Left + roundEven(h.Left * g);
                const int top = fr.Top + roundEven((h.Top + 2) * g);
                drawMark(cv, left, top, left + m, top + 2 * m, markTip(drRight, x.rightMark));
            }
            // Each gap belongs to the cell on its left or above it, so a sign is drawn once.
            if (x.downMark != rlNone) {
                const TRect v = downMarkPlace(col, row);
                const int left = fr.Left + roundEven((v.Left + 2) * g);
                const int top = fr.Top + roundEven(v.Top * g);
                drawMark(cv, left, top, left + 2 * m, top + m, markTip(drDown, x.downMark));
            }
        }
}

} // namespace

void renderPagePuzzle(TCanvas& canvas, const TPrintPage& page, int k, double f, bool options) {
    // On the screen the options' few pixels need the contrast of text; the
    // printer's dots are sharp enough in gray.
    render(canvas, page, k, f, options, darkGray);
}

void renderPagePuzzle(TPrinterCanvas& canvas, const TPrintPage& page, int k, double f,
                      bool options) {
    render(canvas, page, k, f, options, gray);
}

// ---- TPrinterCanvas

void TPrinterCanvas::lineTo(int x, int y) {
    // TCanvas's square pen puts its pixel (w / 2, w / 2) on the path.
    const int w = std::max(penWidth, 1);
    // Odd widths need half a pixel: 3 gives 1.5 - 1 = 0.5, while 4 gives 0.
    const double shift = w / 2.0 - w / 2;
    // Each call strokes a line of its own, so the square caps, not the join, close the corner
    // between two arms.
    QPen pen(penColor, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.drawLine(QPointF(penPos.x() + shift, penPos.y() + shift),
                      QPointF(x + shift, y + shift));
    penPos = QPoint(x, y);
}

void TPrinterCanvas::rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    // Held to half the shorter side, rounded up, so a thick pen stays inside a small box: 5 pixels
    // allow at most 3.
    const int w = std::min({std::max(penWidth, 1), (right - left + 1) / 2, (bottom - top + 1) / 2});
    if (brushStyle != Qt::NoBrush)
        painter_.fillRect(QRect(left + w, top + w, right - left - 2 * w, bottom - top - 2 * w),
                          brushColor);
    painter_.fillRect(QRect(left, top, right - left, w), penColor);
    painter_.fillRect(QRect(left, bottom - w, right - left, w), penColor);
    painter_.fillRect(QRect(left, top + w, w, bottom - top - 2 * w), penColor);
    painter_.fillRect(QRect(right - w, top + w, w, bottom - top - 2 * w), penColor);
}

void TPrinterCanvas::textOut(int x, int y, const QString& text) {
    const QFontMetrics fm(font, painter_.device());
    if (brushStyle != Qt::NoBrush)
        painter_.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), brushColor);
    painter_.setFont(font);
    painter_.setPen(fontColor);
    // Qt places text by its baseline; y is the top, so the ascent is added.
    painter_.drawText(QPoint(x, y + fm.ascent()), text);
}

int TPrinterCanvas::textWidth(const QString& text) const {
    return QFontMetrics(font, painter_.device()).horizontalAdvance(text);
}

// The font's height, whatever the text, so all digits are centred alike.
int TPrinterCanvas::textHeight(const QString&) const {
    return QFontMetrics(font, painter_.device()).height();
}

} // namespace ordano
