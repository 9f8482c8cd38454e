/*
 * Draws shapes, lines, text and pictures straight into an image, converting logical units to
 * device pixels on the way. Callers set the public pen, brush and font state, which stays in force
 * between calls. Filled shapes and lines end in two clipped pixel writers, while text glyphs and
 * untinted pictures go through QPainter. A change of size or scale replaces the image and loses
 * the drawing, so the owner must size the canvas first and draw afterwards. The finished image is
 * then copied to the widget without scaling.
 */
#include "canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ordano {

namespace {

// Gives pixels a full alpha byte, so that values can be stored in the RGB32 image and compared
// whole.
QRgb opaque(QColor c) {
    return c.rgb() | 0xFF000000u;
}

// Whether the point lies inside the rounded rectangle [x0, x1] x [y0, y1]
// whose corners are quarter ellipses of radii rx, ry.
bool insideRounded(double cx, double cy, double x0, double y0, double x1, double y1, double rx,
                   double ry) {
    if (cx < x0 || cx > x1 || cy < y0 || cy > y1) return false;
    if (rx <= 0 || ry <= 0) return true;
    // How far the point reaches into a corner's band, zero between the bands. Only a point in both
    // bands needs the ellipse test: with radii 4 in a 10 x 10 box, (0.5, 0.5) gives 3.5 twice and
    // a sum of 1.53, outside; (1.5, 1.5) gives 0.78, inside.
    const double dx = std::max({x0 + rx - cx, cx - (x1 - rx), 0.0});
    const double dy = std::max({y0 + ry - cy, cy - (y1 - ry), 0.0});
    if (dx <= 0 || dy <= 0) return true;
    return (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry) <= 1.0;
}

} // namespace

TCanvas::TCanvas(QSize size, QColor fill) {
    setSize(size, fill);
}

bool TCanvas::setSize(QSize size, QColor fill, QSize deviceSize) {
    // With nothing changed the image keeps its drawing, and the fill colour is not applied.
    if (!image_.isNull() && size_ == size && deviceSize_ == deviceSize) return false;
    size_ = size;
    deviceSize_ = deviceSize;
    // Covers the widget whatever its rounding: a last device pixel that is
    // only partly a unit's keeps the fill.
    auto cover = [&](int v) { return static_cast<int>(std::ceil(v * scale_ - 1e-6)); };
    // The small amount subtracted in cover absorbs floating-point error: 100 * 1.1 comes out
    // slightly above 110 and would otherwise be rounded up to 111.
    image_ = QImage(QSize(std::max(cover(size.width()), deviceSize.width()),
                          std::max(cover(size.height()), deviceSize.height())),
                    QImage::Format_RGB32);
    image_.fill(opaque(fill));
    return true;
}

bool TCanvas::setScale(double scale, QColor fill) {
    if (scale <= 0 || scale == scale_) return false;
    scale_ = scale;
    // Both sizes passed below are the current ones, so setSize would return early if the old image
    // were still there.
    image_ = QImage();
    return setSize(size_, fill, deviceSize_);
}

int TCanvas::device(int v) const {
    // Unit v covers device pixels device(v) .. device(v + 1) - 1, so the
    // last unit of an image always lands inside it.
    return scale_ == 1.0 ? v : static_cast<int>(std::floor(v * scale_ + 1e-6));
}

int TCanvas::deviceWidth(int w) const {
    // Rounded, not cut: a two-unit mark stays two pixels wide at 95%.
    return std::max(1, static_cast<int>(std::lround(w * scale_)));
}

void TCanvas::paintOn(QPainter& painter, const QRect& area, double deviceRatio) const {
    if (deviceRatio == 1.0) {
        painter.drawImage(area, image_, area);
        return;
    }
    // The source is in image pixels, the target in widget coordinates: at ratio 2 an area of 5 x 5
    // at (10, 10) takes 10 x 10 pixels from (20, 20).
    const QRectF source(area.x() * deviceRatio, area.y() * deviceRatio, area.width() * deviceRatio,
                        area.height() * deviceRatio);
    painter.drawImage(QRectF(area), image_, source);
}

QFont TCanvas::deviceFont() const {
    if (scale_ == 1.0) return font;
    QFont f = font;
    // Qt reports a pixel size of -1 for a font set in points, so whichever unit is in use is
    // scaled.
    if (font.pixelSize() > 0)
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale_))));
    else
        f.setPointSizeF(font.pointSizeF() * scale_);
    return f;
}

// Pixels outside the image are dropped, so shapes may reach past the canvas; span clips its run
// likewise.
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
    stampSquare(x, y, std::max(penWidth, 1));
}

