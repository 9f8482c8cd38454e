/*
 * Sets up the grid and judges its numbers by the rules: no repeat in a row or column, and no mark
 * between neighbours broken. The checks share one test for marks but answer different questions:
 * whether the fixed numbers clash, whether the grid is complete and right, where the first breach
 * lies, and what to flag as mistaken. They work on one-bit sets and change nothing. gridSize and
 * fullSet bound them, so the size has to be set first.
 */
#include "puzzle.h"

namespace ordano {

char rowLetter(int row) {
    return static_cast<char>('A' + row - 1);
}

std::string cellName(int col, int row) {
    // One digit is enough for the column because maxSize is 9.
    return std::string{rowLetter(row), static_cast<char>('0' + col)};
}

void TPuzzle::setGridSize(int n) {
    gridSize = static_cast<std::uint8_t>(n);
    // Must precede clearGrid, which fills options and free sets from it. n may not exceed maxSize,
    // the last index of the arrays.
    fullSet = fullSetFor(n);
    clearGrid();
}

void TPuzzle::clearGrid() {
    for (const TCellPos p : cells()) {
        TCell& x = cell(p);
        x.number = emptyNumber;
        x.source = csPlayer;
        x.rightMark = rlNone;
        x.downMark = rlNone;
        x.options = fullSet;
    }
    for (int i = 1; i <= gridSize; ++i) colFree[i] = rowFree[i] = fullSet;
}

namespace {

// A mark between two cells holding a and b (one-bit sets, both non-empty):
// broken when the relation does not hold.
bool markBroken(TRelation mark, TOptionSet a, TOptionSet b) {
    // One-bit sets order like their numbers: 5 is 0x20 and 2 is 0x04, so 5 before 2 breaks rlLess.
    // The empty marker 1 would pass as smaller than any number, so callers rule out empty cells
    // first.
    return (mark == rlLess && !(a < b)) || (mark == rlGreater && !(a > b));
}

} // namespace

bool TPuzzle::fixedConflict() const {
    const int n = gridSize;
    auto fixed = [&](int c, int r) {
        const TCell& x = grid[c][r];
        // Computer numbers are left out, so a clash with one of them does not mark the grid as
        // unsolvable.
        return !x.isEmpty() && x.source != csComputer;
    };
    for (int i = 1; i <= n; ++i) {
        // Pass i gathers row i and column i side by side; a bit met again is a repeat.
        TOptionSet inRow = 0, inCol = 0;
        for (int j = 1; j <= n; ++j) {
            if (fixed(j, i)) {
                const TOptionSet b = grid[j][i].number & fullSet;
                if (inRow & b) return true;
                inRow |= b;
            }
            if (fixed(i, j)) {
                const TOptionSet b = grid[i][j].number & fullSet;
                if (inCol & b) return true;
                inCol |= b;
            }
        }
    }
    for (const auto [c, r] : cells()) {
        if (!fixed(c, r)) continue;
        const TCell& x = grid[c][r];
        if (c < n && fixed(c + 1, r) && markBroken(x.rightMark, x.number, grid[c + 1][r].number))
            return true;
        if (r < n && fixed(c, r + 1) && markBroken(x.downMark, x.number, grid[c][r + 1].number))
            return true;
    }
    return false;
}

bool TPuzzle::isSolved() const {
    const int n = gridSize;
    for (int i = 1; i <= n; ++i) {
        TOptionSet inRow = 0, inCol = 0;
        for (int j = 1; j <= n; ++j) {
            inRow |= grid[j][i].number;
            inCol |= grid[i][j].number;
        }
        // n cells can cover all n numbers only without a repeat, and an empty cell adds a bit that
        // fullSet lacks. Passing this for every line therefore also proves that no cell is empty,
        // which the mark test below relies on.
        if (inRow != fullSet || inCol != fullSet) return false;
    }
    for (const auto [c, r] : cells()) {
        const TCell& x = grid[c][r];
        if (c < n && markBroken(x.rightMark, x.number, grid[c + 1][r].number)) return false;
        if (r < n && markBroken(x.downMark, x.number, grid[c][r + 1].number)) return false;
    }
    return true;
}

std::optional<TBreach> TPuzzle::firstBreach() const {
    const int n = gridSize;
    for (const auto [c, r] : cells()) {
        const TCell& x = grid[c][r];
        if (x.isEmpty()) continue;
        // Looks back only, so a repeat is reported when its later cell is reached, with the
        // earlier cell as first.
        for (int i = 1; i < c; ++i)
            if (grid[i][r].number == x.number) return TBreach{{i, r}, {c, r}};
        for (int i = 1; i < r; ++i)
            if (grid[c][i].number == x.number) return TBreach{{c, i}, {c, r}};
        if (c < n && !grid[c + 1][r].isEmpty() &&
            markBroken(x.rightMark, x.number, grid[c + 1][r].number))
            return TBreach{{c, r}, {c + 1, r}};
        if (r < n && !grid[c][r + 1].isEmpty() &&
            markBroken(x.downMark, x.number, grid[c][r + 1].number))
            return TBreach{{c, r}, {c, r + 1}};
    }
    return std::nullopt;
}

bool TMistakes::any() const {
    for (const TFlags* f : {&number, &rightMark, &downMark})
        for (const auto& column : *f)
            for (const bool b : column)
                if (b) return true;
    return false;
}

TMistakes TPuzzle::findMistakes() const {
    TMistakes m;
    const int n = gridSize;
    for (const auto [c, r] : cells()) {
        const TCell& x = grid[c][r];
        if (x.isEmpty()) continue;
        // Looks ahead only, as both cells of a pair are flagged at once; of three equal numbers in
        // a row, the first cell flags all three.
        for (int i = c + 1; i <= n; ++i)
            if (grid[i][r].number == x.number) m.number[c][r] = m.number[i][r] = true;
        for (int i = r + 1; i <= n; ++i)
            if (grid[c][i].number == x.number) m.number[c][r] = m.number[c][i] = true;
        // A mark is stored with its left or upper cell, so it is tested once; beside an empty cell
        // its flag stays false.
        if (c < n && !grid[c + 1][r].isEmpty())
            m.rightMark[c][r] = markBroken(x.rightMark, x.number, grid[c + 1][r].number);
        if (r < n && !grid[c][r + 1].isEmpty())
            m.downMark[c][r] = markBroken(x.downMark, x.number, grid[c][r + 1].number);
    }
    return m;
}

bool TPuzzle::sameBoard(const TPuzzle& o) const {
    // Sizes must agree first, since the loops read both grids up to this one's size. solveState is
    // not compared.
    if (gridSize != o.gridSize) return false;
    for (const TCellPos p : cells())
        if (!(cell(p) == o.cell(p))) return false;
    for (int i = 1; i <= gridSize; ++i)
        if (colFree[i] != o.colFree[i] || rowFree[i] != o.rowFree[i]) return false;
    return true;
}

} // namespace ordano
