// New puzzles: one solution, marks and givens, and a grade that the
// program's own hints give them exactly.
#pragma once

#include "puzzle.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace ordano {

struct TGenerated {
    bool ok = false;
    TPuzzle puzzle;      // givens and marks, every other cell empty with its options
    std::string message; // why not, when ok is false: the English of why
    TMessage why;
    int attempts = 0;    // solutions tried before one gave the grade
};

// Told the attempt under way; for a progress display.
using TGenerateProgress = std::function<void(int attempt)>;

// Makes a size x size puzzle (4..9) of exactly this grade (1..maxGrade):
// one solution, the hints solve it with a rule of that grade at the hardest,
// and no given or mark can go without losing either. The same size, grade
// and seed give the same puzzle on every machine. stop, when given, is read
// between hint steps; progress hears of the attempt at least once a second.
//
// What can be made (no search turned up the others, which come back at once
// with ok false and the reason):
//   size    basic marks sets chains trial deep trial
//   4 x 4     x           x     x      x
//   5 x 5     x     x     x     x      x
//   6 x 6     x     x     x     x      x
//   7 x 7     x     x     x     x      x       x
//   8 x 8     x     x     x     x      x       x
//   9 x 9     x     x     x     x      x       x
// Whether the table above has an x for this size (4..9) and grade (1..maxGrade).
bool gradeFeasible(int size, int grade);

// threads share the attempts of the one puzzle, which stays the same for
// any number of them; progress then comes on the caller's thread and tells
// the first attempt not yet turned down.
TGenerated generatePuzzle(int size, int grade, std::uint64_t seed,
                          const std::atomic<bool>* stop = nullptr,
                          const TGenerateProgress& progress = {}, int threads = 1);

// The machine's cores, at least 1: threads for one puzzle, jobs for a series.
int coreCount();

// The seed of the index-th puzzle (from 0) of a series started with seed.
std::uint64_t seriesSeed(std::uint64_t seed, int index);

} // namespace ordano
