// The fast search against the plain one: same boards, same states, step by step.
#include "fixtures.h"
#include "plain_search.h"
#include "puzzle_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>

namespace ordano {
namespace {

// Numbers and marks as a picture, then the sources row by row.
std::string describe(const TPuzzle& p) {
    const int n = p.gridSize;
    std::string s = "\n";
    for (int r = 1; r <= n; ++r) {
        std::string marks;
        for (int c = 1; c <= n; ++c) {
            const TCell& x = p.cell(c, r);
            const int k = bitToNum(x.number);
            s += k ? static_cast<char>('0' + k) : '.';
            if (c < n) s += x.rightMark == rlLess ? '<' : x.rightMark == rlGreater ? '>' : ' ';
            marks += x.downMark == rlLess ? "^ " : x.downMark == rlGreater ? "v " : "  ";
        }
        s += "\n" + (r < n ? marks + "\n" : std::string());
    }
    s += "sources:";
    for (int r = 1; r <= n; ++r) {
        s += ' ';
        for (int c = 1; c <= n; ++c) s += static_cast<char>('0' + p.cell(c, r).source);
    }
    return s + "\n";
}

// Steps both searches side by side until exhaustion or maxSteps solutions;
// returns the number of solutions seen.
int stepTogether(const TPuzzle& start, int maxSteps) {
    TPuzzle fast = start, plain = start;
    int solutions = 0;
    for (int step = 0; step <= maxSteps; ++step) {
        fast.solveStep();
        test::plainSolveStep(plain);
        EXPECT_EQ(fast, plain) << "step " << step + 1 << " from" << describe(start)
                               << "fast:" << describe(fast) << "plain:" << describe(plain);
        if (fast != plain || fast.solveState == 2) break;
        ++solutions;
    }
    return solutions;
}

TEST(searchAgreement, corpusUpToSevenBySeven) {
    for (const auto& k : test::loadCorpus(ORDANO_CORPUS_DIR, 4, 7)) {
        SCOPED_TRACE(k.name);
        TPuzzle p = k.puzzle;
        p.solveStep();
        EXPECT_TRUE(p.isSolved());
        EXPECT_EQ(stepTogether(k.puzzle, 5), 1);
    }
}

// All 576 squares, in ascending order of the numbers in reading order.
TEST(searchAgreement, everySquareOfTheEmptyFourByFour) {
    TPuzzle p = test::emptyPuzzle(4);
    EXPECT_EQ(stepTogether(p, 1000), 576);
    std::string previous;
    int count = 0;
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
// now and then an emptied given or a computer number left from before.
class randomGrids : public ::testing::TestWithParam<int> {};

TPuzzle randomGrid(std::mt19937& rng, int n) {
    auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng); };
    std::array<int, maxSize> rows, cols, syms;
    for (auto* a : {&rows, &cols, &syms}) {
        std::iota(a->begin(), a->begin() + n, 0);
        std::shuffle(a->begin(), a->begin() + n, rng);
    }
    auto square = [&](int c, int r) { return syms[(rows[r - 1] + cols[c - 1]) % n] + 1; };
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
            for (std::uint8_t* mark : {&x.rightMark, &x.downMark}) {
                const bool right = mark == &x.rightMark;
                if ((right ? c : r) == n || !chance(markRate)) continue;
                const int a = square(c, r), b = right ? square(c + 1, r) : square(c, r + 1);
                const bool less = chance(lie) ? chance(0.5) : a < b;
                *mark = less ? rlLess : rlGreater;
            }
        }
    p.recalcAll();
    return p;
}

TEST_P(randomGrids, agree) {
    const int n = GetParam();
    std::mt19937 rng(1234 + n);
    const int grids = n == 4 ? 2000 : n == 5 ? 1200 : 150;
    int solved = 0, none = 0;
    for (int i = 0; i < grids; ++i) {
        const TPuzzle p = randomGrid(rng, n);
        // The plain search may take long on a sparse 6 x 6: leave those out.
        if (n == 6) {
            TPuzzle probe = p;
            const test::TPlainLimit limit{3'000'000};
            if (!test::plainSolveStep(probe, limit) ||
                (probe.solveState == 1 && !test::plainSolveStep(probe, limit)))
                continue;
        }
        const int k = stepTogether(p, n == 6 ? 20 : 100);
        (k ? solved : none)++;
        if (HasFailure()) return;
    }
    // Both outcomes must be well represented for the comparison to mean much.
    EXPECT_GT(solved, grids / 5);
    EXPECT_GT(none, grids / 10);
}

INSTANTIATE_TEST_SUITE_P(searchAgreement, randomGrids, ::testing::Values(4, 5, 6),
                         [](const auto& info) {
                             return std::to_string(info.param) + "x" + std::to_string(info.param);
                         });

} // namespace
} // namespace ordano
