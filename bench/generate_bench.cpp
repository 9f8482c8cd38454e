// The generator per size and grade: one puzzle for each of 20 fixed seeds.
// Counters, in milliseconds: the median and the worst time for one puzzle,
// the same in processor time (cpu, cpuWorst: what a shared machine's load
// does not inflate), and the mean number of attempts. "stop/N-G" starts a
// generation, sets the stop flag at spread moments and counts the time until
// it returns: the worst of those ("worst") must stay well under 100 ms for
// the window.
#include "generate.h"
#include "ladder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

using namespace ordano;

namespace {

using clock_type = std::chrono::steady_clock;

double ms(clock_type::time_point since) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - since).count();
}

constexpr std::uint64_t benchSeed = 20261215;

double cpuMs() {
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void generate(benchmark::State& state, int n, int grade, int seeds) {
    std::vector<double> times, cpu;
    double attempts = 0;
    for (auto _ : state) {
        times.clear();
        cpu.clear();
        attempts = 0;
        for (int i = 0; i < seeds; ++i) {
            const auto start = clock_type::now();
            const double cpuStart = cpuMs();
            const TGenerated g = generatePuzzle(n, grade, seriesSeed(benchSeed, i));
            times.push_back(ms(start));
            cpu.push_back(cpuMs() - cpuStart);
            attempts += g.attempts;
            if (!g.ok) state.SkipWithError(g.message.c_str());
        }
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    state.counters["median"] = times[times.size() / 2];
    state.counters["worst"] = times.back();
    state.counters["cpu"] = cpu[cpu.size() / 2];
    state.counters["cpuWorst"] = cpu.back();
    state.counters["attempts"] = attempts / seeds;
}

void stopDelay(benchmark::State& state, int n, int grade) {
    std::vector<double> delays;
    for (auto _ : state) {
        delays.clear();
        for (int wait = 5; wait <= 1000; wait = wait * 3 / 2) {
            std::atomic<bool> stop{false};
            clock_type::time_point stoppedAt;
            std::thread stopper([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(wait));
                stoppedAt = clock_type::now();
                stop = true;
            });
            const TGenerated g = generatePuzzle(n, grade, seriesSeed(benchSeed, wait), &stop);
            const auto returned = clock_type::now();
            stopper.join();
            if (!g.ok)
                delays.push_back(
                    std::chrono::duration<double, std::milli>(returned - stoppedAt).count());
        }
    }
    std::sort(delays.begin(), delays.end());
    state.counters["median"] = delays.empty() ? 0 : delays[delays.size() / 2];
    state.counters["worst"] = delays.empty() ? 0 : delays.back();
    state.counters["stops"] = static_cast<double>(delays.size());
}

bool feasible(int n, int grade) {
    return !(n == 4 && grade == 2) && !(grade == maxGrade && n < 7);
}

const int registered = [] {
    for (int n = minSize; n <= maxSize; ++n)
        for (int g = 1; g <= maxGrade; ++g) {
            if (!feasible(n, g)) continue;
            const std::string name = "generate/" + std::to_string(n) + "-" + std::to_string(g);
            benchmark::RegisterBenchmark(name.c_str(), generate, n, g, 20)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    for (int g : {4, 5, 6})
        benchmark::RegisterBenchmark(("stop/9-" + std::to_string(g)).c_str(), stopDelay, 9, g)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return 0;
}();

} // namespace

BENCHMARK_MAIN();
