// The picture a puzzle was read from, in a tool window beside the main
// window: the board outlined on it and the places read unsure framed in red,
// as on the board, so a check is a glance from one to the other. It follows
// the main window's place, zoom and theme, and closes on Escape.
#pragma once

#include "importing.h"
#include "palette.h"

#include <QImage>
#include <QLabel>
#include <QPointF>
#include <QPolygonF>
#include <QWidget>

#include <functional>
#include <optional>

namespace ordano {

// The picture scaled to fit, with the board's outline, the doubtful places
// and the place the player points at on the board.
class TPictureView : public QWidget {
  public:
    explicit TPictureView(QWidget* parent);
    void setPicture(const QImage& image, const TPictureReading& reading);
    void setPointed(std::optional<TPlace> place);
    void setLook(const TPalette& look);

    const QImage& picture() const { return image_; }
    const TPictureReading& reading() const { return reading_; }
    // A point of the picture as the reader saw it, on this widget.
    QPointF toView(const TPicturePoint& p) const;
    QPolygonF placeOutline(const TPlace& place) const;
    QPolygonF boardOutline() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRectF pictureRect() const;
    QImage image_;
    TPictureReading reading_;
    std::optional<TPlace> pointed_;
    const TPalette* look_ = &lightPalette();
};

class TPictureWindow : public QWidget {
  public:
    // Beside owner, at the zoom zoom() tells.
    TPictureWindow(QWidget* owner, std::function<double()> zoom);

    // Shows the picture read (image: the picture in colour, as decoded
    // again; null for the reader's grey pixels).
    void showReading(const TPictureShown& shown, const QImage& image);
    void setPointed(std::optional<TPlace> place) { view->setPointed(place); }
    void setLook(const TPalette& look);
    // Beside the owner, sized for its height and the zoom; makeRoom: the
    // owner may step aside for it.
    void follow(bool makeRoom = false);

    TPictureView* view = nullptr;
    QLabel* places = nullptr; // the doubtful places in words

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* owner_;
    std::function<double()> zoom_;
    QFont baseFont_;
};

} // namespace ordano
