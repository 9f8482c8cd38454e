// What every fuzz target asserts, shared.
#pragma once

#include "invariants.h"
#include "record.h"
#include "rules.h"
#include "search.h"
#include "textformat.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ordano::fuzz {

[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

inline void check(bool ok, const std::string& what) {
    if (!ok) fail(what);
}

// A game that came in from outside: sound, and unchanged by a save and a load.
inline void checkGame(const TPuzzle& p, std::uint8_t hintCount) {
    const std::string broken = test::invariantViolation(p);
    check(broken.empty(), "invariant: " + broken);
    const TPuzzleRecord rec = buildRecord(p, hintCount);
    TPuzzle back;
    back.setGridSize(p.gridSize == 4 ? 9 : 4);
    std::uint8_t backHints = static_cast<std::uint8_t>(hintCount + 1);
    check(unpackRecord(rec, back, backHints) == lrLoaded, "a saved game does not load");
    check(test::sameGame(p, back) && backHints == hintCount, "save and load changed the game");
    check(buildRecord(back, backHints) == rec, "a second save differs");
}

// What one input may cost the engine. A few dozen hints, each checked,
// take most boards far into their play; the fuzzer reaches the later
// states from inputs that start there. The trials of all the hints share
// a hundred suppositions: on a board of many solutions, where nothing
// breaks, they would otherwise play thousands, and the instrumented build
// is some twenty times slower than the program.
constexpr int hintsPerInput = 40;
constexpr long suppositionsPerInput = 100;

// Runs the engine on a game as play and GO would; nothing may break it.
inline void exerciseEngine(TPuzzle p) {
    if (p.checkOptions().valid) {
        long suppositions = suppositionsPerInput;
        for (int i = 0; i < hintsPerInput; ++i) {
            const THintFinding f = findHint(p, 1, maxGrade, &suppositions);
            if (f.code == hkNone || !p.applyHint(f)) break;
            check(test::invariantViolation(p).empty(), "a hint broke the game");
        }
    }
    for (int r = 1; r <= p.gridSize; ++r)
        for (int c = 1; c <= p.gridSize; ++c)
            if (p.cell(c, r).source == csComputer) {
                p.cell(c, r).number = emptyNumber;
                p.cell(c, r).source = csPlayer;
            }
    p.recalcAll();
    TSolver solver;
    for (int i = 0; i < 3; ++i) {
        p.solveStep(solver);
        if (p.solveState != 1) break;
        check(p.isSolved(), "GO showed a grid that is not a solution");
    }
}

// A parsed text: refused with a message, or a sound puzzle that both text
// forms and the record carry unchanged, and that the engine can play.
inline void checkParsed(const TParseResult& r) {
    if (!r.ok) {
        check(!r.message.empty(), "a refusal without a message");
        return;
    }
    checkGame(r.puzzle, 0);
    const TParseResult picture = parseGridPicture(formatGridPicture(r.puzzle));
    check(picture.ok && test::sameGame(picture.puzzle, r.puzzle),
          "the picture does not round-trip");
    const TParseResult id = parseGameId(formatGameId(r.puzzle));
    check(id.ok && test::sameGame(id.puzzle, r.puzzle), "the game id does not round-trip");
    exerciseEngine(r.puzzle);
}

} // namespace ordano::fuzz
