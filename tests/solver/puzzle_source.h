// Test puzzles from text: the corpus game ids and grid pictures.
#pragma once

#include "puzzle.h"

#include <string>
#include <vector>

namespace ordano::test {

// A game id "N:cells" as the corpus writes it; numbers become givens, free
// sets and options are computed. Unlike the file layer it takes numbers that
// clash, for tests of such grids. Throws on text it cannot read.
TPuzzle fromGameId(const std::string& id);

// A grid picture: cells at even columns of even lines ('.' empty, digits
// given), '<' '>' between cells, '^' 'v' under them on the lines between.
TPuzzle fromPicture(const std::string& picture);

struct TCorpusPuzzle {
    std::string name; // file stem and line, e.g. "sgt-7-x:3"
    int size = 0;
    char difficulty = 0;
    TPuzzle puzzle;
};

// Every puzzle of the corpus files of the given sizes, in file order
// (t, e, k, x, r within a size).
std::vector<TCorpusPuzzle> loadCorpus(const std::string& dir, int minN, int maxN);

} // namespace ordano::test
