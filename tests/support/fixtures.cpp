/*
 * Builds test puzzles from game ids, from drawn grids and from whole corpus files. A picture is
 * trimmed, freed of its common indent and checked character by character before any cell is
 * written, so the loop that reads it can rely on every character being in its place. Both parsers
 * call recalcAll last, when all numbers and marks are set. loadCorpus passes each non-empty line
 * to the game id parser and lets its exceptions through.
 */
#include "fixtures.h"

#include <algorithm>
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
        const int c = k % n + 1, r = k / n + 1;
        int value = 0;
        while (i < id.size() && id[i] >= '0' && id[i] <= '9') value = value * 10 + (id[i++] - '0');
        // Checked before numToBit, so only numbers from 1 to n are ever turned into a bit. A cell
        // written as 0 stays empty.
        if (value > n) throw std::runtime_error("bad number in " + id);
        if (value > 0) {
            p.cell(c, r).number = numToBit(value);
            p.cell(c, r).source = csGiven;
        }
        // Each letter names a side on which this cell is the greater one. "0RL" at column 6 sets
        // its own rightMark to greater and the rightMark of column 5 to less.
        for (; i < id.size() && id[i] != ','; ++i) {
            switch (id[i]) {
            case 'R': p.cell(c, r).rightMark = rlGreater; break;
            case 'D': p.cell(c, r).downMark = rlGreater; break;
            case 'L': p.cell(c - 1, r).rightMark = rlLess; break;
            case 'U': p.cell(c, r - 1).downMark = rlLess; break;
            default: throw std::runtime_error("bad cell in " + id);
            }
        }
        // At the end of the text there is no comma to step over, so i never passes the length and
        // the search below starts from a valid position.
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
    // Drops trailing spaces and carriage returns. On a blank line find_last_not_of returns npos,
    // and adding 1 wraps it to 0, which leaves an empty line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(0, line.find_last_not_of(" \r") + 1));
    while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    // The smallest indent over the non-empty lines. Lines between the cells often start further
    // right, as with a mark under column 3, so taking each line's own indent would shift its
    // marks.
    std::size_t indent = std::string::npos;
    for (const std::string& line : lines)
        if (!line.empty()) indent = std::min(indent, line.find_first_not_of(' '));
    for (std::string& line : lines) line.erase(0, std::min(indent, line.size()));
    // Cell lines and the lines between them: always an odd number.
    const int n = static_cast<int>(lines.size() + 1) / 2;
    // An even count is refused even where the division gives a valid size: 8 lines would also
    // yield 4. An empty picture has 0 lines and ends here as well.
    if (lines.size() % 2 == 0 || n < minSize || n > maxSize)
        throw std::runtime_error("bad picture size");
    // Every character in its place: a mark one column off is an error, not
    // a puzzle without that mark.
    for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
        // n cells and n - 1 gaps: 7 columns for a 4 x 4. Cell lines end in a cell and must be
        // exactly that wide, while the lines between lost their trailing blanks and may be
        // shorter.
        const std::size_t width = lines[line].size(), full = 2 * n - 1;
        if (line % 2 == 0 ? width != full : width > full)
            throw std::runtime_error("picture line " + std::to_string(line + 1) + ": " +
                                     std::to_string(width) + " columns");
        for (int pos = 0; pos < static_cast<int>(lines[line].size()); ++pos) {
            const char ch = lines[line][pos];
            const bool cellLine = line % 2 == 0, cellColumn = pos % 2 == 0;
            // The string constructor takes the first n digits, so a 4 x 4 allows ".1234" in its
            // cells. Where a line between cells meets a column between cells, only a blank may
            // stand.
            const std::string allowed = cellLine && cellColumn ? "." + std::string("123456789", n)
                                        : cellLine             ? " <>"
                                        : cellColumn           ? " ^v"
                                                               : " ";
            if (allowed.find(ch) == std::string::npos)
                throw std::runtime_error("picture line " + std::to_string(line + 1) + ": '" + ch +
                                         "' at column " + std::to_string(pos + 1));
        }
    }
    TPuzzle p;
    p.setGridSize(n);
    // Gives a blank outside the picture, which the last row and column depend on: for n = 4 they
    // ask for index 7 where 6 is the last.
    auto at = [&](int line, int pos) {
        return line < static_cast<int>(lines.size()) && pos < static_cast<int>(lines[line].size())
                   ? lines[line][pos]
                   : ' ';
    };
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            const char ch = at(2 * r - 2, 2 * c - 2);
            // After the check above a cell holds either '.' or a digit from 1 to n, so no further
            // test is needed.
            if (ch != '.') {
                p.cell(c, r).number = numToBit(ch - '0');
                p.cell(c, r).source = csGiven;
            }
            const char right = at(2 * r - 2, 2 * c - 1);
            if (right == '<') p.cell(c, r).rightMark = rlLess;
            if (right == '>') p.cell(c, r).rightMark = rlGreater;
            const char down = at(2 * r - 1, 2 * c - 2);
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
            // Counts non-empty lines only and starts again for each file, so the number in a name
            // is the puzzle's place within its own file.
            int k = 0;
            for (std::string line; std::getline(in, line);)
                if (!line.empty())
                    all.push_back({stem + ":" + std::to_string(++k), n, d, fromGameId(line)});
        }
    return all;
}

} // namespace ordano::test
