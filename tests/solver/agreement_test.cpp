// The fast search against the plain one: same boards, same states, step by step.
#include "fixtures.h"
#include "search.h"
#include "side_by_side.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <numeric>
#include <random>
#include <string>

namespace ordano {
namespace {

// All 576 squares, in ascending order of the numbers in reading order.
TEST(searchAgreement, everySquareOfTheEmptyFourByFour) {
    TPuzzle p = test::emptyPuzzle(4);
    EXPECT_EQ(test::stepTogether(p, 1000), 576);
    std::string previous;
    int count = 0;
    // Without a solver: every step starts afresh, and the order stays.
    for (p.solveStep(); p.solveState == 1; p.solveStep(), ++count) {
        std::string cells;
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                cells += static_cast<char>('0' + bitToNum(p.cell(c, r).number));
        ASSERT_TRUE(p.isSolved());
        ASSERT_LT(previous, cells);
        previous = cells;
    }
    EXPECT_EQ(count, 576);
    EXPECT_EQ(previous, "4321341221431234");
}

// Random grids: numbers from a hidden square or anywhere (repeats in a line
// included), givens and player numbers, marks that the square keeps or not,
// now and then an emptied given, a computer number left from before, or free
// sets that do not match the board.
TPuzzle randomGrid(std::mt19937& rng, int n) {
    auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng); };
    const test::TShuffledSquare square(rng, n);
    const bool fromSquare = chance(0.8);
    const double fill = std::uniform_real_distribution<>(0.05, n > 5 ? 0.6 : 0.5)(rng);
    const double markRate = std::uniform_real_distribution<>(0, 0.5)(rng);
    const double lie = chance(0.5) ? 0.0 : 0.1;

    TPuzzle p = test::emptyPuzzle(n);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            TCell& x = p.cell(c, r);
            if (chance(fill)) {
                x.number = numToBit(fromSquare ? square(c, r) : pick(1, n));
                x.source = chance(0.3) ? csPlayer : csGiven;
                if (chance(0.02)) x.source = csComputer;
            } else if (chance(0.03)) {
                x.source = csGiven;
            }
            for (TRelation* mark : {&x.rightMark, &x.downMark}) {
                const bool right = mark == &x.rightMark;
                if ((right ? c : r) == n || !chance(markRate)) continue;
                const int a = square(c, r), b = right ? square(c + 1, r) : square(c, r + 1);
                const bool less = chance(lie) ? chance(0.5) : a < b;
                *mark = less ? rlLess : rlGreater;
            }
        }
    p.recalcAll();
    if (chance(0.1)) {
        TOptionSet& free = chance(0.5) ? p.colFree[pick(1, n)] : p.rowFree[pick(1, n)];
        free ^= numToBit(pick(1, n));
    }
    return p;
}

class randomGrids : public ::testing::TestWithParam<int> {};

TEST_P(randomGrids, agree) {
    const int n = GetParam();
    std::mt19937 rng(1234 + n);
    const int grids = n == 4 ? 4000 : n == 5 ? 3000 : 600;
    int solved = 0, none = 0;
    for (int i = 0; i < grids; ++i) {
        const TPuzzle p = randomGrid(rng, n);
        // The plain search may take long on a sparse 6 x 6: those are left out.
        const int k = test::stepTogether(p, n == 6 ? 20 : 100, {n == 6 ? 3'000'000u : 0u});
        if (k >= 0) (k ? solved : none)++;
        if (HasFailure()) return;
    }
    // Both outcomes must be well represented for the comparison to mean much.
    EXPECT_GT(solved, grids / 5);
    EXPECT_GT(none, grids / 10);
}

// Two searches in turn on one solver, each step on the other puzzle:
// neither may take anything over from the other.
TEST(searchAgreement, searchesInTurn) {
    std::mt19937 rng(99);
    TSolver solver;
    for (int i = 0; i < 200; ++i) {
        TPuzzle fast[2] = {randomGrid(rng, 5), randomGrid(rng, 5)};
        TPuzzle plain[2] = {fast[0], fast[1]};
        for (int step = 0; step < 12; ++step)
            for (int k = 0; k < 2; ++k) {
                fast[k].solveStep(solver);
                test::plainSolveStep(plain[k]);
                ASSERT_EQ(fast[k], plain[k]) << test::describe(plain[k]);
            }
    }
}

