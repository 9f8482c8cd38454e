#include "board.h"

namespace ordano {

TShape shapeOf(const TPuzzle& p) {
    TShape s;
    s.n = p.gridSize;
    s.full = p.fullSet;
    for (const auto [c, r] : p.cells()) {
        const TCell& x = p.cell(c, r);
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
        auto between = [&](TCellIndex before, TCellIndex after, TRelation own, TRelation beforeMark) {
            if (own == rlLess && beforeMark == rlGreater)
                s.betweens.push_back({self, before, after, true});
            if (own == rlGreater && beforeMark == rlLess)
                s.betweens.push_back({self, before, after, false});
        };
        if (c > 1 && c < s.n)
            between(cellIndex(c - 1, r), cellIndex(c + 1, r), x.rightMark, p.cell(c - 1, r).rightMark);
        if (r > 1 && r < s.n)
            between(cellIndex(c, r - 1), cellIndex(c, r + 1), x.downMark, p.cell(c, r - 1).downMark);
    }
    for (std::size_t k = 0; k < s.marks.size(); ++k)
        for (TCellIndex i : {s.marks[k].first, s.marks[k].second})
            s.marksAt[i][s.markCount[i]++] = static_cast<std::uint8_t>(k);
    return s;
}

void TShape::order() const {
    ordered_ = true;
    if (marks.empty()) return;
    std::array<TCells, cellCount> below{}; // cells that must be smaller
    // Chains of marks: what is below a mark's smaller cell is below its
    // greater one, until nothing grows (as often as the longest chain).
    for (bool grew = true; grew;) {
        grew = false;
        for (auto [lo, hi] : marks) {
            TCells more = below[lo];
            more.set(static_cast<std::size_t>(lo));
            more |= below[hi];
            if (more != below[hi]) {
                below[hi] = more;
                grew = true;
            }
        }
    }
    TCells marked;
    for (auto [lo, hi] : marks) {
        marked.set(static_cast<std::size_t>(lo));
        marked.set(static_cast<std::size_t>(hi));
    }
    std::vector<TCellIndex> cells;
    for (TCellIndex i = 0; i < cellCount; ++i)
        if (marked[static_cast<std::size_t>(i)]) cells.push_back(i);
    // The same by line: [cell][line], bit q for the line's q-th cell.
    using TByLine = std::array<std::array<std::uint16_t, maxLineCount>, cellCount>;
    TByLine greaterIn{}, smallerIn{};
    for (TCellIndex i : cells)
        for (std::size_t jj = below[i]._Find_first(); jj < cellCount; jj = below[i]._Find_next(jj)) {
            const auto j = static_cast<TCellIndex>(jj);
            // j is smaller than i: in i's row and column, and j's, wherever
            // the two lie.
            const int ri = rowOf(i) - 1, ci = colOf(i) - 1, rj = rowOf(j) - 1, cj = colOf(j) - 1;
            smallerIn[i][rj] |= static_cast<std::uint16_t>(1u << cj);
            smallerIn[i][n + cj] |= static_cast<std::uint16_t>(1u << rj);
            greaterIn[j][ri] |= static_cast<std::uint16_t>(1u << ci);
            greaterIn[j][n + ci] |= static_cast<std::uint16_t>(1u << ri);
        }
    for (TCellIndex i : cells)
        for (int l : {rowOf(i) - 1, n + colOf(i) - 1})
            for (bool greater : {true, false}) {
                const unsigned others = greater ? smallerIn[i][l] : greaterIn[i][l];
                if (bits::count(others) < 2) continue; // one cell: the single mark rules
                std::vector<TCellIndex> list;
                for (unsigned x = others; x; x &= x - 1) list.push_back(lineCell(l, bits::lowest(x)));
                lineOrders_.push_back({i, l, greater, std::move(list)});
            }
    // ordersIn in line order, then by cell.
    for (int l = 0; l < 2 * n; ++l)
        for (TCellIndex y : cells) {
            const unsigned greater = greaterIn[y][l], smaller = smallerIn[y][l];
            if (bits::count(greater) >= 2 || bits::count(smaller) >= 2)
                ordersIn_.push_back({l, y, greater, smaller});
        }
}

TBoard boardOf(const TPuzzle& p, const TShape& s) {
    TBoard b;
    b.s = &s;
    for (const auto [c, r] : p.cells()) {
        const TCell& x = p.cell(c, r);
        b.v[cellIndex(c, r)] =
            static_cast<TOptionSet>(((x.number & p.fullSet) | x.options) & p.fullSet);
        if (x.isEmpty()) b.open.set(static_cast<std::size_t>(cellIndex(c, r)));
    }
    return b;
}

bool isBroken(const TBoard& b) {
    const TShape& s = *b.s;
    for (int l = 0; l < 2 * s.n; ++l) {
        TOptionSet u = 0;
        for (int p = 0; p < s.n; ++p) {
            const TOptionSet x = b.v[s.lineCell(l, p)];
            if (!x) return true;
            u |= x;
        }
        if (u != s.full) return true;
    }
    return false;
}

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
        if (const TOptionSet gap = s.full & static_cast<TOptionSet>(~u)) {
            f.line = s.lineOf(l);
            f.brokenNumber = bits::lowest(gap);
            return;
        }
    }
}

THintCell hintCell(TCellIndex i, TOptionSet green, TOptionSet red) {
    return {static_cast<std::uint8_t>(rowOf(i)), static_cast<std::uint8_t>(colOf(i)), green, red};
}

} // namespace ordano
