#include "puzzle.h"

namespace ordano {

void TPuzzle::calcFreeSets() {
    colFree.fill(0);
    rowFree.fill(0);
    const int n = gridSize;
    for (int i = 1; i <= n; ++i) colFree[i] = rowFree[i] = fullSet;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            const TOptionSet num = grid[c][r].number;
            if (num > emptyNumber) {
                colFree[c] &= static_cast<TOptionSet>(fullSet & ~num);
                rowFree[r] &= static_cast<TOptionSet>(fullSet & ~num);
            }
        }
}

void TPuzzle::calcOptions() {
    const int n = gridSize;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            if (grid[c][r].isEmpty()) grid[c][r].options = colFree[c] & rowFree[r];
}

void TPuzzle::recalcAll() {
    const int n = gridSize;
    for (int r = 1; r <= n; ++r) {
        rowFree[r] = fullSet;
        for (int c = 1; c <= n; ++c) rowFree[r] ^= grid[c][r].number & fullSet;
    }
    for (int c = 1; c <= n; ++c) {
        colFree[c] = fullSet;
        for (int r = 1; r <= n; ++r) colFree[c] ^= grid[c][r].number & fullSet;
    }
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            TCell& x = grid[c][r];
            x.options = x.isEmpty() ? colFree[c] & rowFree[r] & fullSet : 0;
        }
}

bool TPuzzle::findCellWithoutOptions(int& col, int& row) const {
    const int n = gridSize;
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r)
            if (((grid[c][r].number | grid[c][r].options) & fullSet) == 0) {
                col = c;
                row = r;
                return false;
            }
    return true;
}

int TPuzzle::rowMissingOption(int& row) const {
    const int n = gridSize;
    for (int r = 1; r <= n; ++r) {
        TOptionSet held = 0;
        for (int c = 1; c <= n; ++c) held |= grid[c][r].number | grid[c][r].options;
        const TOptionSet missing = fullSet & ~held;
        if (missing) {
            row = r;
            return bitToNum(missing);
        }
    }
    return 0;
}

int TPuzzle::colMissingOption(int& col) const {
    const int n = gridSize;
    for (int c = 1; c <= n; ++c) {
        TOptionSet held = 0;
        for (int r = 1; r <= n; ++r) held |= grid[c][r].number | grid[c][r].options;
        const TOptionSet missing = fullSet & ~held;
        if (missing) {
            col = c;
            return bitToNum(missing);
        }
    }
    return 0;
}

TCheckResult TPuzzle::checkOptions() const {
    int col = 0, row = 0;
    if (!findCellWithoutOptions(col, row))
        return {false, "options missing in cell " + cellName(col, row)};
    if (const int nr = rowMissingOption(row))
        return {false, "missing option (" + std::to_string(nr) + ") in row " + rowLetter(row)};
    if (const int nr = colMissingOption(col))
        return {false,
                "missing option (" + std::to_string(nr) + ") in column " + std::to_string(col)};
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
    const TOptionSet bit = grid[col][row].number & fullSet;
    colFree[col] |= bit;
    rowFree[row] |= bit;
    grid[col][row].number = emptyNumber;
    for (int i = 1; i <= gridSize; ++i) {
        if (grid[i][row].isEmpty()) grid[i][row].options = colFree[i] & rowFree[row];
        if (grid[col][i].isEmpty()) grid[col][i].options = colFree[col] & rowFree[i];
    }
}

} // namespace ordano
