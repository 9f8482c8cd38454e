/*
 * Turns buttons, keys, pointer moves, files and finished background jobs into changes of one
 * puzzle, and sends the screen the new board, messages and button states. Most edits by the player
 * run inside recordChange, which compares the game before and after and keeps the earlier state
 * for undo. Drawing goes one way: code changes the state, then showBoard builds a complete view
 * from it, and cellsChanged and boardRedrawn first drop frames that no longer hold. A change of
 * size or mode first stops the jobs in jobs_, whose callbacks otherwise end in diagnosisDone and
 * generationDone. The last message shown is part of the state, because a diagnosis is appended to
 * it only while it still stands.
 */
#include "gameflow.h"

#include "daily.h"
#include "direction.h"
#include "ladder.h"
#include "solutions.h"

#include <filesystem>
#include <optional>
#include <random>

namespace ordano {

namespace {} // namespace

// ============================================================ game controller

void TGameFlow::formCreate(const std::vector<std::string>& args) {
    // Set bare before the first setGameMode, which looks at the mode it leaves: coming from mode
    // new it has no computer numbers to take off.
    gameMode_ = gmNew;
    changeGridSize(5);
    resetGame();
    // Makes the empty board the state that later changes are measured against. The size choice
    // below goes through mayDiscardGame and must find nothing to ask about.
    markSaved();
    screen_.pressButton(pnModeBtn, gmNew);
    screen_.pressButton(pnSizeBtn, sizeBtnNr(5));
    sizeBtnBtnChange(sizeBtnNr(5));
    setGameMode(gmNew);
    showMessage(TMessage(mgWelcome));
    if (args.size() == 1) {
        openPuzzleFile(args[0]);
        // The size is read from the board, not from the file, so a record that could not be read
        // leaves the button at 5.
        screen_.pressButton(pnSizeBtn, sizeBtnNr(puzzle_.gridSize));
    } else if (args.size() > 1) {
        showMessage(TMessage(mgOneFileAtATime, args[0]));
    }
}

void TGameFlow::changeGridSize(int n) {
    stopBackgroundWork();
    // Taken before setGridSize overwrites it; placeBoard needs it to tell whether the cells have
    // moved under the pointer.
    const int oldSize = puzzle_.gridSize;
    puzzle_.setGridSize(n);
    // Each undo state holds a whole puzzle with its size, and restoreState never tells the screen
    // about a new size. So no state may survive a resize.
    clearHistory();
    placeBoard(oldSize);
}

void TGameFlow::placeBoard(int oldSize) {
    // The board moved under the pointer: its old targets name other cells,
    // or cells beyond the grid, until the next move.
    if (puzzle_.gridSize != oldSize) pointerTarget_ = lastPointerTarget_ = TBoardTarget{};
    // Another puzzle: the picture of the one before is no help.
    screen_.showPictureRead(nullptr);
    screen_.boardResized();
    // The grade button offers what can be made at this size: the nearest
    // grade below, else above.
    if (!gradeFeasible(puzzle_.gridSize, newGrade_)) {
        // The distance grows by one, and at each distance the lower grade is tried first: from
        // grade 4 the order is 3, 5, 2, 6. The loop does not clamp, so gradeFeasible must answer
        // false for grades outside the range. If nothing fits, the grade stays as it was.
        for (int d = 1; d < maxGrade; ++d) {
            if (gradeFeasible(puzzle_.gridSize, newGrade_ - d)) {
                newGrade_ -= d;
                break;
            }
            if (gradeFeasible(puzzle_.gridSize, newGrade_ + d)) {
                newGrade_ += d;
                break;
            }
        }
        screen_.repaintPanel(pnNewPuzzleBtn);
    }
}

void TGameFlow::resetGame() {
    puzzle_.clearGrid();
    cursorCol_ = 1;
    cursorRow_ = 1;
    snapshots_.clear();
    showOptions_ = false;
    pendingHint_ = hkNone;
    screen_.releaseButton(pnOptionBtn, oiShowOptions);
}

// Switches all panels off first; the case of the new mode then enables its own. The order matters:
// background work stops and computer numbers go while gameMode_ still names the old mode, and only
// then does the mode change.
void TGameFlow::setGameMode(TGameMode mode) {
    stopBackgroundWork();
    screen_.releaseButton(pnOptionBtn, oiShowOptions);
    for (TPanel p : {pnOptionBtn, pnSizeBtn, pnGoSolveBtn, pnBacktrackBtn, pnHistoryBtn, pnCheckBtn,
                     pnNewPuzzleBtn})
        screen_.setPanelEnabled(p, false);
    showOptions_ = false;
    // A search leaves its numbers on the board between presses of Go. They are taken off and the
    // solver returns to idle, so the next mode starts from the player's own position. The message
    // this shows is replaced by the one of the new mode below.
    if (gameMode_ == gmComp && puzzle_.solveState != ssIdle) {
        resetToLastPlayerMove();
        solveCount_ = 0;
        puzzle_.solveState = ssIdle;
    }
    // The puzzle typed in mode new starts when it is played.
    if (gameMode_ == gmNew && mode == gmPlay) playRecord_.started(undoCount_, compareCount_);
    gameMode_ = mode;
    // An undo state does not hold the mode, so a state from one mode must not be restored in
    // another.
    clearHistory();
    switch (gameMode_) {
    case gmNew:
        screen_.setPanelEnabled(pnSizeBtn, true);
        screen_.setPanelEnabled(pnHistoryBtn, true);
        screen_.setPanelEnabled(pnNewPuzzleBtn, true);
        showMessage(TMessage(mgEnterNewGame));
        break;
    case gmPlay:
        screen_.setPanelEnabled(pnOptionBtn, true);
        screen_.setPanelEnabled(pnBacktrackBtn, true);
        screen_.setPanelEnabled(pnHistoryBtn, true);
        screen_.setPanelEnabled(pnCheckBtn, true);
        screen_.setPanelEnabled(pnNewPuzzleBtn, true);
        snapshots_.clear();
        solveCount_ = 0;
        pendingHint_ = hkNone;
        showMessage(TMessage(mgFindSolution));
        break;
    case gmComp:
        screen_.setPanelEnabled(pnGoSolveBtn, true);
        showMessage(TMessage(mgPressGo));
        break;
    }
    // Drawn only after the mode is set and the panels are ready, since boardView shows marks,
    // mistakes and options by mode.
    boardRedrawn();
    moveCursor(1, 1);
}

void TGameFlow::modeBtnBtnChange(int nr) {
    // Read now because setGameMode overwrites it.
    const bool fromNew = gameMode_ == gmNew;
    // startDiagnosis must come after this call: setGameMode stops background jobs, and it also
    // leaves the message the diagnosis is appended to.
    setGameMode(static_cast<TGameMode>(nr));
    // The puzzle_ as typed in: a typo may leave it without a solution, or with several.
    if (fromNew && gameMode_ == gmPlay) startDiagnosis();
}

void TGameFlow::sizeBtnBtnChange(int nr) {
    // A size button empties the grid, also the size already chosen.
    if (!mayDiscardGame()) {
        // The player kept the game, so the button of the present size is pressed again to match
        // the board.
        screen_.pressButton(pnSizeBtn, sizeBtnNr(puzzle_.gridSize));
        return;
    }
    changeGridSize(sizeOfBtn(nr));
    // Clears also when the size is unchanged, where the button serves to empty the grid.
    puzzle_.clearGrid();
    session_.forgetFile();
    // Must follow the clearing: the empty grid is now the saved state, so leaving it asks nothing.
    markSaved();
    // An empty grid is no file's and no new puzzle's.
    screen_.setCaption(TMessage(mgCaption));
    moveCursor(1, 1);
    boardRedrawn();
}

void TGameFlow::clearBtnBtnChange(bool down) {
    // A return inside the action leaves only the action. recordChange then finds the game
    // unchanged and records nothing, so the release of the button makes no undo step.
    recordChange([&] {
        if (!down) return;
        switch (gameMode_) {
        case gmNew:
            puzzle_.clearGrid();
            boardRedrawn();
            moveCursor(1, 1);
            screen_.setCaption(TMessage(mgCaptionEmpty));
            break;
        case gmPlay:
            pendingHint_ = hkNone;
            // With the player's numbers gone the game starts afresh, so a later solution is not
            // reported as made with these hints. Undo brings the old count back, as the undo state
            // holds it.
            hintCount_ = 0;
            snapshots_.clear();
            removePlayerNumbers();
            break;
        case gmComp:
            if (puzzle_.solveState != ssIdle) {
                resetToLastPlayerMove();
                solveCount_ = 0;
                puzzle_.solveState = ssIdle;
            }
            break;
        }
    });
}

void TGameFlow::goSolveBtnBtnChange(bool down) {
    if (down) computerSolve();
}

void TGameFlow::removePlayerNumbers() {
    solveCount_ = 0;
    // Numbers with source csGiven stay, so the puzzle itself is kept.
    puzzle_.clearNumbers({csPlayer, csComputer});
    cellsChanged();
    // Shown before checkOptions on purpose: a board that is still invalid replaces this line with
    // the reason, while a valid one leaves it standing.
    showMessage(TMessage(mgRemovedPlayerNumbers));
    checkOptions();
}

void TGameFlow::resetToLastPlayerMove() {
    // The search never changes options: the player's stay as they were.
    puzzle_.takeOffComputerNumbers();
    cellsChanged();
    showMessage(TMessage(mgResetToLastMove));
    checkOptions();
}

void TGameFlow::checkSolved() {
    // One empty cell ends the check without a message, so it can be called after any move.
    for (const TCellPos p : puzzle_.cells())
        if (puzzle_.cell(p).isEmpty()) return;
    // A full board can still break a rule. The breach names both cells that clash, and nothing is
    // recorded.
    if (const auto breach = puzzle_.firstBreach()) {
        showMessage(TMessage(mgNotSolved, cellName(breach->first.col, breach->first.row),
                             cellName(breach->second.col, breach->second.row)));
        return;
    }
    // Only a puzzle played in mode play goes into the record; a grid filled while typing it in
    // mode new does not.
    if (gameMode_ == gmPlay)
        playRecord_.solved(puzzle_, diagnosis_, hintCount_, undoCount_, compareCount_);
    if (hintCount_ == 0)
        showMessage(TMessage(mgCongratulations));
    else
        showMessage(TMessage(mgSolvedWithHints, hintCount_));
}

// ============================================================ check, hints, computer

void TGameFlow::checkOptions() {
    // Sets optionsValid_, which giveHint and placeNumber rely on. A valid board adds no message,
    // so whatever the caller has just shown stays; an invalid one overwrites it. Callers therefore
    // show their own message first.
    const TCheckResult result = puzzle_.checkOptions();
    optionsValid_ = result.valid;
    if (!result.valid) showMessage(result.text);
    showBoard();
}

// Works in two presses. The first searches and shows the finding in colour, keeping it in
// pendingFinding_; the second applies it. Without valid options on show it goes no further,
// because the hint is drawn on the options.
void TGameFlow::giveHint() {
    if (!optionsValid_) return;
    if (!showOptions_) {
        showMessage(TMessage(mgSelectShowOptions));
        return;
    }
    if (pendingHint_ != hkNone) {
        // The finding fits only the board it was found on. That is why placeNumber, removeNumber,
        // deleteOption and restoreBackup each drop a pending hint.
        puzzle_.applyHint(pendingFinding_);
        showMessage(appliedMessage(pendingHint_));
        // Cleared before checkOptions, which redraws the board: boardView would otherwise still
        // paint the colours of the hint just applied.
        pendingHint_ = hkNone;
        checkOptions();
        return;
    }
    pendingFinding_ = puzzle_.searchHint();
    pendingHint_ = pendingFinding_.code;
    // The message explains why nothing was found. No hint is pending then, so the next press
    // searches again, and the count does not rise.
    if (pendingHint_ == hkNone) {
        showMessage(hintMessage(pendingFinding_));
        return;
    }
    showBoard();
    showMessage(TMessage(mgPressHint, hintMessage(pendingFinding_)));
    // Counts hints shown, whether or not they are applied. It stops at 255, the most that the byte
    // taken by playGame can hold, so a long game does not wrap round to 0 hints.
    if (hintCount_ < 255) ++hintCount_;
}

// Each press of Go runs one solveStep. solveState lives on in the puzzle between presses, so the
// next press goes on from the solution found last, and only a search starting from idle clears old
// computer numbers.
void TGameFlow::computerSolve() {
    showMessage(TMessage(mgSolving));
    // The search runs within this call, so pending events are handled first to let the message
    // above be painted.
    screen_.processPendingEvents();
    // The search takes the free sets without computer numbers: those of a
    // loaded game go before a new search.
    if (puzzle_.solveState == ssIdle) puzzle_.emptyComputerCells();
    puzzle_.solveStep(solver_);
    if (puzzle_.solveState == ssSolution) {
        // The count stops at 200 while the search can go on: the 201st solution is again announced
        // as 200.
        if (solveCount_ < 200) ++solveCount_;
        showMessage(TMessage(mgSolvedCount, solveCount_));
    } else {
        showMessage(TMessage(mgNoSolutionComputer));
    }
    cellsChanged();
}

// ============================================================ board input

TBoardTarget TGameFlow::hitTest(int x, int y) const {
    // Starts as no target, and col and row are filled in only on a hit. All misses therefore
    // compare equal, and gameboxMouseMove does not redraw for moves between them.
    TBoardTarget t;
    int col = 0, row = 0;
    // Moves outside the board while a button is held come with negative coordinates.
    if (x < 0 || y < 0 || x > 0xFFFF || y > 0xFFFF) return t;
    if (!pixelToCell(puzzle_.gridSize, x, y, col, row)) return t;
    if (pointInRect(cellRect(col, row), x, y)) {
        // A cell with a number shows no options, so the whole cell counts as the number; only in
        // an empty cell are the option boxes searched.
        if (!puzzle_.cell(col, row).isEmpty()) {
            t.kind = tkNumber;
        } else {
            for (int n = 1; n <= puzzle_.gridSize; ++n)
                if (pointInRect(optionBox(col, row, n), x, y)) {
                    t.kind = tkOption;
                    t.item = static_cast<std::uint8_t>(n);
                    break;
                }
        }
    }
    // Marks are tried for every point that hit neither a number nor an option box. A mark is named
    // by the cell to its left or above it.
    if (t.kind == tkNone) {
        if (pointInRect(rightMarkPlace(col, row), x, y)) {
            t.kind = tkRelation;
            t.item = msRight;
        } else if (pointInRect(downMarkPlace(col, row), x, y)) {
            t.kind = tkRelation;
            t.item = msDown;
        }
    }
    if (t.kind != tkNone) {
        t.col = static_cast<std::uint8_t>(col);
        t.row = static_cast<std::uint8_t>(row);
    }
    return t;
}

void TGameFlow::gameboxMouseMove(int x, int y) {
    pointerTarget_ = hitTest(x, y);
    // The board is redrawn only when the target has changed, not for each pixel the pointer moves,
    // and only while options are shown, since just the pointed option looks different.
    const bool moved = pointerTarget_ != lastPointerTarget_;
    lastPointerTarget_ = pointerTarget_;
    if (optionsShown() && moved) showBoard();
}

void TGameFlow::gameboxMouseDown(TMouseButton button) {
    // The middle button on a number also highlights it. On an option it acts
    // as every button other than the left one always has.
    if (button == mbMiddle && gameMode_ != gmComp && pointerTarget_.kind == tkNumber)
        highlightNumber(bitToNum(puzzle_.cell(pointerTarget_.col, pointerTarget_.row).number));
    recordChange([&] {
        // The click acts on the target of the last mouse move; the button event itself brings no
        // coordinates.
        const TBoardTarget t = pointerTarget_;
        if (gameMode_ == gmNew) {
            switch (t.kind) {
            case tkOption: placeNumber(t.col, t.row, t.item); break;
            case tkRelation: {
                // A reference into the puzzle, so the current mark is copied out before
                // setRightMark or setDownMark writes to the same cell.
                const TCell& x = puzzle_.cell(t.col, t.row);
                // Each click moves on to the next mark: none, less, greater, none.
                const TRelation current = t.item == msRight ? x.rightMark : x.downMark;
                const TRelation proposal = current == rlNone   ? rlLess
                                           : current == rlLess ? rlGreater
                                                               : rlNone;
                if (t.item == msRight)
                    setRightMark(t.col, t.row, proposal);
                else
                    setDownMark(t.col, t.row, proposal);
                // A sign the player set is no longer the reader's doubt.
                std::erase(framedSigns_,
                           TPlace{t.item == msRight ? TPlace::rightSign : TPlace::downSign,
                                  {t.col, t.row}});
                // Also when relationProposal fell back to no mark: the frame of the erased doubt
                // has to go from the picture.
                cellsChanged();
                break;
            }
            case tkNumber: moveCursor(t.col, t.row); break;
            default: break;
            }
        } else if (gameMode_ == gmPlay) {
            // A click on an option counts only while options are shown. The left button places the
            // number; the others strike the option.
            if (t.kind == tkOption && showOptions_) {
                if (button == mbLeft)
                    placeNumber(t.col, t.row, t.item);
                else
                    deleteOption();
                cellsChanged();
            } else if (t.kind == tkNumber) {
                moveCursor(t.col, t.row);
            }
        }
    });
}

void TGameFlow::formKeyDown(TKey key) {
    // Commands stay outside recordChange. Undo and redo change the puzzle themselves and would
    // otherwise be recorded as new moves.
    if (commandKey(key)) return;
    recordChange([&] { cursorKey(key); });
}

bool TGameFlow::commandKey(TKey key) {
    // Escape stops a puzzle in the making or a picture being read before anything else.
    if ((jobs_.generating() || jobs_.reading()) && key == kyEscape) {
        stopBackgroundWork();
        return true;
    }
    // This does not use the key up: the switch returns false for Escape, so cursorKey gets it as
    // well and can drop a pending hint with the same press.
    if (key == kyEscape && highlight_ != 0) highlightNumber(0);
    switch (key) {
    case kyNewPuzzle: makeNewPuzzle(); return true;
    case kyNextGrade: changeNewGrade(1); return true;
    case kyPreviousGrade: changeNewGrade(-1); return true;
    case kyCompare: compareWithSolution(); return true;
    case kyUndo: undo(); return true;
    case kyRedo: redo(); return true;
    default: return false;
    }
}

void TGameFlow::cursorKey(TKey key) {
    // Row 0 means the cursor is hidden; there is no cell to act on until moveCursor sets one.
    if (cursorRow_ == 0) return;
    int c = cursorCol_, r = cursorRow_;
    switch (key) {
    case kyDelete:
        if (!puzzle_.cell(c, r).isEmpty()) {
            removeNumber(c, r);
            cellsChanged();
        }
        break;
    case kyEnter:
        if (gameMode_ == gmPlay) giveHint();
        break;
    case kyEscape:
        if (gameMode_ == gmPlay && pendingHint_ != hkNone) {
            // Cleared before cellsChanged so that the redraw no longer shows the colours of the
            // hint.
            pendingHint_ = hkNone;
            cellsChanged();
            showMessage(TMessage());
        }
        break;
    default: stepCursor(key, c, r); break;
    }
    // Also after keys that do not move it: the frame is painted again.
    moveCursor(c, r);
}

// Right and left run on through the rows, while up and down stop at the edge. On a 5 by 5 grid,
// right from column 5 of row 2 goes to column 1 of row 3, and right from column 5 of row 5 stays
// put. The caller's c and r are changed, not the cursor itself.
void TGameFlow::stepCursor(TKey key, int& c, int& r) const {
    const int n = puzzle_.gridSize;
    switch (key) {
    case kyRight:
    case kySpace:
        if (c < n)
            ++c;
        else if (r < n) {
            ++r;
            c = 1;
        }
        break;
    case kyLeft:
    case kyBackspace:
        if (c > 1)
            --c;
        else if (r > 1) {
            --r;
            c = n;
        }
        break;
    case kyUp:
        if (r > 1) --r;
        break;
    case kyDown:
        if (r < n) ++r;
        break;
    default: break;
    }
}

void TGameFlow::highlightNumber(int n) {
    if (gameMode_ == gmComp) return;
    // Choosing the highlighted number again switches it off, as does a number the grid does not
    // have. With 3 highlighted, 3 gives 0; on a grid of size 5, 7 gives 0 too. When 0 is already
    // set, the next line returns without a redraw.
    const int next = n == highlight_ || n < 0 || n > puzzle_.gridSize ? 0 : n;
    if (next == highlight_) return;
    highlight_ = static_cast<std::uint8_t>(next);
    cellsChanged();
}

void TGameFlow::formKeyPress(char ch) {
    // The peers' habit: u undoes, r redoes.
    if (ch == 'u' || ch == 'r') {
        formKeyDown(ch == 'u' ? kyUndo : kyRedo);
        return;
    }
    recordChange([&] {
        // While a hint is on show digits are ignored; Enter applies the hint and Escape drops it.
        if (pendingHint_ != hkNone) return;
        if (ch < '1' || ch > '9' || cursorRow_ == 0) return;
        // Said, not done: the board stays as it is.
        const TCell& x = puzzle_.cell(cursorCol_, cursorRow_);
        if (gameMode_ != gmComp && !(x.options & numToBit(ch - '0'))) {
            showMessage(
                TMessage(mgNotAnOption, cellName(cursorCol_, cursorRow_), std::string(1, ch)));
            return;
        }
        if (placeNumber(cursorCol_, cursorRow_, ch - '0')) {
            // The cursor moves on only after a number was really placed, so a refused digit can be
            // corrected in the same cell.
            advanceCursor();
            // placeNumber itself checks only in mode play and with valid options. This call also
            // covers mode new and a full board that breaks a rule, where the clashing cells are
            // then named.
            checkSolved();
        }
    });
}

// Returns whether the number went in; it does so only if it is still among the cell's options. The
// source it is stored with, given or player, later decides in which mode removeNumber may take it
// off.
bool TGameFlow::placeNumber(int col, int row, int n) {
    if (gameMode_ == gmComp) return false;
    pendingHint_ = hkNone;
    bool placed = false;
    const TOptionSet bit = numToBit(n);
    if (n >= 1 && n <= 9 && (puzzle_.cell(col, row).options & bit)) {
        if (gameMode_ == gmPlay) {
            puzzle_.putNumber(col, row, bit, csPlayer);
            showMessage(TMessage(mgAddedNumber, cellName(col, row), n));
        } else {
            puzzle_.putNumber(col, row, bit, csGiven);
        }
        // The move is noted for the backups, so that restoreBackup can name it and put the cursor
        // there.
        snapshots_.noteMove(col, row, n);
        cellsChanged();
        placed = true;
    }
    // Runs even when nothing was placed. Coming after the message about the added number, it can
    // replace that with the fault the number caused.
    checkOptions();
    if (optionsValid_ && gameMode_ == gmPlay) checkSolved();
    return placed;
}

void TGameFlow::removeNumber(int col, int row) {
    pendingHint_ = hkNone;
    const TCell& x = puzzle_.cell(col, row);
    // Givens can be removed only in mode new and the player's numbers only in mode play; the
    // computer's never match. Worked out before takeBackNumber, since x refers to the live cell.
    const bool allowed = (x.source == csGiven && gameMode_ == gmNew) ||
                         (x.source == csPlayer && gameMode_ == gmPlay);
    if (allowed) puzzle_.takeBackNumber(col, row);
    showMessage(TMessage());
    checkOptions();
}

void TGameFlow::deleteOption() {
    pendingHint_ = hkNone;
    // Takes its cell from the pointer, not from arguments, so the caller must first have found an
    // option there, as gameboxMouseDown does.
    const TBoardTarget t = pointerTarget_;
    TCell& x = puzzle_.cell(t.col, t.row);
    // Takes one number out of the set: options 2, 4 and 5 with item 4 leave 2 and 5. The cast is
    // needed because ~ widens its operand to int, and fullSet keeps the result to numbers of this
    // grid.
    x.options = x.options & static_cast<TOptionSet>(~numToBit(t.item)) & puzzle_.fullSet;
    showBoard();
    showMessage(TMessage(mgDeletedOption, cellName(t.col, t.row), t.item));
    checkOptions();
}

// Returns the proposed mark or, if no pair of candidates could satisfy it, the next one in the
// click cycle. A placed number is a candidate too. If the first cell can only be 5 on a grid of
// size 5, less is impossible and becomes greater. If it can only be 1, greater becomes none. The
// two tests run in this order so that less can fall through to none.
TRelation TGameFlow::relationProposal(int col, int row, int dc, int dr, TRelation proposed) const {
    auto candidates = [&](int c, int r) {
        const TCell& x = puzzle_.cell(c, r);
        return static_cast<TOptionSet>((x.number & puzzle_.fullSet) | x.options);
    };
    const TOptionSet a = candidates(col, row);
    const TOptionSet b = candidates(col + dc, row + dr);
    if (proposed == rlLess && (a & puzzle_.belowMax(b)) == 0) proposed = rlGreater;
    if (proposed == rlGreater && (a & puzzle_.aboveMin(b)) == 0) proposed = rlNone;
    return proposed;
}

void TGameFlow::setRightMark(int col, int row, TRelation proposed) {
    puzzle_.cell(col, row).rightMark = relationProposal(col, row, 1, 0, proposed);
}

void TGameFlow::setDownMark(int col, int row, TRelation proposed) {
    puzzle_.cell(col, row).downMark = relationProposal(col, row, 0, 1, proposed);
}

// Goes to the next empty cell in reading order, from the last cell back to the first. On a full
// board it stops on returning to its start, which is tested before the cell is looked at. The
// cursor must be on the board: from a hidden cursor at 0, 0 that start would never be met, so
// formKeyPress refuses row 0 beforehand.
void TGameFlow::advanceCursor() {
    const int n = puzzle_.gridSize;
    int c = cursorCol_, r = cursorRow_;
    for (;;) {
        if (++c > n) {
            c = 1;
            if (++r > n) r = 1;
        }
        if (c == cursorCol_ && r == cursorRow_) return;
        if (puzzle_.cell(c, r).isEmpty()) {
            moveCursor(c, r);
            return;
        }
    }
}

// ============================================================ what the board shows

TBoardView TGameFlow::boardView() const {
    // The view is built from scratch on each call and holds all that the screen draws, so any
    // state set before showBoard appears without separate repainting.
    TBoardView v;
    const int n = puzzle_.gridSize;
    v.size = n;
    v.cells.resize(static_cast<std::size_t>(n * n));
    const bool comp = gameMode_ == gmComp;
    // The computer's search shows no mistakes and no highlight.
    const TMistakes wrong = comp ? TMistakes{} : puzzle_.findMistakes();
    const int highlight = comp ? 0 : highlight_;
    const bool options = optionsShown();
    for (const auto [c, r] : puzzle_.cells()) {
        const TCell& x = puzzle_.cell(c, r);
        TCellView& e = v.cell(c, r);
        if (!x.isEmpty()) {
            e.number = static_cast<std::uint8_t>(bitToNum(x.number));
            e.source = x.source;
            e.wrongNumber = wrong.number[c][r];
            // Both cells beside a broken mark are tinted.
            if (wrong.rightMark[c][r] || wrong.downMark[c][r] ||
                (c > 1 && wrong.rightMark[c - 1][r]) || (r > 1 && wrong.downMark[c][r - 1]))
                e.tint = ctMistake;
            else if (highlight != 0 && e.number == highlight)
                e.tint = ctHighlight;
        } else if (options) {
            e.options = x.options;
            if (x.options & numToBit(highlight))
                e.highlightOption = static_cast<std::uint8_t>(highlight);
        }
        // Only mode new offers places for marks, and only between two cells: the last column has
        // none to its right, the last row none below. The doubtful flag is set further down from
        // framedSigns_.
        e.right = {x.rightMark, isMark(x.rightMark) && wrong.rightMark[c][r],
                   gameMode_ == gmNew && c < n, false};
        e.down = {x.downMark, isMark(x.downMark) && wrong.downMark[c][r],
                  gameMode_ == gmNew && r < n, false};
        e.cursor = c == cursorCol_ && r == cursorRow_;
    }
    if (pendingHint_ != hkNone && options)
        for (const THintCell& h : pendingFinding_.cells)
            if (h.col >= 1 && h.col <= n && h.row >= 1 && h.row <= n) {
                // Combined with |= because a finding may list the same cell more than once.
                v.cell(h.col, h.row).lime |= h.greenOptions;
                v.cell(h.col, h.row).red |= h.redOptions;
            }
    // The pointer target can be older than the board. Testing against the options already in the
    // view keeps a number just placed, or an option just struck, from being shown as pointed at.
    const TBoardTarget& p = pointerTarget_;
    if (options && p.kind == tkOption && p.col >= 1 && p.col <= n && p.row >= 1 && p.row <= n &&
        (v.cell(p.col, p.row).options & numToBit(p.item)))
        v.cell(p.col, p.row).pointed = p.item;
    for (const TCellPos f : framedCells_)
        if (f.col >= 1 && f.col <= n && f.row >= 1 && f.row <= n)
            v.cell(f.col, f.row).framed = true;
    for (const TPlace& s : framedSigns_)
        if (s.at.col >= 1 && s.at.col <= n && s.at.row >= 1 && s.at.row <= n)
            (s.kind == TPlace::downSign ? v.cell(s.at.col, s.at.row).down
                                        : v.cell(s.at.col, s.at.row).right)
                .doubtful = true;
    if (!comp) {
        // Asked afresh for each view rather than read from optionsValid_, so the marked fault
        // belongs to the board being drawn.
        const TCheckResult check = puzzle_.checkOptions();
        v.fault = check.fault;
        v.faultCol = check.col;
        v.faultRow = check.row;
    }
    return v;
}

void TGameFlow::showBoard() {
    screen_.showBoard(boardView());
}

void TGameFlow::cellsChanged() {
    // Frames round cells say something of the board as it was.
    framedCells_.clear();
    showBoard();
}

void TGameFlow::boardRedrawn() {
    // Unlike framed cells, the doubtful signs outlast a single move. They go here because the
    // board as a whole is replaced or shown anew.
    framedSigns_.clear();
    cellsChanged();
}

// ============================================================ cursor

void TGameFlow::showCursor() {
    showBoard();
}

void TGameFlow::hideCursor() {
    if (cursorRow_ == 0) return;
    // Column and row 0 are no cell of the grid, so boardView gives no cell the cursor, and keys
    // that need one are ignored.
    cursorRow_ = 0;
    cursorCol_ = 0;
    showBoard();
}

void TGameFlow::moveCursor(int col, int row) {
    cursorCol_ = static_cast<std::uint8_t>(col);
    cursorRow_ = static_cast<std::uint8_t>(row);
    showBoard();
}

// ============================================================ files and the menu

TSaveResult TGameFlow::savePuzzle(std::string& name) {
    return session_.save(playersGame(), hintCount_, name);
}

TLoadResult TGameFlow::loadPuzzle(std::string& name, std::string* other) {
    name.clear();
    TPuzzleRecord record{};
    std::string path;
    const TLoadResult read = session_.open(record, path);
    // Comes before the test of the read result: a file that is not a record goes back through
    // other, together with lrCancelled. The caller must therefore look at other first, as
    // menuBtnBtnChange does.
    if (other != nullptr && !path.empty() && !isRecordFile(path)) {
        *other = path;
        return lrCancelled;
    }
    if (read != lrLoaded) return read;
    name = puzzleFileName(path);
    const TLoadResult result = unpackPuzzle(record);
    // Set only once the record has been unpacked, so a file that fails does not become the
    // session's file.
    if (result == lrLoaded) session_.setFilePath(path);
    return result;
}

TLoadResult TGameFlow::unpackPuzzle(const TPuzzleRecord& record) {
    // Unpacked into a local puzzle, so a bad record leaves the present game untouched.
    TPuzzle game;
    std::uint8_t hints = 0;
    const TLoadResult result = unpackRecord(record, game, hints);
    if (result == lrLoaded) playGame(game, hints);
    return result;
}

void TGameFlow::playGame(const TPuzzle& game, std::uint8_t hintCount) {
    const int oldSize = puzzle_.gridSize;
    puzzle_ = game;
    // Puzzle and hint count must both be in place before markSaved below, which takes the two
    // together as the saved state.
    hintCount_ = hintCount;
    playRecord_.started(undoCount_, compareCount_);
    clearHistory();
    // Nothing of the player's since: leaving it asks nothing.
    markSaved();
    placeBoard(oldSize);
    // Also drops the backups of the puzzle before and any pending hint, as entering mode play
    // does.
    setGameMode(gmPlay);
    screen_.pressButton(pnModeBtn, gmPlay);
}

void TGameFlow::openPuzzleFile(const std::string& path) {
    if (!isRecordFile(path)) {
        importFile(path, false);
        return;
    }
    TPuzzleRecord record{};
    // Reading and unpacking share one result type, so a failure of either ends in the same message
    // with the file's name.
    TLoadResult result = readRecordFile(path, record);
    if (result == lrLoaded) result = unpackPuzzle(record);
    if (result != lrLoaded) {
        // A file opened from the desktop that cannot be read says so, as
        // ordano-cli would: its name, then why.
        showMessage(TMessage(mgColon, std::filesystem::path(path).filename().string(),
                             loadResultMessage(result)));
        return;
    }
    session_.setFilePath(path);
    boardRedrawn();
    screen_.setCaption(TMessage(mgCaptionFile, puzzleFileName(path)));
    startDiagnosis();
}

void TGameFlow::menuBtnBtnChange(int nr, bool down) {
    if (!down) return;
    switch (nr) {
    case miLoad:
        if (gameMode_ == gmComp) {
            showMessage(TMessage(mgSelectNewOrPlay));
            return;
        }
        // Asked before the file dialogue, so a player who keeps the game is not sent through it.
        if (!mayDiscardGame()) break;
        {
            std::string name, other;
            const TLoadResult result = loadPuzzle(name, &other);
            if (!other.empty()) {
                importFile(other, false);
            } else if (result == lrLoaded) {
                // Shown after loading, because playGame leaves the message of mode play, and
                // before startDiagnosis, which appends its finding to this line.
                showMessage(TMessage(mgLoaded, name));
                screen_.setCaption(TMessage(mgCaptionFile, name));
                screen_.pressButton(pnSizeBtn, sizeBtnNr(puzzle_.gridSize));
                boardRedrawn();
                startDiagnosis();
            } else {
                showMessage(loadResultMessage(result));
            }
        }
        break;
    case miSave:
        if (gameMode_ != gmPlay) {
            showMessage(TMessage(mgSelectPlay));
            return;
        }
        saveWithMessage();
        break;
    case miHelp:
        if (!platform_.openAddress(helpAddress_)) showMessage(TMessage(mgNoManual, helpAddress_));
        break;
    case miPrint:
        if (gameMode_ != gmPlay) {
            showMessage(TMessage(mgSelectPlay));
            return;
        }
        screen_.showPrintWindow();
        break;
    default: return;
    }
    screen_.releaseButton(pnMenuBtn, nr);
}

void TGameFlow::setAddresses(const std::string& help, const std::string& site) {
    helpAddress_ = help;
    siteAddress_ = site;
}

void TGameFlow::Image1Click() {
    if (!platform_.openAddress(siteAddress_)) showMessage(TMessage(mgNothingCanShow, siteAddress_));
}

// ============================================================ backups

void TGameFlow::saveBackup() {
    // The save can be refused when no level is free; the board does not change either way.
    if (!snapshots_.save(puzzle_)) {
        showMessage(TMessage(mgBackupsFull));
        return;
    }
    showMessage(TMessage(mgBackupLevel, snapshots_.backupLevel()));
}

void TGameFlow::restoreBackup() {
    const std::optional<TBackupMove> move = snapshots_.restore(puzzle_);
    if (!move) {
        showMessage(TMessage(mgOutOfBackups));
        return;
    }
    // A hint on show was found on the board before.
    pendingHint_ = hkNone;
    showMessage(TMessage(mgLastAction, move->col, move->row, move->number));
    moveCursor(move->col, move->row);
    // The puzzle has been replaced by the backup, so frames round cells of the later position are
    // dropped.
    cellsChanged();
    checkOptions();
}

// ============================================================ option and backtrack buttons

void TGameFlow::optionBtnBtnChange(int nr, bool down) {
    recordChange([&] {
        switch (nr) {
        case oiShowOptions:
            showOptions_ = down;
            if (showOptions_) checkOptions();
            cellsChanged();
            break;
        case oiRecalcOptions:
            if (!down) return;
            puzzle_.calcOptions();
            cellsChanged();
            checkOptions();
            // Said only for a valid board; otherwise the fault reported by checkOptions has to
            // stay on the line.
            if (optionsValid_) showMessage(TMessage(mgOptionsRecalculated));
            break;
        case oiHint:
            if (!down) return;
            // Refreshes optionsValid_ before it is relied on, and leaves the reason on the message
            // line if no hint can be given.
            checkOptions();
            if (optionsValid_) giveHint();
            break;
        default: break;
        }
    });
}

void TGameFlow::backtrackBtnBtnChange(int nr, bool down) {
    // Running inside recordChange lets undo take back a restored backup. Saving one leaves the
    // game as it was and so makes no undo step.
    recordChange([&] {
        if (!down) return;
        if (nr == biSaveBackup)
            saveBackup();
        else if (nr == biRestoreBackup)
            restoreBackup();
    });
}

// ============================================================ nothing lost

TPuzzle TGameFlow::playersGame() const {
    // The computer's numbers are no work of the player's: a close in mode
    // comp saves the game without them.
    TPuzzle game = puzzle_;
    // Done on the copy, so asking about unsaved changes in the middle of a search leaves the
    // search's numbers on the board.
    if (game.solveState != ssIdle) game.takeOffComputerNumbers();
    return game;
}

bool TGameFlow::hasUnsavedChanges() const {
    return session_.hasUnsavedChanges(playersGame(), hintCount_);
}

void TGameFlow::markSaved() {
    session_.markSaved(playersGame(), hintCount_);
}

// True only when the file was written. mayDiscardGame passes this on, so a cancelled or failed
// save keeps the game.
bool TGameFlow::saveWithMessage() {
    std::string name;
    switch (savePuzzle(name)) {
    case srSaved:
        showMessage(TMessage(mgSaved, name));
        screen_.setCaption(TMessage(mgCaptionFile, name));
        return true;
    case srWriteError: showMessage(TMessage(mgWriteError)); return false;
    default: showMessage(TMessage(mgFileNotSaved)); return false;
    }
}

bool TGameFlow::mayDiscardGame() {
    // A puzzle played to its end holds nothing more to lose.
    if (!hasUnsavedChanges() || (gameMode_ == gmPlay && puzzle_.isSolved())) return true;
    switch (session_.askSaveChanges()) {
    case saDiscard: return true;
    case saSave: return saveWithMessage();
    default: return false;
    }
}

// ============================================================ where did I go wrong

void TGameFlow::compareWithSolution() {
    if (gameMode_ != gmPlay) return;
    // Counted before the solutions are looked at, so a comparison that ends without an answer
    // counts too.
    ++compareCount_;
    // A limit of 2 is enough to tell none, one and several apart without searching for every
    // solution.
    const TSolutions solutions = countSolutions(puzzle_, 2);
    if (solutions.count == 0) {
        showMessage(TMessage(mgCompareNoSolution));
        return;
    }
    if (solutions.count > 1) {
        showMessage(TMessage(mgCompareSeveral));
        return;
    }
    std::vector<TCellPos> wrong;
    TMessage first;
    for (const auto [c, r] : puzzle_.cells()) {
        const TCell& x = puzzle_.cell(c, r);
        const TOptionSet right = solutions.first.cell(c, r).number;
        // Two mistakes are told apart: a wrong number, and an empty cell whose right option is
        // missing. If the right number is 4 and 4 is still free in the column and the row, no
        // placed number struck it, so the deletion is reported. If a 4 already stands in that
        // column or row, the cell is passed over.
        TMessage what;
        if (!x.isEmpty() && x.number != right)
            what = TMessage(mgWrongNumber, cellName(c, r), bitToNum(x.number));
        // An option that a placed number struck is that number's mistake.
        else if (x.isEmpty() && !(x.options & right) &&
                 (puzzle_.colFree[c] & puzzle_.rowFree[r] & right))
            what = TMessage(mgDeletedRightOption, cellName(c, r), bitToNum(right));
        if (what.empty()) continue;
        // The message names only the first mistake in the order of cells(); the others are framed.
        if (wrong.empty()) first = what;
        wrong.push_back({c, r});
    }
    if (wrong.empty()) {
        showMessage(TMessage(mgNoMistake));
        return;
    }
    showMessage(wrong.size() == 1 ? TMessage(mgOneMistake, first)
                                  : TMessage(mgMistakes, wrong.size(), first));
    // Set last and drawn with showBoard: cellsChanged would clear the frames at once.
    framedCells_ = wrong;
    showBoard();
}

// ============================================================ undo and redo

void TGameFlow::showMessage(const TMessage& message) {
    message_ = message.english();
    // Kept so that diagnosisDone can see whether another message has been shown since the
    // diagnosis began.
    shown_ = message;
    screen_.showMessage(message);
}

// Runs one action of the player and keeps the state before it if the game really changed. Actions
// can therefore return early or do nothing without leaving empty undo steps. In mode comp the
// action runs unrecorded, as undo and redo do nothing there.
template <class F> void TGameFlow::recordChange(F&& action) {
    if (gameMode_ == gmComp) {
        action();
        return;
    }
    std::optional<TGameState> before =
        history_.recordChange([this] { return gameState(); }, action);
    if (!before || gameMode_ == gmComp || before->sameGame(gameState())) return;
    playRecord_.changed(puzzle_);
    // A puzzle in the making would replace what the player just changed.
    if (jobs_.generating()) stopBackgroundWork();
    history_.push(std::move(*before));
}

TGameState TGameFlow::gameState() const {
    // This is all that undo brings back. Mode, cursor and backups are not in it, so an undo leaves
    // them as they are.
    return {puzzle_, hintCount_, showOptions_, pendingHint_, pendingFinding_, highlight_};
}

void TGameFlow::clearHistory() {
    history_.clear();
}

void TGameFlow::restoreState(const TGameState& state) {
    puzzle_ = state.puzzle;
    hintCount_ = state.hintCount;
    pendingHint_ = state.pendingHint;
    pendingFinding_ = state.pendingFinding;
    highlight_ = state.highlight;
    playRecord_.changed(puzzle_);
    if (showOptions_ != state.showOptions) {
        showOptions_ = state.showOptions;
        if (showOptions_)
            screen_.pressButton(pnOptionBtn, oiShowOptions);
        else
            screen_.releaseButton(pnOptionBtn, oiShowOptions);
    }
    // Asks the puzzle directly instead of calling this class's checkOptions, which could show a
    // message of its own.
    optionsValid_ = puzzle_.checkOptions().valid;
    cellsChanged();
}

void TGameFlow::undo() {
    if (gameMode_ == gmComp) return;
    if (jobs_.generating()) stopBackgroundWork();
    // The present state is handed over as well, so that redo can return to it.
    std::optional<TGameState> state = history_.undo(gameState());
    if (!state) {
        showMessage(TMessage(mgNothingToUndo));
        return;
    }
    if (gameMode_ == gmPlay) ++undoCount_;
    // Built before restoreState, while gameState() still holds the move. describeChange takes the
    // earlier state first; redo passes its two states the other way round for the same reason.
    TMessage undone(mgUndone, describeChange(*state, gameState()));
    restoreState(*state);
    showMessage(undone);
}

void TGameFlow::redo() {
    if (gameMode_ == gmComp) return;
    if (jobs_.generating()) stopBackgroundWork();
    std::optional<TGameState> state = history_.redo(gameState());
    if (!state) {
        showMessage(TMessage(mgNothingToRedo));
        return;
    }
    TMessage redone(mgRedone, describeChange(gameState(), *state));
    restoreState(*state);
    showMessage(redone);
}

void TGameFlow::historyBtnBtnChange(int nr, bool down) {
    if (!down) return;
    if (nr == hiUndo)
        undo();
    else if (nr == hiRedo)
        redo();
}

void TGameFlow::checkBtnBtnChange(bool down) {
    if (down) compareWithSolution();
}

// ============================================================ diagnosis_ and new puzzles

void TGameFlow::stopBackgroundWork() {
    // Asked before stop, which ends the reading and with it the answer. A diagnosis that is
    // stopped gives no message.
    const bool reading = jobs_.reading();
    if (jobs_.stop())
        showMessage(TMessage(mgNoNewPuzzleStopped));
    else if (reading)
        showMessage(TMessage(mgNotReadStopped));
}

void TGameFlow::startDiagnosis() {
    // A puzzle in the making stops first, and says so.
    stopBackgroundWork();
    // Serves twice: the diagnosis is appended to this message, and diagnosisDone compares it with
    // the line then shown. Callers must therefore show their final message before starting a
    // diagnosis.
    diagnosisBase_ = shown_;
    jobs_.diagnose(puzzle_, [this](const TDiagnosis& d) { diagnosisDone(d); });
}

void TGameFlow::diagnosisDone(const TDiagnosis& d) {
    // Kept even if the message line has moved on, because checkSolved passes it to the record of
    // the solved puzzle.
    diagnosis_ = d;
    // The program's own message, then what the puzzle is.
    const TMessage full(mgWithDiagnosis, diagnosisBase_, d.message);
    // The player has moved on: the line is theirs.
    if (shown_ != diagnosisBase_) return;
    showMessage(full);
    if (d.verdict == vdSeveral) {
        // Set after the message and drawn with showBoard, as cellsChanged would clear these
        // frames.
        framedCells_ = d.differing;
        showBoard();
    }
}

void TGameFlow::changeNewGrade(int step) {
    // Round the ring, past the grades this size cannot have.
    for (int i = 0; i < maxGrade; ++i) {
        // Grades run from 1 to maxGrade. Adding maxGrade keeps the left side of % from going
        // negative: from grade 1, step -1 gives maxGrade, and from maxGrade, step 1 gives 1. After
        // maxGrade turns the ring is back at its start, so the loop ends even if no other grade
        // fits.
        newGrade_ = (newGrade_ - 1 + step + maxGrade) % maxGrade + 1;
        if (gradeFeasible(puzzle_.gridSize, newGrade_)) break;
    }
    screen_.repaintPanel(pnNewPuzzleBtn);
}

void TGameFlow::newPuzzleBtnBtnChange(int nr, bool down, TMouseButton button) {
    if (!down) return;
    if (nr == niMake)
        makeNewPuzzle();
    else if (nr == niGrade)
        changeNewGrade(button == mbRight ? -1 : 1);
}

void TGameFlow::makeNewPuzzle() {
    if (gameMode_ == gmComp) {
        showMessage(TMessage(mgSelectNewOrPlay));
        return;
    }
    // While a puzzle is being made another request is ignored, so the running job is not started
    // over.
    if (jobs_.generating() || !mayDiscardGame()) return;
    const int size = puzzle_.gridSize, grade = newGrade_;
    // Two draws fill the high and the low half of the seed. The first is widened to 64 bits before
    // the shift, which would otherwise push it out of its own type.
    const std::uint64_t seed =
        (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    makePuzzle(size, grade, seed, TMessage(mgMaking, size, grade, gradeMessage(grade)), {});
}

void TGameFlow::playDaily(const std::string& day) {
    const std::optional<TDate> date = parseDate(day);
    // A text that is no date is ignored without a message and leaves the game as it is.
    if (!date) return;
    if (gameMode_ == gmComp) {
        showMessage(TMessage(mgSelectNewOrPlay));
        return;
    }
    if (jobs_.generating() || !mayDiscardGame()) return;
    // Size, grade and seed follow from the date alone, not from the board or the chosen grade, so
    // the same day asks the generator for the same puzzle each time.
    const TDailyKind kind = dailyKind(*date);
    makePuzzle(kind.size, kind.grade, dailySeed(*date),
               TMessage(mgMakingDaily, day, kind.size, gradeMessage(kind.grade)), day);
}

void TGameFlow::makePuzzle(int size, int grade, std::uint64_t seed, const TMessage& making,
                           const std::string& day) {
    // Comes before the message because stopping can show one of its own, which would hide that a
    // new puzzle is being made.
    stopBackgroundWork();
    showMessage(making);
    // The callbacks hold copies of size, grade and day, so they do not depend on the arguments of
    // this call still existing.
    jobs_.generate(
        generate_, size, grade, seed,
        [this, size, grade](int attempt) {
            showMessage(TMessage(mgMakingAttempt, size, grade, gradeMessage(grade), attempt));
        },
        [this, grade, day](const TGenerated& g, bool stopped) {
            generationDone(g, stopped, grade, day);
        });
}

void TGameFlow::generationDone(const TGenerated& g, bool stopped, int grade,
                               const std::string& day) {
    // Stopped or failed, only the message changes: the puzzle on the board, its file and its
    // history stay.
    if (stopped || !g.ok) {
        // A generator of the tests may give its reason in English only.
        const TMessage why = g.why.empty() ? TMessage::verbatim(g.message) : g.why;
        showMessage(stopped ? TMessage(mgNoNewPuzzleStopped) : TMessage(mgNoNewPuzzle, why));
        return;
    }
    session_.forgetFile();
    playGame(g.puzzle, 0);
    // Must follow playGame, which starts a new play record. An empty day marks an ordinary puzzle.
    playRecord_.setDaily(day);
    screen_.pressButton(pnSizeBtn, sizeBtnNr(puzzle_.gridSize));
    screen_.setCaption(day.empty() ? TMessage(mgCaptionNew, puzzle_.gridSize, gradeMessage(grade))
                                   : TMessage(mgCaptionDaily, day));
    boardRedrawn();
    // Replaces the message that playGame left through setGameMode, and so becomes the line the
    // diagnosis is added to.
    showMessage(day.empty() ? TMessage(mgNewPuzzle) : TMessage(mgDailyPuzzle, day));
    startDiagnosis();
}

} // namespace ordano
