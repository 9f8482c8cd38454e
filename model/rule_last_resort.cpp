#include "rule_last_resort.h"

#include "solutions.h"

namespace ordano {

bool lastResort(const TPuzzle& puzzle, THintFinding& out) {
    bool open = false;
    for (const auto pos : puzzle.cells()) {
        const TCell& x = puzzle.cell(pos);
        if (x.isEmpty() && puzzle.bitCount(x.options) > 1) open = true;
    }
    if (!open) return false;
    const TSolutions solutions = countSolutions(puzzle, 2);
    if (solutions.count != 1) return false;
    const TPuzzle& solution = solutions.first;
    TCellPos best;
    int fewest = maxSize + 1;
    for (const auto pos : puzzle.cells()) {
        const TCell& x = puzzle.cell(pos);
        const TOptionSet number = solution.cell(pos).number;
        if (!x.isEmpty() ? x.number != number : !(x.options & number)) return false;
        const int options = x.isEmpty() ? puzzle.bitCount(x.options) : 1;
        if (options > 1 && options < fewest) {
            fewest = options;
            best = pos;
        }
    }
    const TOptionSet number = solution.cell(best).number;
    const TOptionSet others =
        static_cast<TOptionSet>(puzzle.cell(best).options & puzzle.fullSet & ~number);
    out.code = hkLastResort;
    out.text =
        "last resort: no rule gets further here, so the puzzle's one solution is looked up: " +
        cellName(best.col, best.row) + " is " + std::to_string(bitToNum(number));
    out.cells = {
        {static_cast<std::uint8_t>(best.row), static_cast<std::uint8_t>(best.col), number, others}};
    return true;
}

} // namespace ordano
