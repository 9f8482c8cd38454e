// The invariants every operation keeps on a game, as one check that says
// which one broke and where. Shared by the fuzz targets and the random player.
#pragma once

#include "puzzle.h"

#include <string>

namespace ordano::test {

// Empty when the game is sound; otherwise the first broken rule.
inline std::string invariantViolation(const TPuzzle& p) {
    const int n = p.gridSize;
    if (n < minSize || n > maxSize) return "grid size " + std::to_string(n);
    const TOptionSet full = fullSetFor(n);
    if (p.fullSet != full) return "fullSet " + std::to_string(p.fullSet);
    TOptionSet rowPlaced[maxSize + 1] = {};
    TOptionSet colPlaced[maxSize + 1] = {};
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            const TCell& x = p.grid[c][r];
            const std::string at = " at " + cellName(c, r);
            if (x.source > csComputer) return "source" + at;
            if (x.rightMark > rlGreater || x.downMark > rlGreater) return "mark value" + at;
            if ((c == n && x.rightMark != rlNone) || (r == n && x.downMark != rlNone))
                return "mark beyond the grid" + at;
            if ((x.options & ~full) != 0) return "option outside 1..N" + at;
            if (x.isEmpty()) continue;
            if ((x.number & (x.number - 1)) != 0 || (x.number & full) == 0)
                return "number " + std::to_string(x.number) + at;
            if (x.source != csComputer && x.options != 0) return "options in a filled cell" + at;
            if ((rowPlaced[r] & x.number) != 0) return "number twice in the row" + at;
            if ((colPlaced[c] & x.number) != 0) return "number twice in the column" + at;
            rowPlaced[r] |= x.number;
            colPlaced[c] |= x.number;
        }
    }
    for (int i = 1; i <= n; ++i) {
        if (p.rowFree[i] != (full & ~rowPlaced[i])) return "rowFree of row " + std::to_string(i);
        if (p.colFree[i] != (full & ~colPlaced[i])) return "colFree of column " + std::to_string(i);
    }
    return "";
}

// Size, cells within the grid and free sets alike.
inline bool sameGame(const TPuzzle& a, const TPuzzle& b) {
    if (a.gridSize != b.gridSize || a.fullSet != b.fullSet) return false;
    for (int r = 1; r <= a.gridSize; ++r) {
        if (a.rowFree[r] != b.rowFree[r] || a.colFree[r] != b.colFree[r]) return false;
        for (int c = 1; c <= a.gridSize; ++c) {
            const TCell& x = a.grid[c][r];
            const TCell& y = b.grid[c][r];
            if (x.number != y.number || x.source != y.source || x.options != y.options ||
                x.rightMark != y.rightMark || x.downMark != y.downMark)
                return false;
        }
    }
    return true;
}

} // namespace ordano::test
