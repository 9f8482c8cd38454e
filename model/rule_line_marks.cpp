// Line marks: a cell above (below) k cells of its own line is above (below)
// k different numbers of theirs.
#include "rule_support.h"

namespace ordano {

namespace {

// With out null it cuts each finding from b and tells whether anything went; with out given it
// leaves b as it is, writes the first finding and returns true.
bool lineMarks(TBoard& b, THintFinding* out) {
    const TShape& s = *b.s;
    bool changed = false;
    for (const TShape::TLineOrder& o : s.lineOrders()) {
        const TCellIndex i = o.cell;
        if (!b.open[static_cast<std::size_t>(i)]) continue;
        const int k = bits::count(o.others);
        TOptionSet u = 0;
        for (unsigned x = o.others; x; x &= x - 1) u |= b.v[s.lineCell(o.line, bits::lowest(x))];
        // The k cells hold k different numbers out of u, so their greatest is at least the k-th
        // smallest of u, and a greater cell must exceed that. With k = 2 and u = {1, 3, 4}, t is 3
        // and the cell loses 1 to 3.
        const int t = o.greater ? bits::kthSmallest(u, k) : bits::kthLargest(u, k);
        if (!t) continue;
        const TOptionSet red = b.v[i] & (o.greater ? bits::upTo(t) : bits::from(t));
        if (!red) continue;
        if (!out) {
            changed |= b.cut(i, red);
            continue;
        }
        out->code = hkLineMarks;
        out->cell = posOf(i);
        out->line = s.lineOf(o.line);
        out->above = o.greater;
        // The bound itself is among the numbers cut: the cell lies strictly above or below t.
        out->number = t;
        for (unsigned x = o.others; x; x &= x - 1) {
            const TCellIndex j = s.lineCell(o.line, bits::lowest(x));
            out->group.push_back(posOf(j));
            out->cells.push_back(hintCell(j, b.v[j], 0));
        }
        out->cells.push_back(hintCell(i, 0, red));
        return true;
    }
    return changed;
}

} // namespace

bool cutLineMarks(TBoard& b) {
    return lineMarks(b, nullptr);
}

THintFinding findLineMarks(TRuleContext& context) {
    return findOn<lineMarks>(context);
}

bool applyLineMarks(TBoard& b, TRuleContext&) {
    return cutLineMarks(b);
}

TMessage lineMarksMessage(const THintFinding& f) {
    return TMessage(f.above ? mgLineMarksAbove : mgLineMarksBelow, nameOf(f.cell),
                    cellList(f.group), lineName(f.line), f.number);
}

} // namespace ordano
