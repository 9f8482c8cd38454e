// A series of new puzzles made on several threads: puzzle i always comes
// from the i-th seed of the series, and they are handed on in order, so the
// result does not depend on the number of threads.
#pragma once

#include "puzzle.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace ordano {

struct TSeriesPlan {
    int size = 0;
    int grade = 0;
    std::uint64_t seed = 0;
    int count = 1;
    int jobs = 1;     // threads at most; never more than count
    int attempts = 0; // a puzzle not made within so many attempts fails; 0 for no cap
    const std::atomic<bool>* stop =
        nullptr; // set: what is under way stops, nothing more is handed on
};

struct TSeriesResult {
    bool ok = false;
    TPuzzle puzzle;
    std::string message; // why not, when ok is false
    bool capped = false; // it ran out of attempts
};

// Calls take(index, result) for index 0, 1, ... in order, on the calling
// thread, until the series is done, take returns false, a puzzle fails (it
// is handed on, then nothing more) or stop is set.
void makeSeries(const TSeriesPlan& plan,
                const std::function<bool(int index, const TSeriesResult& result)>& take);

} // namespace ordano
