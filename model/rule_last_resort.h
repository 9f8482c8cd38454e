// The last rung of the ladder: when no rule gets further on a board whose
// puzzle has one solution, the hint says so and gives one number of that
// solution, so that the hints always finish such a puzzle.
#pragma once

#include "puzzle.h"

namespace ordano {

// The solution's number for an open cell with fewest options (the first in
// reading order), the cell's other options red; false when the givens and
// marks allow no solution or several, or when the board has already lost
// the solution (a number or an option that it needs is gone).
bool lastResort(const TPuzzle& puzzle, THintFinding& out);

} // namespace ordano
