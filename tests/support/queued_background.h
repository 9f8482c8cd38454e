// A TBackground for tests: the work waits until the test lets it run, in
// order, on the test's thread. Include it where the flow's headers are.
#pragma once

#include "background.h"

#include <functional>
#include <utility>
#include <vector>

namespace ordano::test {

// Keeps the background work until the test lets it run, in order.
class TQueuedBackground : public TBackground {
  public:
    std::vector<std::pair<std::function<void()>, std::function<void()>>> jobs;
    std::vector<std::function<void()>> posted;

    void start(std::function<void()> work, std::function<void()> done) override {
        jobs.emplace_back(std::move(work), std::move(done));
    }
    void post(std::function<void()> fn) override { posted.push_back(std::move(fn)); }
    void waitAll() override {}
    // Runs every job: its work, what it posted, then its result.
    void finish() {
        while (!jobs.empty()) {
            auto job = std::move(jobs.front());
            jobs.erase(jobs.begin());
            job.first();
            deliverPosted();
            job.second();
        }
    }
    // The first job's work and what it posted; its result stays queued.
    void runFirstWork() {
        jobs.front().first();
        jobs.front().first = [] {};
        deliverPosted();
    }
    void deliverPosted() {
        auto fns = std::move(posted);
        posted.clear();
        for (auto& fn : fns) fn();
    }
};

} // namespace ordano::test
