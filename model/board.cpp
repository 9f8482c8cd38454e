/*
 * Builds the fixed shape of a puzzle and the board of value sets that goes with it, and finds out
 * whether such a board is broken. reset turns the marks into pairs of cell indexes and notes the
 * cells between two neighbours; order then follows chains of marks to find which cells must be
 * smaller than which, and runs when lineOrders or ordersIn is first asked after a reset. boardOf
 * fills the value sets and keeps a pointer to the shape, so the shape has to outlive the board.
 */
#include "board.h"

#include <bit>

namespace ordano {

TShape shapeOf(const TPuzzle& p) {
    TShape s;
    s.reset(p);
    return s;
}

void TShape::reset(const TPuzzle& p) {
    TShape& s = *this;
    s.n = p.gridSize;
    s.full = p.fullSet;
    s.marks.clear();
    s.betweens.clear();
    // marksAt is not cleared: entries past a cell's markCount are left from an earlier puzzle and
    // must not be read.
    s.markCount.fill(0);
    // Makes the next call of lineOrders or ordersIn work the chains out again; without it they
    // would return the lists emptied below.
    ordered_ = false;
    // The cells and their lines depend on the size alone, so they are rebuilt only when the number
    // of cells differs from the last puzzle's.
    if (static_cast<int>(s.grid.count()) != s.n * s.n) {
        s.grid.reset();
        s.linesOf.fill(0);
        for (const auto [c, r] : p.cells()) {
            s.grid.set(static_cast<std::size_t>(cellIndex(c, r)));
            // Rows take the bits from 0, columns those from n: with n = 5, column 2 of row 3 gets
            // bits 2 and 6.
            s.linesOf[cellIndex(c, r)] = (1u << (r - 1)) | (1u << (s.n + c - 1));
        }
    }
    lineOrders_.clear();
    ordersIn_.clear();
    for (const auto [c, r] : p.cells()) {
        const TCell& x = p.cell(c, r);
        // The last column has no right neighbour, so a mark there is passed over. Each pair is
        // stored smaller cell first, whichever way the mark points.
        if (c < s.n && x.rightMark != rlNone)
            s.marks.push_back(x.rightMark == rlLess
                                  ? std::pair{cellIndex(c, r), cellIndex(c + 1, r)}
                                  : std::pair{cellIndex(c + 1, r), cellIndex(c, r)});
        if (r < s.n && x.downMark != rlNone)
            s.marks.push_back(x.downMark == rlLess
                                  ? std::pair{cellIndex(c, r), cellIndex(c, r + 1)}
                                  : std::pair{cellIndex(c, r + 1), cellIndex(c, r)});
        // Smaller (greater) than both neighbours of a row or column. The
        // index is taken first: clang does not capture structured bindings.
        const TCellIndex self = cellIndex(c, r);
        // own is the mark from this cell to the next one, beforeMark the mark from the previous
        // cell to this one. So "before > self" with "self < after" means smaller than both, and
        // the two opposite marks mean greater than both.
        auto between = [&](TCellIndex before, TCellIndex after, TRelation own,
                           TRelation beforeMark) {
            if (own == rlLess && beforeMark == rlGreater)
                s.betweens.push_back({self, before, after, true});
            if (own == rlGreater && beforeMark == rlLess)
                s.betweens.push_back({self, before, after, false});
        };
        if (c > 1 && c < s.n)
            between(cellIndex(c - 1, r), cellIndex(c + 1, r), x.rightMark,
                    p.cell(c - 1, r).rightMark);
        if (r > 1 && r < s.n)
            between(cellIndex(c, r - 1), cellIndex(c, r + 1), x.downMark,
                    p.cell(c, r - 1).downMark);
    }
    for (std::size_t k = 0; k < s.marks.size(); ++k)
        for (TCellIndex i : {s.marks[k].first, s.marks[k].second})
            s.marksAt[i][s.markCount[i]++] = static_cast<std::uint8_t>(k);
}

void TShape::order() const {
    ordered_ = true;
    if (marks.empty()) return;
    TCells marked;
    for (auto [lo, hi] : marks) {
        marked.set(static_cast<std::size_t>(lo));
        marked.set(static_cast<std::size_t>(hi));
    }
    std::array<TCellIndex, cellCount> cells;
    std::array<std::uint8_t, cellCount> slot; // of a marked cell in cells
    int count = 0;
    // Marked cells get slots in reading order, so going through slots in order also goes through
    // the cells in order.
    for (std::size_t i = marked._Find_first(); i < cellCount; i = marked._Find_next(i)) {
        slot[i] = static_cast<std::uint8_t>(count);
        cells[static_cast<std::size_t>(count++)] = static_cast<TCellIndex>(i);
    }
    // below[slot]: the cells (by slot) that must be smaller. Chains of marks
    // pass what is below a mark's smaller cell on to its greater one: in the
    // order of the chains one pass does it, the smaller cells first. Marks
    // that go round in a circle have no such order; there the passes go on
    // until nothing grows.
    std::array<TCells, cellCount> below;
    std::array<std::uint8_t, cellCount> pendingBelow{}; // marks into a slot not yet passed on
    for (int k = 0; k < count; ++k) below[static_cast<std::size_t>(k)].reset();
    // Counts, for each cell, the marks in which it is the greater one; a cell with none can start
    // the pass.
    for (auto [lo, hi] : marks) ++pendingBelow[slot[static_cast<std::size_t>(hi)]];
    std::array<std::uint8_t, cellCount> ready;
    int readyCount = 0, done = 0;
    for (int k = 0; k < count; ++k)
        if (!pendingBelow[static_cast<std::size_t>(k)])
            ready[static_cast<std::size_t>(readyCount++)] = static_cast<std::uint8_t>(k);
    while (done < readyCount) {
        const int k = ready[static_cast<std::size_t>(done++)];
        const TCellIndex i = cells[static_cast<std::size_t>(k)];
        for (int q = 0; q < markCount[i]; ++q) {
            const auto [lo, hi] = marks[marksAt[i][q]];
            // Only marks in which i is the smaller cell pass something on; in the others it is the
            // one that received.
            if (lo != i) continue;
            const std::size_t h = slot[static_cast<std::size_t>(hi)];
            // The greater cell takes over all that is below k, and k itself. For a < b < c, b gets
            // {a} first, and c then gets {a, b}, though no mark joins a and c.
            below[h] |= below[static_cast<std::size_t>(k)];
            below[h].set(static_cast<std::size_t>(k));
            // Ready only when its last smaller cell has passed on; earlier, its own set would go
            // on incomplete.
            if (!--pendingBelow[h])
                ready[static_cast<std::size_t>(readyCount++)] = static_cast<std::uint8_t>(h);
        }
    }
    // Cells in a circle, or above one, never become ready, so fewer than count were done. The
    // passes below come to an end because sets only grow and are bounded.
    if (done < count) {
        for (bool grew = true; grew;) {
            grew = false;
            for (auto [lo, hi] : marks) {
                const std::size_t l = slot[static_cast<std::size_t>(lo)],
                                  h = slot[static_cast<std::size_t>(hi)];
                TCells more = below[l];
                more.set(l);
                more |= below[h];
                if (more != below[h]) {
                    below[h] = more;
                    grew = true;
                }
            }
        }
    }
    // The same by line: [slot][line], bit q for the line's q-th cell; and
    // the lines (one bit each) a cell has any entry in.
    std::array<std::array<std::uint16_t, maxLineCount>, cellCount> greaterIn, smallerIn;
    std::array<std::uint32_t, cellCount> linesOf{};
    for (int k = 0; k < count; ++k) {
        greaterIn[static_cast<std::size_t>(k)].fill(0);
        smallerIn[static_cast<std::size_t>(k)].fill(0);
    }
    for (int k = 0; k < count; ++k) {
        const TCellIndex i = cells[static_cast<std::size_t>(k)];
        const TCells& down = below[static_cast<std::size_t>(k)];
        for (std::size_t kk = down._Find_first(); kk < cellCount; kk = down._Find_next(kk)) {
            const TCellIndex j = cells[kk];
            const int kj = static_cast<int>(kk);
            // j is smaller than i: in i's row and column, and j's, wherever
            // the two lie.
            const int ri = rowOf(i) - 1, ci = colOf(i) - 1, rj = rowOf(j) - 1, cj = colOf(j) - 1;
            // Each relation is entered from both sides: in smallerIn of the greater cell, on the
            // lines of j, and in greaterIn of the smaller one, on the lines of i. A line's
            // position is the column in a row and the row in a column.
            smallerIn[k][rj] |= static_cast<std::uint16_t>(1u << cj);
            smallerIn[k][n + cj] |= static_cast<std::uint16_t>(1u << rj);
            greaterIn[kj][ri] |= static_cast<std::uint16_t>(1u << ci);
            greaterIn[kj][n + ci] |= static_cast<std::uint16_t>(1u << ri);
            linesOf[k] |= (1u << rj) | (1u << (n + cj));
            linesOf[kj] |= (1u << ri) | (1u << (n + ci));
        }
    }
    for (int k = 0; k < count; ++k) {
        const TCellIndex i = cells[static_cast<std::size_t>(k)];
        for (int l : {rowOf(i) - 1, n + colOf(i) - 1})
            for (bool greater : {true, false}) {
                // When the cell is the greater one, the others are those smaller than it, hence
                // the crossed names.
                const unsigned others = greater ? smallerIn[k][l] : greaterIn[k][l];
                if (bits::count(others) < 2) continue; // one cell: the single mark rules
                lineOrders_.push_back({i, l, greater, others});
            }
    }
    // ordersIn in line order, then by cell.
    std::array<TCells, maxLineCount> inLine{};
    for (int k = 0; k < count; ++k)
        for (std::uint32_t m = linesOf[k]; m; m &= m - 1) {
            const int l = std::countr_zero(m);
            // Two or more on one side are enough, and the entry then carries both sides, so the
            // other mask may have one bit or none. Unlike lineOrders_, this takes in lines the
            // cell does not lie on.
            if (bits::count(greaterIn[k][l]) >= 2 || bits::count(smallerIn[k][l]) >= 2)
                inLine[static_cast<std::size_t>(l)].set(static_cast<std::size_t>(k));
        }
    for (int l = 0; l < 2 * n; ++l) {
        const TCells& in = inLine[static_cast<std::size_t>(l)];
        for (std::size_t k = in._Find_first(); k < cellCount; k = in._Find_next(k))
            ordersIn_.push_back({l, cells[k], greaterIn[k][l], smallerIn[k][l]});
    }
}

TBoard boardOf(const TPuzzle& p, const TShape& s) {
    TBoard b;
    b.s = &s;
    for (const auto [c, r] : p.cells()) {
        const TCell& x = p.cell(c, r);
        // The number's bit and the options together, cut to the numbers of this grid size.
        b.v[cellIndex(c, r)] =
            static_cast<TOptionSet>(((x.number & p.fullSet) | x.options) & p.fullSet);
        if (x.isEmpty()) b.open.set(static_cast<std::size_t>(cellIndex(c, r)));
    }
    return b;
}

bool isBroken(const TBoard& b) {
    const TShape& s = *b.s;
    // Rows and columns in one pass over the cells.
    std::array<TOptionSet, maxSize> column{};
    for (int r = 0; r < s.n; ++r) {
        TOptionSet row = 0;
        // The cells of a row lie next to each other in v, so one pointer walks it; a column would
        // need steps of cellStride.
        const TOptionSet* x = &b.v[static_cast<std::size_t>(s.lineCell(r, 0))];
        for (int c = 0; c < s.n; ++c) {
            if (!x[c]) return true;
            row |= x[c];
            column[static_cast<std::size_t>(c)] |= x[c];
        }
        // A number missing from the union has no place left in the row. Full unions do not prove
        // that the board can be solved.
        if (row != s.full) return true;
    }
    for (int c = 0; c < s.n; ++c)
        if (column[static_cast<std::size_t>(c)] != s.full) return true;
    return false;
}

// Cells go before lines, as an empty cell often leaves a gap in its line as well. On a board that
// is not broken, f stays untouched.
void tellBroken(const TBoard& b, THintFinding& f) {
    const TShape& s = *b.s;
    for (int r = 1; r <= s.n; ++r)
        for (int c = 1; c <= s.n; ++c)
            if (!b.v[cellIndex(c, r)]) {
                f.brokenCell = TCellPos{c, r};
                return;
            }
    for (int l = 0; l < 2 * s.n; ++l) {
        TOptionSet u = 0;
        for (int p = 0; p < s.n; ++p) u |= b.v[s.lineCell(l, p)];
        // With 1 to 5 in the grid and 1, 3 and 5 in the union, the gap is 2 and 4, and 2 is told.
        if (const TOptionSet gap = s.full & static_cast<TOptionSet>(~u)) {
            f.line = s.lineOf(l);
            f.brokenNumber = bits::lowest(gap);
            return;
        }
    }
}

THintCell hintCell(TCellIndex i, TOptionSet green, TOptionSet red) {
    // Row comes before column here, the other way round from TCellPos.
    return {static_cast<std::uint8_t>(rowOf(i)), static_cast<std::uint8_t>(colOf(i)), green, red};
}

} // namespace ordano
