#include "rules.h"

#include "solutions.h"

namespace ordano {

THintFinding findLastResort(TRuleContext& context) {
    const TPuzzle& puzzle = context.puzzle;
    bool open = false;
    for (const auto pos : puzzle.cells()) {
        const TCell& x = puzzle.cell(pos);
        if (x.isEmpty() && puzzle.bitCount(x.options) > 1) open = true;
    }
    if (!open) return {};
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

} // namespace ordano
