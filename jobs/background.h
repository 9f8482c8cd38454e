// Work that would freeze a window (a diagnosis, new puzzles) runs on threads
// of their own; what it found comes back on the window's thread. Plain C++:
// the windows give the real one, tests a fake that runs the work when told.
#pragma once

#include "generate.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace ordano {

class TBackground {
  public:
    virtual ~TBackground() = default;

    // Runs work away from the window's thread, then done on it.
    virtual void start(std::function<void()> work, std::function<void()> done) = 0;
    // Runs fn on the window's thread soon; callable from any thread.
    virtual void post(std::function<void()> fn) = 0;
    // Waits until every work has ended (tell them to stop first).
    virtual void waitAll() = 0;
};

// Makes new puzzles: generatePuzzle, or a fast stand-in in tests; threads
// share the attempts of the one puzzle.
using TGenerator =
    std::function<TGenerated(int size, int grade, std::uint64_t seed, const std::atomic<bool>* stop,
                             const TGenerateProgress& progress, int threads)>;

} // namespace ordano
