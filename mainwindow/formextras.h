// What the main window offers beyond its form: the clock and the statistics,
// copying the puzzle, and keyboard focus for assistive technology. It watches
// the window's events, so the window itself only creates it, tells it when
// the message line changes and passes it the keys of the table it does.
#pragma once

#include "btnarray.h"
#include "statistics.h"
#include "statswindow.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <string>

namespace ordano {

class TForm1;

// A dotted frame around the control that has the keyboard focus.
class TFocusRing : public QWidget {
  public:
    explicit TFocusRing(QWidget* parent);
    // Frames target, and keeps framing it as it moves and resizes.
    void follow(QWidget* target);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void place();
    QPointer<QWidget> target_;
};

class TFormExtras : public QObject {
  public:
    explicit TFormExtras(TForm1& form);

    // The message line changed: the game may have changed mode.
    void messageShown();
    // Runs the flow's clock while the puzzle can be played (mode play, the
    // window active and shown) and shows it. Also every second.
    void refresh();

    // ---- clock and statistics
    void setClockShown(bool shown);
    bool clockShown() const { return clockShown_; }
    void showStatistics();
    TStatisticsStore store;
    // The store was read (damaged: what was said about it).
    std::string storeMessage;
    QLabel* clockLabel = nullptr;
    TBtnArray* statisticsBtn = nullptr;
    QPointer<TStatisticsWindow> statisticsWindow;
    QTimer tick;

    // ---- copy
    // The puzzle as text (game id of givens and marks; in play a second line
    // with the player's numbers) and as a picture of the board.
    void copyPuzzle();
    QString puzzleText() const;

    TFocusRing* focusRing = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showClock();
    // Keeps a solved puzzle's record, dated now.
    void record(TSolvedRecord r);

    TForm1& form_;
    bool clockShown_ = false;
};

} // namespace ordano
