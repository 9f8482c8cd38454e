#include "puzzleseries.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <utility>

namespace ordano {

struct TPuzzleSeries::TShared {
    TGenerator generator;
    int size = 0, grade = 0, count = 0;
    int threads = 1; // a puzzle's, where the cores outnumber the workers
    std::uint64_t seed = 0;
    TEvents events;
    std::atomic<bool> stop{false};
    // The next puzzle a worker takes, and the first a worker may not: the
    // one that failed, since a single worker ends there.
    std::atomic<int> next{0};
    std::atomic<int> limit{0};
    // One progress report on its way at a time.
    std::atomic<bool> posted{false};
    std::atomic<int> reportIndex{0}, reportAttempt{0};

    // On the window's thread: puzzles made before those ahead of them.
    std::map<int, TGenerated> waiting;
    int delivered = 0;
    int workersLeft = 0;
    bool failed = false;
    std::string why;
};

int TPuzzleSeries::cores() {
    return coreCount();
}

void TPuzzleSeries::start(const TGenerator& generator, int size, int grade, std::uint64_t seed,
                          int count, int workers, TEvents events) {
    stop();
    auto shared = std::make_shared<TShared>();
    shared->generator = generator;
    shared->size = size;
    shared->grade = grade;
    shared->seed = seed;
    shared->count = count;
    shared->limit = count;
    shared->events = std::move(events);
    shared->workersLeft = std::clamp(workers, 1, std::max(count, 1));
    shared->threads = std::max(1, cores() / shared->workersLeft);
    shared_ = shared;
    const std::uint32_t series = ++series_;
    TBackground* bg = &background_;
    for (int w = shared->workersLeft; w > 0; --w) {
        auto work = [this, shared, series, bg] {
            for (;;) {
                const int i = shared->next.fetch_add(1);
                if (i >= shared->limit.load() || shared->stop.load()) return;
                TGenerated g =
                    shared->generator(shared->size, shared->grade, seriesSeed(shared->seed, i),
                                      &shared->stop, [&](int attempt) {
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
                                      shared->threads);
                if (shared->stop.load()) return;
                if (!g.ok) {
                    // The puzzles after this one are not the series' any more.
                    int limit = shared->limit.load();
                    while (i < limit && !shared->limit.compare_exchange_weak(limit, i)) {
                    }
                }
                bg->post([this, series, i, g = std::move(g)] { arrive(series, i, g); });
                if (!g.ok) return;
            }
        };
        background_.start(std::move(work), [this, series] { workerEnded(series); });
    }
}

void TPuzzleSeries::arrive(std::uint32_t series, int index, const TGenerated& made) {
    if (series != series_ || !shared_) return;
    // The handlers may stop the series, which lets go of it.
    const std::shared_ptr<TShared> keep = shared_;
    TShared& s = *keep;
    if (index < s.delivered || s.failed) return;
    s.waiting.emplace(index, made);
    // Hands over every puzzle whose turn it is; the first failure ends it.
    for (auto it = s.waiting.begin(); it != s.waiting.end() && it->first == s.delivered;
         it = s.waiting.erase(it)) {
        if (!it->second.ok) {
            s.failed = true;
            s.why = it->second.message;
            s.waiting.clear();
            s.stop = true;
            return;
        }
        ++s.delivered;
        if (s.events.arrived) s.events.arrived(it->first, it->second);
        if (series != series_) return;
    }
}

void TPuzzleSeries::workerEnded(std::uint32_t series) {
    if (series != series_ || !shared_) return;
    if (--shared_->workersLeft > 0) return;
    finish(shared_->why);
}

void TPuzzleSeries::finish(const std::string& why) {
    auto shared = std::move(shared_);
    shared_.reset();
    if (shared->events.ended) shared->events.ended(shared->delivered, why);
}

void TPuzzleSeries::stop() {
    ++series_;
    if (shared_) shared_->stop = true;
    shared_.reset();
}

} // namespace ordano
