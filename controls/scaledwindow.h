// A window whose contents scale together: its controls sit in a zoom layout
// in logical units; a resize by the user picks the zoom that fits the new
// size (keeping the aspect, the contents centred), the zoom keys step it and
// resize the window, and size, place and zoom are remembered. A zoom asked
// for never makes the window, with its frame, larger than the screen's
// available area, and the window is moved to stay on that area.
#pragma once

#include "keytable.h"
#include "zoom.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;
class QSettings;

namespace ordano {

class TScaledWindow {
  public:
    // logicalSize: the window's client size at 100%.
    TScaledWindow(QWidget& window, QSize logicalSize);

    TZoomLayout layout;
    // After the controls were laid out anew: the window redraws its own
    // drawing (all of it; the controls redraw themselves).
    std::function<void()> onZoomChanged;

    // The screen's area for windows (panels left out); empty: the area of
    // the screen the window is on. Tests give an area of their own.
    std::function<QRect()> availableArea;

    QSize logicalSize() const { return logicalSize_; }
    double zoom() const { return layout.factor(); }
    // The zoom the last setZoom or key went to; the window has it once the
    // window system has resized it.
    double requestedZoom() const { return requested_; }
    // The largest zoom, on whole percents, at which the window with its
    // frame fits the available area (minZoom if none does).
    double largestZoom() const;
    // Resizes the window to its contents at zoom (within minZoom and the
    // largest zoom) and moves it onto the available area where it sticks out.
    void setZoom(double zoom);
    // The zoom keys' actions: a step in or out, or back to 100% (or to the
    // largest zoom below it that fits). True when the action was one of them.
    bool zoomKey(TKeyAction action);
    // From the window's resize event: the zoom that fits the new size.
    void windowResized();
    // Maps a painter on the window to logical units.
    void transform(QPainter& painter) const;

    // The place, size and zoom saved under group, else (the first start)
    // the largest zoom up to 100% at which the window fits the screen's
    // available area, centred there.
    void restore(QSettings& settings, const QString& group);
    void save(QSettings& settings, const QString& group) const;

  private:
    QSize windowSize(double zoom) const;
    QRect area() const;
    // The frame and title bar the window system puts around the window.
    QSize frameSize() const;
    void keepOnArea(QSize size);

    QWidget& window_;
    QSize logicalSize_;
    double requested_ = 1.0; // the zoom a key or restore asked for
};

} // namespace ordano
