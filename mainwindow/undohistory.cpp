/*
 * Puts the difference between two games into a message, and keeps the states for undo and redo.
 * describeChange goes from the most particular case to the most general: a hint, another size, one
 * number, one cell's options, one mark, the options display, and last a bare count. push stores
 * the game before a change and empties the redo side; undo and redo each trade the current game
 * for a stored one, so a state moves between the stacks and is not lost.
 */
#include "undohistory.h"

#include <bit>
#include <utility>
#include <vector>

namespace ordano {

namespace {

std::string numbersOf(TOptionSet set) {
    // Ascending, with single spaces: the set of 2 and 5 gives "2 5", an empty set an empty string.
    std::string out;
    for (int k = 1; k <= maxSize; ++k)
        if (set & numToBit(k)) out += (out.empty() ? "" : " ") + std::to_string(k);
    return out;
}

} // namespace

TMessage describeChange(const TGameState& from, const TGameState& to) {
    const TPuzzle& a = from.puzzle;
    const TPuzzle& b = to.puzzle;
    // A hint is shown first, then applied.
    if (from.pendingHint == hkNone && to.pendingHint != hkNone && a.sameBoard(b))
        return TMessage(mgHintShownChange, hintMessage(to.pendingFinding));
    // A hint that goes away while the board stays the same falls through to the tests below.
    if (from.pendingHint != hkNone && to.pendingHint == hkNone && !a.sameBoard(b))
        return TMessage(mgHintChange, hintMessage(from.pendingFinding));
    // From here on both grids have one size, so the positions of a's cells hold for b too.
    if (a.gridSize != b.gridSize) return TMessage(mgTheBoard);
    std::vector<TCellPos> numbers, options, marks;
    for (const TCellPos c : a.cells()) {
        const TCell &x = a.cell(c), &y = b.cell(c);
        // A cell with another number is not listed for its options as well, since they change
        // along with it.
        if (x.number != y.number)
            numbers.push_back(c);
        else if (x.options != y.options)
            options.push_back(c);
        if (x.rightMark != y.rightMark || x.downMark != y.downMark) marks.push_back(c);
    }
    // Placing a number takes it from the options of its row and column too.
    if (numbers.size() == 1 && marks.empty()) {
        const TCellPos c = numbers.front();
        const TCell &x = a.cell(c), &y = b.cell(c);
        const std::string cell = cellName(c.col, c.row);
        if (x.isEmpty()) return TMessage(mgAddedNumber, cell, bitToNum(y.number));
        if (y.isEmpty()) return TMessage(mgRemovedNumber, cell, bitToNum(x.number));
        return TMessage(mgChangedNumber, cell, bitToNum(x.number), bitToNum(y.number));
    }
    if (numbers.empty() && marks.empty() && options.size() == 1) {
        const TCellPos c = options.front();
        const TOptionSet x = a.cell(c).options, y = b.cell(c).options;
        const std::string cell = cellName(c.col, c.row);
        // With options 2 4 7 before and 2 after, gone is 4 7 and back is empty: the plural message
        // with "4 7". When one cell both lost and regained options, neither return below fits and
        // the count at the end tells it.
        const TOptionSet gone = x & ~y, back = y & ~x;
        const bool several = std::popcount(static_cast<unsigned>(gone | back)) > 1;
        if (!back) return TMessage(several ? mgDeletedOptions : mgDeletedOption, cell, numbersOf(gone));
        if (!gone) return TMessage(several ? mgOptionsBack : mgOptionBack, cell, numbersOf(back));
    }
    if (numbers.empty() && options.empty() && marks.size() == 1)
        return TMessage(mgMarkChanged, cellName(marks.front().col, marks.front().row));
    if (numbers.empty() && options.empty() && marks.empty() && from.showOptions != to.showOptions)
        return TMessage(to.showOptions ? mgOptionsShown : mgOptionsHidden);
    const std::size_t cells = numbers.size() + options.size() + marks.size();
    if (cells == 0) return TMessage(mgTheBoard);
    return cells == 1 ? TMessage(mgOneCell) : TMessage(mgCells, cells);
}

void TUndoHistory::push(TGameState before) {
    // Makes room before adding, so the stack does not grow past maxUndo.
    if (undoStack_.size() >= maxUndo) undoStack_.erase(undoStack_.begin());
    undoStack_.push_back(std::move(before));
    redoStack_.clear();
}

std::optional<TGameState> TUndoHistory::undo(TGameState now) {
    if (undoStack_.empty()) return std::nullopt;
    // Unlike push, this leaves the older redo states in place, so several undos in a row can be
    // redone one by one.
    redoStack_.push_back(std::move(now));
    TGameState state = std::move(undoStack_.back());
    undoStack_.pop_back();
    return state;
}

std::optional<TGameState> TUndoHistory::redo(TGameState now) {
    if (redoStack_.empty()) return std::nullopt;
    // Needs no check against maxUndo: undo and redo just move states across, so both stacks
    // together hold no more than push left.
    undoStack_.push_back(std::move(now));
    TGameState state = std::move(redoStack_.back());
    redoStack_.pop_back();
    return state;
}

void TUndoHistory::clear() {
    undoStack_.clear();
    redoStack_.clear();
}

} // namespace ordano
