// What every series of new puzzles made by several workers at once keeps to,
// whatever runs the workers (threads of ordano-cli, the windows' background):
// puzzle i comes from seriesSeed(seed, i) whichever worker makes it, the
// results are handed over in the order of their index, and the first puzzle
// that cannot be made ends the series there. So a series is the one a single
// worker makes for the same seed. Plain C++.
#pragma once

#include "generate.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace ordano {

// The indices of a series, shared by its workers; thread-safe.
class TSeriesWork {
  public:
    // count puzzles on at most workers workers (at least one, never more
    // than the puzzles); threads is what the series may use at once, shared
    // out between the attempts of each worker's puzzle.
    TSeriesWork(std::uint64_t seed, int count, int workers, int threads);
    TSeriesWork(const TSeriesWork&) = delete;
    TSeriesWork& operator=(const TSeriesWork&) = delete;

    int count() const { return count_; }
    int workers() const { return workers_; }
    // Threads for one puzzle: those beyond the workers (a series shorter
    // than them), up to a thread a core, since attempts past the one that
    // makes the puzzle are lost work.
    int threadsPerPuzzle() const { return threadsPerPuzzle_; }
    std::uint64_t seed(int index) const { return seriesSeed(seed_, index); }

    // The next index for a worker to make; -1 when none is left.
    int take();
    // Puzzle index could not be made: those after it are not the series'.
    void failed(int index);

    // One worker's loop: make(index, seed) makes a puzzle (a result with
    // ok), hand(index, result) passes it on, until no index is left, stop
    // is set (what was under way is dropped) or a puzzle fails (handed on
    // as the last).
    template <class Make, class Hand>
    void work(const std::atomic<bool>& stop, Make make, Hand hand) {
        for (int index = take(); index >= 0 && !stop.load(); index = take()) {
            auto made = make(index, seed(index));
            if (stop.load()) return;
            const bool ok = made.ok;
            if (!ok) failed(index);
            hand(index, std::move(made));
            if (!ok) return;
        }
    }

  private:
    const std::uint64_t seed_;
    const int count_;
    const int workers_;
    const int threadsPerPuzzle_;
    std::atomic<int> next_{0};
    // The first index not to take: the count, or the one that failed.
    std::atomic<int> limit_;
};

// Puts the results of a series, made in any order, back in the order of
// their index; a result (with ok) that fails is the last handed over. Used
// on the one thread that hands them over.
template <class TResult> class TSeriesOrder {
  public:
    struct TTurn {
        int index = 0;
        TResult result;
    };

    // Keeps the result of index until its turn; false when it comes too
    // late (the series ended or that index was handed over).
    bool add(int index, TResult result) {
        if (ended_ || index < handedOver_) return false;
        waiting_.emplace(index, std::move(result));
        return true;
    }
    // The index-th result is here to be handed over next.
    bool ready(int index) const {
        return !ended_ && index == handedOver_ && waiting_.contains(index);
    }
    // The result whose turn it is, if it is here.
    std::optional<TTurn> next() {
        if (!ready(handedOver_)) return std::nullopt;
        auto it = waiting_.begin();
        TTurn turn{it->first, std::move(it->second)};
        waiting_.erase(it);
        ++handedOver_;
        if (!turn.result.ok) {
            ended_ = true;
            waiting_.clear();
        }
        return turn;
    }
    // The results handed over, a failure among them.
    int handedOver() const { return handedOver_; }
    // The puzzles handed over that were made.
    int made() const { return ended_ ? handedOver_ - 1 : handedOver_; }
    bool ended() const { return ended_; }

  private:
    std::map<int, TResult> waiting_;
    int handedOver_ = 0;
    bool ended_ = false;
};

} // namespace ordano
