// solveStep as the GO button sees it: states, board, free sets, options.
#include "fixtures.h"
#include "search.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

// Every allocation of the test program is counted.
namespace {
// Initialised as a constant, so the count is ready before any static constructor allocates.
long allocations = 0;
}
// Replaces the global operator for the whole program; the standard array form forwards here as
// well. malloc(0) may return null, which would look like a failure, so a size of 0 asks for one
// byte.
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The memory comes from malloc above, so it has to go back through free; the two operators must be
// replaced together.
void operator delete(void* p) noexcept {
    std::free(p);
}
// The compiler may pick this sized form instead; free does not need the size.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace ordano {
namespace {

// The numbers row by row, rows separated by '/', '.' for an empty cell.
std::string numbers(const TPuzzle& p) {
    std::string s;
    for (int r = 1; r <= p.gridSize; ++r) {
        if (r > 1) s += '/';
        for (int c = 1; c <= p.gridSize; ++c) {
            const int k = bitToNum(p.cell(c, r).number);
            s += k ? static_cast<char>('0' + k) : '.';
        }
    }
    return s;
}

// A puzzle with exactly one solution (the first tricky 6 x 6 of the corpus).
const char* const uniqueSix =
    "6:0,0,0,0,0L,0D,0,0,0D,0,0UD,0,0R,0UD,0,0D,0L,0,0U,0,0,0,0D,0D,0,0,0D,0L,0,0,0R,0,0,0,0U,0L,";

TEST(solveStep, emptyFourByFourStartsWithTheFirstSquare) {
    TPuzzle p = test::emptyPuzzle(4);
    TSolver solver;
    p.solveStep(solver);
    EXPECT_EQ(p.solveState, 1);
    EXPECT_EQ(numbers(p), "1234/2143/3412/4321");
    // The next square differs only in the last two columns of the last two rows: 12 over 21
    // becomes 21 over 12.
    p.solveStep(solver);
    EXPECT_EQ(numbers(p), "1234/2143/3421/4312");
}

TEST(solveStep, uniquePuzzleShowsItsSolutionThenRestoresTheBoard) {
    const TPuzzle start = test::fromGameId(uniqueSix);
    TPuzzle p = start;
    TSolver solver;
    p.solveStep(solver);
    ASSERT_EQ(p.solveState, 1);
    EXPECT_TRUE(p.isSolved());
    // A full, valid grid has used every number in every line, so nothing may be left in the free
    // sets.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(p.colFree[i], 0);
        EXPECT_EQ(p.rowFree[i], 0);
    }
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 6; ++c) {
            SCOPED_TRACE(cellName(c, r));
            const TCell& was = start.cell(c, r);
            const TCell& now = p.cell(c, r);
            // Options belong to the starting board: the search may fill cells but must not
            // recompute these.
            EXPECT_EQ(now.options, was.options);
            if (was.isEmpty()) {
                EXPECT_EQ(now.source, csComputer);
            } else {
                EXPECT_EQ(now.source, was.source);
                EXPECT_EQ(now.number, was.number);
            }
        }

    // The second step finds no further solution and has to undo the first one completely: numbers,
    // sources and free sets are compared with the start, and only solveState differs.
    p.solveStep(solver);
    TPuzzle restored = start;
    restored.solveState = ssExhausted;
    EXPECT_EQ(p, restored) << numbers(p);
}

TEST(solveStep, fullGridIsSolvedAtOnceThenExhausted) {
    TPuzzle start = test::fromPicture("1<2 3 4\n\n2 1 4 3\n^\n3 4 1 2\n\n4 3 2 1\n");
    // One number becomes the player's, so that both kinds of fixed number are covered. With no
    // cell to fill, the grid itself is the only solution, and the two steps change nothing but
    // solveState.
    start.cell(3, 3).source = csPlayer;
    TPuzzle p = start;
    TSolver solver;
    p.solveStep(solver);
    TPuzzle expected = start;
    expected.solveState = ssSolution;
    EXPECT_EQ(p, expected);
    p.solveStep(solver);
    expected.solveState = ssExhausted;
    EXPECT_EQ(p, expected);
}

