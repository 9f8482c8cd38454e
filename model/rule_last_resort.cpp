// The last resort: when no rule gets further on a board whose puzzle has one
// solution, that solution's number for an open cell with fewest options;
// nothing when the board allows no solution or several, or has already lost
// the solution.
#include "rule_support.h"
#include "solutions.h"

namespace ordano {

namespace {

// Fills the board, the open cell with fewest options first, its smallest
// (greatest) options first, the six rules after each, backing out of dead
// ends while budget lasts; true with a solution in b.
bool dive(TBoard& b, bool greatest, int& budget) {
    if (--budget < 0 || !basicClosure(b)) return false;
    TCellIndex best = -1;
    for (TCellIndex i = 0; i < cellCount; ++i)
        if (b.open[static_cast<std::size_t>(i)] && (b.v[i] & (b.v[i] - 1)) &&
            (best < 0 || bits::count(b.v[i]) < bits::count(b.v[best])))
            best = i;
    if (best < 0) {
        for (auto [lo, hi] : b.s->marks)
            if (b.v[lo] >= b.v[hi]) return false;
        return true;
    }
    for (unsigned rest = b.v[best]; rest && budget >= 0;) {
        const unsigned pick = greatest ? 1u << bits::highest(rest) : bits::lowBit(rest);
        rest &= ~pick;
        TBoard t = b;
        t.v[best] = static_cast<TOptionSet>(pick);
        t.touch(best);
        if (dive(t, greatest, budget)) {
            b = t;
            return true;
        }
    }
    return false;
}

// Two different solutions within the board's options, found at once on the
// open boards where the search for the first one in reading order is slow.
bool twoSolutionsAtOnce(TRuleContext& context) {
    TBoard low = boardOf(context.puzzle, context.shape());
    TBoard high = low;
    int lowBudget = 200, highBudget = 200;
    return dive(low, false, lowBudget) && dive(high, true, highBudget) && low.v != high.v;
}

} // namespace

THintFinding findLastResort(TRuleContext& context) {
    const TPuzzle& puzzle = context.puzzle;
    bool open = false;
    for (const auto pos : puzzle.cells()) {
        const TCell& x = puzzle.cell(pos);
        if (x.isEmpty() && puzzle.bitCount(x.options) > 1) open = true;
    }
    if (!open || twoSolutionsAtOnce(context)) return {};
    const TSolutions solutions = countSolutions(puzzle, 2);
    if (solutions.count != 1) return {};
    const TPuzzle& solution = solutions.first;
    TCellPos best;
    int fewest = maxSize + 1;
    for (const auto pos : puzzle.cells()) {
        const TCell& x = puzzle.cell(pos);
        const TOptionSet number = solution.cell(pos).number;
        if (!x.isEmpty() ? x.number != number : !(x.options & number)) return {};
        const int options = x.isEmpty() ? puzzle.bitCount(x.options) : 1;
        if (options > 1 && options < fewest) {
            fewest = options;
            best = pos;
        }
    }
    const TOptionSet number = solution.cell(best).number;
    const TOptionSet others =
        static_cast<TOptionSet>(puzzle.cell(best).options & puzzle.fullSet & ~number);
    THintFinding f;
    f.code = hkLastResort;
    f.cell = best;
    f.number = bitToNum(number);
    f.cells = {
        {static_cast<std::uint8_t>(best.row), static_cast<std::uint8_t>(best.col), number, others}};
    return f;
}

TMessage lastResortMessage(const THintFinding& f) {
    return TMessage(mgLastResort, nameOf(f.cell), f.number);
}

} // namespace ordano
