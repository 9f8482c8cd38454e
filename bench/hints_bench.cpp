// The hint driver on the corpus, per size and difficulty: every puzzle hinted
// to the end as a player pressing HINT again and again. Counters, in
// milliseconds: the median and the worst single hint request (a search) of
// the group, and the time to hint the whole group to the end ("group").
// "all" does the same over the whole corpus.
#include "fixtures.h"
#include "puzzle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using namespace ordano;

namespace {

using clock_type = std::chrono::steady_clock;

const std::vector<test::TCorpusPuzzle>& corpus() {
    static const auto all = test::loadCorpus(ORDANO_CORPUS_DIR, minSize, maxSize);
    return all;
}

double ms(clock_type::time_point since) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - since).count();
}

// Plays the hints to the end; appends the time of every search.
void hintToEnd(TPuzzle p, std::vector<double>& requests) {
    for (;;) {
        if (!p.checkOptions().valid) return;
        const auto start = clock_type::now();
        const THintFinding f = p.searchHint();
        requests.push_back(ms(start));
        if (f.code == hkNone || !p.applyHint(f)) return;
    }
}

void hints(benchmark::State& state, int n, char d) {
    std::vector<const TPuzzle*> group;
    for (const auto& k : corpus())
        if (n == 0 || (k.size == n && k.difficulty == d)) group.push_back(&k.puzzle);
    std::vector<double> requests;
    double whole = 0;
    for (auto _ : state) {
        requests.clear();
        const auto start = clock_type::now();
        for (const TPuzzle* p : group) hintToEnd(*p, requests);
        whole = ms(start);
    }
    std::sort(requests.begin(), requests.end());
    state.counters["median"] = requests.empty() ? 0 : requests[requests.size() / 2];
    state.counters["worst"] = requests.empty() ? 0 : requests.back();
    state.counters["group"] = whole;
    state.counters["requests"] = static_cast<double>(requests.size());
}

const int registered = [] {
    for (int n = minSize; n <= maxSize; ++n)
        for (char d : std::string("tekxr"))
            benchmark::RegisterBenchmark(("hints/" + std::to_string(n) + d).c_str(), hints, n, d)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("hints/all", hints, 0, 'a')
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
