/*
 * Tests the rule that gives away a number of the puzzle's one solution when a board offers nothing
 * else. One test fixes the cell, the colours and the text of the finding, another lists boards on
 * which the rule must stay silent. The last plays puzzles from a fixture file with playHints and
 * compares the outcome with what diagnose says.
 */
#include "diagnose.h"
#include "fixtures.h"
#include "ladder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace ordano {
namespace {

using test::setOf;

// One solution: 3412 / 1243 / 2134 / 4321.
const std::string oneSolution = "4:3,0,0,0,0,0,0,3,0,1,0,0,0,0,2,1,";

TEST(lastResort, namesTheSolutionsNumberInACellWithFewestOptions) {
    const THintFinding f = ladderRule(test::fromGameId(oneSolution), hkLastResort);
    ASSERT_EQ(f.code, hkLastResort);
    // A2 {2, 4} is the first cell with two options.
    EXPECT_EQ(hintText(f), "last resort: no rule gets further here, so the puzzle's one solution "
                           "is looked up: A2 is 4");
    // Row A has 3 and column 2 has 1, which leaves 2 and 4 for A2. The solution's 4 is the option
    // shown to stay, and 2 turns red.
    const std::vector<THintCell> cells = {{1, 2, setOf({4}), setOf({2})}};
    EXPECT_EQ(f.cells, cells);
    EXPECT_EQ(hintGrade(hkLastResort), 6);
    EXPECT_EQ(ruleName(hkLastResort), "last resort");
}

TEST(lastResort, nothingToTellWithoutExactlyOneSolutionOnTheBoard) {
    struct TCase {
        const char* what;
        TPuzzle puzzle;
    };
    // Each altered board starts from a fresh copy of the solvable puzzle, so a case has just one
    // reason to find nothing.
    TPuzzle lost = test::fromGameId(oneSolution);
    lost.cell(2, 1).options = setOf({2, 3}); // the 4 of A2 taken away
    TPuzzle wrong = test::fromGameId(oneSolution);
    test::place(wrong, 2, 1, 2); // a player's number the solution has not
    TPuzzle done = test::fromGameId(oneSolution);
    // Emptying the options of the open cells leaves no cell to choose, though the puzzle itself
    // still has its one solution.
    for (const auto [c, r] : done.cells())
        if (done.cell(c, r).isEmpty()) done.cell(c, r).options = 0;
    const std::vector<TCase> cases = {
        {"several solutions", test::emptyPuzzle(5)},
        {"several solutions on an open 9 x 9", test::emptyPuzzle(9)},
        {"no solution", test::fromGameId("4:1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,")},
        {"an option of the solution gone", lost},
        {"a wrong number placed", wrong},
        {"no cell with two options", done},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(ladderRule(k.puzzle, hkLastResort).code, hkNone);
    }
}

// Takes one id from each line and skips blank lines and those starting with '#'. A file that
// cannot be opened gives an empty list, which the caller's ASSERT_FALSE turns into a failure.
std::vector<std::string> idsOf(const std::string& file) {
    std::ifstream in(std::string(ORDANO_LADDER_FIXTURES) + "/" + file);
    std::vector<std::string> ids;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') ids.push_back(line);
    return ids;
}

// Recursive puzzles of the public generator that the hints could not finish:
// the last resort does, and the diagnosis names a grade.
TEST(lastResort, puzzlesBeyondTheOtherRulesAreFinished) {
    const std::vector<std::string> ids = idsOf("recursive-beyond-the-hints.ids");
    ASSERT_FALSE(ids.empty());
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const TPuzzle p = test::fromGameId(id);
        const THintRun run = playHints(p);
        EXPECT_TRUE(run.solved);
        EXPECT_EQ(run.grade, maxGrade);
        // The grade alone would not prove that the last resort was used, since hkDeepTrial has
        // grade 6 as well.
        EXPECT_TRUE(std::any_of(run.uses.begin(), run.uses.end(),
                                [](const auto& u) { return u.first == hkLastResort; }));
        EXPECT_EQ(diagnose(p).text, "one solution, grade 6 (deep trial)");
    }
}

} // namespace
} // namespace ordano
