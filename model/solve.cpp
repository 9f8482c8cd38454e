// solveStep: the state machine around the search. Between two steps the
// puzzle's only state is the board with solveState;
// the search starts from the board at every step, and the solver only saves
// it work it did before.
#include "puzzle.h"
#include "search.h"

namespace ordano {

void TPuzzle::solveStep() {
    TSolver solver;
    solveStep(solver);
}

void TPuzzle::solveStep(TSolver& solver) {
    if (solveState == ssExhausted) return;
    const int n = gridSize;
    // The free sets as they were before any computer number was placed.
    TFreeSets colBase = colFree, rowBase = rowFree;
    const bool after = solveState == ssSolution;
    if (after) {
        for (int c = 1; c <= n; ++c)
            for (int r = 1; r <= n; ++r)
                if (grid[c][r].source == csComputer) {
                    colBase[c] |= grid[c][r].number & fullSet;
                    rowBase[r] |= grid[c][r].number & fullSet;
                }
    } else {
        // The cells the search may fill.
        for (const TCellPos p : cells())
            if (cell(p).isEmpty()) cell(p).source = csComputer;
    }

    TSearchValues values;
    // Fixed numbers that clash have no solution; the search does not compare them.
    const bool found =
        !(!after && fixedConflict()) && solver.findSolution(*this, colBase, rowBase, after, values);

    for (int i = 1; i <= n; ++i) {
        colFree[i] = colBase[i];
        rowFree[i] = rowBase[i];
    }
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) {
            TCell& x = grid[c][r];
            if (x.source != csComputer) continue;
            if (found) {
                x.number = values[c][r];
                colFree[c] &= static_cast<TOptionSet>(~x.number);
                rowFree[r] &= static_cast<TOptionSet>(~x.number);
            } else {
                x.number = emptyNumber;
                x.source = csPlayer;
            }
        }
    solveState = found ? ssSolution : ssExhausted;
}

bool TPuzzle::emptyComputerCells() {
    std::array<std::array<bool, maxSize + 1>, maxSize + 1> taken{};
    bool any = false;
    for (const auto [c, r] : cells()) {
        TCell& x = grid[c][r];
        if (x.source == csComputer && !x.isEmpty()) {
            x.number = emptyNumber;
            taken[c][r] = any = true;
        }
    }
    if (!any) return false;
    calcFreeSets();
    // A filled cell kept no options: these come back as a player's would,
    // for when the computer's numbers go again.
    for (const auto [c, r] : cells())
        if (taken[c][r]) grid[c][r].options = colFree[c] & rowFree[r];
    return true;
}

} // namespace ordano
