// New puzzles: one solution, the grade asked for, the same puzzle for the
// same seed on every machine, and a generation that stops when told.
#include "diagnose.h"
#include "fixtures.h"
#include "generate.h"
#include "ladder.h"
#include "plain_search.h"
#include "solutions.h"
#include "textformat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace ordano {
namespace {

// Solutions up to two: by the plain search, the fast one's reference, where
// it ends in reasonable time (it takes hours on large grids with few
// givens); by the fast search where it gives up.
int solutions(const TPuzzle& p) {
    constexpr test::TPlainLimit limit{20'000'000};
    TPuzzle q = p;
    int found = 0;
    while (found < 2) {
        if (!test::plainSolveStep(q, limit)) return countSolutions(p, 2).count;
        if (q.solveState != ssSolution) break;
        ++found;
    }
    return found;
}

// Everything a generated puzzle must be, for the message of a failed check.
void expectGood(const TGenerated& g, int size, int grade) {
    const std::string id = formatGameId(g.puzzle);
    ASSERT_TRUE(g.ok) << size << " x " << size << " grade " << grade << ": " << g.message;
    EXPECT_EQ(g.puzzle.gridSize, size) << id;
    EXPECT_EQ(solutions(g.puzzle), 1) << id;
    const THintRun run = playHints(g.puzzle);
    EXPECT_TRUE(run.solved) << id;
    EXPECT_EQ(run.grade, grade) << id;
    // Givens, marks and natural options, as a game id reads in.
    const TParseResult parsed = parseGameId(id);
    ASSERT_TRUE(parsed.ok) << id;
    EXPECT_TRUE(parsed.puzzle == g.puzzle) << id;
    int givens = 0;
    for (const auto pos : g.puzzle.cells()) givens += !g.puzzle.cell(pos).isEmpty();
    EXPECT_LT(givens, size * size) << id;
}

struct TPair {
    int size;
    int grade;
};

// Every pair that can be made, with a seed count that keeps the whole run
// to a minute or two.
std::vector<TPair> feasiblePairs() {
    std::vector<TPair> pairs;
    for (int n = minSize; n <= maxSize; ++n)
        for (int g = 1; g <= maxGrade; ++g)
            if (!(n == 4 && g == 2) && !(g == maxGrade && n < 7)) pairs.push_back({n, g});
    return pairs;
}

// Seeds per pair: ORDANO_GENERATE_SEEDS, 10 unless set (the sanitizer build
// takes fewer); deep trial, rare on 7 x 7, takes a fifth of them.
int seedsFor(const TPair& pair) {
    const char* env = std::getenv("ORDANO_GENERATE_SEEDS");
    const int seeds = env ? std::max(1, std::atoi(env)) : 10;
    if (pair.grade < maxGrade) return seeds;
    return seeds >= 5 ? seeds / 5 : pair.size >= 8 ? 1 : 0;
}

TEST(GenerateAll, EveryPuzzleHasOneSolutionAndItsGrade) {
    for (const TPair pair : feasiblePairs()) {
        const int seeds = seedsFor(pair);
        for (int i = 0; i < seeds; ++i) {
            SCOPED_TRACE(std::to_string(pair.size) + " x " + std::to_string(pair.size) + " grade " +
                         std::to_string(pair.grade) + " seed " + std::to_string(i));
            expectGood(generatePuzzle(pair.size, pair.grade, seriesSeed(2026, i)), pair.size,
                       pair.grade);
        }
    }
}

TEST(Generate, OnePuzzleOfEachQuickPair) {
    for (const TPair pair : feasiblePairs()) {
        if (pair.grade >= 5) continue; // trials: in the long run above
        SCOPED_TRACE(std::to_string(pair.size) + " grade " + std::to_string(pair.grade));
        expectGood(generatePuzzle(pair.size, pair.grade, 11), pair.size, pair.grade);
    }
}

// Pinned ids: a change of compiler, library or machine that changes a single
// decision shows here.
TEST(Generate, TheSameSeedGivesTheSamePuzzleEverywhere) {
    struct TPinned {
        int size;
        int grade;
        std::uint64_t seed;
        const char* id;
    };
    const TPinned pinned[] = {
        {5, 3, 1, "5:0D,0DL,0,0L,0,0,0,0R,0R,0,0,0,0,0,0,0,0,0U,0L,0U,0,0U,0R,0R,0"},
        {6, 2, 42,
         "6:0,0,0R,0R,0,0DL,0,0R,0,0L,0L,0,0,0,0,0,2,0,0U,0,0,0R,0,0D,0U,0L,0U,0L,0,0L,0,0L,0,0,"
         "0,0"},
        {7, 4, 0xFEEDFACEull,
         "7:0,0,0,0,0,0D,0,0,0R,0U,0,0U,0,0,0U,0U,0,0,0R,0R,0D,0U,0,0L,0L,0,0,0,0U,0D,0,0D,0L,2,7,"
         "0,0,0,0,0D,0R,0,0,0,0,0L,0L,0,0"},
    };
    for (const TPinned& p : pinned) {
        const TGenerated g = generatePuzzle(p.size, p.grade, p.seed);
        ASSERT_TRUE(g.ok) << g.message;
        EXPECT_EQ(formatGameId(g.puzzle), p.id);
        EXPECT_EQ(formatGameId(generatePuzzle(p.size, p.grade, p.seed).puzzle), p.id);
        // Threads sharing the attempts end at the same attempt (the first
        // two pins take 10 and 9) with the same puzzle.
        for (int threads : {2, 3}) {
            const TGenerated shared = generatePuzzle(p.size, p.grade, p.seed, nullptr, {}, threads);
            ASSERT_TRUE(shared.ok) << shared.message;
            EXPECT_EQ(shared.attempts, g.attempts) << threads << " threads";
            EXPECT_EQ(formatGameId(shared.puzzle), p.id) << threads << " threads";
        }
    }
}

TEST(Generate, ASeriesHasNoPuzzleTwice) {
    std::set<std::string> ids;
    std::set<std::uint64_t> seeds;
    for (int i = 0; i < 12; ++i) {
        seeds.insert(seriesSeed(5, i));
        const TGenerated g = generatePuzzle(6, 3, seriesSeed(5, i));
        ASSERT_TRUE(g.ok) << g.message;
        ids.insert(formatGameId(g.puzzle));
    }
    EXPECT_EQ(ids.size(), 12u);
    EXPECT_EQ(seeds.size(), 12u);
    // Neighbouring series do not share their puzzles either.
    EXPECT_NE(seriesSeed(5, 1), seriesSeed(6, 0));
    EXPECT_NE(seriesSeed(5, 0), seriesSeed(6, 0));
}

TEST(Generate, RefusesWhatCannotBeMadeAtOnce) {
    struct TRefusal {
        int size;
        int grade;
        const char* message;
    };
    const TRefusal refusals[] = {
        {4, 2, "no 4 x 4 puzzle of grade 2 (marks)"},
        {4, 6, "no 4 x 4 puzzle of grade 6 (deep trial)"},
        {5, 6, "no 5 x 5 puzzle of grade 6 (deep trial)"},
        {6, 6, "no 6 x 6 puzzle of grade 6 (deep trial)"},
        {3, 1, "size 3 is not 4 to 9"},
        {10, 1, "size 10 is not 4 to 9"},
        {5, 0, "grade 0 is not 1 to 6"},
        {5, 7, "grade 7 is not 1 to 6"},
    };
    for (const TRefusal& r : refusals) {
        int told = 0;
        const TGenerated g = generatePuzzle(r.size, r.grade, 1, nullptr, [&](int) { ++told; });
        EXPECT_FALSE(g.ok);
        EXPECT_EQ(g.message, r.message);
        EXPECT_EQ(g.attempts, 0);
        EXPECT_EQ(told, 0);
    }
}

TEST(Generate, StopsWhenTold) {
    const std::atomic<bool> before{true};
    const TGenerated early = generatePuzzle(9, 6, 1, &before);
    EXPECT_FALSE(early.ok);
    EXPECT_EQ(early.message, "stopped");

    // From another thread while the trials are under way, on one thread or
    // with the attempts shared.
    for (int threads : {1, 2}) {
        std::atomic<bool> stop{false};
        std::atomic<int> lastAttempt{0};
        std::thread stopper([&] {
            while (lastAttempt.load() == 0) std::this_thread::yield();
            stop = true;
        });
        const TGenerated g =
            generatePuzzle(9, 6, 3, &stop, [&](int a) { lastAttempt = a; }, threads);
        stopper.join();
        EXPECT_FALSE(g.ok) << threads << " threads";
        EXPECT_EQ(g.message, "stopped") << threads << " threads";
    }
}

TEST(Generate, TellsTheAttemptsInOrder) {
    for (int threads : {1, 2}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        std::vector<int> told;
        const TGenerated g =
            generatePuzzle(4, 5, 8, nullptr, [&](int a) { told.push_back(a); }, threads);
        ASSERT_TRUE(g.ok) << g.message;
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.front(), 1);
        for (std::size_t i = 1; i < told.size(); ++i) EXPECT_LE(told[i - 1], told[i]);
        EXPECT_LE(told.back(), g.attempts);
    }
}

// The generator's quick grading says what the hints say, for every limit.
TEST(Generate, GradeWithinAgreesWithTheHints) {
    for (const auto& k : test::loadCorpus(ORDANO_CORPUS_DIR, minSize, maxSize)) {
        const THintRun run = playHints(k.puzzle);
        const int grade = run.solved ? run.grade : -1;
        for (int limit = 1; limit <= maxGrade; ++limit) {
            const int expected = grade >= 0 && grade <= limit ? grade : -1;
            EXPECT_EQ(gradeWithin(k.puzzle, limit), expected) << k.name << " limit " << limit;
        }
    }
}

} // namespace
} // namespace ordano
