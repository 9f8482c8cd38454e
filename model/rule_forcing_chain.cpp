// Forcing chains: if a two-option cell held one of its numbers, the cells
// left with one option would pass it on along their lines and marks until a
// cell had none; so it holds the other.
#include "rule_support.h"

#include <algorithm>

namespace ordano {

namespace {

// If the two-option cell i held m: cells left with one option pass it on
// along their lines and marks. Returns true when a cell runs out of options,
// with chain the cells from the first after i to that one (its number 0).
bool followChain(const TBoard& b, TCellIndex i, int m, std::vector<THintStep>& chain) {
    const TShape& s = *b.s;
    std::array<TOptionSet, cellCount> w = b.v;
    // Read only for the cells taken, which set it.
    std::array<TCellIndex, cellCount> cause;
    std::array<TCellIndex, cellCount> queue;
    int head = 0, tail = 0;
    w[i] = numToBit(m);
    queue[tail++] = i;
    TCells queued;
    queued.set(static_cast<std::size_t>(i));
    TCellIndex dead = -1;
    auto take = [&](TCellIndex j, TOptionSet keep, TCellIndex by) {
        if (!b.open[static_cast<std::size_t>(j)] || (w[j] & keep) == w[j]) return;
        w[j] &= keep;
        if (!w[j]) {
            dead = j;
            cause[j] = by;
        } else if (bits::count(w[j]) == 1 && !queued[static_cast<std::size_t>(j)]) {
            queued.set(static_cast<std::size_t>(j));
            cause[j] = by;
            queue[tail++] = j;
        }
    };
    while (head < tail && dead < 0) {
        const TCellIndex x = queue[head++];
        const TOptionSet bit = w[x];
        for (int l : {rowOf(x) - 1, s.n + colOf(x) - 1})
            for (int p = 0; p < s.n && dead < 0; ++p) {
                const TCellIndex j = s.lineCell(l, p);
                if (j != x) take(j, static_cast<TOptionSet>(~bit), x);
            }
        for (int q = 0; q < s.markCount[x] && dead < 0; ++q) {
            const auto [lo, hi] = s.marks[s.marksAt[x][q]];
            if (lo == x) take(hi, bits::from(bits::lowest(bit) + 1), x);
            else take(lo, bits::upTo(bits::lowest(bit) - 1), x);
        }
    }
    if (dead < 0) return false;
    chain.clear();
    chain.push_back({posOf(dead), 0});
    for (TCellIndex j = cause[dead]; j != i; j = cause[j])
        chain.push_back({posOf(j), bits::lowest(w[j])});
    std::reverse(chain.begin(), chain.end());
    return true;
}

bool forcingChains(TBoard& b, THintFinding* out) {
    bool changed = false;
    for (int r = 1; r <= b.s->n; ++r)
        for (int c = 1; c <= b.s->n; ++c) {
            const TCellIndex i = cellIndex(c, r);
            if (!b.open[static_cast<std::size_t>(i)] || bits::count(b.v[i]) != 2) continue;
            for (unsigned x = b.v[i]; x; x &= x - 1) {
                const int m = bits::lowest(x);
                std::vector<THintStep> chain;
                if (!followChain(b, i, m, chain)) continue;
                if (!out) {
                    changed |= b.cut(i, numToBit(m));
                    break;
                }
                out->code = hkForcingChain;
                out->cell = {c, r};
                out->number = m;
                out->chain = chain;
                for (const THintStep& e : chain) {
                    const TCellIndex j = cellIndex(e.cell.col, e.cell.row);
                    out->cells.push_back(hintCell(j, e.number ? numToBit(e.number) : b.v[j], 0));
                }
                out->cells.push_back(hintCell(i, 0, numToBit(m)));
                return true;
            }
        }
    return changed;
}

} // namespace

THintFinding findForcingChain(TRuleContext& context) {
    return findOn<forcingChains>(context);
}

bool applyForcingChains(TBoard& b, TRuleContext&) {
    return forcingChains(b, nullptr);
}

TMessage forcingChainMessage(const THintFinding& f) {
    // The supposition, then every cell that follows but the last, left empty.
    std::vector<TMessage> steps{cellIs(f.cell, f.number)};
    for (std::size_t q = 0; q + 1 < f.chain.size(); ++q)
        steps.push_back(cellIs(f.chain[q].cell, f.chain[q].number));
    return TMessage(mgForcingChain, commaList(steps),
                    f.chain.empty() ? std::string() : nameOf(f.chain.back().cell), nameOf(f.cell),
                    f.number);
}

} // namespace ordano
