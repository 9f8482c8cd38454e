// The computer search on the corpus: time to the first solution and to the
// proof that there is no second one (two steps, as `ordano-cli solve --max 2`),
// per size and difficulty, with the plain search beside it where it finishes
// within a time limit (ORDANO_PLAIN_LIMIT seconds per puzzle, default 1; 0
// leaves it out).
//
// Counters are per puzzle of the group: median and worst in milliseconds
// (each the best of the benchmark's iterations), and for the plain search how
// many puzzles finished and the smallest and median ratio of its time to the
// fast search's.
#include "plain_search.h"
#include "puzzle.h"
#include "puzzle_source.h"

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

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Seconds for `steps` steps of the fast search (1: first solution, 2: up to
// the proof that it is the only one); false when the outcome is not that.
bool timeFast(const TPuzzle& start, int steps, double& seconds) {
    TPuzzle p = start;
    const auto t0 = clock_type::now();
    for (int i = 0; i < steps; ++i) p.solveStep();
    seconds = std::chrono::duration<double>(clock_type::now() - t0).count();
    return p.solveState == (steps == 1 ? 1 : 2);
}

void perPuzzleCounters(benchmark::State& st, const std::vector<double>& best) {
    double sum = 0;
    for (double t : best) sum += t;
    st.counters["median_ms"] = median(best) * 1e3;
    st.counters["worst_ms"] = *std::max_element(best.begin(), best.end()) * 1e3;
    st.counters["sum_ms"] = sum * 1e3;
}

void fastSearch(benchmark::State& st, int n, char d, int steps) {
    const auto puzzles = group(n, d);
    std::vector<double> best(puzzles.size(), std::numeric_limits<double>::infinity());
    for (auto _ : st)
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            double t = 0;
            if (!timeFast(*puzzles[i], steps, t)) {
                st.SkipWithError("wrong outcome");
                return;
            }
            best[i] = std::min(best[i], t);
        }
    perPuzzleCounters(st, best);
}

// The plain search, once per puzzle, beside the fast one.
void plainSearch(benchmark::State& st, int n, char d, int steps) {
    const auto puzzles = group(n, d);
    const double limit = plainLimit();
    std::vector<double> finished, ratios;
    for (auto _ : st) {
        finished.clear();
        ratios.clear();
        for (const TPuzzle* start : puzzles) {
            TPuzzle p = *start;
            const auto t0 = clock_type::now();
            double elapsed = 0;
            bool done = true;
            for (int i = 0; i < steps && done; ++i) {
                done = test::plainSolveStep(p, {0, limit - elapsed});
                elapsed = std::chrono::duration<double>(clock_type::now() - t0).count();
            }
            if (!done) continue;
            finished.push_back(elapsed);
            double fast = std::numeric_limits<double>::infinity();
            for (int k = 0; k < 5; ++k) {
                double t = 0;
                timeFast(*start, steps, t);
                fast = std::min(fast, t);
            }
            ratios.push_back(elapsed / fast);
        }
    }
    st.counters["finished"] = static_cast<double>(finished.size());
    st.counters["median_ms"] = median(finished) * 1e3;
    st.counters["worst_ms"] =
        finished.empty() ? 0 : *std::max_element(finished.begin(), finished.end()) * 1e3;
    st.counters["ratio_min"] = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
    st.counters["ratio_median"] = median(ratios);
}

// Consecutive solutions of an empty grid, as GO pressed again and again.
void enumerate(benchmark::State& st, int n, int count) {
    int found = 0;
    for (auto _ : st) {
        TPuzzle p;
        p.setGridSize(n);
        found = 0;
        for (p.solveStep(); p.solveState == 1 && found < count; p.solveStep()) ++found;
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
            benchmark::RegisterBenchmark(("first/" + g).c_str(), fastSearch, n, d, 1)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("unique/" + g).c_str(), fastSearch, n, d, 2)
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::RegisterBenchmark("unique/all", fastSearch, 0, ' ', 2)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("enumerate/9/10000", enumerate, 9, 10000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("enumerate/5/all", enumerate, 5, 1 << 30)
        ->Unit(benchmark::kMillisecond);
    if (plainLimit() > 0)
        for (int n = minSize; n <= maxSize; ++n)
            for (char d : difficulties) {
                const std::string g = std::to_string(n) + "/" + d;
                for (int steps : {1, 2})
                    benchmark::RegisterBenchmark(
                        ((steps == 1 ? "plain_first/" : "plain_unique/") + g).c_str(), plainSearch,
                        n, d, steps)
                        ->Iterations(1)
                        ->Unit(benchmark::kMillisecond);
            }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
