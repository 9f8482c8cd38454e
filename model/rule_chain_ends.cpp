#include "rules.h"

#include "bits.h"
#include "board.h"

#include <array>
#include <vector>

namespace ordano {

namespace {

bool onGrid(const TBoard& b, TCellIndex i) {
    return colOf(i) <= b.s->n && rowOf(i) <= b.s->n;
}

bool inLine(TCellIndex i, TCellIndex j) {
    return rowOf(i) == rowOf(j) || colOf(i) == colOf(j);
}

bool twoOptions(const TBoard& b, TCellIndex i) {
    return b.open[static_cast<std::size_t>(i)] && bits::count(b.v[i] & b.s->full) == 2;
}

struct TChain {
    std::vector<TCellIndex> cells;            // start first
    std::array<TOptionSet, cellCount> held{}; // the number each cell of the chain then holds
    std::vector<TCellIndex> cut;              // in line with both ends, with number
};

// Breadth first from start holding its other option, so the shortest chain
// to a cell that then holds number and has cells to cut; false when none.
bool chainFrom(const TBoard& b, TCellIndex start, TOptionSet number, TChain& chain) {
    std::array<TOptionSet, cellCount> held{};
    std::array<TCellIndex, cellCount> from{};
    std::array<TCellIndex, cellCount> queue{};
    int head = 0, tail = 0;
    held[start] = static_cast<TOptionSet>(b.v[start] & ~number);
    from[start] = -1;
    queue[tail++] = start;
    while (head < tail) {
        const TCellIndex x = queue[head++];
        if (held[x] == number) {
            std::vector<TCellIndex> cut;
            for (TCellIndex t = 0; t < cellCount; ++t)
                if (onGrid(b, t) && t != start && t != x && b.open[static_cast<std::size_t>(t)] &&
                    (b.v[t] & number) && inLine(t, start) && inLine(t, x))
                    cut.push_back(t);
            if (!cut.empty()) {
                chain.cells.clear();
                for (TCellIndex j = x; j >= 0; j = from[j])
                    chain.cells.insert(chain.cells.begin(), j);
                chain.held = held;
                chain.cut = cut;
                return true;
            }
        }
        for (TCellIndex y = 0; y < cellCount; ++y) {
            if (!onGrid(b, y) || held[y] || y == x || !inLine(x, y) || !(b.v[y] & held[x]) ||
                !twoOptions(b, y))
                continue;
            held[y] = static_cast<TOptionSet>(b.v[y] & ~held[x]);
            from[y] = x;
            queue[tail++] = y;
        }
    }
    return false;
}

// The first chain (out) or every chain, each cutting what it cuts at once.
bool chainEnds(TBoard& b, THintFinding* out) {
    const int n = b.s->n;
    bool changed = false;
    for (TCellIndex s = 0; s < cellCount; ++s) {
        if (!onGrid(b, s) || !twoOptions(b, s)) continue;
        for (int m = 1; m <= n; ++m) {
            const TOptionSet number = numToBit(m);
            TChain chain;
            if (!(b.v[s] & number) || !chainFrom(b, s, number, chain)) continue;
            if (!out) {
                for (const TCellIndex t : chain.cut) changed |= b.cut(t, number);
                if (!twoOptions(b, s)) break;
                continue;
            }
            THintFinding& f = *out;
            f.code = hkChainEnds;
            f.cell = posOf(s);
            f.number = m;
            // The start's other number first, then what each cell after it holds.
            for (const TCellIndex j : chain.cells)
                f.chain.push_back({posOf(j), bitToNum(chain.held[j])});
            for (const TCellIndex t : chain.cut) f.group.push_back(posOf(t));
            f.cells.push_back(hintCell(s, b.v[s], 0));
            for (std::size_t q = 1; q < chain.cells.size(); ++q)
                f.cells.push_back(hintCell(chain.cells[q], chain.held[chain.cells[q]], 0));
            for (const TCellIndex t : chain.cut) f.cells.push_back(hintCell(t, 0, number));
            return true;
        }
    }
    return changed;
}

} // namespace

THintFinding findChainEnds(TRuleContext& context) {
    TBoard b = boardOf(context.puzzle, context.shape());
    THintFinding f;
    return chainEnds(b, &f) ? f : THintFinding{};
}

bool applyChainEnds(TBoard& b, TRuleContext&) {
    return chainEnds(b, nullptr);
}

} // namespace ordano
