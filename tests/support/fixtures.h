// Test puzzles, written briefly: as grid pictures, as game ids, from the
// corpus, or cell by cell where a picture cannot say it (sources, options).
#pragma once

#include "puzzle.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <numeric>
#include <random>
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

// A Latin square of size n from shuffled rows, columns and numbers, for
// random grids: square(c, r) is the number at column c, row r (1-based).
class TShuffledSquare {
  public:
    TShuffledSquare(std::mt19937& rng, int n) : n_(n) {
        for (auto* a : {&rows_, &cols_, &syms_}) {
            std::iota(a->begin(), a->begin() + n, 0);
            std::shuffle(a->begin(), a->begin() + n, rng);
        }
    }
    int operator()(int c, int r) const { return syms_[(rows_[r - 1] + cols_[c - 1]) % n_] + 1; }

  private:
    int n_;
    std::array<int, maxSize> rows_{}, cols_{}, syms_{};
};

} // namespace ordano::test
