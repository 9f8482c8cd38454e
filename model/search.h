// The fast search behind solveStep: the same solutions in the same order as
// trying the cells in reading order with ascending numbers, but every branch
// without a solution is cut off early.
#pragma once

#include "puzzle.h"

#include <array>
#include <memory>

namespace ordano {

// A number (one-bit set) per cell, indexed [col][row] like the grid; only the
// cells the search fills are written.
using TSearchValues = std::array<std::array<TOptionSet, maxSize + 1>, maxSize + 1>;

// Runs searches and remembers the start the last one worked out, so that the
// next step on the same grid need not settle and probe it again, and where
// the plain search beside it stopped, so that stepping on through many
// solutions costs little more per solution than backtracking does. Whoever steps
// a puzzle again and again owns one and passes it to every step. The start is
// only a cache: it is taken over only for the same grid, never changes a
// result, and one solver may serve several puzzles in turn.
class TSolver {
  public:
    TSolver(); // the only allocation: searches allocate nothing
    ~TSolver();
    TSolver(const TSolver&) = delete;
    TSolver& operator=(const TSolver&) = delete;

    // Looks for a solution on the cells marked csComputer; every other cell
    // is a fixed number. colBase and rowBase are the free sets with no
    // computer number placed. With after = false the first solution in
    // reading order is wanted; with after = true the first one past the
    // computer numbers now on the board, where the last cell (N, N), when the
    // search fills it, does not vary on its own. Returns false when there is
    // none.
    bool findSolution(const TPuzzle& p, const TFreeSets& colBase, const TFreeSets& rowBase,
                      bool after, TSearchValues& out);

    // The same for any solution, in no particular order, where the cell at
    // except, which the search fills, takes none of exceptNumbers: cheaper
    // when only whether there is one counts, as for a second solution that
    // breaks a clue.
    bool findAnySolution(const TPuzzle& p, const TFreeSets& colBase, const TFreeSets& rowBase,
                         TCellPos except, TOptionSet exceptNumbers, TSearchValues& out);

  private:
    enum class TMode { first, after, any };
    bool search(const TPuzzle& p, const TFreeSets& colBase, const TFreeSets& rowBase, TMode mode,
                TCellPos except, TOptionSet exceptNumbers, TSearchValues& out);

    struct TMemo; // defined with the search
    std::unique_ptr<TMemo> memo_;
};

} // namespace ordano
