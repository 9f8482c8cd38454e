/*
 * Runs one job at a time on a background thread and hands its result to a callback on the window's
 * thread. Each job first goes through newJob, which stops its predecessor and gives it a number
 * and a stop flag of its own. The completion step compares that number with the current one, so a
 * stale result is dropped.
 */
#include "backgroundjobs.h"

#include <utility>

namespace ordano {

std::uint32_t TBackgroundJobs::newJob() {
    stop();
    stop_ = std::make_shared<std::atomic<bool>>(false);
    return job_;
}

bool TBackgroundJobs::stop() {
    // Raising the number makes completions already queued stale; the flag only asks the worker to
    // end early. With job 4 running, stop makes the number 5, and the completion carrying 4
    // returns at once.
    ++job_;
    if (stop_) stop_->store(true);
    stop_.reset();
    const bool wasGenerating = generating_;
    generating_ = false;
    reading_ = false;
    return wasGenerating;
}

void TBackgroundJobs::read(std::function<void()> work, std::function<void()> done) {
    const std::uint32_t job = newJob();
    reading_ = true;
    background_.start(std::move(work), [this, job, done = std::move(done)] {
        if (job != job_) return;
        // State is cleared before done, so a job that done starts keeps its own flag.
        reading_ = false;
        stop_.reset();
        done();
    });
}

void TBackgroundJobs::diagnose(const TPuzzle& puzzle, std::function<void(const TDiagnosis&)> done) {
    const std::uint32_t job = newJob();
    auto result = std::make_shared<TDiagnosis>();
    background_.start(
        [p = puzzle, stop = stop_, result] { *result = ordano::diagnose(p, stop.get()); },
        [this, job, result, done = std::move(done)] {
            if (job != job_ || result->stopped) return;
            stop_.reset();
            done(*result);
        });
}

void TBackgroundJobs::generate(const TGenerator& generator, int size, int grade, std::uint64_t seed,
                               std::function<void(int attempt)> progress,
                               std::function<void(const TGenerated&, bool stopped)> done) {
    const std::uint32_t job = newJob();
    generating_ = true;
    // One report on its way at a time: attempts may come faster than the window shows them.
    struct TProgress {
        std::atomic<int> attempt{0};
        std::atomic<bool> posted{false};
    };
    auto state = std::make_shared<TProgress>();
    auto result = std::make_shared<TGenerated>();
    const auto stop = stop_;
    auto report = [this, job, state, progress = std::move(progress)] {
        // Cleared before the attempt is read, so an attempt stored after the read posts a report
        // of its own.
        state->posted = false;
        if (job == job_ && generating_) progress(state->attempt.load());
    };
    background_.start(
        [generator, size, grade, seed, stop, state, result, report, bg = &background_] {
            // The one puzzle the player waits for takes every core.
            *result = generator(
                size, grade, seed, stop.get(),
                [&](int attempt) {
                    state->attempt = attempt;
                    // If attempts 3, 4 and 5 come before the window runs the report, only 3 posts
                    // and the report shows 5.
                    if (!state->posted.exchange(true)) bg->post(report);
                },
                coreCount());
        },
        [this, job, result, stop, done = std::move(done)] {
            if (job != job_) return;
            generating_ = false;
            stop_.reset();
            done(*result, stop->load());
        });
}

} // namespace ordano
