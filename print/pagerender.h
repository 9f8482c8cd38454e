// Drawing a page puzzle: one routine for the preview's bitmaps and for the
// printer, which differ only in the factor f (canvas pixels per page unit).
#pragma once

#include "canvas.h"
#include "printpage.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>

class QPainter;

namespace ordano {

// A printer page with the drawing state of TCanvas, so that the rendering
// reads the same on both. Coordinates are device pixels of the painter.
class TPrinterCanvas {
  public:
    explicit TPrinterCanvas(QPainter& painter) : painter_(painter) {}

    QColor penColor = Qt::black;
    int penWidth = 1;
    QColor brushColor = Qt::white;
    Qt::BrushStyle brushStyle = Qt::SolidPattern;
    QFont font;
    QColor fontColor = Qt::black;
    QPoint penPos;

    void moveTo(int x, int y) { penPos = QPoint(x, y); }
    void lineTo(int x, int y);
    // Outline penWidth deep inside the bounds, as on TCanvas.
    void rectangle(int left, int top, int right, int bottom);
    void textOut(int x, int y, const QString& text);
    int textWidth(const QString& text) const;
    int textHeight(const QString& text) const;

  private:
    QPainter& painter_;
};

// Draws puzzle k of the page with f canvas pixels per page unit; options
// tells whether the options of the empty cells are drawn.
void renderPagePuzzle(TCanvas& canvas, const TPrintPage& page, int k, double f, bool options);
void renderPagePuzzle(TPrinterCanvas& canvas, const TPrintPage& page, int k, double f,
                      bool options);

} // namespace ordano
