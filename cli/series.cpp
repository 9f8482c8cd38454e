#include "series.h"

#include "generate.h"
#include "ladder.h"
#include "serieswork.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ordano {
namespace {

bool isSet(const std::atomic<bool>* flag) {
    return flag != nullptr && flag->load(std::memory_order_relaxed);
}

// The workers take the next index of the series; the caller's thread hands
// the results on in order. Workers run at most a few puzzles ahead of the
// one handed on last, so a long series keeps little in memory.
class TSeries {
  public:
    explicit TSeries(const TSeriesPlan& plan)
        : plan_(plan), work_(plan.seed, plan.count, plan.jobs, plan.jobs),
          stops_(std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(work_.workers()))) {
        for (int w = 0; w < work_.workers(); ++w) threads_.emplace_back([this, w] { work(w); });
    }
    ~TSeries() {
        quit();
        for (std::thread& t : threads_) t.join();
    }
    TSeries(const TSeries&) = delete;
    TSeries& operator=(const TSeries&) = delete;

    // Waits for the index-th result; false when stop was set first.
    bool await(int index, TSeriesResult& result) {
        std::unique_lock lock(mutex_);
        while (!order_.ready(index)) {
            if (isSet(plan_.stop)) return false;
            changed_.wait_for(lock, std::chrono::milliseconds(50));
        }
        result = std::move(order_.next()->result);
        lock.unlock();
        changed_.notify_all();
        return true;
    }

    // Stops what is under way and starts nothing more.
    void quit() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
            for (int w = 0; w < work_.workers(); ++w) stops_[static_cast<std::size_t>(w)] = true;
        }
        changed_.notify_all();
    }

  private:
    void work(int w) {
        std::atomic<bool>& stop = stops_[static_cast<std::size_t>(w)];
        const int ahead = 2 * work_.workers();
        const auto make = [&](int index, std::uint64_t seed) {
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return quit_ || index < order_.handedOver() + ahead; });
                stop = quit_.load();
            }
            return makeOne(seed, stop);
        };
        const auto hand = [&](int index, TSeriesResult result) {
            {
                std::lock_guard lock(mutex_);
                order_.add(index, std::move(result));
            }
            changed_.notify_all();
        };
        work_.work(quit_, make, hand);
    }

    TSeriesResult makeOne(std::uint64_t seed, std::atomic<bool>& stop) const {
        const int cap = plan_.attempts;
        // The generator reads one flag; the cap and the caller's stop reach
        // it through its progress report, which comes at least once a second.
        const auto progress = [&](int attempt) {
            if ((cap > 0 && attempt > cap) || isSet(plan_.stop)) stop = true;
        };
        const TGenerated made = generatePuzzle(plan_.size, plan_.grade, seed, &stop, progress,
                                               work_.threadsPerPuzzle());
        TSeriesResult result;
        // A puzzle found past the cap fails too, so that the outcome does
        // not hang on when the report came.
        if (cap > 0 && made.attempts > cap) {
            result.capped = true;
            result.message = "no " + std::to_string(plan_.size) + " x " +
                             std::to_string(plan_.size) + " puzzle of grade " +
                             std::to_string(plan_.grade) + " (" + gradeName(plan_.grade) + ") in " +
                             std::to_string(cap) + (cap == 1 ? " attempt" : " attempts") +
                             " (--attempts raises the cap)";
            return result;
        }
        result.ok = made.ok;
        result.puzzle = made.puzzle;
        result.message = made.message;
        return result;
    }

    const TSeriesPlan& plan_;
    TSeriesWork work_;
    std::unique_ptr<std::atomic<bool>[]> stops_; // one a worker, for the puzzle under way
    std::mutex mutex_;
    std::condition_variable changed_;
    TSeriesOrder<TSeriesResult> order_; // made, not handed on yet
    std::atomic<bool> quit_ = false;    // set under mutex_
    std::vector<std::thread> threads_;  // last: started once the rest is set up
};

} // namespace

void makeSeries(const TSeriesPlan& plan,
                const std::function<bool(int index, const TSeriesResult& result)>& take) {
    TSeries series(plan);
    for (int index = 0; index < plan.count; ++index) {
        TSeriesResult result;
        // A puzzle cut short by stop is no failure to report.
        if (!series.await(index, result) || isSet(plan.stop)) return;
        if (!take(index, result) || !result.ok) return;
    }
}

} // namespace ordano
