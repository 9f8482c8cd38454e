/*
 * Keeps the free sets, the numbers each row and column still lacks, and the cells' options in step
 * with the grid. A cell's natural options are its column's free set ANDed with its row's;
 * deletions may narrow them further. Some methods touch just the lines of one move, others rebuild
 * the whole grid, but the free sets have to be right before options are drawn from them. The
 * consistency check reads numbers and options and changes neither.
 */
#include "puzzle.h"

#include <algorithm>

namespace ordano {

void TPuzzle::calcFreeSets() {
    colFree.fill(0);
    rowFree.fill(0);
    const int n = gridSize;
    for (int i = 1; i <= n; ++i) colFree[i] = rowFree[i] = fullSet;
    for (const auto [c, r] : cells()) {
        const TOptionSet num = grid[c][r].number;
        if (num > emptyNumber) {
            // Clearing a bit twice does no harm, so a number that stands twice in the line stays
            // struck.
            colFree[c] &= static_cast<TOptionSet>(fullSet & ~num);
            rowFree[r] &= static_cast<TOptionSet>(fullSet & ~num);
        }
    }
}

// Uses the free sets as they stand, so they must be current; filled cells keep the options they
// hold.
void TPuzzle::calcOptions() {
    for (const auto [c, r] : cells())
        if (grid[c][r].isEmpty()) grid[c][r].options = colFree[c] & rowFree[r];
}

void TPuzzle::recalcAll() {
    const int n = gridSize;
    for (int r = 1; r <= n; ++r) {
        rowFree[r] = fullSet;
        // An empty cell holds 1, which fullSet masks to 0. XOR removes a number that stands once
        // in the line: at size 5, 0x3E with 2 (0x04) and 5 (0x20) placed leaves 0x1A, that is 1, 3
        // and 4.
        for (int c = 1; c <= n; ++c) rowFree[r] ^= grid[c][r].number & fullSet;
    }
    for (int c = 1; c <= n; ++c) {
        colFree[c] = fullSet;
        for (int r = 1; r <= n; ++r) colFree[c] ^= grid[c][r].number & fullSet;
    }
    for (const auto [c, r] : cells()) {
        TCell& x = grid[c][r];
        x.options = x.isEmpty() ? colFree[c] & rowFree[r] & fullSet : 0;
    }
}

std::optional<TCellPos> TPuzzle::findCellWithoutOptions() const {
    const int n = gridSize;
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            if (((grid[c][r].number | grid[c][r].options) & fullSet) == 0) return TCellPos{c, r};
    return std::nullopt;
}

std::optional<TLineGap> TPuzzle::lineMissingOption(bool isRow) const {
    const int n = gridSize;
    for (int line = 1; line <= n; ++line) {
        TOptionSet held = 0;
        for (int p = 1; p <= n; ++p) {
            const TCell& x = isRow ? grid[p][line] : grid[line][p];
            held |= x.number | x.options;
        }
        // The empty marker may be in held, but fullSet lacks that bit. At size 5, held 0x2F leaves
        // 0x10, so 4 is missing.
        if (const TOptionSet missing = fullSet & ~held) return TLineGap{line, bitToNum(missing)};
    }
    return std::nullopt;
}

TCheckResult TPuzzle::checkOptions() const {
    auto fault = [](TMessage text, TCheckFault kind, int col, int row) {
        // Taken before text is moved into the result, which may leave it empty.
        std::string english = text.english();
        return TCheckResult{false, std::move(english), std::move(text), kind, col, row};
    };
    if (const auto cell = findCellWithoutOptions())
        return fault(TMessage(mgOptionsMissingInCell, cellName(cell->col, cell->row)), cfCell,
                     cell->col, cell->row);
    if (const auto gap = rowMissingOption())
        return fault(TMessage(mgMissingInRow, gap->number, std::string(1, rowLetter(gap->line))),
                     cfRow, 0, gap->line);
    if (const auto gap = colMissingOption())
        return fault(TMessage(mgMissingInColumn, gap->number, gap->line), cfColumn, gap->line, 0);
    return {};
}

void TPuzzle::strikeNumber(int col, int row, TOptionSet numberBit) {
    const TOptionSet keep = static_cast<TOptionSet>(~numberBit);
    colFree[col] &= keep;
    rowFree[row] &= keep;
    for (int i = 1; i <= gridSize; ++i) {
        grid[i][row].options &= keep;
        grid[col][i].options &= keep;
    }
}

void TPuzzle::takeBackNumber(int col, int row) {
    // Read before the cell is emptied, and freed before the loop intersects the free sets;
    // otherwise the number would not return as an option. Options deleted earlier in these lines
    // come back too.
    const TOptionSet bit = grid[col][row].number & fullSet;
    colFree[col] |= bit;
    rowFree[row] |= bit;
    grid[col][row].number = emptyNumber;
    for (int i = 1; i <= gridSize; ++i) {
        if (grid[i][row].isEmpty()) grid[i][row].options = colFree[i] & rowFree[row];
        if (grid[col][i].isEmpty()) grid[col][i].options = colFree[col] & rowFree[i];
    }
}

void TPuzzle::putNumber(int col, int row, TOptionSet numberBit, TCellSource source) {
    TCell& x = grid[col][row];
    // A number already here would not be given back to the free sets, hence the need for an empty
    // cell.
    x.number = numberBit;
    x.options = 0;
    x.source = source;
    strikeNumber(col, row, numberBit);
}

void TPuzzle::clearNumbers(std::initializer_list<TCellSource> sources) {
    for (const TCellPos p : cells()) {
        TCell& x = cell(p);
        if (std::find(sources.begin(), sources.end(), x.source) == sources.end()) continue;
        x.number = emptyNumber;
        x.source = csPlayer;
    }
    recalcAll();
}

void TPuzzle::takeOffComputerNumbers() {
    for (const TCellPos p : cells()) {
        TCell& x = cell(p);
        if (x.source != csComputer) continue;
        x.number = emptyNumber;
        x.source = csPlayer;
    }
    // recalcAll would also rebuild the options and so undo deletions in empty cells.
    calcFreeSets();
}

} // namespace ordano