void TCanvas::stampSquare(int x, int y, int w) {
    const QRgb c = opaque(penColor);
    // Width 3 covers x - 1 to x + 1, width 2 covers x - 1 and x.
    const int x0 = x - w / 2;
    const int y0 = y - w / 2;
    for (int j = 0; j < w; ++j) span(x0, x0 + w, y0 + j, c);
}

// For example, 10 units at scale 1.25 need 13 pixels, but device(10) is 12; without the edge case
// below, the last column would keep its old colour.
void TCanvas::fillRect(int left, int top, int right, int bottom) {
    const QRgb c = opaque(brushColor);
    // A fill to the canvas's edge also covers the image's last device
    // pixels, which no unit starts.
    const int r = right >= size_.width() ? image_.width() : device(right);
    const int b = bottom >= size_.height() ? image_.height() : device(bottom);
    for (int y = device(top); y < b; ++y) span(device(left), r, y, c);
}

void TCanvas::frameRect(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    const QRgb c = opaque(brushColor);
    const int w = deviceWidth(1);
    left = device(left);
    top = device(top);
    right = device(right);
    bottom = device(bottom);
    // Works inwards from both ends and stops where they meet, so a frame lower than two lines
    // stays within its bounds.
    for (int k = 0; k < w && top + k < bottom - k; ++k) {
        span(left, right, top + k, c);
        span(left, right, bottom - 1 - k, c);
    }
    // The rows above already include the corners, so the sides cover only what lies between them.
    for (int y = top + w; y < bottom - w; ++y) {
        span(left, std::min(left + w, right), y, c);
        span(std::max(right - w, left), right, y, c);
    }
}

void TCanvas::lineTo(int x, int y) {
    int x0 = penPos.x();
    int y0 = penPos.y();
    // Moved on before any return, so that successive calls form a polyline. The start point was
    // copied first.
    penPos = QPoint(x, y);
    if (scale_ != 1.0) {
        // The device pen squares start where the logical ones do, and the
        // end unit is left out whole.
        const int w = std::max(penWidth, 1);
        const int dw = deviceWidth(w);
        auto at = [&](int v) { return device(v - w / 2) + dw / 2; };
        int px = at(x0), py = at(y0);
        const int ex = at(x), ey = at(y);
        const int ddx = std::abs(ex - px), ddy = -std::abs(ey - py);
        const int stepX = px < ex ? 1 : -1, stepY = py < ey ? 1 : -1;
        // At scale 2 with a one-unit pen, a line from 0 to 5 runs from pixel 1 to 11, a distance
        // of 10. Nine squares at 1 to 9, each reaching one pixel back, cover pixels 0 to 9: units
        // 0 to 4, with unit 5 left out.
        int left = std::max(ddx, -ddy) - (deviceWidth(1) - 1);
        // Bresenham's error term, with the vertical distance held negative. Each pass steps along
        // the longer axis and, when the error calls for it, along the other too.
        int e = ddx + ddy;
        for (; left > 0; --left) {
            stampSquare(px, py, dw);
            const int e2 = 2 * e;
            if (e2 >= ddy) {
                e += ddy;
                px += stepX;
            }
            if (e2 <= ddx) {
                e += ddx;
                py += stepY;
            }
        }
        return;
    }
    const int dx = std::abs(x - x0);
    const int dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1;
    const int sy = y0 < y ? 1 : -1;
    // Going left, the run shifts by one to keep the start and omit the end: from 5 to 2 it paints
    // 3, 4 and 5.
    if (penWidth <= 1 && dy == 0) { // the common case: one horizontal run
        if (sx > 0)
            span(x0, x, y0, opaque(penColor));
        else
            span(x + 1, x0 + 1, y0, opaque(penColor));
        return;
    }
    int err = dx + dy;
    // Tested before stamping, so the end point stays unpainted and a line of no length draws
    // nothing.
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
    if (rx == 0 && ry == 0 && scale_ != 1.0) {
        // The outline covers its units' pixels on every side, so nested
        // outlines (the cursor's band) leave no gaps at any zoom; never
        // thinner than the rounded pen.
        const int pen = std::max(penWidth, 1), w = deviceWidth(pen);
        const int l = device(left), t = device(top), r = device(right), b = device(bottom);
        if (r <= l || b <= t) return;
        // The larger inset wins. At scale 1.5 unit 0 is one pixel wide but the pen is two, so the
        // inside starts at 2. At scale 1.4 unit 2 is two pixels wide and the pen one, so it starts
        // at 4, after the whole unit.
        const int il = std::max(device(left + pen), l + w), it = std::max(device(top + pen), t + w);
        const int ir = std::min(device(right - pen), r - w),
                  ib = std::min(device(bottom - pen), b - w);
        const QRgb penRgb = opaque(penColor), brush = opaque(brushColor);
        const bool solid = brushStyle != Qt::NoBrush;
        for (int py = t; py < b; ++py)
            for (int px = l; px < r; ++px) {
                if (px >= il && px < ir && py >= it && py < ib) {
                    if (solid) plot(px, py, brush);
                } else {
                    plot(px, py, penRgb);
                }
            }
        return;
    }
    roundDevice(device(left), device(top), device(right), device(bottom), rx * scale_, ry * scale_,
                deviceWidth(std::max(penWidth, 1)));
}

