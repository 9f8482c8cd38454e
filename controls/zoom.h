// One zoom factor for a whole window: every control keeps the geometry and
// font it has at 100% (logical units) and is laid out at factor times that.
#pragma once

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cmath>
#include <optional>
#include <vector>

namespace ordano {

inline constexpr double minZoom = 0.5;
inline constexpr double maxZoom = 3.0;

// A control that draws and hit-tests in logical units and sizes itself.
class TZoomable {
  public:
    virtual ~TZoomable() = default;
    virtual double zoom() const = 0;
    // Resizes the control to its logical size times zoom and draws it again.
    virtual void setZoom(double zoom) = 0;
};

// The logical point under a widget position at a zoom.
inline QPoint logicalPoint(QPointF position, double zoom) {
    if (zoom == 1.0) return position.toPoint();
    return QPoint(static_cast<int>(std::floor(position.x() / zoom)),
                  static_cast<int>(std::floor(position.y() / zoom)));
}

// The widget rectangle that covers a logical one.
QRect zoomedRect(const QRect& logical, double zoom);
// A font at a zoom: pixel sizes and point sizes times zoom.
QFont zoomedFont(const QFont& logical, double zoom);

// The zoom steps of the zoom keys, in percent.
inline constexpr int zoomSteps[] = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
// The step after (or before, for a negative direction) zoom.
double nextZoomStep(double zoom, int direction);
// The largest zoom up to 1 at which a window of the logical size fits the
// area, on whole percents; never below minZoom.
double fittingZoom(QSize logical, QSize area);

// The controls of one window and their logical geometry.
class TZoomLayout {
  public:
    double factor() const { return factor_; }
    QPoint offset() const { return offset_; }

    // A control that keeps a size of its own (a TZoomable): only its place.
    void place(QWidget* w, QPoint logical);
    void place(QWidget* w, const QRect& logical);
    void setFont(QWidget* w, const QFont& logical);
    // Places every child of parent at its geometry (and font, where one was
    // set) as it stands now, at zoom 1.
    void adoptChildren(QWidget* parent);

    // Lays every control out at factor, shifted by offset (widget pixels).
    void apply(double factor, QPoint offset = {});

    // The logical rectangle of a control placed here; an empty one if none.
    QRect logicalRect(const QWidget* w) const;

  private:
    struct TItem {
        QPointer<QWidget> widget;
        QRect rect;
        bool sized = false;
        std::optional<QFont> font;
    };
    TItem& item(QWidget* w);
    void layOut(TItem& item) const;

    std::vector<TItem> items_;
    double factor_ = 1.0;
    QPoint offset_;
};

} // namespace ordano
