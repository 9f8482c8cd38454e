#include "pagerender.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace ordano {

namespace {

const QColor black(0, 0, 0);
const QColor blue(0, 0, 255);
const QColor gray(128, 128, 128);

template <class Canvas>
void render(Canvas& cv, const TPrintPage& page, int k, double f, bool options) {
    const TPrintSlot& slot = page.slotOf(k);
    const int n = slot.size;
    const TPuzzleFrame fr = page.puzzleFrame(k, f);
    const double g = fr.g;

    cv.brushStyle = Qt::NoBrush;
    cv.penColor = black;
    cv.penWidth = static_cast<int>(f + 0.8);
    cv.rectangle(fr.Left, fr.Top, fr.Left + fr.side, fr.Top + fr.side);

    // On paper a cell is its number box; the wider gaps hold the marks.
    const int c = roundEven(45 * g);
    const int m = roundEven(10 * g);
    const QFont digitFont = cellHeightFont(roundEven(45 * g * 0.66));
    const QFont optionFont = cellHeightFont(roundEven(13 * g));
    for (int row = 1; row <= n; ++row)
        for (int col = 1; col <= n; ++col) {
            const TCell& x = slot.cells[col][row];
            cv.font = digitFont;
            const TPoint b = numberBoxOrigin(col, row);
            const int D = fr.Left + roundEven(b.x * g);
            const int T = fr.Top + roundEven(b.y * g);
            cv.rectangle(D, T, D + c, T + c);

            if (x.number > emptyNumber) {
                const QString text = QString::number(bitToNum(x.number));
                const int w = cv.textWidth(text), h = cv.textHeight(text);
                cv.fontColor = x.source == csGiven ? blue : black;
                cv.textOut(D + (c - w) / 2, T + (c - h) / 2, text);
            }

            // A cell with a number shows no options, as on the board.
            if (options && x.number <= emptyNumber) {
                cv.font = optionFont;
                cv.fontColor = gray;
                for (int d = 1; d <= n; ++d)
                    if (x.options & numToBit(d)) {
                        const TPoint o = optionOrigin(col, row, d);
                        cv.textOut(fr.Left + roundEven((o.x + 3) * g),
                                   fr.Top + roundEven((o.y + 1) * g), QString::number(d));
                    }
            }

            if (x.rightMark != rlNone) {
                const TPoint h = rightMarkOrigin(col, row);
                const int L = fr.Left + roundEven(h.x * g), R = L + m;
                const int Tm = fr.Top + roundEven((h.y + 2) * g), M = Tm + m, B = M + m;
                if (x.rightMark == rlLess) {
                    cv.moveTo(R, Tm);
                    cv.lineTo(L, M);
                    cv.lineTo(R + 1, B + 1);
                } else {
                    cv.moveTo(L, Tm);
                    cv.lineTo(R, M);
                    cv.lineTo(L - 1, B + 1);
                }
            }
            if (x.downMark != rlNone) {
                const TPoint v = downMarkOrigin(col, row);
                const int L = fr.Left + roundEven((v.x + 2) * g), C = L + m, R = C + m;
                const int Tm = fr.Top + roundEven(v.y * g), B = Tm + m;
                if (x.downMark == rlLess) {
                    cv.moveTo(L, B);
                    cv.lineTo(C, Tm);
                    cv.lineTo(R + 1, B + 1);
                } else {
                    cv.moveTo(L, Tm);
                    cv.lineTo(C, B);
                    cv.lineTo(R + 1, Tm - 1);
                }
            }
        }
}

} // namespace

void renderPagePuzzle(TCanvas& canvas, const TPrintPage& page, int k, double f, bool options) {
    render(canvas, page, k, f, options);
}

void renderPagePuzzle(TPrinterCanvas& canvas, const TPrintPage& page, int k, double f,
                      bool options) {
    render(canvas, page, k, f, options);
}

// ---- TPrinterCanvas

void TPrinterCanvas::lineTo(int x, int y) {
    // TCanvas's square pen puts its pixel (w / 2, w / 2) on the path.
    const int w = std::max(penWidth, 1);
    const double shift = w / 2.0 - w / 2;
    QPen pen(penColor, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.drawLine(QPointF(penPos.x() + shift, penPos.y() + shift),
                      QPointF(x + shift, y + shift));
    penPos = QPoint(x, y);
}

void TPrinterCanvas::rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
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
    painter_.drawText(QPoint(x, y + fm.ascent()), text);
}

int TPrinterCanvas::textWidth(const QString& text) const {
    return QFontMetrics(font, painter_.device()).horizontalAdvance(text);
}

int TPrinterCanvas::textHeight(const QString&) const {
    return QFontMetrics(font, painter_.device()).height();
}

} // namespace ordano
