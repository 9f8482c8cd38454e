// Chain ends: cells with two options, each in line with the next, pass one
// number on to the next. If the first cell is not n, the last one is, so
// one of the two ends holds n and a cell in line with both does not.
#pragma once

#include "puzzle.h"

namespace ordano {

// The first such chain on the board, shortest from its first cell, with
// every cell it takes n from; false when there is none. Reads the value
// sets only.
bool chainEnds(const TPuzzle& puzzle, THintFinding& out);

} // namespace ordano
