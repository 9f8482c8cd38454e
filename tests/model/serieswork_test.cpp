// The parts every series of new puzzles shares: the indices its workers
// take, the first failure that ends it, and the hand-over in index order.
#include "generate.h"
#include "serieswork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ordano {
namespace {

struct TMade {
    bool ok = true;
    std::uint64_t seed = 0;
};

TEST(seriesWork, workersAndThreadsPerPuzzle) {
    const int cores = coreCount();
    struct TCase {
        int count, workers, threads;
        int expectWorkers, expectThreads;
    };
    const TCase cases[] = {
        {10, 1, cores, 1, cores},              // one worker takes every core
        {10, 4, 4, 4, 1},                      // a thread a worker
        {2, 8, 8, 2, std::min(4, cores)},      // fewer puzzles than jobs: they share the rest
        {0, 3, 3, 1, std::min(3, cores)},      // an empty series still has a worker
        {5, 0, 0, 1, 1},                       // at least one of each
        {3, 3, 1000 * cores, 3, cores},        // never more than a thread a core
    };
    for (const TCase& c : cases) {
        const TSeriesWork work(7, c.count, c.workers, c.threads);
        EXPECT_EQ(work.workers(), c.expectWorkers) << c.count << " " << c.workers;
        EXPECT_EQ(work.threadsPerPuzzle(), c.expectThreads) << c.count << " " << c.workers;
    }
}

TEST(seriesWork, aFailureLimitsTheIndicesTaken) {
    TSeriesWork work(7, 6, 2, 2);
    EXPECT_EQ(work.take(), 0);
    EXPECT_EQ(work.take(), 1);
    EXPECT_EQ(work.take(), 2);
    work.failed(4); // later failures cannot raise the limit again
    work.failed(2);
    work.failed(5);
    EXPECT_EQ(work.take(), -1);
    EXPECT_EQ(work.seed(3), seriesSeed(7, 3));
}

// One worker's loop against a make that fails at one index and a stop.
TEST(seriesWork, aWorkerStopsAtTheFirstFailureAndAtStop) {
    struct TCase {
        int failAt;   // -1: none
        int stopAt;   // the index during which stop is set; -1: never
        std::vector<int> handed;
    };
    const TCase cases[] = {
        {-1, -1, {0, 1, 2, 3, 4}},
        {2, -1, {0, 1, 2}},  // the failure is handed on, as the last
        {0, -1, {0}},
        {-1, 3, {0, 1, 2}},  // what stop cut short is dropped
        {3, 1, {0}},
    };
    for (const TCase& c : cases) {
        TSeriesWork work(11, 5, 1, 1);
        std::atomic<bool> stop{false};
        std::vector<int> handed, made;
        work.work(
            stop,
            [&](int index, std::uint64_t seed) {
                made.push_back(index);
                EXPECT_EQ(seed, seriesSeed(11, index));
                if (index == c.stopAt) stop = true;
                return TMade{index != c.failAt, seed};
            },
            [&](int index, TMade) { handed.push_back(index); });
        EXPECT_EQ(handed, c.handed) << c.failAt << " " << c.stopAt;
        EXPECT_EQ(made.size(), c.stopAt >= 0 && (c.failAt < 0 || c.stopAt < c.failAt)
                                   ? static_cast<std::size_t>(c.stopAt + 1)
                                   : handed.size());
    }
}

TEST(seriesOrder, handsOverInIndexOrderWhateverTheArrival) {
    struct TCase {
        std::vector<int> arrival;
        int failAt; // -1: none
        std::vector<int> handed;
        int made;
    };
    const TCase cases[] = {
        {{0, 1, 2, 3}, -1, {0, 1, 2, 3}, 4},
        {{3, 2, 1, 0}, -1, {0, 1, 2, 3}, 4},
        {{1, 3, 0, 2}, -1, {0, 1, 2, 3}, 4},
        {{3, 1, 0, 2}, 1, {0, 1}, 1},        // nothing after the failure, made or not
        {{2, 1, 0, 3}, 0, {0}, 0},
        {{0, 0, 1}, -1, {0, 1}, 2},          // an index handed over is not again
    };
    for (const TCase& c : cases) {
        TSeriesOrder<TMade> order;
        std::vector<int> handed;
        for (int index : c.arrival) {
            order.add(index, TMade{index != c.failAt, 0});
            while (auto turn = order.next()) handed.push_back(turn->index);
        }
        EXPECT_EQ(handed, c.handed);
        EXPECT_EQ(order.made(), c.made);
        EXPECT_EQ(order.ended(), c.failAt >= 0);
        EXPECT_FALSE(order.next());
    }
}

TEST(seriesOrder, readyOnlyForTheResultWhoseTurnItIs) {
    TSeriesOrder<TMade> order;
    EXPECT_TRUE(order.add(1, {}));
    EXPECT_FALSE(order.ready(1));
    EXPECT_FALSE(order.ready(0));
    EXPECT_TRUE(order.add(0, {}));
    EXPECT_TRUE(order.ready(0));
    EXPECT_EQ(order.next()->index, 0);
    EXPECT_TRUE(order.ready(1));
    EXPECT_EQ(order.next()->index, 1);
    EXPECT_FALSE(order.add(0, {}));
    EXPECT_EQ(order.handedOver(), 2);
}

// Real threads with the parts together: the same series, in the same order,
// on any number of workers.
TEST(seriesWork, theSameSeriesOnAnyNumberOfThreads) {
    auto run = [](int workers) {
        TSeriesWork work(3, 40, workers, workers);
        TSeriesOrder<TMade> order;
        std::mutex mutex;
        std::vector<std::uint64_t> seeds;
        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        for (int w = 0; w < work.workers(); ++w)
            threads.emplace_back([&] {
                work.work(
                    stop, [](int index, std::uint64_t seed) { return TMade{index != 33, seed}; },
                    [&](int index, TMade made) {
                        std::lock_guard lock(mutex);
                        order.add(index, made);
                        while (auto turn = order.next()) seeds.push_back(turn->result.seed);
                    });
            });
        for (std::thread& t : threads) t.join();
        EXPECT_EQ(order.made(), 33);
        return seeds;
    };
    const std::vector<std::uint64_t> one = run(1);
    ASSERT_EQ(one.size(), 34u);
    EXPECT_EQ(one[5], seriesSeed(3, 5));
    for (int workers : {2, 3, 8}) EXPECT_EQ(run(workers), one) << workers;
}

} // namespace
} // namespace ordano
