// The inequality rules (four of the six): a mark takes from each of its
// cells what the other cell rules out, and a cell between two neighbours of
// its line, smaller (greater) than both, cannot hold their greatest
// (smallest) numbers. The six's closure applies them with full option cells.
#include "basic_rules.h"
#include "rule_support.h"

namespace ordano {

namespace {

// A cell between two neighbours of its line, smaller (greater) than both,
// whose options together are u: the numbers it cannot hold.
TOptionSet betweenTrim(TRelation ownMark, TRelation beforeMark, TOptionSet u, int n) {
    if (ownMark == rlLess && beforeMark == rlGreater)
        return fullSetFor(n) & static_cast<TOptionSet>(~belowSecondMax(u, n));
    if (ownMark == rlGreater && beforeMark == rlLess)
        return fullSetFor(n) & static_cast<TOptionSet>(~aboveSecondMin(u, n));
    return 0;
}

} // namespace

// ============================================================ one at a time

TOptionSet TBasicRules::valueSet(int col, int row) const {
    const TCell& x = p_.cell(col, row);
    return static_cast<TOptionSet>((x.number & p_.fullSet) | x.options);
}

bool TBasicRules::compareTrim(TOptionSet& smaller, TOptionSet& greater) const {
    const TTrim t = compareTrimOf(smaller, greater, p_.gridSize);
    smaller = t.smaller;
    greater = t.greater;
    return (t.smaller | t.greater) != 0;
}

THintCode TBasicRules::compareHint(int col, int row) {
    clearHints();
    const int n = p_.gridSize;
    const TCell& x = p_.cell(col, row);
    const TOptionSet aNum = x.number & p_.fullSet;

    // One mark towards the neighbour (dc, dr); entries 1 and 2 name the two cells.
    auto single = [&](TRelation mark, int dc, int dr) {
        TOptionSet a = valueSet(col, row);
        TOptionSet b = valueSet(col + dc, row + dr);
        const TOptionSet bNum = p_.cell(col + dc, row + dr).number & p_.fullSet;
        const bool found = mark == rlLess ? compareTrim(a, b) : compareTrim(b, a);
        if (!found) return false;
        if (aNum == 0)
            hintList[1] = {static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col), 0, a};
        if (bNum == 0)
            hintList[2] = {static_cast<std::uint8_t>(row + dr), static_cast<std::uint8_t>(col + dc),
                           0, b};
        return true;
    };
    if (x.rightMark != rlNone && single(x.rightMark, 1, 0)) return hkRowCompare;
    if (x.downMark != rlNone && single(x.downMark, 0, 1)) return hkColCompare;

    auto twoSided = [&](const TCell& before, const TCell& after, TRelation ownMark,
                        TRelation beforeMark) {
        if (!x.isEmpty() || !before.isEmpty() || !after.isEmpty()) return false;
        const TOptionSet v = betweenTrim(ownMark, beforeMark, before.options | after.options, n);
        if ((x.options & v) == 0) return false;
        hintList[1] = {static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col), 0, v};
        return true;
    };
    if (col > 1 && col < n &&
        twoSided(p_.cell(col - 1, row), p_.cell(col + 1, row), x.rightMark,
                 p_.cell(col - 1, row).rightMark))
        return hkRowCompare2;
    if (row > 1 && row < n &&
        twoSided(p_.cell(col, row - 1), p_.cell(col, row + 1), x.downMark,
                 p_.cell(col, row - 1).downMark))
        return hkColCompare2;
    return hkNone;
}

THintFinding findCompare(TRuleContext& context) {
    TBasicRules rules(context.puzzle);
    for (const auto [c, r] : context.puzzle.cells())
        if (const THintCode code = rules.compareHint(c, r)) {
            THintFinding f;
            f.code = code;
            f.cells = rules.hintCells();
            f.cell = {c, r};
            return f;
        }
    return {};
}

// ============================================================ all at once

bool betweenPass(TBoard& b) {
    const TShape& s = *b.s;
    bool changed = false;
    for (const TShape::TBetween& x : s.betweens) {
        if (!b.open[static_cast<std::size_t>(x.before)] || !b.open[static_cast<std::size_t>(x.after)])
            continue;
        changed |= b.cut(x.cell, betweenTrim(x.smaller ? rlLess : rlGreater,
                                             x.smaller ? rlGreater : rlLess,
                                             b.v[x.before] | b.v[x.after], s.n));
    }
    return changed;
}

// ============================================================ words

TMessage compareMessage(const THintFinding& f) {
    switch (f.code) {
    case hkColCompare: return TMessage(mgColCompare, nameOf(f.cell));
    case hkRowCompare2: return TMessage(mgRowCompare2, nameOf(f.cell));
    case hkColCompare2: return TMessage(mgColCompare2, nameOf(f.cell));
    default: return TMessage(mgRowCompare, nameOf(f.cell));
    }
}

} // namespace ordano
