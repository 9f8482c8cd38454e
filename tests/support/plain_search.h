// The plain search, kept as the reference for the fast one: chronological
// backtracking over the cells in reading order, pruned only by the free sets
// and by the marks towards numbers already there.
#pragma once

#include "puzzle.h"

#include <cstdint>

namespace ordano::test {

// Where the plain search gives up (0: never): after that many tried numbers,
// or after that many seconds.
struct TPlainLimit {
    std::uint64_t tries = 0;
    double seconds = 0;
};

// One step of the plain search on p, with the same effect as p.solveStep().
// Returns false when it gave up; p is then mid-search and of no further use.
bool plainSolveStep(TPuzzle& p, TPlainLimit limit = {});

} // namespace ordano::test