void TCanvas::roundDevice(int left, int top, int right, int bottom, double rx, double ry, int w) {
    if (right <= left || bottom <= top) return;
    // Radii beyond half a side would make opposite corners overlap.
    rx = std::min(rx, (right - left) / 2.0);
    ry = std::min(ry, (bottom - top) / 2.0);
    const QRgb pen = opaque(penColor);
    const QRgb brush = opaque(brushColor);
    const bool solid = brushStyle != Qt::NoBrush;
    for (int py = top; py < bottom; ++py) {
        for (int px = left; px < right; ++px) {
            const double cx = px + 0.5;
            const double cy = py + 0.5;
            if (!insideRounded(cx, cy, left, top, right, bottom, rx, ry)) continue;
            // The inside is the same shape moved in by the pen width, with radii reduced to match.
            // In a shape narrower than two pens its edges cross, no point passes, and the whole
            // shape takes the pen colour. Without a solid brush the inside keeps what was there.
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

// Lines use the current penWidth, so it should be 1 on entry. As lineTo omits its end point, at
// scale 1 the upper right corner takes upperLeft and the lower left takes lowerRight. The pen is
// left in lowerRight.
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
    // The arguments are full ellipse diameters, roundShape takes radii: 15 becomes 7.5.
    roundShape(left, top, right, bottom, ellipseWidth / 2.0, ellipseHeight / 2.0);
}

void TCanvas::ellipse(int left, int top, int right, int bottom) {
    roundShape(left, top, right, bottom, (right - left) / 2.0, (bottom - top) / 2.0);
}

void TCanvas::textOut(int x, int y, const QString& text) {
    const QFont f = deviceFont();
    // Measured for the image, the surface the text is drawn on, so the cell background fits the
    // glyphs.
    const QFontMetrics fm(f, &image_);
    x = device(x);
    y = device(y);
    if (brushStyle != Qt::NoBrush) {
        const QRgb c = opaque(brushColor);
        for (int j = y; j < y + fm.height(); ++j) span(x, x + fm.horizontalAdvance(text), j, c);
    }
    QPainter p(&image_);
    p.setFont(f);
    p.setPen(fontColor);
    // drawText takes the baseline, so the ascent leads down to it from the top of the cell.
    p.drawText(QPoint(x, y + fm.ascent()), text);
}

// Measured with the scaled font and converted back to units, so layouts follow the text as drawn:
// 100 pixels at scale 1.5 return 67.
int TCanvas::textWidth(const QString& text) const {
    const int w = QFontMetrics(deviceFont(), &image_).horizontalAdvance(text);
    return scale_ == 1.0 ? w : static_cast<int>(std::lround(w / scale_));
}

int TCanvas::textHeight(const QString& text) const {
    (void)text; // the cell height does not depend on the characters
    const int h = QFontMetrics(deviceFont(), &image_).height();
    return scale_ == 1.0 ? h : static_cast<int>(std::lround(h / scale_));
}

namespace {

// A picture at the canvas's scale: each pixel a block, never blurred.
QImage scaledPicture(const QImage& picture, double scale) {
    if (scale == 1.0) return picture;
    // At least one pixel each way: a side of 1 at scale 0.4 would round to 0 and leave no picture.
    return picture.scaled(std::max(1, static_cast<int>(std::lround(picture.width() * scale))),
                          std::max(1, static_cast<int>(std::lround(picture.height() * scale))),
                          Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

void TCanvas::draw(int x, int y, const QImage& picture) {
    QPainter p(&image_);
    p.drawImage(device(x), device(y), scaledPicture(picture, scale_));
}

void TCanvas::draw(int x, int y, const QImage& picture, QColor transparent) {
    x = device(x);
    y = device(y);
    // The picture is scaled without smoothing, so no mixed colours arise around the transparent
    // areas that would fail the exact comparison below.
    const QImage src = scaledPicture(picture, scale_).convertToFormat(QImage::Format_RGB32);
    const QRgb skip = opaque(transparent);
    for (int j = 0; j < src.height(); ++j) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(j));
        for (int i = 0; i < src.width(); ++i)
            if ((line[i] | 0xFF000000u) != skip) plot(x + i, y + j, line[i] | 0xFF000000u);
    }
}

} // namespace ordano
