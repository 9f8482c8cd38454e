#include "undohistory.h"

#include <bit>
#include <utility>
#include <vector>

namespace ordano {

namespace {

std::string numbersOf(TOptionSet set) {
    std::string out;
    for (int k = 1; k <= maxSize; ++k)
        if (set & numToBit(k)) out += (out.empty() ? "" : " ") + std::to_string(k);
    return out;
}

} // namespace

std::string describeChange(const TGameState& from, const TGameState& to) {
    const TPuzzle& a = from.puzzle;
    const TPuzzle& b = to.puzzle;
    // A hint is shown first, then applied.
    if (from.pendingHint == hkNone && to.pendingHint != hkNone && a.sameBoard(b))
        return "hint shown: " + hintText(to.pendingFinding);
    if (from.pendingHint != hkNone && to.pendingHint == hkNone && !a.sameBoard(b))
        return "hint: " + hintText(from.pendingFinding);
    if (a.gridSize != b.gridSize) return "the board";
    std::vector<TCellPos> numbers, options, marks;
    for (const TCellPos c : a.cells()) {
        const TCell &x = a.cell(c), &y = b.cell(c);
        if (x.number != y.number) numbers.push_back(c);
        else if (x.options != y.options) options.push_back(c);
        if (x.rightMark != y.rightMark || x.downMark != y.downMark) marks.push_back(c);
    }
    // Placing a number takes it from the options of its row and column too.
    if (numbers.size() == 1 && marks.empty()) {
        const TCellPos c = numbers.front();
        const TCell &x = a.cell(c), &y = b.cell(c);
        const std::string cell = cellName(c.col, c.row);
        if (x.isEmpty()) return cell + ": added nr." + std::to_string(bitToNum(y.number));
        if (y.isEmpty()) return cell + ": removed nr." + std::to_string(bitToNum(x.number));
        return cell + ": nr." + std::to_string(bitToNum(x.number)) + " to nr." +
               std::to_string(bitToNum(y.number));
    }
    if (numbers.empty() && marks.empty() && options.size() == 1) {
        const TCellPos c = options.front();
        const TOptionSet x = a.cell(c).options, y = b.cell(c).options;
        const std::string cell = cellName(c.col, c.row);
        const TOptionSet gone = x & ~y, back = y & ~x;
        const bool several = std::popcount(static_cast<unsigned>(gone | back)) > 1;
        if (!back) return cell + ": deleted option" + (several ? "s " : " ") + numbersOf(gone);
        if (!gone) return cell + ": option" + (several ? "s " : " ") + numbersOf(back) + " back";
    }
    if (numbers.empty() && options.empty() && marks.size() == 1)
        return cellName(marks.front().col, marks.front().row) + ": mark";
    if (numbers.empty() && options.empty() && marks.empty() && from.showOptions != to.showOptions)
        return to.showOptions ? "options shown" : "options hidden";
    const std::size_t cells = numbers.size() + options.size() + marks.size();
    if (cells == 0) return "the board";
    return std::to_string(cells) + (cells == 1 ? " cell" : " cells");
}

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

} // namespace ordano
