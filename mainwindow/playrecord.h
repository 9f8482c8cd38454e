// One puzzle's play as the statistics keep it: the time on it and, once it
// is solved, its record. The game flow tells it when a puzzle starts (a load,
// a new or pasted puzzle, a typed one played) and when it is solved or
// changed again; the window runs the clock while the player can play, shows
// it, and writes the record where the statistics are kept.
#pragma once

#include "diagnose.h"
#include "playclock.h"
#include "puzzle.h"
#include "statistics.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace ordano {

class TPlayRecord {
  public:
    TPlayRecord();

    // Milliseconds of a steady clock; tests replace it.
    std::function<std::int64_t()> now;
    // A puzzle solved for the first time (the date left to the listener).
    std::function<void(const TSolvedRecord&)> onSolved;

    // ---- from the game flow
    // A puzzle starts: the clock from zero; the counts of the flow now are
    // where this puzzle's undos and checks are counted from.
    void started(int undoCount, int compareCount);
    // Solved: the clock stands. The record goes to onSolved the first time
    // only: undone and solved again, a puzzle is recorded once.
    void solved(const TPuzzle& puzzle, const TDiagnosis& diagnosis, int hints, int undoCount,
                int compareCount);
    // The puzzle started is the puzzle of this day ("2026-12-18"); until the
    // next start.
    void setDaily(std::string day) { daily_ = std::move(day); }
    // Changed after solving (an undo): the clock goes on from where it stood.
    void changed(const TPuzzle& puzzle);

    // ---- from the window
    // Runs while the player can play: mode play, the window active and shown.
    void run(bool playing) { clock_.run(playing, now()); }
    long elapsed() const { return static_cast<long>(clock_.elapsed(now())); }
    const TPlayClock& clock() const { return clock_; }

  private:
    TPlayClock clock_;
    int undosAtStart_ = 0;
    int comparesAtStart_ = 0;
    bool recorded_ = false;
    std::string daily_;
};

// Every cell holds a number and no line or mark is broken.
bool isSolved(const TPuzzle& puzzle);

} // namespace ordano
