// The fast search and the plain one, step by step on copies of one puzzle.
#pragma once

#include "plain_search.h"
#include "puzzle.h"

#include <string>

namespace ordano::test {

// Numbers and marks as a picture, then the sources row by row.
std::string describe(const TPuzzle& p);

// Steps both searches from start until exhaustion or maxSolutions solutions,
// expecting the same puzzle after every step. Returns the number of
// solutions, or -1 when the plain search gave up first.
int stepTogether(const TPuzzle& start, int maxSolutions, TPlainLimit limit = {});

} // namespace ordano::test
