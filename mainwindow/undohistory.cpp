#include "undohistory.h"

#include <utility>

namespace ordano {

void TUndoHistory::push(TGameState before) {
    if (undoStack_.size() >= maxUndo) undoStack_.erase(undoStack_.begin());
    undoStack_.push_back(std::move(before));
    redoStack_.clear();
}

std::optional<TGameState> TUndoHistory::undo(TGameState now) {
    if (undoStack_.empty()) return std::nullopt;
    redoStack_.push_back(std::move(now));
    TGameState state = std::move(undoStack_.back());
    undoStack_.pop_back();
    return state;
}

std::optional<TGameState> TUndoHistory::redo(TGameState now) {
    if (redoStack_.empty()) return std::nullopt;
    undoStack_.push_back(std::move(now));
    TGameState state = std::move(redoStack_.back());
    redoStack_.pop_back();
    return state;
}

void TUndoHistory::clear() {
    undoStack_.clear();
    redoStack_.clear();
}

void TUndoHistory::replaceMessage(const TMessage& from, const TMessage& to) {
    for (auto* stack : {&undoStack_, &redoStack_})
        for (TGameState& s : *stack)
            if (s.message == from) s.message = to;
}

} // namespace ordano
