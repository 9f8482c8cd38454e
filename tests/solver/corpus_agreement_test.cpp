// The fast search against the plain one on the corpus puzzles up to 7 x 7.
#include "fixtures.h"
#include "search.h"
#include "side_by_side.h"

#include <gtest/gtest.h>

namespace ordano {
namespace {

// The plain search needs minutes for the slowest 7 x 7 puzzles under the
// sanitizers; that build compares the others and leaves those to the plain one.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORDANO_SANITIZED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ORDANO_SANITIZED)
constexpr test::TPlainLimit plainLimit{40'000'000};
constexpr int mayLeaveOut = 15;
#else
constexpr test::TPlainLimit plainLimit{};
constexpr int mayLeaveOut = 0;
#endif

class corpusAgreement : public ::testing::TestWithParam<int> {};

TEST_P(corpusAgreement, oneSolutionFoundByBoth) {
    int leftOut = 0;
    for (const auto& k : test::loadCorpus(ORDANO_CORPUS_DIR, GetParam(), GetParam())) {
        SCOPED_TRACE(k.name);
        TPuzzle p = k.puzzle;
        TSolver solver;
        p.solveStep(solver);
        EXPECT_TRUE(p.isSolved());
        p.solveStep(solver);
        EXPECT_EQ(p.solveState, 2);
        const int solutions = test::stepTogether(k.puzzle, 5, plainLimit);
        if (solutions < 0)
            ++leftOut;
        else
            EXPECT_EQ(solutions, 1);
    }
    EXPECT_LE(leftOut, mayLeaveOut);
}

INSTANTIATE_TEST_SUITE_P(sizes, corpusAgreement, ::testing::Values(4, 5, 6, 7),
                         [](const auto& info) {
                             return std::to_string(info.param) + "x" + std::to_string(info.param);
                         });

} // namespace
} // namespace ordano
