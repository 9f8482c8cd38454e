// Number marks: a number's places in a line, all greater (smaller) than one
// cell: that cell is below (above) the number.
#include "rule_support.h"

namespace ordano {

namespace {

// places: the board's as the rule starts.
bool numberMarks(TBoard& b, THintFinding* out, const TPlaces& places) {
    const TShape& s = *b.s;
    bool changed = false;
    for (const TShape::TOrderIn& o : s.ordersIn()) {
        const TCellIndex y = o.cell;
        if (!b.open[static_cast<std::size_t>(y)]) continue;
        for (int m = 1; m <= s.n; ++m) {
            // Cuts made below do not refresh places. Options are only taken away, so an old mask
            // can at worst list too many places: a finding may be missed, but none is wrong.
            const unsigned where = places[o.line][m];
            // A number with no place left would pass the test against order below whatever the
            // marks, and cut without ground.
            if (bits::count(where) < 2) continue;
            for (bool smaller : {true, false}) {
                const unsigned order = smaller ? o.greater : o.smaller;
                if ((where & order) != where) continue;
                // Wherever m goes in the line, that cell is greater than y, so y loses m and all
                // above it; in the other direction, m and all below. With n = 6 and m = 4, y keeps
                // at most 1 to 3, or 5 and 6.
                const TOptionSet red = b.v[y] & (smaller ? bits::from(m) : bits::upTo(m));
                if (!red) continue;
                if (!out) {
                    changed |= b.cut(y, red);
                    continue;
                }
                out->code = hkNumberMarks;
                out->line = s.lineOf(o.line);
                out->number = m;
                out->cell = posOf(y);
                out->above = !smaller;
                for (int p = 0; p < s.n; ++p)
                    if (where & (1u << p)) {
                        out->group.push_back(posOf(s.lineCell(o.line, p)));
                        out->cells.push_back(hintCell(s.lineCell(o.line, p), numToBit(m), 0));
                    }
                out->cells.push_back(hintCell(y, 0, red));
                return true;
            }
        }
    }
    return changed;
}

// Gives numberMarks the two-argument form that findOn takes, with places worked out from the same
// board.
bool numberMarksHere(TBoard& b, THintFinding* out) {
    return numberMarks(b, out, placesOf(b));
}

} // namespace

bool cutNumberMarks(TBoard& b, const TPlaces& places) {
    return numberMarks(b, nullptr, places);
}

THintFinding findNumberMarks(TRuleContext& context) {
    return findOn<numberMarksHere>(context);
}

bool applyNumberMarks(TBoard& b, TRuleContext&) {
    return cutNumberMarks(b, placesOf(b));
}

TMessage numberMarksMessage(const THintFinding& f) {
    return TMessage(f.above ? mgNumberMarksAbove : mgNumberMarksBelow, lineName(f.line), f.number,
                    cellList(f.group), nameOf(f.cell));
}

} // namespace ordano
