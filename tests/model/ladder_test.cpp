/*
 * Tests the hint rules singly on small hand-made boards, and then together on whole puzzles. On a
 * small board ladderRule gets a rule code, and the finding is compared by code, red options and
 * the start of its message. On whole puzzles solutionOf or randomBoard supplies the solution, and
 * play repeats check, search and apply while it records a trace, the highest grade and the errors.
 * One corpus test folds traces into a digest, so the exact wording of messages counts there.
 * Smaller tests compare the rule table with its grades, its texts and the manual.
 */
#include "fixtures.h"
#include "ladder.h"
#include "rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace ordano {
namespace {

using test::setOf;

struct TOpt {
    int col, row;
    std::vector<int> options;
};

// Builds the board from the picture and then overwrites the options of the listed cells; the
// others keep what fromPicture gave them. The set is assigned, not intersected, so an entry states
// the cell's options in full.
TPuzzle withOptions(const std::string& picture, const std::vector<TOpt>& opts) {
    TPuzzle p = test::fromPicture(picture);
    for (const TOpt& o : opts) {
        TOptionSet s = 0;
        for (int m : o.options) s |= numToBit(m);
        p.cell(o.col, o.row).options = s;
    }
    return p;
}

// Gives 0 both for a cell the finding does not mention and for one without red options. The cases
// that use it expect a non-empty set, so either fails the comparison.
TOptionSet redAt(const THintFinding& f, const std::string& name) {
    for (const THintCell& e : f.cells)
        if (cellName(e.col, e.row) == name) return e.redOptions;
    return 0;
}

// ------------------------------------------------------------ hand-made boards

struct TRuleCase {
    const char* what;
    THintCode rule;
    std::string picture;
    // The column comes first here, while a cell name starts with the row letter: {1, 2, {1, 3}} is
    // B1 with the options 1 and 3.
    std::vector<TOpt> options;
    const char* redCell; // nullptr: the rule must find nothing
    // The whole red set of redCell, compared for equality: a missing number fails as well as one
    // too many. Red options in other cells are not looked at.
    std::vector<int> red;
    const char* text; // start of the message, or nullptr
};

// Must stand before ruleCases, which copies it while the globals of this file are initialised in
// the order of their definition. Marks between neighbours of a row stand in the row's own line,
// marks between two rows in the line below it, which is empty here.
const std::string free4 = "\n. . . .\n\n. . . .\n\n. . . .\n\n. . . .\n";

// In the first hkNumberMarks case only A1 {2, 4} and A2 {2, 3} can hold the 2 of row A. A1 is
// above B1 directly, A2 by way of B2 (A2 > B2 > B1). Wherever the 2 goes, B1 is below it, so 2, 3
// and 4 turn red. The next case drops the marks that tie A2 to B1, and the conclusion goes with
// them.
const std::vector<TRuleCase> ruleCases = {
    {"a cell above two cells of its row chained by marks",
     hkLineMarks,
     "\n.>.>. .\n\n. . . .\n\n. . . .\n\n. . . .\n",
     {},
     "A1",
     {1, 2},
     "A1 line marks: A2 and A3 of row A are smaller, so A1 is above 2"},
    {"a cell below two cells of its column",
     hkLineMarks,
     "\n. . . .\n^\n. . . .\n^\n. . . .\n\n. . . .\n",
     {},
     "A1",
     {3, 4},
     "A1 line marks: B1 and C1 of column 1 are greater, so A1 is below 3"},
    {"two smaller cells in two different lines say nothing together",
     hkLineMarks,
     "\n.>. . .\nv\n. . . .\n\n. . . .\n\n. . . .\n",
     {},
     nullptr,
     {},
     nullptr},
    {"a number's two places both greater than one cell",
     hkNumberMarks,
     "\n. . . .\nv v\n.<. . .\n\n. . . .\n\n. . . .\n",
     {{1, 1, {2, 4}}, {2, 1, {2, 3}}, {3, 1, {1, 3, 4}}, {4, 1, {1, 3, 4}}},
     "B1",
     {2, 3, 4},
     "row A: 2 only in A1 and A2, all greater than B1, so B1 is below 2 (number marks)"},
    {"one of the places not ordered with the cell",
     hkNumberMarks,
     "\n. . . .\nv\n. . . .\n\n. . . .\n\n. . . .\n",
     {{1, 1, {2, 4}}, {2, 1, {2, 3}}, {3, 1, {1, 3, 4}}, {4, 1, {1, 3, 4}}},
     nullptr,
     {},
     nullptr},
    {"1 in rows A and B only in columns 1 and 2",
     hkPositionalSet,
     free4,
     {{3, 1, {2, 3, 4}}, {4, 1, {2, 3, 4}}, {3, 2, {2, 3, 4}}, {4, 2, {2, 3, 4}}},
     "C1",
     {1},
     "positional set: 1 in rows A and B only in columns 1 and 2"},
    {"1 in columns 1 and 2 only in rows C and D",
     hkPositionalSet,
     free4,
     {{1, 1, {2, 3, 4}}, {2, 1, {2, 3, 4}}, {1, 2, {2, 3, 4}}, {2, 2, {2, 3, 4}}},
     "C3",
     {1},
     nullptr},
    {"one row with a third place: no set",
     hkPositionalSet,
     free4,
     {{3, 1, {2, 3, 4}}, {4, 1, {2, 3, 4}}, {4, 2, {2, 3, 4}}},
     nullptr,
     {},
     nullptr},
    {"A1 = 1 runs B1 and B2 to C2 without options",
     hkForcingChain,
     free4,
     {{1, 1, {1, 2}}, {1, 2, {1, 3}}, {2, 2, {3, 4}}, {2, 3, {4}}},
     "A1",
     {1},
     "chain: if A1 is 1, B1 is 3, B2 is 4 and C2 loses its last option; so A1 is not 1"},
    {"the same cells without the dead end",
     hkForcingChain,
     free4,
     {{1, 1, {1, 2}}, {1, 2, {1, 3}}, {2, 2, {3, 4}}},
     nullptr,
     {},
     nullptr},
    {"supposing A1 = 1 leaves C2 without options",
     hkTrial,
     free4,
     {{1, 1, {1, 2}}, {1, 2, {1, 3}}, {2, 2, {3, 4}}, {2, 3, {4}}},
     "A1",
     {1},
     "suppose A1 = 1: then "},
    {"a free board has no contradiction to find", hkTrial, free4, {}, nullptr, {}, nullptr},
};

TEST(ladder, rulesOnHandMadeBoards) {
    for (const TRuleCase& k : ruleCases) {
        SCOPED_TRACE(k.what);
        const TPuzzle p = withOptions(k.picture, k.options);
        const THintFinding f = ladderRule(p, k.rule);
        // In a negative case the message is printed on failure, to show what the rule wrongly
        // concluded.
        if (!k.redCell) {
            EXPECT_EQ(f.code, hkNone) << hintText(f);
            continue;
        }
        // An ASSERT leaves the whole test, so the cases after a wrong code are not run; the
        // EXPECTs below let the loop go on.
        ASSERT_EQ(f.code, k.rule);
        TOptionSet red = 0;
        for (int m : k.red) red |= numToBit(m);
        const std::string text = hintText(f);
        EXPECT_EQ(redAt(f, k.redCell), red) << text;
        if (k.text) {
            // With start position 0, rfind can match only at the beginning, which makes this a
            // prefix test. The trial case relies on it, as it gives only the opening words.
            EXPECT_EQ(text.rfind(k.text, 0), 0u) << text;
        }
    }
}

TEST(ladder, gradesRiseWithTheLadder) {
    EXPECT_EQ(hintGrade(hkNone), 0);
    for (THintCode c :
         {hkRowCompare, hkColCompare, hkRowCompare2, hkColCompare2, hkRowSubset, hkColSubset})
        EXPECT_EQ(hintGrade(c), 1);
    int last = 1;
    for (THintCode c :
         {hkLineMarks, hkNumberMarks, hkPositionalSet, hkForcingChain, hkTrial, hkDeepTrial}) {
        // Neighbours on the ladder may share a grade, so equal is allowed and only a fall fails.
        EXPECT_GE(hintGrade(c), last);
        last = hintGrade(c);
        EXPECT_FALSE(gradeName(last).empty());
        EXPECT_FALSE(ruleName(c).empty());
    }
    EXPECT_EQ(last, 6);
}

// The manual's table of grades: each grade's number and name, and the rules
// of the table that belong to it, by their names.
TEST(ladder, manualGradeTableFollowsTheRuleTable) {
    // The manual is found relative to the corpus directory, so moving either one breaks this path.
    std::ifstream in(std::string(ORDANO_CORPUS_DIR) + "/../../docs/manual.html");
    ASSERT_TRUE(in);
    const std::string manual{std::istreambuf_iterator<char>(in), {}};
    for (int g = 1; g <= maxGrade; ++g) {
        SCOPED_TRACE(gradeName(g));
        std::string rules;
        // Names are joined in table order, so the manual has to list the rules of a grade in that
        // same order.
        for (const TRule& r : ruleTable())
            if (r.grade == g) rules += (rules.empty() ? "" : ", ") + std::string(r.name);
        if (g == 1) rules = "the six rules above";
        // From grade 5 on only the number and the name are compared, and the third column is left
        // open. The text ends without a closing tag, so the manual's cell may go on after the rule
        // names.
        const std::string row = "<tr><td>" + std::to_string(g) + "</td><td>" + gradeName(g) +
                                "</td><td>" + (g < 5 ? rules : "");
        EXPECT_NE(manual.find(row), std::string::npos) << row;
    }
}

// Only find and message are required of a rule. The apply function may be null, and
// applyingARuleTakesItsFindingAndStaysSound skips such rules.
TEST(ladder, everyRuleFindsAndSaysWhatItFound) {
    for (const TRule& r : ruleTable()) {
        EXPECT_NE(r.find, nullptr) << r.name;
        EXPECT_NE(r.message, nullptr) << r.name;
    }
}

// play writes these texts into its trace, so rewording those of the grade 1 rules can also change
// the corpus digest.
TEST(ladder, appliedTextsOfTheNewRulesSayOptionsDeleted) {
    EXPECT_EQ(appliedText(hkRowSubset), "hints processed");
    EXPECT_EQ(appliedText(hkRowCompare), "options deleted");
    EXPECT_EQ(appliedText(hkTrial), "options deleted");
}

// ------------------------------------------------------------ the driver on whole puzzles

TPuzzle solutionOf(const TPuzzle& p) {
    // Works on a copy and clears the computer's and the player's numbers before solving, so that
    // the result does not build on them.
    TPuzzle s = p;
    s.clearNumbers({csComputer, csPlayer});
    s.solveStep();
    return s;
}

struct TRun {
    // Each hint text on a line of its own, followed by the line appliedText gives for it; the
    // digest is taken over this string.
    std::string trace;
    bool solved = false;
    int grade = 0;
    int unsound = 0;   // red options that are the solution's number
    int wrongWord = 0; // "suppose " on a rule other than trial, or missing on trial
    // Calls of searchHint, including a last one that finds nothing.
    int requests = 0;
};

// Added to a hint in the trace but not to the text for hkNone. It is part of the digest, so it has
// to stay the same to the character.
const std::string prompt = ".....press HINT or ENTER to eliminate red options";

// Plays the hints to the end as ordano-cli hints does, checking every red
// option against the solution.
TRun play(TPuzzle p, const TPuzzle& solution) {
    TRun run;
    // The guard bounds a run whose hints never come to an end; requests then reaches 5000, which
    // the random board test reports.
    for (int guard = 0; guard < 5000; ++guard) {
        if (!p.checkOptions().valid) break;
        const THintFinding f = p.searchHint();
        ++run.requests;
        // The message as the window shows it.
        const std::string text = hintText(f);
        run.trace += (f.code == hkNone ? text : text + prompt) + "\n";
        if (f.code == hkNone) break;
        run.grade = std::max(run.grade, hintGrade(f.code));
        const bool trial = f.code == hkTrial || f.code == hkDeepTrial;
        // The two sides differ both when a trial lacks the word and when another rule uses it, so
        // one comparison counts both errors.
        if (trial != text.starts_with("suppose ")) ++run.wrongWord;
        for (const THintCell& e : f.cells)
            if (e.redOptions & solution.cell(e.col, e.row).number) ++run.unsound;
        // The applied text is recorded even if nothing changed. The loop stops after that, since
        // the same board would be searched again.
        const bool changed = p.applyHint(f);
        run.trace += appliedText(f.code) + "\n";
        if (!changed) break;
    }
    run.solved = true;
    // A cell still empty counts as solved once its options are exactly the solution's number; with
    // two options left the run is unsolved. Filled cells are not compared.
    for (const auto [c, r] : p.cells()) {
        const TCell& x = p.cell(c, r);
        if (x.isEmpty() && x.options != solution.cell(c, r).number) run.solved = false;
    }
    return run;
}

std::uint64_t fnv(std::uint64_t h, const std::string& s) {
    // FNV-1a: xor the byte, then multiply, wrapping modulo 2^64. The unsigned char keeps bytes
    // above 127 from being sign-extended before the xor.
    for (unsigned char ch : s) h = (h ^ ch) * 0x100000001b3ull;
    return h;
}

TEST(ladder, corpusSoundTracesOfTheSixUnchangedAndAllSolved) {
    const auto corpus = test::loadCorpus(ORDANO_CORPUS_DIR, minSize, maxSize);
    std::uint64_t digest = 0xcbf29ce484222325ull;
    int sixSolved = 0;
    for (const auto& k : corpus) {
        SCOPED_TRACE(k.name);
        const TRun run = play(k.puzzle, solutionOf(k.puzzle));
        EXPECT_EQ(run.unsound, 0);
        EXPECT_EQ(run.wrongWord, 0);
        EXPECT_TRUE(run.solved);
        // Puzzles of difficulty 'r' may need a trial, so only the others are held to grade 4.
        if (k.difficulty != 'r') {
            EXPECT_LE(run.grade, 4) << "trial on a puzzle below grade r";
        }
        // Only runs that never needed more than grade 1 go into the digest, so later rules may
        // change the other traces freely.
        if (run.grade == 1) {
            digest = fnv(digest, run.trace);
            ++sixSolved;
        }
    }
    // The messages of the six rules on the puzzles they solve, taken before
    // the rules behind them were added.
    EXPECT_EQ(sixSolved, 186);
    // The hash is carried from puzzle to puzzle, so it depends on the order in which loadCorpus
    // returns them as well as on each text.
    EXPECT_EQ(digest, 0x76440b98d993e30dull);
}

// A random Latin square with random marks that agree with it and a few of
// its numbers given: the square is a solution, so no rule may take its
// number from a cell.
TPuzzle randomBoard(std::mt19937& rng, int n, TPuzzle& square) {
    // Starts from the cyclic square (row + column) % n, which has each symbol once in a row and a
    // column; shuffling rows, columns and symbols keeps that. With n = 4, rows[0] = 2 and cols[0]
    // = 3, A1 gets syms[1] + 1.
    std::vector<int> rows(n), cols(n), syms(n);
    for (int i = 0; i < n; ++i) rows[i] = cols[i] = syms[i] = i;
    std::shuffle(rows.begin(), rows.end(), rng);
    std::shuffle(cols.begin(), cols.end(), rng);
    std::shuffle(syms.begin(), syms.end(), rng);
    square = test::emptyPuzzle(n);
    TPuzzle p = test::emptyPuzzle(n);
    std::uniform_int_distribution<int> pct(0, 99);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            square.cell(c, r).number = numToBit(syms[(rows[r - 1] + cols[c - 1]) % n] + 1);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            const TOptionSet x = square.cell(c, r).number;
            // Marks compare the number bits directly, which relies on numToBit giving a greater
            // value for a greater number. The edge test comes first, so no random number is drawn
            // there; reordering the draws would change the boards that follow.
            if (c < n && pct(rng) < 35)
                p.cell(c, r).rightMark = x < square.cell(c + 1, r).number ? rlLess : rlGreater;
            if (r < n && pct(rng) < 35)
                p.cell(c, r).downMark = x < square.cell(c, r + 1).number ? rlLess : rlGreater;
        }
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            if (pct(rng) < 35) test::place(p, c, r, bitToNum(square.cell(c, r).number), csGiven);
    return p;
}

