/*
 * Keeps one puzzle's play from start to solve: the flow's counts are noted at the start and
 * subtracted at the solve, and recorded_ lets one record out per start.
 */
#include "playrecord.h"

#include <chrono>

namespace ordano {

TPlayRecord::TPlayRecord() {
    now = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}

void TPlayRecord::started(int undoCount, int compareCount) {
    clock_.reset();
    undosAtStart_ = undoCount;
    comparesAtStart_ = compareCount;
    recorded_ = false;
    // Forgets the day, so setDaily has to come after this call.
    daily_.clear();
}

void TPlayRecord::solved(const TPuzzle& puzzle, const TDiagnosis& diagnosis, int hints,
                         int undoCount, int compareCount) {
    if (clock_.finished()) return;
    clock_.finish(now());
    if (recorded_) return;
    recorded_ = true;
    TSolvedRecord r;
    r.size = puzzle.gridSize;
    // A grade only where the diagnosis found one solution and finished.
    r.grade = diagnosis.verdict == vdOneSolution && !diagnosis.stopped ? diagnosis.grade : 0;
    // finish() has paused the clock, so this later now() adds nothing.
    r.milliseconds = static_cast<long>(clock_.elapsed(now()));
    r.hints = hints;
    // Started at 5 undos and solved at 8, the puzzle counts 3.
    r.undos = undoCount - undosAtStart_;
    r.compares = compareCount - comparesAtStart_;
    r.daily = daily_;
    if (onSolved) onSolved(r);
}

void TPlayRecord::changed(const TPuzzle& puzzle) {
    // The reopened clock stays paused until the next run(true).
    if (clock_.finished() && !isSolved(puzzle)) clock_.reopen();
}

bool isSolved(const TPuzzle& puzzle) {
    for (const TCellPos c : puzzle.cells())
        if (puzzle.cell(c).isEmpty()) return false;
    return !puzzle.firstBreach();
}

} // namespace ordano
