/*
 * Makes a numbered run of puzzles on several workers and delivers them in index order. The workers
 * share one TShared block; each puzzle is posted to the window's thread, where arrive passes on
 * those whose turn has come, and the last worker to end triggers finish. Posted calls carry the
 * series number, so those of a stopped series tell the handlers nothing.
 */
#include "puzzleseries.h"

#include "serieswork.h"

#include <atomic>
#include <utility>

namespace ordano {

struct TPuzzleSeries::TShared {
    TShared(std::uint64_t seed, int count, int workers) : work(seed, count, workers, coreCount()) {}

    TGenerator generator;
    int size = 0, grade = 0;
    TSeriesWork work;
    TEvents events;
    std::atomic<bool> stop{false};
    // One progress report on its way at a time.
    std::atomic<bool> posted{false};
    std::atomic<int> reportIndex{0}, reportAttempt{0};

    // On the window's thread.
    TSeriesOrder<TGenerated> order;
    int workersLeft = 0;
    std::string why;
};

int TPuzzleSeries::cores() {
    return coreCount();
}

void TPuzzleSeries::start(const TGenerator& generator, int size, int grade, std::uint64_t seed,
                          int count, int workers, TEvents events) {
    stop();
    auto shared = std::make_shared<TShared>(seed, count, workers);
    shared->generator = generator;
    shared->size = size;
    shared->grade = grade;
    shared->events = std::move(events);
    shared->workersLeft = shared->work.workers();
    shared_ = shared;
    const std::uint32_t series = ++series_;
    TBackground* bg = &background_;
    for (int w = shared->workersLeft; w > 0; --w) {
        // Holding shared by value keeps the block alive for a worker still running after stop has
        // let go of it.
        auto make = [this, shared, series, bg](int i, std::uint64_t seed) {
            return shared->generator(shared->size, shared->grade, seed, &shared->stop,
                                     [&](int attempt) {
                                         shared->reportIndex = i;
                                         shared->reportAttempt = attempt;
                                         if (shared->posted.exchange(true)) return;
                                         bg->post([this, shared, series] {
                                             shared->posted = false;
                                             if (series != series_ || !shared->events.progress)
                                                 return;
                                             shared->events.progress(shared->reportIndex.load(),
                                                                     shared->reportAttempt.load());
                                         });
                                     },
                                     shared->work.threadsPerPuzzle());
        };
        auto hand = [this, series, bg](int i, TGenerated g) {
            bg->post([this, series, i, g = std::move(g)] { arrive(series, i, g); });
        };
        // A worker's puzzles must reach the window's thread before its end does: once the last end
        // has emptied shared_, arrive drops whatever comes later.
        background_.start([shared, make, hand] { shared->work.work(shared->stop, make, hand); },
                          [this, series] { workerEnded(series); });
    }
}

void TPuzzleSeries::arrive(std::uint32_t series, int index, const TGenerated& made) {
    if (series != series_ || !shared_) return;
    // The handlers may stop the series, which lets go of it.
    const std::shared_ptr<TShared> keep = shared_;
    TShared& s = *keep;
    if (!s.order.add(index, made)) return;
    while (auto turn = s.order.next()) {
        if (!turn->result.ok) {
            s.why = turn->result.message;
            // A failure does not end the series here: the flag asks the workers to stop, and the
            // last workerEnded passes why on.
            s.stop = true;
            return;
        }
        if (s.events.arrived) s.events.arrived(turn->index, turn->result);
        // The handler may have stopped this series or started another; no further puzzle of this
        // one may reach it then.
        if (series != series_) return;
    }
}

void TPuzzleSeries::workerEnded(std::uint32_t series) {
    if (series != series_ || !shared_) return;
    // With three workers the first two ends leave 2 and 1 and return; the third leaves 0 and
    // finishes.
    if (--shared_->workersLeft > 0) return;
    finish(shared_->why);
}

void TPuzzleSeries::finish(const std::string& why) {
    // Moved out first, so running() is false inside ended and a series the handler starts there is
    // not wiped afterwards.
    auto shared = std::move(shared_);
    shared_.reset();
    if (shared->events.ended) shared->events.ended(shared->order.made(), why);
}

void TPuzzleSeries::stop() {
    ++series_;
    if (shared_) shared_->stop = true;
    shared_.reset();
}

} // namespace ordano
