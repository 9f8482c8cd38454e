#include "canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace ordano {

namespace {

QRgb opaque(QColor c) {
    return c.rgb() | 0xFF000000u;
}

// Whether the point lies inside the rounded rectangle [x0, x1] x [y0, y1]
// whose corners are quarter ellipses of radii rx, ry.
bool insideRounded(double cx, double cy, double x0, double y0, double x1, double y1, double rx,
                   double ry) {
    if (cx < x0 || cx > x1 || cy < y0 || cy > y1) return false;
    if (rx <= 0 || ry <= 0) return true;
    const double dx = std::max({x0 + rx - cx, cx - (x1 - rx), 0.0});
    const double dy = std::max({y0 + ry - cy, cy - (y1 - ry), 0.0});
    if (dx <= 0 || dy <= 0) return true;
    return (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry) <= 1.0;
}

} // namespace

TCanvas::TCanvas(QSize size, QColor fill) {
    setSize(size, fill);
}

bool TCanvas::setSize(QSize size, QColor fill) {
    if (!image_.isNull() && image_.size() == size) return false;
    image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(opaque(fill));
    return true;
}

void TCanvas::plot(int x, int y, QRgb c) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = c;
}

void TCanvas::span(int x0, int x1, int y, QRgb c) {
    if (y < 0 || y >= image_.height()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, image_.width());
    if (x0 >= x1) return;
    QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    std::fill(line + x0, line + x1, c);
}

void TCanvas::stamp(int x, int y) {
    const QRgb c = opaque(penColor);
    const int w = std::max(penWidth, 1);
    const int x0 = x - w / 2;
    const int y0 = y - w / 2;
    for (int j = 0; j < w; ++j) span(x0, x0 + w, y0 + j, c);
}

void TCanvas::fillRect(int left, int top, int right, int bottom) {
    const QRgb c = opaque(brushColor);
    for (int y = top; y < bottom; ++y) span(left, right, y, c);
}

void TCanvas::frameRect(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    const QRgb c = opaque(brushColor);
    span(left, right, top, c);
    span(left, right, bottom - 1, c);
    for (int y = top + 1; y < bottom - 1; ++y) {
        plot(left, y, c);
        plot(right - 1, y, c);
    }
}

void TCanvas::lineTo(int x, int y) {
    int x0 = penPos.x();
    int y0 = penPos.y();
    penPos = QPoint(x, y);
    const int dx = std::abs(x - x0);
    const int dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1;
    const int sy = y0 < y ? 1 : -1;
    if (penWidth <= 1 && dy == 0) { // the common case: one horizontal run
        if (sx > 0)
            span(x0, x, y0, opaque(penColor));
        else
            span(x + 1, x0 + 1, y0, opaque(penColor));
        return;
    }
    int err = dx + dy;
    while (x0 != x || y0 != y) {
        stamp(x0, y0);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void TCanvas::roundShape(int left, int top, int right, int bottom, double rx, double ry) {
    if (right <= left || bottom <= top) return;
    rx = std::min(rx, (right - left) / 2.0);
    ry = std::min(ry, (bottom - top) / 2.0);
    const int w = std::max(penWidth, 1);
    const QRgb pen = opaque(penColor);
    const QRgb brush = opaque(brushColor);
    const bool solid = brushStyle != Qt::NoBrush;
    for (int py = top; py < bottom; ++py) {
        for (int px = left; px < right; ++px) {
            const double cx = px + 0.5;
            const double cy = py + 0.5;
            if (!insideRounded(cx, cy, left, top, right, bottom, rx, ry)) continue;
            if (insideRounded(cx, cy, left + w, top + w, right - w, bottom - w,
                              std::max(rx - w, 0.0), std::max(ry - w, 0.0))) {
                if (solid) plot(px, py, brush);
            } else {
                plot(px, py, pen);
            }
        }
    }
}

void TCanvas::rectangle(int left, int top, int right, int bottom) {
    roundShape(left, top, right, bottom, 0, 0);
}

void TCanvas::bevel(const TRect& r, int depth, QColor upperLeft, QColor lowerRight) {
    for (int k = 0; k < depth; ++k) {
        penColor = upperLeft;
        moveTo(r.Right - 1 - k, r.Top + k);
        lineTo(r.Left + k, r.Top + k);
        lineTo(r.Left + k, r.Bottom - 1 - k);
        penColor = lowerRight;
        lineTo(r.Right - 1 - k, r.Bottom - 1 - k);
        lineTo(r.Right - 1 - k, r.Top + k);
    }
}

void TCanvas::roundRect(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight) {
    roundShape(left, top, right, bottom, ellipseWidth / 2.0, ellipseHeight / 2.0);
}

void TCanvas::ellipse(int left, int top, int right, int bottom) {
    roundShape(left, top, right, bottom, (right - left) / 2.0, (bottom - top) / 2.0);
}

void TCanvas::textOut(int x, int y, const QString& text) {
    const QFontMetrics fm(font, &image_);
    if (brushStyle != Qt::NoBrush) fillRect(x, y, x + fm.horizontalAdvance(text), y + fm.height());
    QPainter p(&image_);
    p.setFont(font);
    p.setPen(fontColor);
    p.drawText(QPoint(x, y + fm.ascent()), text);
}

int TCanvas::textWidth(const QString& text) const {
    return QFontMetrics(font, &image_).horizontalAdvance(text);
}

int TCanvas::textHeight(const QString& text) const {
    (void)text; // the cell height does not depend on the characters
    return QFontMetrics(font, &image_).height();
}

void TCanvas::draw(int x, int y, const QImage& picture) {
    QPainter p(&image_);
    p.drawImage(x, y, picture);
}

void TCanvas::draw(int x, int y, const QImage& picture, QColor transparent) {
    const QImage src = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb skip = opaque(transparent);
    for (int j = 0; j < src.height(); ++j) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(j));
        for (int i = 0; i < src.width(); ++i)
            if ((line[i] | 0xFF000000u) != skip) plot(x + i, y + j, line[i] | 0xFF000000u);
    }
}

} // namespace ordano
