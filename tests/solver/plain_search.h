// The plain search, kept as the reference for the fast one: chronological
// backtracking over the cells in reading order, pruned only by the free sets
// and by the marks towards numbers already there.
#pragma once

#include "puzzle.h"

#include <cstdint>

namespace ordano::test {

// One step of the plain search on p, with the same effect as p.solveStep().
// With a budget, gives up after that many tried numbers and returns false
// (p is then mid-search and of no further use).
bool plainSolveStep(TPuzzle& p, std::uint64_t budget = 0);

} // namespace ordano::test
