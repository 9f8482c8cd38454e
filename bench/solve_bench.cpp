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
#include "fixtures.h"
#include "plain_search.h"
#include "puzzle.h"
#include "search.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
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

// Consecutive solutions of an empty grid, as GO pressed again and again.
void enumerate(benchmark::State& st, int n, int count) {
    int found = 0;
    for (auto _ : st) {
        TPuzzle p;
        p.setGridSize(n);
        TSolver solver;
        found = 0;
        for (p.solveStep(solver); p.solveState == 1 && found < count; p.solveStep(solver)) ++found;
    }
    st.counters["solutions"] = found;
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
    benchmark::RegisterBenchmark("enumerate/9/10000", enumerate, 9, 10000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("enumerate/5/all", enumerate, 5, 1 << 30)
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
