// The undo history of the game: the games before each change, newest last,
// and those undone, to redo. Plain C++.
#pragma once

#include "message.h"
#include "puzzle.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ordano {

// What undo gives back: the board with its options and free sets, the hint
// count, whether options are shown, a hint on show. Not the message line:
// undo and redo say what they undid.
struct TGameState {
    TPuzzle puzzle;
    std::uint8_t hintCount = 0;
    bool showOptions = false;
    THintCode pendingHint = hkNone;
    THintFinding pendingFinding;
    // The highlighted number: undo brings back the one of its step.
    std::uint8_t highlight = 0;

    // The same game for the player: board, hint count, options shown.
    bool sameGame(const TGameState& o) const {
        return puzzle.sameBoard(o.puzzle) && hintCount == o.hintCount &&
               showOptions == o.showOptions;
    }
};

// What changed from one game to the next, in the words of the message
// line: "A1: added nr.5", "B3: deleted option 4", "hint: A1 (< , >) row
// compare" (applied), "hint shown: ...", "7 cells".
TMessage describeChange(const TGameState& from, const TGameState& to);

// Changes kept for undo; the oldest go first.
constexpr std::size_t maxUndo = 1000;

class TUndoHistory {
  public:
    // Runs action as one change and returns the game before it. Actions
    // inside an action count as one: the inner ones return nothing.
    template <class State, class Action>
    std::optional<TGameState> recordChange(State&& state, Action&& action) {
        if (recording_) {
            action();
            return std::nullopt;
        }
        recording_ = true;
        std::optional<TGameState> before = state();
        action();
        recording_ = false;
        return before;
    }

    // Keeps the game before a change for undo; what was undone cannot be
    // redone any more.
    void push(TGameState before);
    // The game to go back to, when there is one; now becomes the redo.
    std::optional<TGameState> undo(TGameState now);
    std::optional<TGameState> redo(TGameState now);
    // A load, a size change and a mode change start a new history.
    void clear();

    const std::vector<TGameState>& undoStack() const { return undoStack_; }
    const std::vector<TGameState>& redoStack() const { return redoStack_; }

  private:
    std::vector<TGameState> undoStack_;
    std::vector<TGameState> redoStack_;
    bool recording_ = false;
};

} // namespace ordano
