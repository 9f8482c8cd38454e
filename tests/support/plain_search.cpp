#include "plain_search.h"

#include <chrono>

namespace ordano::test {

bool plainSolveStep(TPuzzle& p, TPlainLimit limit) {
    if (p.solveState == ssExhausted) return true;
    const int n = p.gridSize;
    const TOptionSet top = numToBit(n);
    // The position of the search: a solution leaves it on the last cell.
    std::uint8_t c = static_cast<std::uint8_t>(n);
    std::uint8_t r = static_cast<std::uint8_t>(n);
    auto computer = [&](int col, int row) { return p.grid[col][row].source == csComputer; };
    auto takeBack = [&](TCell& x, int col, int row) {
        const TOptionSet v = x.number & p.fullSet;
        p.colFree[col] |= v;
        p.rowFree[row] |= v;
        x.number = emptyNumber;
        return v;
    };

    enum { tryNext, advance, backtrack } next;
    TOptionSet v = 1;
    if (p.solveState == ssSolution) {
        TCell& x = p.grid[c][r];
        if (x.source == csComputer) takeBack(x, c, r);
        next = backtrack;
    } else {
        for (int row = 1; row <= n; ++row)
            for (int col = 1; col <= n; ++col)
                if (p.grid[col][row].isEmpty()) p.grid[col][row].source = csComputer;
        c = r = 1;
        // Fixed numbers that clash have no solution: straight to exhaustion.
        next = p.fixedConflict() ? backtrack : tryNext;
    }

    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::duration_cast<clock::duration>(
                                             std::chrono::duration<double>(limit.seconds));
    std::uint64_t tries = 0;
    for (;;) {
        if (next == tryNext) {
            if (v == top) {
                next = backtrack;
                continue;
            }
            if (!computer(c, r)) {
                next = advance;
                continue;
            }
            v = static_cast<TOptionSet>(v << 1);
            ++tries;
            if (limit.tries && tries > limit.tries) return false;
            if (limit.seconds > 0 && (tries & 0xFFFF) == 0 && clock::now() > deadline) return false;
            const TCell& x = p.grid[c][r];
            if (!(v & p.colFree[c] & p.rowFree[r])) continue;
            if (c > 1) {
                const TCell& left = p.grid[c - 1][r];
                if (left.rightMark == rlLess && v < left.number) continue;
                if (left.rightMark == rlGreater && v > left.number) continue;
            }
            if (r > 1) {
                const TCell& up = p.grid[c][r - 1];
                if (up.downMark == rlLess && v < up.number) continue;
                if (up.downMark == rlGreater && v > up.number) continue;
            }
            if (c < n && x.rightMark != rlNone && !computer(c + 1, r)) {
                const TOptionSet right = p.grid[c + 1][r].number;
                if (x.rightMark == rlLess && v > right) continue;
                if (x.rightMark == rlGreater && v < right) continue;
            }
            if (r < n && x.downMark != rlNone && !computer(c, r + 1)) {
                const TOptionSet down = p.grid[c][r + 1].number;
                if (x.downMark == rlLess && v > down) continue;
                if (x.downMark == rlGreater && v < down) continue;
            }
            p.colFree[c] &= static_cast<TOptionSet>(~v);
            p.rowFree[r] &= static_cast<TOptionSet>(~v);
            p.grid[c][r].number = v;
            next = advance;
        } else if (next == advance) {
            if (c == n && r == n) {
                p.solveState = ssSolution;
                return true;
            }
            if (++c == n + 1) {
                c = 1;
                ++r;
            }
            v = 1;
            next = tryNext;
        } else {
            if (c == 1 && r == 1) {
                p.solveState = ssExhausted;
                for (int row = 1; row <= n; ++row)
                    for (int col = 1; col <= n; ++col)
                        if (computer(col, row)) {
                            p.grid[col][row].source = csPlayer;
                            p.grid[col][row].number = emptyNumber;
                        }
                return true;
            }
            if (--c == 0) {
                c = static_cast<std::uint8_t>(n);
                --r;
            }
            if (!computer(c, r)) continue;
            v = takeBack(p.grid[c][r], c, r);
            next = tryNext;
        }
    }
}

} // namespace ordano::test
