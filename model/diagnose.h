// What a puzzle is: how many solutions its givens and marks allow and how
// hard its hints find it. For a puzzle typed in from paper, where one typo
// makes it unsolvable or ambiguous.
#pragma once

#include "rules.h"

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace ordano {

// The hints played to the end from a position, as a player who presses HINT
// again and again and then places every cell left with one option.
// One message of a run: a finding's (code not hkNone), or another.
struct THintLine {
    std::string text;
    THintCode code = hkNone;
};

struct THintRun {
    std::vector<THintLine> lines;                // every message, when asked for
    std::vector<std::pair<THintCode, int>> uses; // rule, count, in first use order
    int shown = 0;                               // findings shown
    int grade = 0;                               // the hardest rule's grade, 0 for none
    bool solved = false;
    std::string contradiction; // the failing check's message, when the hints ran into one
    TMessage contradictionMessage;
    bool stopped = false;      // cancelled from outside before the end
};

// Plays the hints on a copy of puzzle from its state (options as they
// stand). keepLines fills lines; stop, when given, is read between hints.
THintRun playHints(TPuzzle puzzle, bool keepLines = false, const std::atomic<bool>* stop = nullptr);

enum TVerdict : std::uint8_t { vdNoSolution, vdOneSolution, vdSeveral };

struct TDiagnosis {
    TVerdict verdict = vdNoSolution;
    int grade = 0;                   // one solution: the grade the hints need, 0 beyond them
    std::string contradiction;       // no solution: the first contradiction found, if any
    TMessage contradictionMessage;
    std::vector<TCellPos> differing; // several: where the first two solutions differ
    bool stopped = false;            // cancelled: nothing above holds
    // The words for the message line and ordano-cli check: "one solution,
    // grade 3 (sets)", "no solution: ...", "more than one solution: A1 B2 differ".
    std::string text;
    TMessage message; // the same words as a message; text is its English
};

// Diagnoses the puzzle of p's given numbers and marks (the player's and the
// computer's numbers are left out, every option comes back).
TDiagnosis diagnose(const TPuzzle& p, const std::atomic<bool>* stop = nullptr);

} // namespace ordano
