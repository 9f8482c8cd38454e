// The computer search on the corpus, per size and difficulty: the time to the
// first solution ("first") and to the proof that there is no second one
// ("unique": two steps, as `ordano-cli solve --max 2`), and the plain search
// beside it ("plain") on the puzzles where it finishes within a time limit per
// puzzle: ORDANO_PLAIN_LIMIT seconds, default 1; 0 leaves it out.
//
// Counters, in seconds, are over the puzzles of the group, each puzzle's time
// the best of the benchmark's iterations: median, worst and sum. The plain
// search runs once per puzzle and counts the puzzles it finished (to the
// first solution, and to the proof) and the smallest and the median ratio of
// its time to the fast search's on those.
//
// Beside the corpus: stepping through many solutions of an empty grid
// ("enumerate"), a sparse 9 x 9 with marks ("sparse9"), each also by the
// plain search ("plain-" rows), a 9 x 9 of three givens and many marks
// ("sparse9marks", the fast search alone), and the worst ratio of the fast
// search's time to the plain one's on seeded random sparse grids ("ratio").
#include "fixtures.h"
#include "plain_search.h"
#include "puzzle.h"
#include "search.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using namespace ordano;

namespace {

using clock_type = std::chrono::steady_clock;

const std::vector<test::TCorpusPuzzle>& corpus() {
    static const auto all = test::loadCorpus(ORDANO_CORPUS_DIR, minSize, maxSize);
    return all;
}

// The puzzles of one size and difficulty; all of them for size 0.
std::vector<const TPuzzle*> group(int n, char d) {
    std::vector<const TPuzzle*> g;
    for (const auto& k : corpus())
        if (n == 0 || (k.size == n && k.difficulty == d)) g.push_back(&k.puzzle);
    return g;
}

double plainLimit() {
    const char* s = std::getenv("ORDANO_PLAIN_LIMIT");
    return s ? std::atof(s) : 1.0;
}

double seconds(clock_type::time_point since) {
    return std::chrono::duration<double>(clock_type::now() - since).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

double worst(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// Seconds for the first step and for both steps of the fast search; false
// when the outcome is not one solution.
bool timeFast(const TPuzzle& start, double& first, double& both) {
    TPuzzle p = start;
    TSolver solver;
    const auto t0 = clock_type::now();
    p.solveStep(solver);
    first = seconds(t0);
    const bool solved = p.solveState == 1 && p.isSolved();
    p.solveStep(solver);
    both = seconds(t0);
    return solved && p.solveState == 2;
}

void fastSearch(benchmark::State& st, int n, char d, bool unique) {
    const auto puzzles = group(n, d);
    std::vector<double> best(puzzles.size(), std::numeric_limits<double>::infinity());
    for (auto _ : st)
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            double first = 0, both = 0;
            if (!timeFast(*puzzles[i], first, both)) {
                st.SkipWithError("not exactly one solution");
                return;
            }
            best[i] = std::min(best[i], unique ? both : first);
        }
    double sum = 0;
    for (double t : best) sum += t;
    st.counters["median"] = median(best);
    st.counters["worst"] = worst(best);
    st.counters["sum"] = sum;
}

// The plain search once per puzzle, first and second step, each within the
// limit, beside the best of five runs of the fast search.
void plainSearch(benchmark::State& st, int n, char d) {
    const auto puzzles = group(n, d);
    const double limit = plainLimit();
    std::vector<double> first, both, firstRatio, bothRatio;
    for (auto _ : st) {
        first.clear();
        both.clear();
        firstRatio.clear();
        bothRatio.clear();
        for (const TPuzzle* start : puzzles) {
            double fastFirst = std::numeric_limits<double>::infinity(), fastBoth = fastFirst;
            for (int k = 0; k < 5; ++k) {
                double f = 0, b = 0;
                timeFast(*start, f, b);
                fastFirst = std::min(fastFirst, f);
                fastBoth = std::min(fastBoth, b);
            }
            TPuzzle p = *start;
            const auto t0 = clock_type::now();
            if (!test::plainSolveStep(p, {0, limit})) continue;
            first.push_back(seconds(t0));
            firstRatio.push_back(first.back() / fastFirst);
            if (!test::plainSolveStep(p, {0, std::max(limit - first.back(), 1e-9)})) continue;
            both.push_back(seconds(t0));
            bothRatio.push_back(both.back() / fastBoth);
        }
    }
    st.counters["first_done"] = static_cast<double>(first.size());
    st.counters["first_median"] = median(first);
    st.counters["first_ratio_min"] =
        firstRatio.empty() ? 0 : *std::min_element(firstRatio.begin(), firstRatio.end());
    st.counters["first_ratio_median"] = median(firstRatio);
    st.counters["unique_done"] = static_cast<double>(both.size());
    st.counters["unique_median"] = median(both);
    st.counters["unique_worst"] = worst(both);
    st.counters["unique_ratio_min"] =
        bothRatio.empty() ? 0 : *std::min_element(bothRatio.begin(), bothRatio.end());
    st.counters["unique_ratio_median"] = median(bothRatio);
}

// Consecutive solutions of an empty grid, as GO pressed again and again, by
// the fast search or by the plain one.
void enumerate(benchmark::State& st, int n, int count, bool plain) {
    int found = 0;
    for (auto _ : st) {
        TPuzzle p;
        p.setGridSize(n);
        TSolver solver;
        auto step = [&] { plain ? void(test::plainSolveStep(p)) : p.solveStep(solver); };
        found = 0;
        for (step(); p.solveState == 1 && found < count; step()) ++found;
    }
    st.counters["solutions"] = found;
}

// A grid picture kept from fuzzing.
TPuzzle regression(const char* name) {
    std::ifstream in(std::string(ORDANO_CORPUS_DIR "/../fuzz/regressions/grid_picture/") + name);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    return test::fromPicture(text);
}

// A sparse 9 x 9 where the pruning once cost far more than it saved.
TPuzzle sparseNine() {
    return regression("sparse-9-slow-search.txt");
}

// Three givens and many marks: the first solution in reading order once
// took 45 s.
TPuzzle sparseNineMarks() {
    return regression("sparse-9-marks-slow-first-solution.txt");
}

// The first steps of one puzzle, by the fast search or by the plain one.
void firstSteps(benchmark::State& st, TPuzzle (*make)(), int steps, bool plain) {
    const TPuzzle start = make();
    for (auto _ : st) {
        TPuzzle p = start;
        TSolver solver;
        for (int i = 0; i < steps && p.solveState != 2; ++i)
            plain ? void(test::plainSolveStep(p)) : p.solveStep(solver);
        benchmark::DoNotOptimize(p);
    }
}

// A random grid with few givens and random marks, from a hidden square or
// not: many have no solution or a great many.
TPuzzle randomSparse(std::mt19937& rng, int n) {
    auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng); };
    const test::TShuffledSquare square(rng, n);
    const bool fromSquare = chance(0.7);
    const int givens = pick(0, n);
    const double markRate = std::uniform_real_distribution<>(0, 0.4)(rng);
    const double lie = chance(0.6) ? 0.0 : 0.05;
    TPuzzle p;
    p.setGridSize(n);
    for (int i = 0; i < givens; ++i) {
        TCell& x = p.cell(pick(1, n), pick(1, n));
        x.number = numToBit(pick(1, n));
        x.source = csGiven;
    }
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            TCell& x = p.cell(c, r);
            if (fromSquare && x.source == csGiven && !x.isEmpty())
                x.number = numToBit(square(c, r));
            for (TRelation* mark : {&x.rightMark, &x.downMark}) {
                const bool right = mark == &x.rightMark;
                if ((right ? c : r) == n || !chance(markRate)) continue;
                const int a = square(c, r), b = right ? square(c + 1, r) : square(c, r + 1);
                *mark = (chance(lie) ? chance(0.5) : a < b) ? rlLess : rlGreater;
            }
        }
    p.recalcAll();
    return p;
}

