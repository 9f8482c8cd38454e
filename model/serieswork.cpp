/*
 * Hands out indices from one atomic counter and cuts the series at the lowest failed index.
 */
#include "serieswork.h"

#include <algorithm>

namespace ordano {

TSeriesWork::TSeriesWork(std::uint64_t seed, int count, int workers, int threads)
    : seed_(seed), count_(std::max(count, 0)), workers_(std::clamp(workers, 1, std::max(count, 1))),
      threadsPerPuzzle_(std::clamp(threads / workers_, 1, coreCount())), limit_(count_) {}

int TSeriesWork::take() {
    const int index = next_.fetch_add(1);
    return index < limit_.load() ? index : -1;
}

void TSeriesWork::failed(int index) {
    int limit = limit_.load();
    // A failed exchange reloads limit, so the bound only falls: failures at 7, then 9, leave 7.
    while (index < limit && !limit_.compare_exchange_weak(limit, index)) {
    }
}

} // namespace ordano
