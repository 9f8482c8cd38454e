// The game's work in the background, one job at a time: the diagnosis of the
// puzzle, a new puzzle, or a file or picture being read. A new job stops the one running; what a stopped or
// older job finds is dropped. Plain C++.
#pragma once

#include "background.h"
#include "diagnose.h"
#include "generate.h"
#include "puzzle.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace ordano {

class TBackgroundJobs {
  public:
    explicit TBackgroundJobs(TBackground& background) : background_(background) {}

    // A diagnosis or a new puzzle is under way.
    bool busy() const { return stop_ != nullptr; }
    // A new puzzle is under way.
    bool generating() const { return generating_; }
    // A file or picture is being read.
    bool reading() const { return reading_; }
    // Stops the job running; its result is dropped. True when it was
    // making a puzzle.
    bool stop();

    // Diagnoses puzzle; done gets what it is, unless the job was stopped.
    void diagnose(const TPuzzle& puzzle, std::function<void(const TDiagnosis&)> done);
    // Makes a puzzle; progress gets the attempt now and then, done the
    // puzzle or why not (stopped: the stop flag was set).
    void generate(const TGenerator& generator, int size, int grade, std::uint64_t seed,
                  std::function<void(int attempt)> progress,
                  std::function<void(const TGenerated&, bool stopped)> done);

    // Reads a file or picture with work; done comes on the window's thread
    // unless the job was stopped or replaced first (a read cannot be cut
    // short: what it reads is dropped).
    void read(std::function<void()> work, std::function<void()> done);

  private:
    // A new job: the running one stops, its result will be dropped.
    std::uint32_t newJob();

    TBackground& background_;
    // Numbers the jobs: a result of an older job is stale.
    std::uint32_t job_ = 0;
    std::shared_ptr<std::atomic<bool>> stop_;
    bool generating_ = false;
    bool reading_ = false;
};

} // namespace ordano