// Seeded random sparse grids, each one's time to the first step, fast
// against plain (best of three each); the plain search gives up after
// ORDANO_PLAIN_LIMIT seconds and those grids are counted apart. Reports the
// worst and the median ratio fast / plain, and the times behind the worst.
void randomSparseRatio(benchmark::State& st, int n, int grids) {
    const double limit = plainLimit() > 0 ? plainLimit() : 1.0;
    std::vector<double> ratios;
    int gaveUp = 0;
    double worstFast = 0, fastAtWorst = 0, plainAtWorst = 0;
    for (auto _ : st) {
        std::mt19937 rng(20261215 + n);
        ratios.clear();
        gaveUp = 0;
        for (int g = 0; g < grids; ++g) {
            const TPuzzle start = randomSparse(rng, n);
            double fast = std::numeric_limits<double>::infinity(), plain = fast;
            for (int k = 0; k < 3; ++k) {
                TPuzzle p = start;
                TSolver solver;
                const auto t0 = clock_type::now();
                p.solveStep(solver);
                fast = std::min(fast, seconds(t0));
            }
            worstFast = std::max(worstFast, fast);
            bool done = true;
            for (int k = 0; k < 3 && done; ++k) {
                TPuzzle p = start;
                const auto t0 = clock_type::now();
                done = test::plainSolveStep(p, {0, limit});
                plain = std::min(plain, seconds(t0));
            }
            if (!done) {
                ++gaveUp;
                continue;
            }
            ratios.push_back(fast / plain);
            if (ratios.back() == worst(ratios)) {
                fastAtWorst = fast;
                plainAtWorst = plain;
            }
        }
    }
    st.counters["grids"] = grids;
    st.counters["plain_gave_up"] = gaveUp;
    st.counters["ratio_worst"] = worst(ratios);
    st.counters["ratio_median"] = median(ratios);
    st.counters["fast_worst"] = worstFast;
    st.counters["worst_ratio_fast"] = fastAtWorst;
    st.counters["worst_ratio_plain"] = plainAtWorst;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const char difficulties[] = {'t', 'e', 'k', 'x', 'r'};
    for (int n = minSize; n <= maxSize; ++n)
        for (char d : difficulties) {
            const std::string g = std::to_string(n) + "/" + d;
            for (bool unique : {false, true})
                benchmark::RegisterBenchmark(((unique ? "unique/" : "first/") + g).c_str(),
                                             fastSearch, n, d, unique)
                    ->Unit(benchmark::kMillisecond);
        }
    benchmark::RegisterBenchmark("unique/all", fastSearch, 0, ' ', true)
        ->Unit(benchmark::kMillisecond);
    for (bool plain : {false, true}) {
        const std::string kind = plain ? "plain-" : "";
        benchmark::RegisterBenchmark((kind + "enumerate/9/10000").c_str(), enumerate, 9, 10000,
                                     plain)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((kind + "enumerate/5/all").c_str(), enumerate, 5, 1 << 30,
                                     plain)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((kind + "sparse9/first").c_str(), firstSteps, sparseNine, 1,
                                     plain)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((kind + "sparse9/3steps").c_str(), firstSteps, sparseNine, 3,
                                     plain)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("sparse9marks/first", firstSteps, sparseNineMarks, 1, false)
        ->Unit(benchmark::kMillisecond);
    for (int n : {6, 7, 8, 9})
        benchmark::RegisterBenchmark(("ratio/random-sparse/" + std::to_string(n)).c_str(),
                                     randomSparseRatio, n, 200)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    if (plainLimit() > 0)
        for (int n = minSize; n <= maxSize; ++n)
            for (char d : difficulties)
                benchmark::RegisterBenchmark(("plain/" + std::to_string(n) + "/" + d).c_str(),
                                             plainSearch, n, d)
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
