// A window whose contents scale together: its controls sit in a zoom layout
// in logical units; a resize by the user picks the zoom that fits the new
// size (keeping the aspect, the contents centred), the zoom keys step it and
// resize the window, and size, place and zoom are remembered.
#pragma once

#include "zoom.h"

#include <QSize>
#include <QString>

#include <functional>

class QKeyEvent;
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

    QSize logicalSize() const { return logicalSize_; }
    double zoom() const { return layout.factor(); }
    // Resizes the window to its contents at zoom (within minZoom..maxZoom).
    void setZoom(double zoom);
    // Ctrl+= (or Ctrl++) and Ctrl+- step the zoom, Ctrl+Shift+0 (or
    // Ctrl+0) goes back to 100%. True when the key was one of them.
    bool zoomKey(const QKeyEvent& event);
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

    QWidget& window_;
    QSize logicalSize_;
    double requested_ = 1.0; // the zoom a key or restore asked for
};

} // namespace ordano
