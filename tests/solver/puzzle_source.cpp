/*
 * Turns game ids and drawn grids into puzzles and reads whole corpus files through the game id
 * parser. Both parsers check the size first, then write givens and marks cell by cell, and call
 * recalcAll only once the last cell is in place. A corpus line that cannot be read throws out of
 * loadCorpus, so no partial list is returned.
 */
#include "puzzle_source.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ordano::test {

TPuzzle fromGameId(const std::string& id) {
    const auto colon = id.find(':');
    if (colon == std::string::npos) throw std::runtime_error("no size in " + id);
    const int n = std::stoi(id.substr(0, colon));
    if (n < minSize || n > maxSize) throw std::runtime_error("bad size in " + id);
    TPuzzle p;
    p.setGridSize(n);
    std::size_t i = colon + 1;
    for (int k = 0; k < n * n; ++k) {
        // k runs from 0 in reading order while columns and rows start at 1: with n = 4, k = 6 is
        // column 3 of row 2.
        const int c = k % n + 1, r = k / n + 1;
        int value = 0;
        while (i < id.size() && id[i] >= '0' && id[i] <= '9') value = value * 10 + (id[i++] - '0');
        if (value > n) throw std::runtime_error("bad number in " + id);
        if (value > 0) {
            p.cell(c, r).number = numToBit(value);
            p.cell(c, r).source = csGiven;
        }
        // A mark is stored once, on the left or upper cell of its pair, so L and U write to the
        // neighbour: R at column 2 and L at column 3 both set the rightMark of column 2.
        for (; i < id.size() && id[i] != ','; ++i) {
            switch (id[i]) {
            case 'R': p.cell(c, r).rightMark = rlGreater; break;
            case 'D': p.cell(c, r).downMark = rlGreater; break;
            case 'L': p.cell(c - 1, r).rightMark = rlLess; break;
            case 'U': p.cell(c, r - 1).downMark = rlLess; break;
            default: throw std::runtime_error("bad cell in " + id);
            }
        }
        if (i < id.size()) ++i; // the comma
    }
    if (id.find_first_not_of(" \r\n", i) != std::string::npos)
        throw std::runtime_error("more than " + std::to_string(n * n) + " cells in " + id);
    p.recalcAll();
    return p;
}

TPuzzle fromPicture(const std::string& picture) {
    std::vector<std::string> lines;
    std::istringstream in(picture);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    while (!lines.empty() && lines.front().find_first_not_of(' ') == std::string::npos)
        lines.erase(lines.begin());
    // n cell lines have n - 1 lines between them: 7 lines give 4, and a blank eighth line still
    // gives 4 because the division rounds down.
    const int n = static_cast<int>(lines.size() + 1) / 2;
    if (n < minSize || n > maxSize) throw std::runtime_error("bad picture size");
    TPuzzle p;
    p.setGridSize(n);
    // Positions past the end of a short line read as blanks, so trailing spaces may be left out of
    // a picture.
    auto at = [&](int line, int pos) {
        return pos < static_cast<int>(lines[line].size()) ? lines[line][pos] : ' ';
    };
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            const char ch = at(2 * r - 2, 2 * c - 2);
            if (ch >= '1' && ch <= '0' + n) {
                p.cell(c, r).number = numToBit(ch - '0');
                p.cell(c, r).source = csGiven;
            }
            const char right = c < n ? at(2 * r - 2, 2 * c - 1) : ' ';
            if (right == '<') p.cell(c, r).rightMark = rlLess;
            if (right == '>') p.cell(c, r).rightMark = rlGreater;
            const char down = r < n ? at(2 * r - 1, 2 * c - 2) : ' ';
            if (down == '^') p.cell(c, r).downMark = rlLess;
            if (down == 'v') p.cell(c, r).downMark = rlGreater;
        }
    p.recalcAll();
    return p;
}

std::vector<TCorpusPuzzle> loadCorpus(const std::string& dir, int minN, int maxN) {
    std::vector<TCorpusPuzzle> all;
    for (int n = minN; n <= maxN; ++n)
        for (char d : {'t', 'e', 'k', 'x', 'r'}) {
            const std::string stem = "sgt-" + std::to_string(n) + "-" + d;
            std::ifstream in(dir + "/" + stem + ".ids");
            if (!in) throw std::runtime_error("cannot read " + stem);
            int k = 0;
            for (std::string line; std::getline(in, line);)
                if (!line.empty())
                    all.push_back({stem + ":" + std::to_string(++k), n, d, fromGameId(line)});
        }
    return all;
}

} // namespace ordano::test
