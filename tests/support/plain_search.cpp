#include "plain_search.h"

#include <bit>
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

    // The numbers an open cell can still take: free in its row and column,
    // and on the right side of each mark towards a number already there.
    auto allowed = [&](int col, int row) {
        TOptionSet fits = p.colFree[col] & p.rowFree[row];
        auto keep = [&](TRelation rel, TOptionSet other, bool cellFirst) {
            if ((rel != rlLess && rel != rlGreater) || !(other & p.fullSet)) return;
            // Bits below other are the smaller numbers.
            const TOptionSet below = static_cast<TOptionSet>(other - 1);
            const bool less = (rel == rlLess) == cellFirst;
            fits &= less ? below : static_cast<TOptionSet>(~below & ~other);
        };
        const TCell& x = p.grid[col][row];
        if (col > 1) keep(p.grid[col - 1][row].rightMark, p.grid[col - 1][row].number, false);
        if (row > 1) keep(p.grid[col][row - 1].downMark, p.grid[col][row - 1].number, false);
        if (col < n) keep(x.rightMark, p.grid[col + 1][row].number, true);
        if (row < n) keep(x.downMark, p.grid[col][row + 1].number, true);
        return fits;
    };
    // A look ahead along the row and column of the cell just filled, which
    // only leaves out branches without a solution, so the order of the
    // solutions stays: every open cell there keeps a number it can take, and
    // the open cells of the line, which take numbers free in it and so all
    // different ones, have as many numbers among them as they are.
    auto deadEnd = [&](int col, int row) {
        auto line = [&](int dc, int dr) {
            TOptionSet all = 0;
            int open = 0;
            for (int k = col + dc, l = row + dr; k <= n && l <= n; k += dc, l += dr)
                if (computer(k, l)) {
                    const TOptionSet fits = allowed(k, l);
                    if (!fits) return true;
                    all |= fits;
                    ++open;
                }
            return std::popcount(static_cast<unsigned>(all)) < open;
        };
        return line(1, 0) || line(0, 1);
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
            // A dead end shows at once, not after every later cell was tried.
            next = deadEnd(c, r) ? tryNext : advance;
            if (next == tryNext) takeBack(p.grid[c][r], c, r);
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
