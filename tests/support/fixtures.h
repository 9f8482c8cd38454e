// Test puzzles, written briefly: as grid pictures, as game ids, from the
// corpus, or cell by cell where a picture cannot say it (sources, options).
#pragma once

#include "puzzle.h"

#include <initializer_list>
#include <string>
#include <vector>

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

// A grid picture: cells at even columns of even lines ('.' empty, digits
// given), '<' '>' between cells, '^' 'v' under them on the lines between.
// Blank lines around the picture and an indent common to its lines are
// ignored, so that a raw string can sit indented in a test. Numbers become
// givens; free sets and options are computed. Throws on a picture of no
// size from 4 to 9.
TPuzzle fromPicture(const std::string& picture);

// A game id "N:cells" as the corpus writes it; numbers become givens, free
// sets and options are computed. Unlike the file layer it takes numbers that
// clash, for tests of such grids. Throws on text it cannot read.
TPuzzle fromGameId(const std::string& id);

struct TCorpusPuzzle {
    std::string name; // file stem and line, e.g. "sgt-7-x:3"
    int size = 0;
    char difficulty = 0;
    TPuzzle puzzle;
};

// Every puzzle of the corpus files of the given sizes, in file order
// (t, e, k, x, r within a size). The corpus is in ORDANO_CORPUS_DIR.
std::vector<TCorpusPuzzle> loadCorpus(const std::string& dir, int minN, int maxN);

} // namespace ordano::test
