// A drawing surface with its own pen, brush and font state, painting into a
// QImage at once. The controls own one each; their event handlers draw on it.
//
// Pixel rules (the same on every canvas):
// - Rectangles are given as Left, Top, Right, Bottom with Right and Bottom
//   exclusive: fillRect(0, 0, 2, 2) paints four pixels.
// - lineTo paints from the pen position up to, but not including, the end
//   point, so a polyline closes without painting a corner twice.
// - A pen wider than one pixel is a square of penWidth pixels whose pixel
//   (penWidth / 2, penWidth / 2) follows the one-pixel path.
// - rectangle, roundRect and ellipse draw their outline penWidth pixels deep
//   inside their bounds and fill the rest with the brush when it is solid.
//   A pixel belongs to a rounded shape when its centre lies inside it.
//
// Coordinates are logical units. The image holds scale() device pixels per
// unit (the window's zoom times the screen's pixel ratio): every operation
// maps its corners, pen widths and fonts there, so the owners draw the same
// at every scale. At scale 1 units are pixels and the rules above hold
// exactly; at other scales a one-pixel line is about scale pixels wide.
#pragma once

#include "rect.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace ordano {

inline QRect toQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.width(), r.height());
}

class TCanvas {
  public:
    TCanvas() = default;
    explicit TCanvas(QSize size, QColor fill = Qt::white);

    // Device pixels.
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    // The size in logical units.
    QSize size() const { return size_; }
    // Reallocates the image when the size differs; the new image is filled.
    // Returns whether it was reallocated. The image is at least deviceSize
    // (the widget's device pixels, which rounding may make a pixel larger).
    bool setSize(QSize size, QColor fill, QSize deviceSize = {});
    double scale() const { return scale_; }
    // Device pixels per unit; a new scale reallocates and fills the image.
    bool setScale(double scale, QColor fill);
    // The device pixel of a logical coordinate.
    int device(int v) const;
    // Copies the image onto a widget's painter where area (widget
    // coordinates) needs it; the image fills the widget from its corner with
    // deviceRatio device pixels per widget pixel, so nothing is resampled.
    void paintOn(QPainter& painter, const QRect& area, double deviceRatio) const;

    // Drawing state; it persists from one operation to the next.
    QColor penColor = Qt::black;
    int penWidth = 1;
    QColor brushColor = Qt::white;
    Qt::BrushStyle brushStyle = Qt::SolidPattern; // SolidPattern or NoBrush
    QFont font;
    QColor fontColor = Qt::black;
    QPoint penPos;

    // Fills with the brush colour (whatever the brush style).
    void fillRect(int left, int top, int right, int bottom);
    void fillRect(const TRect& r) { fillRect(r.Left, r.Top, r.Right, r.Bottom); }
    // One-pixel frame in the brush colour.
    void frameRect(int left, int top, int right, int bottom);
    void moveTo(int x, int y) { penPos = QPoint(x, y); }
    void lineTo(int x, int y);
    void rectangle(int left, int top, int right, int bottom);
    // depth one-pixel frames inside r, the outermost first: each drawn with
    // lineTo from the upper right corner, the upper and left sides in
    // upperLeft, the lower and right sides in lowerRight.
    void bevel(const TRect& r, int depth, QColor upperLeft, QColor lowerRight);
    // Corners rounded with an ellipse of ellipseWidth x ellipseHeight.
    void roundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    void ellipse(int left, int top, int right, int bottom);
    // (x, y) is the top-left of the text cell; a solid brush paints the cell
    // background first.
    void textOut(int x, int y, const QString& text);
    int textWidth(const QString& text) const;
    int textHeight(const QString& text) const;
    void draw(int x, int y, const QImage& picture);
    // Pixels of the picture in the transparent colour are left out.
    void draw(int x, int y, const QImage& picture, QColor transparent);

  private:
    // A pen width or line thickness in device pixels: at least one.
    int deviceWidth(int w) const;
    // The font at the canvas's scale.
    QFont deviceFont() const;
    void stampSquare(int x, int y, int w); // device pixels
    void roundDevice(int left, int top, int right, int bottom, double rx, double ry, int w);
    void plot(int x, int y, QRgb c);
    void span(int x0, int x1, int y, QRgb c); // x0 .. x1 - 1
    void stamp(int x, int y);                 // one pen square
    void roundShape(int left, int top, int right, int bottom, double rx, double ry);

    QImage image_;
    QSize size_;
    QSize deviceSize_;
    double scale_ = 1.0;
};

} // namespace ordano
