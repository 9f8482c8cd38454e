// The hint driver on the corpus, per size and difficulty: every puzzle hinted
// to the end as a player pressing HINT again and again. Counters, in
// milliseconds of processor time: the median and the worst single hint request (a search) of
// the group, and the time to hint the whole group to the end ("group").
// "all" does the same over the whole corpus.
// grade/: the window's diagnosis of each puzzle of a group (solutions and
// grade), one at a time: median and worst in milliseconds.
// sparse/: every hint request on random sparse boards of one size (no givens
// to one cell in five, few marks to many, of a random solution: many
// solutions), played to the end, and on the fuzzers' slow board: median and
// worst request.
#include "diagnose.h"
#include "fixtures.h"
#include "puzzle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

using namespace ordano;

namespace {

// The thread's processor time: on a machine shared with other work the
// figures stay those of the engine.
struct clock_type {
    using time_point = double; // milliseconds
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
};

const std::vector<test::TCorpusPuzzle>& corpus() {
    static const auto all = test::loadCorpus(ORDANO_CORPUS_DIR, minSize, maxSize);
    return all;
}

double ms(clock_type::time_point since) {
    return clock_type::now() - since;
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

void grades(benchmark::State& state, int n, char d) {
    std::vector<const TPuzzle*> group;
    for (const auto& k : corpus())
        if (k.size == n && k.difficulty == d) group.push_back(&k.puzzle);
    std::vector<double> each;
    for (auto _ : state) {
        each.clear();
        for (const TPuzzle* p : group) {
            const auto start = clock_type::now();
            benchmark::DoNotOptimize(diagnose(*p));
            each.push_back(ms(start));
        }
    }
    std::sort(each.begin(), each.end());
    state.counters["median"] = each.empty() ? 0 : each[each.size() / 2];
    state.counters["worst"] = each.empty() ? 0 : each.back();
}

// A random solution with about givenPct cells in a hundred given and
// markPct marks in a hundred.
TPuzzle sparseBoard(std::mt19937& rng, int n, int givenPct, int markPct) {
    const test::TShuffledSquare square(rng, n);
    TPuzzle p = test::emptyPuzzle(n);
    std::uniform_int_distribution<int> pct(0, 99);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            if (c < n && pct(rng) < markPct)
                p.cell(c, r).rightMark = square(c, r) < square(c + 1, r) ? rlLess : rlGreater;
            if (r < n && pct(rng) < markPct)
                p.cell(c, r).downMark = square(c, r) < square(c, r + 1) ? rlLess : rlGreater;
        }
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            if (pct(rng) < givenPct) test::place(p, c, r, square(c, r), csGiven);
    return p;
}

void sparse(benchmark::State& state, int n) {
    std::vector<TPuzzle> boards;
    std::mt19937 rng(20261216u + static_cast<unsigned>(n));
    if (n == 0)
        boards.push_back(test::fromGameId(
            "9:0,0,0RL,0,0D,0L,0,0RD,0,7U,0L,0RD,0R,0D,0U,0,0,0,0,0,0,0D,0,2,0D,0L,0D,0U,0L,0,0RD,"
            "0R,0D,0,0,0,0R,0U,0U,0D,0,0L,6,0,0L,0,0,0U,0,0,0U,0D,0,0,0,0R,0,0R,0,0,0,0R,0U,0U,0U,"
            "0L,0,8D,0,0D,0,0D,0,0U,0R,0,0,0,0,1,0,"));
    else
        for (int givenPct : {0, 4, 8, 12, 20})
            for (int markPct : {10, 25, 40})
                for (int i = 0; i < 4; ++i)
                    boards.push_back(sparseBoard(rng, n, givenPct, markPct));
    std::vector<double> requests;
    for (auto _ : state) {
        requests.clear();
        for (const TPuzzle& p : boards) hintToEnd(p, requests);
    }
    std::sort(requests.begin(), requests.end());
    state.counters["median"] = requests.empty() ? 0 : requests[requests.size() / 2];
    state.counters["worst"] = requests.empty() ? 0 : requests.back();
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
    for (int n = minSize; n <= maxSize; ++n)
        for (char d : std::string("tekxr"))
            benchmark::RegisterBenchmark(("grade/" + std::to_string(n) + d).c_str(), grades, n, d)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    for (int n = minSize; n <= maxSize; ++n)
        benchmark::RegisterBenchmark(("sparse/" + std::to_string(n)).c_str(), sparse, n)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("sparse/deep-trial-many-solutions", sparse, 0)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