TEST(solveStep, clashingFixedNumbersHaveNoSolution) {
    struct Case {
        const char* what;
        const char* picture;
    };
    // The first two cases break a mark with numbers that differ, the last two repeat a number with
    // no mark involved, so each rule is tested on its own.
    const Case cases[] = {
        {"broken mark between two givens", "2<1 . .\n\n. . . .\n\n. . . .\n\n. . . ."},
        {"broken vertical mark", ". . . .\n\n. . 3 .\n    ^\n. . 2 .\n\n. . . ."},
        {"number twice in a row", "1 . . 1\n\n. . . .\n\n. . . .\n\n. . . ."},
        {"number twice in a column", ". . . .\n\n. 4 . .\n\n. . . .\n\n. 4 . ."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const TPuzzle start = test::fromPicture(k.picture);
        // The condition c + r > 2 leaves the top left cell a given. In the player round, the first
        // and third cases thus set a given against a player number, and the other two set two
        // player numbers against each other.
        for (TCellSource source : {csGiven, csPlayer}) {
            TPuzzle p = start;
            for (int r = 1; r <= 4; ++r)
                for (int c = 1; c <= 4; ++c)
                    if (!p.cell(c, r).isEmpty() && c + r > 2) p.cell(c, r).source = source;
            // Taken after the sources are changed, so the comparison below shows that a search
            // failing at its first step leaves the board untouched.
            const TPuzzle before = p;
            p.solveStep();
            TPuzzle expected = before;
            expected.solveState = ssExhausted;
            EXPECT_EQ(p, expected) << numbers(p);
        }
    }
    // The same mark between two fixed numbers that keep it is no obstacle.
    TPuzzle p = test::fromPicture("1<2 . .\n\n. . . .\n\n. . . .\n\n. . . .");
    p.solveStep();
    EXPECT_EQ(p.solveState, 1);
    // The first square of the empty grid already starts with 1 and 2, so fixing them gives the
    // same result.
    EXPECT_EQ(numbers(p), "1234/2143/3412/4321");
}

TEST(solveStep, exhaustedSearchStaysExhausted) {
    TPuzzle p = test::fromPicture("1 . . .\n\n. . . .\n\n. . . .\n\n. . . 1\n");
    p.cell(4, 4).source = csPlayer;
    // Together with the next two lines this makes a rising chain of four cells: columns 2, 3 and 4
    // of row 2, then column 4 of row 3. In a 4 x 4 grid it can only be 1, 2, 3, 4, which keeps the
    // number of solutions small.
    p.cell(2, 2).rightMark = rlLess;
    p.cell(3, 2).rightMark = rlLess;
    p.cell(4, 2).downMark = rlLess;
    TSolver solver;
    int solutions = 0;
    // The state is counted before the next step replaces it, so each solution counts once and the
    // final exhausted state not at all.
    for (; p.solveState != 2; p.solveStep(solver)) solutions += p.solveState == 1;
    EXPECT_GT(solutions, 0);
    // Further steps must neither start the search again nor touch the board.
    const TPuzzle done = p;
    p.solveStep(solver);
    p.solveStep(solver);
    EXPECT_EQ(p, done);
}

TEST(solveStep, emptiedGivenCellIsFilledAndLeftToThePlayer) {
    TPuzzle p = test::fromGameId(uniqueSix);
    // A given taken out in mode "new" leaves an empty cell that keeps csGiven.
    p.cell(2, 2).source = csGiven;
    ASSERT_TRUE(p.cell(2, 2).isEmpty());
    TSolver solver;
    // The source alone does not make a cell fixed: being empty, it is filled like the others and
    // marked as the computer's.
    p.solveStep(solver);
    EXPECT_EQ(p.cell(2, 2).source, csComputer);
    EXPECT_FALSE(p.cell(2, 2).isEmpty());
    p.solveStep(solver);
    EXPECT_EQ(p.solveState, 2);
    // Here the board does not return to its exact start: the cell was csGiven before the search
    // and is the player's after it.
    EXPECT_EQ(p.cell(2, 2).source, csPlayer);
    EXPECT_TRUE(p.cell(2, 2).isEmpty());
}

// The generator's question: is there a solution that breaks a clue?
TEST(findAnySolution, keepsOutTheExcludedNumbersAndFindsNoneWhereOnlyTheyFit) {
    // Takes a copy and marks its empty cells as the computer's, which lets isSolution tell the
    // cells to fill from the fixed ones.
    auto searchable = [](TPuzzle p) {
        for (const TCellPos at : p.cells())
            if (p.cell(at).isEmpty()) p.cell(at).source = csComputer;
        return p;
    };
    // Only computer cells take their number from v, which is indexed by column first and then row,
    // both from 1. The free sets are recomputed before the check because the numbers were written
    // directly.
    auto isSolution = [](TPuzzle p, const TSearchValues& v) {
        for (const TCellPos at : p.cells())
            if (p.cell(at).source == csComputer) p.cell(at).number = v[at.col][at.row];
        p.recalcAll();
        return p.isSolved();
    };
    TSolver solver;
    TSearchValues v{};
    // An empty grid: A1 may be anything but 1 to 3.
    const TPuzzle open = searchable(test::emptyPuzzle(4));
    // The mask has bits 1, 2 and 3 set, one for each excluded number, which leaves only 4 for this
    // cell.
    ASSERT_TRUE(solver.findAnySolution(open, open.colFree, open.rowFree, {1, 1}, 0b01110, v));
    EXPECT_EQ(v[1][1], numToBit(4));
    EXPECT_TRUE(isSolution(open, v));

    // One solution: a cell kept off its number leaves none, kept off every
    // other number the solution; one solver asked in turn mixes nothing up.
    TPuzzle unique = test::fromGameId(uniqueSix);
    TPuzzle solved = unique;
    solved.solveStep(solver);
    ASSERT_EQ(solved.solveState, ssSolution);
    unique = searchable(unique);
    for (const TCellPos at : {TCellPos{1, 1}, TCellPos{4, 3}, TCellPos{6, 6}}) {
        const TOptionSet own = solved.cell(at).number;
        EXPECT_FALSE(solver.findAnySolution(unique, unique.colFree, unique.rowFree, at, own, v));
        // Every number except the cell's own: if that is 3, the set holds 1, 2, 4, 5 and 6. The
        // operators work on int, hence the cast back.
        const auto others = static_cast<TOptionSet>(unique.fullSet & ~own);
        ASSERT_TRUE(solver.findAnySolution(unique, unique.colFree, unique.rowFree, at, others, v));
        EXPECT_EQ(v[at.col][at.row], own);
        EXPECT_TRUE(isSolution(unique, v));
    }
}

TEST(solveStep, allocatesNothing) {
    // The hardest 9 x 9 of the corpus: its search probes.
    const char* const hard =
        "9:0,0,0R,0R,0,0RL,0R,0,0,0,0,0RL,0,0D,0,0RL,0,0U,0R,0,0RL,0,0L,0,0L,0,0,0U,0,0L,"
        "0L,0,0D,0,0,0D,0,0L,0,0,0L,0D,0,0L,0,0U,0U,0R,0,0,0,0,0U,0D,6,0L,0L,0U,0D,0,0R,0"
        "U,0L,0,0U,0,0,0,0R,0,0,0L,0R,0R,0,0R,0,0U,0RL,0,0UL,";
    TSolver solver; // allocates once, here
    // Both puzzles are built before the counter is first read, so the strings and parsing behind
    // them do not count.
    for (TPuzzle p : {test::emptyPuzzle(9), test::fromGameId(hard)}) {
        // Read again for each puzzle, so that only the steps lie between the two readings and
        // nothing the check itself allocates is carried over.
        const long before = allocations;
        // The empty grid is stepped through many solutions, while a puzzle with a single one
        // leaves the loop after its second step, so restoring the board is covered too.
        for (int i = 0; i < 50 && p.solveState != 2; ++i) p.solveStep(solver);
        EXPECT_EQ(allocations, before);
    }
}

} // namespace
} // namespace ordano
