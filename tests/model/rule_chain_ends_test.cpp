#include "diagnose.h"
#include "fixtures.h"
#include "ladder.h"
#include "solutions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace ordano {
namespace {

using test::setOf;

struct TOpt {
    int col, row;
    TOptionSet options;
};

TPuzzle freeWith(const std::vector<TOpt>& opts) {
    TPuzzle p = test::emptyPuzzle(4);
    for (const TOpt& o : opts) p.cell(o.col, o.row).options = o.options;
    return p;
}

// A1 {1,2}, C1 {2,3}, C4 {1,3}: if A1 is not 1, C1 is 3 and C4 is 1.
const std::vector<TOpt> chainA1C4 = {
    {1, 1, setOf({1, 2})}, {1, 3, setOf({2, 3})}, {4, 3, setOf({1, 3})}};

TEST(chainEnds, cellsInLineWithBothEndsLoseTheNumber) {
    const THintFinding f = ladderRule(freeWith(chainA1C4), hkChainEnds);
    ASSERT_EQ(f.code, hkChainEnds);
    EXPECT_EQ(hintText(f), "chain ends: if A1 is not 1 it is 2, C1 is 3 and C4 is 1; so A1 or C4 "
                           "is 1, and A4, in line with both, is not 1");
    const std::vector<THintCell> cells = {{1, 1, setOf({1, 2}), 0},
                                          {3, 1, setOf({3}), 0},
                                          {3, 4, setOf({1}), 0},
                                          {1, 4, 0, setOf({1})}};
    EXPECT_EQ(f.cells, cells);
    EXPECT_EQ(hintGrade(hkChainEnds), hintGrade(hkForcingChain));
    EXPECT_EQ(ruleName(hkChainEnds), "chain ends");
}

TEST(chainEnds, endsInOneLineCutTheRestOfIt) {
    // A1 {1,2}, B1 {2,4}, B3 {4,1}: if A1 is not 1, B1 is 4 and B3 is 1; of
    // the two cells in line with both ends, B1 cannot be 1 and A3 loses it.
    TPuzzle p = freeWith({{1, 1, setOf({1, 2})}, {1, 2, setOf({2, 4})}, {3, 2, setOf({4, 1})}});
    const THintFinding f = ladderRule(p, hkChainEnds);
    ASSERT_EQ(f.code, hkChainEnds);
    EXPECT_EQ(hintText(f),
              "chain ends: if A1 is not 1 it is 2, B1 is 4 and B3 is 1; so A1 or B3 is 1, and A3, "
              "in line with both, is not 1");
    // Ends in the same row: every other open cell of the row.
    p = freeWith({{1, 1, setOf({1, 2})}, {4, 1, setOf({2, 1})}});
    const THintFinding row = ladderRule(p, hkChainEnds);
    ASSERT_EQ(row.code, hkChainEnds);
    EXPECT_EQ(hintText(row),
              "chain ends: if A1 is not 1 it is 2 and A4 is 1; so A1 or A4 is 1, and A2 and A3, "
              "in line with both, are not 1");
}

TEST(chainEnds, nothingWithoutAThirdCellOrATwoOptionLink) {
    // The chain stops at C1: C4 has three options.
    EXPECT_EQ(
        ladderRule(
            freeWith({{1, 1, setOf({1, 2})}, {1, 3, setOf({2, 3})}, {4, 3, setOf({1, 3, 4})}}),
            hkChainEnds)
            .code,
        hkNone);
    // Every cell in line with both ends already without 1.
    TPuzzle p = freeWith(chainA1C4);
    p.cell(4, 1).options = setOf({2, 3, 4});
    EXPECT_EQ(ladderRule(p, hkChainEnds).code, hkNone);
    EXPECT_EQ(ladderRule(test::emptyPuzzle(5), hkChainEnds).code, hkNone);
}

std::vector<std::string> idsOf(const std::string& file) {
    std::ifstream in(std::string(ORDANO_LADDER_FIXTURES) + "/" + file);
    std::vector<std::string> ids;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') ids.push_back(line);
    return ids;
}

// Extreme puzzles of the public generator that needed a trial: chain ends
// finishes them within the chains grade, never taking a number of the
// solution.
TEST(chainEnds, extremePuzzlesThatNeededTrialNeedNoneNow) {
    const std::vector<std::string> ids = idsOf("extreme-needed-trial.ids");
    ASSERT_FALSE(ids.empty());
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        TPuzzle p = test::fromGameId(id);
        const TSolutions s = countSolutions(p, 2);
        ASSERT_EQ(s.count, 1);
        int grade = 0, uses = 0;
        for (int guard = 0; guard < 1000 && p.checkOptions().valid; ++guard) {
            const THintFinding f = p.searchHint();
            if (f.code == hkNone) break;
            grade = std::max(grade, hintGrade(f.code));
            if (f.code == hkChainEnds) ++uses;
            for (const THintCell& e : f.cells)
                EXPECT_FALSE(e.redOptions & s.first.cell(e.col, e.row).number) << hintText(f);
            if (!p.applyHint(f)) break;
        }
        EXPECT_GE(uses, 1);
        EXPECT_LE(grade, hintGrade(hkForcingChain));
        const THintRun run = playHints(test::fromGameId(id));
        EXPECT_TRUE(run.solved);
        EXPECT_EQ(run.grade, grade);
    }
}

} // namespace
} // namespace ordano
