// A series of new puzzles made on several workers at once. Puzzle i comes
// from seriesSeed(seed, i) whichever worker makes it, and the puzzles are
// handed over in their order, so that the series is the one a single worker
// makes for the same seed. Plain C++.
#pragma once

#include "background.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ordano {

class TPuzzleSeries {
  public:
    // What the series tells, on the window's thread.
    struct TEvents {
        // Puzzle index of the series is made; they come in order.
        std::function<void(int index, const TGenerated& made)> arrived;
        // Now and then: the attempt at puzzle index.
        std::function<void(int index, int attempt)> progress;
        // The series ended with made puzzles; why is the generator's reason
        // when it could not make the next one.
        std::function<void(int made, const std::string& why)> ended;
    };

    explicit TPuzzleSeries(TBackground& background) : background_(background) {}
    TPuzzleSeries(const TPuzzleSeries&) = delete;
    TPuzzleSeries& operator=(const TPuzzleSeries&) = delete;
    ~TPuzzleSeries() { stop(); }

    // Makes count puzzles on workers (at least one) threads; a series
    // running stops first.
    void start(const TGenerator& generator, int size, int grade, std::uint64_t seed, int count,
               int workers, TEvents events);
    // Stops the series; what it still makes is dropped, and it tells nothing more.
    void stop();
    bool running() const { return shared_ != nullptr; }

    // The machine's cores, at least one.
    static int cores();

  private:
    struct TShared;
    void arrive(std::uint32_t series, int index, const TGenerated& made);
    void workerEnded(std::uint32_t series);
    void finish(const std::string& why);

    TBackground& background_;
    // Numbers the series: what an older one sends is dropped.
    std::uint32_t series_ = 0;
    std::shared_ptr<TShared> shared_;
};

} // namespace ordano
