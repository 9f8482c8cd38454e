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
    }
    for (auto [lo, hi] : s.marks) s.below[hi].set(static_cast<std::size_t>(lo));
    // Chains of marks: every order that passes through k, for each k in turn.
    for (std::size_t k = 0; k < cellCount; ++k)
        for (TCells& b : s.below)
            if (b[k]) b |= s.below[k];
    for (std::size_t i = 0; i < cellCount; ++i)
        for (std::size_t j = 0; j < cellCount; ++j)
            if (s.below[i][j]) s.above[j].set(i);
    for (int l = 0; l < 2 * s.n; ++l)
        for (int p = 0; p < s.n; ++p) s.lines[l].set(static_cast<std::size_t>(s.lineCell(l, p)));
    for (int r = 1; r <= s.n; ++r)
        for (int c = 1; c <= s.n; ++c) {
            const TCellIndex i = cellIndex(c, r);
            for (int l : {r - 1, s.n + c - 1})
                for (bool greater : {true, false}) {
                    const TCells others = (greater ? s.below[i] : s.above[i]) & s.lines[l];
                    if (others.count() < 2) continue; // one cell: the single mark rules
                    std::vector<TCellIndex> list;
                    for (int j = 0; j < cellCount; ++j)
                        if (others[static_cast<std::size_t>(j)]) list.push_back(j);
                    s.lineOrders.push_back({i, l, greater, list});
                }
        }
    for (int l = 0; l < 2 * s.n; ++l)
        for (TCellIndex y = 0; y < cellCount; ++y) {
            unsigned greater = 0, smaller = 0;
            for (int p = 0; p < s.n; ++p) {
                const auto j = static_cast<std::size_t>(s.lineCell(l, p));
                if (s.above[y][j]) greater |= 1u << p;
                if (s.below[y][j]) smaller |= 1u << p;
            }
            if (bits::count(greater) >= 2 || bits::count(smaller) >= 2)
                s.ordersIn.push_back({l, y, greater, smaller});
        }
    return s;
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
