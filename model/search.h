// The fast search behind solveStep: the same solutions in the same order as
// trying the cells in reading order with ascending numbers, but every branch
// without a solution is cut off early.
#pragma once

#include "puzzle.h"

#include <array>

namespace ordano {

// A number (one-bit set) per cell, indexed [col][row] like the grid; only the
// cells the search fills are written.
using TSearchValues = std::array<std::array<TOptionSet, maxSize + 1>, maxSize + 1>;

// Looks for a solution on the cells marked csComputer; every other cell is a
// fixed number. colBase and rowBase are the free sets with no computer number
// placed. With after = false the first solution in reading order is wanted;
// with after = true the first one past the computer numbers now on the board,
// where the last cell (N, N), when the search fills it, does not vary on its
// own. Returns false when there is none. memo carries the worked-out start from
// one step to the next. Allocates nothing.
bool findSolution(const TPuzzle& p, const TFreeSets& colBase, const TFreeSets& rowBase, bool after,
                  TSearchMemo& memo, TSearchValues& out);

} // namespace ordano