// One solver through a game whose grid is edited between runs, each edit
// leaving the free sets as they were: what the solver kept from the grid
// before must not be taken over.
TEST(searchAgreement, solverFollowsEditedGrid) {
    struct Case {
        const char* edit;
        const char* picture;
    };
    const Case cases[] = {
        {"start", "2<. . 4 .\n\n. . . . .\n  v\n4 . . 2 .\n\n. . . . .\n\n. . . . ."},
        {"mark turned round", "2<. . 4 .\n\n. . . . .\n  ^\n4 . . 2 .\n\n. . . . .\n\n. . . . ."},
        {"mark taken off", "2<. . 4 .\n\n. . . . .\n\n4 . . 2 .\n\n. . . . .\n\n. . . . ."},
        {"numbers swapped round a rectangle",
         "4<. . 2 .\n\n. . . . .\n\n2 . . 4 .\n\n. . . . .\n\n. . . . ."},
    };
    TSolver solver;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.edit);
        TPuzzle fast = test::fromPicture(k.picture);
        TPuzzle plain = fast;
        for (int step = 0; step < 6; ++step) {
            fast.solveStep(solver);
            ASSERT_TRUE(test::plainSolveStep(plain));
            ASSERT_EQ(fast, plain) << "step " << step + 1 << test::describe(plain);
        }
    }
}

// One solver while the board jumps to another solution of the same grid
// between steps, forward or back: the search must go on from the board, not
// from where its last step stopped.
TEST(searchAgreement, solverFollowsBoardSetToAnotherSolution) {
    struct Case {
        const char* what;
        TPuzzle puzzle;
        int stepped, jumpTo;
    };
    const Case cases[] = {
        {"empty 5 x 5, forward", test::emptyPuzzle(5), 3, 40},
        {"empty 5 x 5, back", test::emptyPuzzle(5), 40, 3},
        {"6 x 6 with marks, forward",
         test::fromPicture(". .<. . . .\n    v\n. . . .>. .\n\n2 . . . . .\n"
                           "\n. . .<. . .\n  ^\n. . . . . 5\n\n. . . . . ."),
         2, 25},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TSolver solver;
        TPuzzle fast = k.puzzle, plain = k.puzzle;
        for (int i = 0; i < k.stepped; ++i) fast.solveStep(solver);
        for (int i = 0; i < k.jumpTo; ++i) ASSERT_TRUE(test::plainSolveStep(plain));
        ASSERT_EQ(plain.solveState, 1);
        fast = plain;
        for (int step = 0; step < 10; ++step) {
            fast.solveStep(solver);
            ASSERT_TRUE(test::plainSolveStep(plain));
            ASSERT_EQ(fast, plain) << "step " << step + 1 << test::describe(plain);
        }
    }
}

// A grid picture that the fuzzing kept.
TPuzzle fuzzPicture(const std::string& name) {
    std::ifstream in(std::string(ORDANO_CORPUS_DIR) + "/../fuzz/regressions/grid_picture/" + name);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    return test::fromPicture(text);
}

// The first solutions of large grids with few numbers, where the next one
// is mostly a small change near the end.
TEST(searchAgreement, firstSolutionsOfSparseGrids) {
    struct Case {
        const char* what;
        TPuzzle puzzle;
        int solutions;
    };
    const Case cases[] = {
        {"empty 9 x 9", test::emptyPuzzle(9), 300},
        {"empty 7 x 7", test::emptyPuzzle(7), 300},
        {"6 x 6 with marks",
         test::fromPicture(". .<. . . .\n    v\n. . . .>. .\n\n2 . . . . .\n"
                           "\n. . .<. . .\n  ^\n. . . . . 5\n\n. . . . . ."),
         300},
        {"8 x 8 with a few numbers",
         test::fromGameId("8:0,0,0,0,0,0,0,0,0,3,0,0,0,0,0,0,0,0,0,"
                          "0R,0,0,0,0,0,0,0,0,0,0,5,0,0,0,0,0,0,0,0,"
                          "0,0,0,0,0,0,0,0U,0,0,0,0,0,0,0,0,0,0,0,0,"
                          "0,0,0,0,0,"),
         200},
        // Marks all over and two numbers, where the pruning once went astray
        // for seconds before the first solution.
        {"9 x 9 with marks from fuzzing", fuzzPicture("sparse-9-slow-search.txt"), 20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(test::stepTogether(k.puzzle, k.solutions, {50'000'000}), k.solutions);
    }
}

INSTANTIATE_TEST_SUITE_P(searchAgreement, randomGrids, ::testing::Values(4, 5, 6),
                         [](const auto& info) {
                             return std::to_string(info.param) + "x" + std::to_string(info.param);
                         });

} // namespace
} // namespace ordano
