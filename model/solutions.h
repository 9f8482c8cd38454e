// The solutions that a puzzle's givens and marks allow, whatever the player
// has placed: for telling the player where they went wrong.
#pragma once

#include "puzzle.h"

namespace ordano {

struct TSolutions {
    int count = 0; // found, up to the limit asked for
    TPuzzle first; // the first solution in reading order, when count > 0
};

// Counts the solutions of p's given numbers and marks, up to limit.
TSolutions countSolutions(const TPuzzle& p, int limit);

} // namespace ordano
