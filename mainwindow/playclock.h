// The time spent on a puzzle: runs while the player can play it, holds its
// time while paused, and keeps it once the puzzle is solved.
#pragma once

#include <cstdint>

namespace ordano {

class TPlayClock {
  public:
    // Zero, not running.
    void reset() { *this = TPlayClock{}; }
    // Runs from now on while on; a paused clock keeps its time.
    void run(bool on, std::int64_t nowMs) {
        if (finished_ || on == running_) return;
        if (on)
            since_ = nowMs;
        else
            total_ += nowMs - since_;
        running_ = on;
    }
    // The puzzle is solved: the time stands until reset.
    void finish(std::int64_t nowMs) {
        run(false, nowMs);
        finished_ = true;
    }
    // Counts again from the time it stood at (the solved puzzle was changed).
    void reopen() { finished_ = false; }
    bool running() const { return running_; }
    bool finished() const { return finished_; }
    std::int64_t elapsed(std::int64_t nowMs) const {
        return total_ + (running_ ? nowMs - since_ : 0);
    }

  private:
    std::int64_t total_ = 0;
    std::int64_t since_ = 0;
    bool running_ = false;
    bool finished_ = false;
};

} // namespace ordano
