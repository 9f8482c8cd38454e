// Small helpers to write test puzzles briefly.
#pragma once

#include "puzzle.h"

#include <initializer_list>

namespace ordano::test {

inline TOptionSet setOf(std::initializer_list<int> numbers) {
    TOptionSet s = 0;
    for (int n : numbers) s |= numToBit(n);
    return s;
}

// A cleared grid of size n: every cell empty with all options.
inline TPuzzle emptyPuzzle(int n) {
    TPuzzle p;
    p.setGridSize(n);
    return p;
}

// Places a number as the player would: number, source, options 0, struck from its lines.
inline void place(TPuzzle& p, int col, int row, int n, TCellSource source = csPlayer) {
    TCell& x = p.cell(col, row);
    x.number = numToBit(n);
    x.source = source;
    x.options = 0;
    p.strikeNumber(col, row, numToBit(n));
}

} // namespace ordano::test
