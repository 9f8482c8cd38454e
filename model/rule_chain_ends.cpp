// Chain ends: cells with two options, each in line with the next, pass one
// number on to the next; if the first is not n the last one is, so a cell
// in line with both ends is not n. The first such chain, shortest from its
// first cell.
#include "rule_support.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ordano {

namespace {

bool twoOptions(const TBoard& b, TCellIndex i) {
    return b.open[static_cast<std::size_t>(i)] && bits::count(b.v[i] & b.s->full) == 2;
}

// The open cells of the grid with two options, in reading order: a chain
// runs through them alone.
struct TPairs {
    int count = 0;
    std::array<TCellIndex, cellCount> cell{};
    std::array<std::uint8_t, cellCount> col{}, row{};
    std::array<int, cellCount> at{}; // by cell: its place in the list

    void take(const TBoard& b) {
        count = 0;
        for (int r = 1; r <= b.s->n; ++r)
            for (int c = 1; c <= b.s->n; ++c) {
                const TCellIndex i = cellIndex(c, r);
                if (!twoOptions(b, i)) continue;
                at[i] = count;
                cell[count] = i;
                col[count] = static_cast<std::uint8_t>(c);
                row[count] = static_cast<std::uint8_t>(r);
                ++count;
            }
    }
};

struct TChain {
    std::vector<TCellIndex> cells;  // start first
    std::vector<TOptionSet> held;   // the number each cell of the chain then holds
    std::vector<TCellIndex> cut;    // in line with both ends, with number
};

// Breadth first from the start (its place in pairs) holding its other
// option, so the shortest chain to a cell that then holds number and has
// cells to cut; false when none. The chain's cells only when chain is given.
bool chainFrom(const TBoard& b, const TPairs& pairs, int start, TOptionSet number,
               std::vector<TCellIndex>& cut, TChain* chain) {
    std::array<TOptionSet, cellCount> held{};
    std::array<int, cellCount> from{};
    std::array<int, cellCount> queue{};
    int head = 0, tail = 0;
    const TCellIndex first = pairs.cell[start];
    const int firstCol = pairs.col[start], firstRow = pairs.row[start];
    held[start] = static_cast<TOptionSet>(b.v[first] & ~number);
    from[start] = -1;
    queue[tail++] = start;
    while (head < tail) {
        const int x = queue[head++];
        const int xCol = pairs.col[x], xRow = pairs.row[x];
        if (held[x] == number) {
            // In line with the start and with x, in reading order.
            cut.clear();
            for (int r = 1; r <= b.s->n; ++r)
                for (int c = r == firstRow ? 1 : firstCol; c <= (r == firstRow ? b.s->n : firstCol); ++c) {
                    const TCellIndex t = cellIndex(c, r);
                    if (t != first && t != pairs.cell[x] && b.open[static_cast<std::size_t>(t)] &&
                        (b.v[t] & number) && (r == xRow || c == xCol))
                        cut.push_back(t);
                }
            if (!cut.empty()) {
                if (chain) {
                    chain->cells.clear();
                    chain->held.clear();
                    for (int j = x; j >= 0; j = from[j]) {
                        chain->cells.insert(chain->cells.begin(), pairs.cell[j]);
                        chain->held.insert(chain->held.begin(), held[j]);
                    }
                    chain->cut = cut;
                }
                return true;
            }
        }
        for (int y = 0; y < pairs.count; ++y) {
            if (held[y] || y == x || (pairs.row[y] != xRow && pairs.col[y] != xCol) ||
                !(b.v[pairs.cell[y]] & held[x]))
                continue;
            held[y] = static_cast<TOptionSet>(b.v[pairs.cell[y]] & ~held[x]);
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
    TPairs pairs;
    pairs.take(b);
    std::vector<TCellIndex> cut;
    TChain chain;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            const TCellIndex s = cellIndex(c, r);
            if (!twoOptions(b, s)) continue;
            for (int m = 1; m <= n; ++m) {
                const TOptionSet number = numToBit(m);
                if (!(b.v[s] & number) ||
                    !chainFrom(b, pairs, pairs.at[s], number, cut, out ? &chain : nullptr))
                    continue;
                if (!out) {
                    bool cutNow = false;
                    for (const TCellIndex t : cut) cutNow |= b.cut(t, number);
                    if (cutNow) {
                        changed = true;
                        pairs.take(b);
                    }
                    if (!twoOptions(b, s)) break;
                    continue;
                }
                THintFinding& f = *out;
                f.code = hkChainEnds;
                f.cell = posOf(s);
                f.number = m;
                // The start's other number first, then what each cell after it holds.
                for (std::size_t q = 0; q < chain.cells.size(); ++q)
                    f.chain.push_back({posOf(chain.cells[q]), bitToNum(chain.held[q])});
                for (const TCellIndex t : chain.cut) f.group.push_back(posOf(t));
                f.cells.push_back(hintCell(s, b.v[s], 0));
                for (std::size_t q = 1; q < chain.cells.size(); ++q)
                    f.cells.push_back(hintCell(chain.cells[q], chain.held[q], 0));
                for (const TCellIndex t : chain.cut) f.cells.push_back(hintCell(t, 0, number));
                return true;
            }
        }
    return changed;
}

} // namespace

THintFinding findChainEnds(TRuleContext& context) {
    return findOn<chainEnds>(context);
}

bool applyChainEnds(TBoard& b, TRuleContext&) {
    return chainEnds(b, nullptr);
}

TMessage chainEndsMessage(const THintFinding& f) {
    // chain: the first cell with its other number, then the cells after it.
    std::vector<TMessage> steps;
    if (!f.chain.empty())
        steps.push_back(TMessage::verbatim(std::to_string(f.chain.front().number)));
    for (std::size_t q = 1; q < f.chain.size(); ++q)
        steps.push_back(cellIs(f.chain[q].cell, f.chain[q].number));
    return TMessage(f.group.size() == 1 ? mgChainEnds : mgChainEndsMany, nameOf(f.cell), f.number,
                    listMessage(steps),
                    f.chain.empty() ? std::string() : nameOf(f.chain.back().cell),
                    cellList(f.group));
}

} // namespace ordano