TEST(ladder, randomBoardsSoundAndTheDriverEnds) {
    // The fixed seed repeats the boards from run to run with one standard library; shuffle and the
    // distribution may differ in another.
    std::mt19937 rng(20240611);
    for (int i = 0; i < 100; ++i) {
        // Sizes run through 4 to 8: board 0 is 4 x 4, board 4 is 8 x 8, board 5 is 4 x 4 again.
        const int n = 4 + i % 5;
        TPuzzle square;
        const TPuzzle p = randomBoard(rng, n, square);
        SCOPED_TRACE("board " + std::to_string(i));
        const TRun run = play(p, square);
        // run.solved is not tested, because random marks and givens need not leave only one
        // solution.
        EXPECT_EQ(run.unsound, 0);
        EXPECT_EQ(run.wrongWord, 0);
        EXPECT_LT(run.requests, 5000);
    }
}

// A rule applied to the whole board takes at least what its first finding
// takes, and never a number of the solution: the hints and grading read one
// function per rule each, and the two must not drift apart.
TEST(ladder, applyingARuleTakesItsFindingAndStaysSound) {
    int checked = 0;
    for (const auto& k : test::loadCorpus(ORDANO_CORPUS_DIR, minSize, maxSize)) {
        SCOPED_TRACE(k.name);
        const TPuzzle solution = solutionOf(k.puzzle);
        TPuzzle p = k.puzzle;
        for (int guard = 0; guard < 5000 && p.checkOptions().valid; ++guard) {
            const THintFinding f = p.searchHint();
            if (f.code == hkNone) break;
            const auto rule = std::find_if(ruleTable().begin(), ruleTable().end(),
                                           [&](const TRule& r) { return r.code == f.code; });
            if (rule->apply) {
                TRuleContext context(p);
                // The rule is applied to a separate board, so p moves on only through applyHint
                // below, one finding at a time.
                TBoard b = boardOf(p, context.shape());
                EXPECT_TRUE(rule->apply(b, context)) << hintText(f);
                for (const THintCell& e : f.cells)
                    EXPECT_EQ(b.v[cellIndex(e.col, e.row)] & e.redOptions, 0) << hintText(f);
                // Filled cells are tested too, so the board must hold a placed number in v just as
                // it holds the options of an open cell.
                for (const auto [c, r] : p.cells())
                    EXPECT_TRUE(b.v[cellIndex(c, r)] & solution.cell(c, r).number)
                        << ruleName(f.code) << " took the solution's number at " << cellName(c, r);
                ++checked;
            }
            if (!p.applyHint(f)) break;
        }
    }
    // Without this the test would pass even if no rule had been applied at all.
    EXPECT_GT(checked, 0);
}

} // namespace
} // namespace ordano
