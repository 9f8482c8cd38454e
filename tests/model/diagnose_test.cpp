// What the diagnosis says of boards with no, one and several solutions.
#include "diagnose.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <array>

namespace ordano {
namespace {

struct TDiagnoseCase {
    const char* name;
    std::array<const char*, 4> rows;
    TVerdict verdict;
    const char* text;
};

// Rows of a 4 x 4 picture without marks between rows, one string a row.
const TDiagnoseCase cases[] = {
    {"two equal givens in a row",
     {"1 . 1 .", ". . . .", ". . . .", ". . . ."},
     vdNoSolution,
     "no solution: A1 and A3 break the rules"},
    {"a given that breaks a mark between givens",
     {"2>3 . .", ". . . .", ". . . .", ". . . ."},
     vdNoSolution,
     "no solution: A1 and A2 break the rules"},
    {"marks that leave a row no way",
     {"2<.<.<.", ". . . .", ". . . .", ". . . ."},
     vdNoSolution,
     "no solution: options missing in cell A3"},
    {"two solutions that swap a rectangle",
     {". . 3 4", "3 4 1 2", ". . 4 3", "4 3 2 1"},
     vdSeveral,
     "more than one solution: A1, A2, C1 and C2 differ"},
    {"an empty grid names six cells and counts the rest",
     {". . . .", ". . . .", ". . . .", ". . . ."},
     vdSeveral,
     nullptr},
    {"one solution with nothing left to deduce",
     {". 2 3 4", "3 4 1 2", "2 1 4 3", "4 3 2 1"},
     vdOneSolution,
     "one solution, grade 1 (basic)"},
    {"one solution by the six rules",
     {". . 3 4", "3 4 1 2", "2 . 4 3", "4 3 2 1"},
     vdOneSolution,
     "one solution, grade 1 (basic)"},
};

TPuzzle fromRows(const std::array<const char*, 4>& rows) {
    std::string picture;
    for (const char* row : rows) picture += std::string(row) + "\n\n";
    return test::fromPicture(picture);
}

TEST(diagnose, verdictAndWords) {
    for (const TDiagnoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TDiagnosis d = diagnose(fromRows(c.rows));
        EXPECT_EQ(d.verdict, c.verdict);
        EXPECT_FALSE(d.stopped);
        if (c.text) {
            EXPECT_EQ(d.text, c.text);
        }
    }
}

TEST(diagnose, differingCellsOfAnEmptyGrid) {
    const TDiagnosis d = diagnose(test::emptyPuzzle(4));
    ASSERT_EQ(d.verdict, vdSeveral);
    // The first two Latin squares in reading order differ in the last two rows.
    for (const TCellPos p : d.differing) EXPECT_GE(p.row, 3);
    EXPECT_EQ(d.text.rfind("more than one solution: ", 0), 0u);
}

TEST(diagnose, gradeOfCorpusPuzzlesMatchesTheHints) {
    // The hardest puzzles of the corpus: each has one solution and a grade
    // from the rules behind the six.
    for (const auto& c : test::loadCorpus(ORDANO_CORPUS_DIR, 6, 6)) {
        if (c.difficulty != 'x') continue;
        const TPuzzle& p = c.puzzle;
        const TDiagnosis d = diagnose(p);
        ASSERT_EQ(d.verdict, vdOneSolution) << d.text;
        EXPECT_EQ(d.grade, playHints(p).grade);
        EXPECT_GE(d.grade, 1);
    }
}

TEST(diagnose, playerNumbersDoNotCount) {
    TPuzzle p = fromRows({". . 3 4", "3 4 1 2", "2 . 4 3", "4 3 2 1"});
    test::place(p, 1, 1, 4); // wrong, and a clash in column 1
    const TDiagnosis d = diagnose(p);
    EXPECT_EQ(d.verdict, vdOneSolution);
    EXPECT_EQ(d.grade, 1);
}

TEST(diagnose, stopsWhenAsked) {
    const std::atomic<bool> stop{true};
    const TDiagnosis d = diagnose(test::loadCorpus(ORDANO_CORPUS_DIR, 9, 9).back().puzzle, &stop);
    EXPECT_TRUE(d.stopped);
}

} // namespace
} // namespace ordano
