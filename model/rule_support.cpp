// The six to their end, which their rows apply and the rules behind them
// start from, and the words the findings' messages share.
#include "rule_support.h"

#include "basic_rules.h"

namespace ordano {

namespace {

// The inequality rules of the marks, cells with one option and numbers with
// one place in a line (full option cells of sizes 1 and N-1), to the end:
// each mark and line looked at again only when one of its cells changed.
void markAndSinglePass(TBoard& b) {
    const TShape& s = *b.s;
    const int n = s.n;
    // The marks to look at, as a stack: the end is the same in any order.
    std::array<std::uint8_t, 2 * maxSize * (maxSize - 1)> pending; // up to top
    std::array<bool, 2 * maxSize * (maxSize - 1)> queued{};
    int top = 0;
    std::uint32_t lines = 0;
    auto look = [&](TCellIndex i) {
        for (int q = 0; q < s.markCount[i]; ++q) {
            const std::uint8_t k = s.marksAt[i][q];
            if (queued[k]) continue;
            queued[k] = true;
            pending[static_cast<std::size_t>(top++)] = k;
        }
        lines |= s.linesOf[i];
    };
    // Where nothing changed since the last pass, nothing more follows.
    const TCells changed = b.changed & s.grid;
    for (std::size_t i = changed._Find_first(); i < cellCount; i = changed._Find_next(i))
        look(static_cast<TCellIndex>(i));
    b.changed.reset();
    auto cut = [&](TCellIndex i, TOptionSet m) {
        if (b.cut(i, m)) look(i);
    };
    auto several = [](TOptionSet x) { return (x & (x - 1)) != 0; };
    for (;;) {
        while (top > 0) {
            const std::uint8_t k = pending[static_cast<std::size_t>(--top)];
            queued[k] = false;
            const auto [lo, hi] = s.marks[k];
            if (!b.v[lo] || !b.v[hi]) return;
            const TTrim t = compareTrimOf(b.v[lo], b.v[hi], n);
            if (t.smaller) cut(lo, t.smaller);
            if (t.greater) cut(hi, t.greater);
        }
        if (!lines) {
            b.changed.reset(); // its own cuts, looked at already
            return;
        }
        const int l = bits::lowest(lines);
        lines &= lines - 1;
        const TCellIndex first = s.lineCell(l, 0), last = s.lineCell(l, n - 1);
        const int step = s.lineStep(l);
        TOptionSet once = 0, twice = 0, singles = 0;
        for (TCellIndex j = first; j <= last; j += step) {
            const TOptionSet x = b.v[j];
            if (!x) return;
            singles |= several(x) ? 0 : x;
            twice |= once & x;
            once |= x;
        }
        const TOptionSet hidden = static_cast<TOptionSet>(once & ~twice & ~singles);
        if (!(singles | hidden)) continue;
        for (TCellIndex j = first; j <= last; j += step) {
            if (several(b.v[j])) {
                if (b.v[j] & singles) cut(j, singles);
                if (b.v[j] & hidden) cut(j, static_cast<TOptionSet>(~(b.v[j] & hidden)));
            }
        }
    }
}

} // namespace

bool basicClosure(TBoard& b, bool between) {
    for (;;) {
        markAndSinglePass(b);
        if (isBroken(b)) return false;
        bool changed = subsetLines(b);
        if (!changed && between) changed = betweenPass(b);
        // What they changed is looked at after the next pass.
        if (!changed) return true;
    }
}

bool applyBasic(TBoard& b, TRuleContext&) {
    const TBoard before = b;
    basicClosure(b, true);
    return b.v != before.v;
}

std::vector<THintCell> TBasicRules::hintCells() const {
    std::vector<THintCell> cells;
    for (int i = 1; i <= maxSize; ++i)
        if (hintList[i].col && hintList[i].row) cells.push_back(hintList[i]);
    return cells;
}

// ============================================================ words

std::string nameOf(TCellPos p) {
    return cellName(p.col, p.row);
}

TMessage lineName(TGridLine l) {
    return l.isRow ? TMessage(mgRow, std::string(1, rowLetter(l.index)))
                   : TMessage(mgColumn, l.index);
}

TMessage cellList(const std::vector<TCellPos>& cells) {
    std::vector<TMessage> items;
    for (const TCellPos p : cells) items.push_back(TMessage::verbatim(nameOf(p)));
    return listMessage(items);
}

TMessage cellIs(TCellPos p, int n) {
    return TMessage(mgCellIs, nameOf(p), n);
}

} // namespace ordano
