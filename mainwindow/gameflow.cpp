#include "gameflow.h"

#include "ladder.h"
#include "solutions.h"

#include <filesystem>
#include <random>

namespace ordano {

namespace {

const char* const noSolutionText = "no solut\u00edon";
// Between the program's own message and what the puzzle is.
const char* const diagnosisSeparator = " \u2014 ";

std::string sizeText(int n) {
    return std::to_string(n) + " x " + std::to_string(n);
}

} // namespace

// ============================================================ game controller

void TGameFlow::formCreate(const std::vector<std::string>& args) {
    gameMode = gmNew;
    changeGridSize(5);
    resetGame();
    markSaved();
    screen.pressButton(TPanel::modeBtn, gmNew);
    screen.pressButton(TPanel::sizeBtn, sizeBtnNr(5));
    sizeBtnBtnChange(sizeBtnNr(5));
    setGameMode(gmNew);
    showMessage("welcome at the Ordano / solver");
    if (args.size() == 1) {
        openPuzzleFile(args[0]);
        screen.pressButton(TPanel::sizeBtn, sizeBtnNr(puzzle.gridSize));
    } else if (args.size() > 1) {
        showMessage("one file at a time: " + args[0]);
    }
}

void TGameFlow::changeGridSize(int n) {
    stopBackgroundWork();
    const int oldSize = puzzle.gridSize;
    puzzle.setGridSize(n);
    clearHistory();
    placeBoard(oldSize);
}

void TGameFlow::placeBoard(int oldSize) {
    // The board moved under the pointer: its old targets name other cells,
    // or cells beyond the grid, until the next move.
    if (puzzle.gridSize != oldSize) pointerTarget = lastPointerTarget = TBoardTarget{};
    screen.boardResized();
    // The grade button offers what can be made at this size: the nearest grade below, else above.
    if (!gradeFeasible(puzzle.gridSize, newGrade)) {
        for (int d = 1; d < maxGrade; ++d) {
            if (gradeFeasible(puzzle.gridSize, newGrade - d)) {
                newGrade -= d;
                break;
            }
            if (gradeFeasible(puzzle.gridSize, newGrade + d)) {
                newGrade += d;
                break;
            }
        }
        screen.repaintPanel(TPanel::newPuzzleBtn);
    }
}

void TGameFlow::resetGame() {
    puzzle.clearGrid();
    cursorCol = 1;
    cursorRow = 1;
    backupLevel = 0;
    showOptions = false;
    pendingHint = hkNone;
    screen.releaseButton(TPanel::optionBtn, oiShowOptions);
}

void TGameFlow::setGameMode(TGameMode mode) {
    stopBackgroundWork();
    screen.releaseButton(TPanel::optionBtn, oiShowOptions);
    for (TPanel p : {TPanel::optionBtn, TPanel::sizeBtn, TPanel::goSolveBtn, TPanel::backtrackBtn,
                     TPanel::historyBtn, TPanel::checkBtn, TPanel::newPuzzleBtn})
        screen.setPanelEnabled(p, false);
    showOptions = false;
    if (gameMode == gmComp && puzzle.solveState != ssIdle) {
        resetToLastPlayerMove();
        solveCount = 0;
        puzzle.solveState = ssIdle;
    }
    gameMode = mode;
    clearHistory();
    switch (gameMode) {
    case gmNew:
        screen.setPanelEnabled(TPanel::sizeBtn, true);
        screen.setPanelEnabled(TPanel::historyBtn, true);
        screen.setPanelEnabled(TPanel::newPuzzleBtn, true);
        showMessage("enter new game");
        break;
    case gmPlay:
        screen.setPanelEnabled(TPanel::optionBtn, true);
        screen.setPanelEnabled(TPanel::backtrackBtn, true);
        screen.setPanelEnabled(TPanel::historyBtn, true);
        screen.setPanelEnabled(TPanel::checkBtn, true);
        backupLevel = 0;
        solveCount = 0;
        pendingHint = hkNone;
        showMessage("find solution...");
        break;
    case gmComp:
        screen.setPanelEnabled(TPanel::goSolveBtn, true);
        showMessage("press GO to find solution");
        break;
    }
    screen.drawBoard();
    screen.drawCellContents();
    moveCursor(1, 1);
}

void TGameFlow::modeBtnBtnChange(int nr) {
    const bool fromNew = gameMode == gmNew;
    setGameMode(static_cast<TGameMode>(nr));
    // The puzzle as typed in: a typo may leave it without a solution, or with several.
    if (fromNew && gameMode == gmPlay) startDiagnosis();
}

void TGameFlow::sizeBtnBtnChange(int nr) {
    // A size button empties the grid, also the size already chosen.
    if (!mayDiscardGame()) {
        screen.pressButton(TPanel::sizeBtn, sizeBtnNr(puzzle.gridSize));
        return;
    }
    changeGridSize(sizeOfBtn(nr));
    puzzle.clearGrid();
    filePath.clear();
    markSaved();
    moveCursor(1, 1);
    screen.repaintWindow();
}

void TGameFlow::clearBtnBtnChange(bool down) {
    recordChange([&] {
        if (!down) return;
        switch (gameMode) {
        case gmNew:
            puzzle.clearGrid();
            screen.drawBoard();
            screen.drawCellContents();
            moveCursor(1, 1);
            screen.setCaption("Ordano: ");
            break;
        case gmPlay:
            pendingHint = hkNone;
            hintCount = 0;
            backupLevel = 0;
            removePlayerNumbers();
            break;
        case gmComp:
            if (puzzle.solveState != ssIdle) {
                resetToLastPlayerMove();
                solveCount = 0;
                puzzle.solveState = ssIdle;
            }
            break;
        }
    });
}

void TGameFlow::goSolveBtnBtnChange(bool down) {
    if (down) computerSolve();
}

void TGameFlow::removePlayerNumbers() {
    solveCount = 0;
    puzzle.clearNumbers({csPlayer, csComputer});
    screen.drawCellContents();
    showMessage("removed all player numbers");
    checkOptions();
}

void TGameFlow::resetToLastPlayerMove() {
    // The search never changes options: the player's stay as they were.
    puzzle.takeOffComputerNumbers();
    screen.drawCellContents();
    showMessage("game reset to last player move");
    checkOptions();
}

void TGameFlow::checkSolved() {
    for (const TCellPos p : puzzle.cells())
        if (puzzle.cell(p).isEmpty()) return;
    if (const auto breach = puzzle.firstBreach()) {
        showMessage("not solved: " + cellName(breach->first.col, breach->first.row) + " and " +
                    cellName(breach->second.col, breach->second.row));
        return;
    }
    if (hintCount == 0)
        showMessage("Congratulations ! Puzzle is solved. ");
    else
        showMessage(" Puzzle is solved. (" + std::to_string(hintCount) + " hints)");
}

// ============================================================ check, hints, computer

void TGameFlow::checkOptions() {
    const TCheckResult result = puzzle.checkOptions();
    optionsValid = result.valid;
    if (!result.valid) showMessage(result.message);
    screen.drawCheckFault();
}

void TGameFlow::giveHint() {
    if (!optionsValid) return;
    if (!showOptions) {
        showMessage("select SHOW options");
        return;
    }
    if (pendingHint != hkNone) {
        puzzle.applyHint(pendingFinding);
        for (const THintCell& e : pendingFinding.cells)
            if (e.redOptions || e.greenOptions) {
                screen.clearNumberBox(e.col, e.row);
                screen.drawOptions(e.col, e.row);
            }
        showMessage(appliedText(pendingHint));
        pendingHint = hkNone;
        checkOptions();
        return;
    }
    pendingFinding = puzzle.searchHint();
    pendingHint = pendingFinding.code;
    if (pendingHint == hkNone) {
        showMessage(pendingFinding.text);
        return;
    }
    screen.drawHint(pendingFinding);
    showMessage(pendingFinding.text);
    if (hintCount < 255) ++hintCount;
}

void TGameFlow::computerSolve() {
    showMessage("solving puzzle....");
    screen.processPendingEvents();
    // The search takes the free sets without computer numbers: those of a
    // loaded game go before a new search.
    if (puzzle.solveState == ssIdle) puzzle.emptyComputerCells();
    puzzle.solveStep(solver);
    std::string text;
    if (puzzle.solveState == ssSolution) {
        if (solveCount < 200) ++solveCount;
        text = "solved (" + std::to_string(solveCount) + ")";
    } else {
        text = noSolutionText;
    }
    showMessage(text + "  (press CLEAR to end computer solving)");
    screen.drawCellContents();
}

// ============================================================ board input

TBoardTarget TGameFlow::hitTest(int x, int y) const {
    TBoardTarget t;
    int col = 0, row = 0;
    // Moves outside the board while a button is held come with negative coordinates.
    if (x < 0 || y < 0 || x > 0xFFFF || y > 0xFFFF) return t;
    if (!pixelToCell(puzzle.gridSize, x, y, col, row)) return t;
    if (pointInRect(cellRect(col, row), x, y)) {
        if (!puzzle.cell(col, row).isEmpty()) {
            t.kind = tkNumber;
        } else {
            for (int n = 1; n <= puzzle.gridSize; ++n)
                if (pointInRect(optionBox(col, row, n), x, y)) {
                    t.kind = tkOption;
                    t.item = static_cast<std::uint8_t>(n);
                    break;
                }
        }
    }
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
    pointerTarget = hitTest(x, y);
    if (optionsShown() && pointerTarget != lastPointerTarget) {
        const TBoardTarget& last = lastPointerTarget;
        if (last.kind == tkOption && puzzle.cell(last.col, last.row).isEmpty())
            screen.frameOption(last.col, last.row, last.item, TFrameColour::white);
        const TBoardTarget& now = pointerTarget;
        if (now.kind == tkOption && (puzzle.cell(now.col, now.row).options & numToBit(now.item)))
            screen.frameOption(now.col, now.row, now.item, TFrameColour::red);
    }
    lastPointerTarget = pointerTarget;
}

void TGameFlow::gameboxMouseDown(TMouseButton button) {
    recordChange([&] {
        const TBoardTarget t = pointerTarget;
        const int n = puzzle.gridSize;
        if (gameMode == gmNew) {
            switch (t.kind) {
            case tkOption: placeNumber(t.col, t.row, t.item); break;
            case tkRelation: {
                const TCell& x = puzzle.cell(t.col, t.row);
                // Each click moves on to the next mark: none, less, greater, none.
                const TRelation current = t.item == msRight ? x.rightMark : x.downMark;
                const TRelation proposal = current == rlNone   ? rlLess
                                           : current == rlLess ? rlGreater
                                                               : rlNone;
                if (t.item == msRight)
                    setRightMark(t.col, t.row, proposal);
                else
                    setDownMark(t.col, t.row, proposal);
                screen.drawMarks(t.col, t.row);
                if (t.col < n) screen.frameRightMarkPlace(t.col, t.row);
                if (t.row < n) screen.frameDownMarkPlace(t.col, t.row);
                screen.drawCellContents();
                break;
            }
            case tkNumber: moveCursor(t.col, t.row); break;
            default: break;
            }
        } else if (gameMode == gmPlay) {
            if (t.kind == tkOption && showOptions) {
                if (button == TMouseButton::left)
                    placeNumber(t.col, t.row, t.item);
                else
                    deleteOption();
                screen.drawCellContents();
            } else if (t.kind == tkNumber) {
                moveCursor(t.col, t.row);
            }
        }
    });
}

void TGameFlow::formKeyDown(TKey key) {
    if (generating_ && key == TKey::escape) {
        stopBackgroundWork();
        return;
    }
    switch (key) {
    case TKey::newPuzzle: makeNewPuzzle(); return;
    case TKey::nextGrade: changeNewGrade(1); return;
    case TKey::previousGrade: changeNewGrade(-1); return;
    default: break;
    }
    if (key == TKey::compare) {
        compareWithSolution();
        return;
    }
    if (key == TKey::undo || key == TKey::redo) {
        if (key == TKey::undo)
            undo();
        else
            redo();
        return;
    }
    recordChange([&] {
        if (cursorRow == 0) return;
        const int n = puzzle.gridSize;
        int c = cursorCol, r = cursorRow;
        switch (key) {
        case TKey::right:
        case TKey::space:
            if (c < n)
                ++c;
            else if (r < n) {
                ++r;
                c = 1;
            }
            break;
        case TKey::left:
        case TKey::backspace:
            if (c > 1)
                --c;
            else if (r > 1) {
                --r;
                c = n;
            }
            break;
        case TKey::up:
            if (r > 1) --r;
            break;
        case TKey::down:
            if (r < n) ++r;
            break;
        case TKey::del:
            if (!puzzle.cell(c, r).isEmpty()) {
                removeNumber(c, r);
                screen.drawCellContents();
            }
            break;
        case TKey::enter:
            if (gameMode == gmPlay) giveHint();
            break;
        case TKey::escape:
            if (gameMode == gmPlay && pendingHint != hkNone) {
                pendingHint = hkNone;
                screen.drawCellContents();
                showMessage("");
            }
            break;
        default: break;
        }
        // Also after keys that do not move it: the frame is painted again.
        moveCursor(c, r);
    });
}

void TGameFlow::formKeyPress(char ch) {
    // The peers' habit: u undoes, r redoes.
    if (ch == 'u' || ch == 'r') {
        formKeyDown(ch == 'u' ? TKey::undo : TKey::redo);
        return;
    }
    recordChange([&] {
        if (pendingHint != hkNone) return;
        if (ch < '1' || ch > '9' || cursorRow == 0) return;
        // Said, not done: the board stays as it is.
        const TCell& x = puzzle.cell(cursorCol, cursorRow);
        if (gameMode != gmComp && !(x.options & numToBit(ch - '0'))) {
            showMessage(cellName(cursorCol, cursorRow) + ": " + ch + " is not an option");
            return;
        }
        if (placeNumber(cursorCol, cursorRow, ch - '0')) {
            advanceCursor();
            checkSolved();
        }
    });
}

bool TGameFlow::placeNumber(int col, int row, int n) {
    if (gameMode == gmComp) return false;
    pendingHint = hkNone;
    bool placed = false;
    const TOptionSet bit = numToBit(n);
    if (n >= 1 && n <= 9 && (puzzle.cell(col, row).options & bit)) {
        if (gameMode == gmPlay) {
            puzzle.putNumber(col, row, bit, csPlayer);
            showMessage(cellName(col, row) + ": added nr." + std::to_string(n));
        } else {
            puzzle.putNumber(col, row, bit, csGiven);
        }
        if (backupLevel > 0 && backups[backupLevel][0] == 0)
            backups[backupLevel][0] = packBackupMove(col, row, n);
        screen.drawCellContents();
        placed = true;
    }
    checkOptions();
    if (optionsValid && gameMode == gmPlay) checkSolved();
    return placed;
}

void TGameFlow::removeNumber(int col, int row) {
    pendingHint = hkNone;
    const TCell& x = puzzle.cell(col, row);
    const bool allowed =
        (x.source == csGiven && gameMode == gmNew) || (x.source == csPlayer && gameMode == gmPlay);
    if (allowed) puzzle.takeBackNumber(col, row);
    showMessage("");
    checkOptions();
}

void TGameFlow::deleteOption() {
    pendingHint = hkNone;
    const TBoardTarget t = pointerTarget;
    TCell& x = puzzle.cell(t.col, t.row);
    x.options = x.options & static_cast<TOptionSet>(~numToBit(t.item)) & puzzle.fullSet;
    screen.clearNumberBox(t.col, t.row);
    screen.drawOptions(t.col, t.row);
    showMessage(cellName(t.col, t.row) + ": deleted option " + std::to_string(t.item));
    checkOptions();
}

TRelation TGameFlow::relationProposal(int col, int row, int dc, int dr, TRelation proposed) const {
    auto candidates = [&](int c, int r) {
        const TCell& x = puzzle.cell(c, r);
        return static_cast<TOptionSet>((x.number & puzzle.fullSet) | x.options);
    };
    const TOptionSet a = candidates(col, row);
    const TOptionSet b = candidates(col + dc, row + dr);
    if (proposed == rlLess && (a & puzzle.belowMax(b)) == 0) proposed = rlGreater;
    if (proposed == rlGreater && (a & puzzle.aboveMin(b)) == 0) proposed = rlNone;
    return proposed;
}

void TGameFlow::setRightMark(int col, int row, TRelation proposed) {
    puzzle.cell(col, row).rightMark = relationProposal(col, row, 1, 0, proposed);
}

void TGameFlow::setDownMark(int col, int row, TRelation proposed) {
    puzzle.cell(col, row).downMark = relationProposal(col, row, 0, 1, proposed);
}

void TGameFlow::advanceCursor() {
    const int n = puzzle.gridSize;
    int c = cursorCol, r = cursorRow;
    for (;;) {
        if (++c > n) {
            c = 1;
            if (++r > n) r = 1;
        }
        if (c == cursorCol && r == cursorRow) return;
        if (puzzle.cell(c, r).isEmpty()) {
            moveCursor(c, r);
            return;
        }
    }
}

// ============================================================ cursor

void TGameFlow::showCursor() {
    if (cursorRow != 0) screen.paintCursor(cursorCol, cursorRow, TCursorColour::amber);
}

void TGameFlow::hideCursor() {
    if (cursorRow == 0) return;
    screen.paintCursor(cursorCol, cursorRow, TCursorColour::white);
    cursorRow = 0;
    cursorCol = 0;
}

void TGameFlow::moveCursor(int col, int row) {
    if (col != cursorCol || row != cursorRow) hideCursor();
    cursorCol = static_cast<std::uint8_t>(col);
    cursorRow = static_cast<std::uint8_t>(row);
    screen.paintCursor(col, row, TCursorColour::amber);
}

// ============================================================ files and the menu

TSaveResult TGameFlow::savePuzzle(std::string& name) {
    name.clear();
    const TPuzzleRecord record = buildRecord(playersGame(), hintCount);
    const std::string path = platform.saveFileName(filePath);
    if (path.empty()) return srCancelled;
    if (writeRecordFile(path, record) != srSaved) return srWriteError;
    name = puzzleFileName(path);
    filePath = path;
    markSaved();
    return srSaved;
}

TLoadResult TGameFlow::loadPuzzle(std::string& name) {
    name.clear();
    const std::string path = platform.openFileName();
    if (path.empty()) return lrCancelled;
    TPuzzleRecord record{};
    const TLoadResult read = readRecordFile(path, record);
    if (read != lrLoaded) return read;
    name = puzzleFileName(path);
    const TLoadResult result = unpackPuzzle(record);
    if (result == lrLoaded) filePath = path;
    return result;
}

TLoadResult TGameFlow::unpackPuzzle(const TPuzzleRecord& record) {
    const int oldSize = puzzle.gridSize;
    const TLoadResult result = unpackRecord(record, puzzle, hintCount);
    if (result != lrLoaded) return result;
    clearHistory();
    markSaved();
    placeBoard(oldSize);
    setGameMode(gmPlay);
    screen.pressButton(TPanel::modeBtn, gmPlay);
    return lrLoaded;
}

void TGameFlow::openPuzzleFile(const std::string& path) {
    TPuzzleRecord record{};
    TLoadResult result = readRecordFile(path, record);
    if (result == lrLoaded) result = unpackPuzzle(record);
    if (result != lrLoaded) {
        // A file opened from the desktop that cannot be read says so.
        showMessage(loadResultText(result) + ": " +
                    std::filesystem::path(path).filename().string());
        return;
    }
    filePath = path;
    screen.repaintWindow();
    screen.setCaption("Ordano: " + puzzleFileName(path));
    startDiagnosis();
}

void TGameFlow::menuBtnBtnChange(int nr, bool down) {
    if (!down) return;
    switch (nr) {
    case miLoad:
        if (gameMode == gmComp) {
            showMessage("select NEW or PLAY mode");
            return;
        }
        if (!mayDiscardGame()) break;
        {
            std::string name;
            const TLoadResult result = loadPuzzle(name);
            if (result == lrLoaded) {
                showMessage("loaded: " + name);
                screen.setCaption("Ordano: " + name);
                screen.pressButton(TPanel::sizeBtn, sizeBtnNr(puzzle.gridSize));
                screen.repaintWindow();
                startDiagnosis();
            } else {
                showMessage(loadResultText(result));
            }
        }
        break;
    case miSave:
        if (gameMode != gmPlay) {
            showMessage("select PLAY mode");
            return;
        }
        saveWithMessage();
        break;
    case miHelp:
        if (!platform.openAddress(helpAddress))
            showMessage("nothing can show the manual: " + helpAddress);
        break;
    case miPrint:
        if (gameMode != gmPlay) {
            showMessage("select PLAY mode");
            return;
        }
        screen.showPrintWindow();
        break;
    default: return;
    }
    screen.releaseButton(TPanel::menuBtn, nr);
}

void TGameFlow::Image1Click() {
    if (!platform.openAddress(siteAddress)) showMessage("nothing can show " + siteAddress);
}

// ============================================================ backups

void TGameFlow::saveBackup() {
    if (backupLevel >= maxBackups) {
        showMessage("backup stack is full");
        return;
    }
    ++backupLevel;
    TBackupRecord& rec = backups[backupLevel];
    rec[0] = 0;
    const int n = puzzle.gridSize;
    for (const auto [c, r] : puzzle.cells()) {
        const TCell& x = puzzle.cell(c, r);
        std::uint16_t word = packBackupCell(btKeep, 0);
        // Every empty cell, also one whose given was taken back in mode
        // new: a number placed there later is the player's, and a reload
        // must take it away or it may stand twice in its line.
        if (x.isEmpty())
            word = packBackupCell(btOptions, x.options);
        else if (x.source == csPlayer)
            word = packBackupCell(btNumber, x.number);
        rec[backupCellIndex(n, c, r)] = word;
    }
    showMessage("backup level = " + std::to_string(backupLevel));
}

void TGameFlow::restoreBackup() {
    for (;;) {
        if (backupLevel == 0) {
            showMessage("out of backups");
            return;
        }
        const std::uint16_t m = backups[backupLevel][0];
        backups[backupLevel][0] = 0;
        if (m != 0) {
            const TBackupMove move = unpackBackupMove(m);
            showMessage("last action: col=" + std::to_string(move.col) + " row=" +
                        std::to_string(move.row) + " number=" + std::to_string(move.number));
            moveCursor(move.col, move.row);
            break;
        }
        --backupLevel;
    }
    const TBackupRecord& rec = backups[backupLevel];
    const int n = puzzle.gridSize;
    for (const auto [c, r] : puzzle.cells()) {
        const std::uint16_t w = rec[backupCellIndex(n, c, r)];
        TCell& x = puzzle.cell(c, r);
        switch (backupCellTag(w)) {
        case btOptions:
            x.number = emptyNumber;
            x.options = backupCellSet(w);
            break;
        case btNumber:
            x.number = backupCellSet(w);
            x.options = 0;
            break;
        default: break;
        }
    }
    screen.drawCellContents();
    puzzle.calcFreeSets();
    checkOptions();
}

// ============================================================ option and backtrack buttons

void TGameFlow::optionBtnBtnChange(int nr, bool down) {
    recordChange([&] {
        switch (nr) {
        case oiShowOptions:
            showOptions = down;
            if (showOptions) checkOptions();
            screen.drawCellContents();
            break;
        case oiRecalcOptions:
            if (!down) return;
            puzzle.calcOptions();
            screen.drawCellContents();
            checkOptions();
            if (optionsValid) showMessage("options recalculated");
            break;
        case oiHint:
            if (!down) return;
            checkOptions();
            if (optionsValid) giveHint();
            break;
        default: break;
        }
    });
}

void TGameFlow::backtrackBtnBtnChange(int nr, bool down) {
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
    TPuzzle game = puzzle;
    if (game.solveState != ssIdle) game.takeOffComputerNumbers();
    return game;
}

bool TGameFlow::hasUnsavedChanges() const {
    return !playersGame().sameBoard(savedPuzzle_) || hintCount != savedHintCount_;
}

void TGameFlow::markSaved() {
    savedPuzzle_ = playersGame();
    savedHintCount_ = hintCount;
}

bool TGameFlow::saveWithMessage() {
    std::string name;
    switch (savePuzzle(name)) {
    case srSaved:
        showMessage("saved: " + name);
        screen.setCaption("Ordano: " + name);
        return true;
    case srWriteError: showMessage("write error"); return false;
    default: showMessage("file not saved"); return false;
    }
}

bool TGameFlow::mayDiscardGame() {
    if (!hasUnsavedChanges()) return true;
    const std::string name = filePath.empty() ? "the new puzzle" : puzzleFileName(filePath);
    switch (platform.askSaveChanges(name)) {
    case saDiscard: return true;
    case saSave: return saveWithMessage();
    default: return false;
    }
}

// ============================================================ where did I go wrong

void TGameFlow::compareWithSolution() {
    if (gameMode != gmPlay) return;
    ++compareCount;
    const TSolutions solutions = countSolutions(puzzle, 2);
    if (solutions.count == 0) {
        showMessage("the puzzle has no solution: nothing to compare with");
        return;
    }
    if (solutions.count > 1) {
        showMessage("the puzzle has more than one solution: nothing to compare with");
        return;
    }
    std::vector<TCellPos> wrong;
    std::string first;
    for (const auto [c, r] : puzzle.cells()) {
        const TCell& x = puzzle.cell(c, r);
        const TOptionSet right = solutions.first.cell(c, r).number;
        std::string what;
        if (!x.isEmpty() && x.number != right)
            what = std::to_string(bitToNum(x.number)) + " is wrong";
        // An option that a placed number struck is that number's mistake.
        else if (x.isEmpty() && !(x.options & right) &&
                 (puzzle.colFree[c] & puzzle.rowFree[r] & right))
            what = "option " + std::to_string(bitToNum(right)) + " was deleted";
        if (what.empty()) continue;
        if (wrong.empty()) first = cellName(c, r) + ": " + what;
        wrong.push_back({c, r});
    }
    if (wrong.empty()) {
        showMessage("no mistake so far");
        return;
    }
    showMessage(std::to_string(wrong.size()) + (wrong.size() == 1 ? " mistake: " : " mistakes: ") +
                first);
    screen.markCells(wrong);
}

// ============================================================ undo and redo

void TGameFlow::showMessage(const std::string& text) {
    message = text;
    screen.showMessage(text);
}

template <class F> void TGameFlow::recordChange(F&& action) {
    if (recording_ || gameMode == gmComp) {
        action();
        return;
    }
    recording_ = true;
    TGameState before = gameState();
    action();
    recording_ = false;
    if (gameMode == gmComp || before.sameGame(gameState())) return;
    // A puzzle in the making would replace what the player just changed;
    // undo gives back the line as it was before the making.
    if (generating_) {
        before.message = messageBeforeMaking_;
        stopBackgroundWork();
    }
    if (undoStack.size() >= maxUndo) undoStack.erase(undoStack.begin());
    undoStack.push_back(std::move(before));
    redoStack.clear();
}

TGameState TGameFlow::gameState() const {
    return {puzzle, hintCount, showOptions, pendingHint, pendingFinding, message};
}

void TGameFlow::clearHistory() {
    undoStack.clear();
    redoStack.clear();
}

void TGameFlow::restoreState(const TGameState& state) {
    puzzle = state.puzzle;
    hintCount = state.hintCount;
    pendingHint = state.pendingHint;
    pendingFinding = state.pendingFinding;
    if (showOptions != state.showOptions) {
        showOptions = state.showOptions;
        if (showOptions)
            screen.pressButton(TPanel::optionBtn, oiShowOptions);
        else
            screen.releaseButton(TPanel::optionBtn, oiShowOptions);
    }
    optionsValid = puzzle.checkOptions().valid;
    screen.drawCellContents();
    screen.drawCheckFault();
    if (pendingHint != hkNone) screen.drawHint(pendingFinding);
    showMessage(state.message);
}

void TGameFlow::undo() {
    if (gameMode == gmComp) return;
    if (generating_) stopBackgroundWork();
    if (undoStack.empty()) {
        showMessage("nothing to undo");
        return;
    }
    redoStack.push_back(gameState());
    if (gameMode == gmPlay) ++undoCount;
    const TGameState state = std::move(undoStack.back());
    undoStack.pop_back();
    restoreState(state);
}

void TGameFlow::redo() {
    if (gameMode == gmComp) return;
    if (generating_) stopBackgroundWork();
    if (redoStack.empty()) {
        showMessage("nothing to redo");
        return;
    }
    undoStack.push_back(gameState());
    const TGameState state = std::move(redoStack.back());
    redoStack.pop_back();
    restoreState(state);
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

// ============================================================ diagnosis and new puzzles

std::uint32_t TGameFlow::newJob() {
    stopBackgroundWork();
    stop_ = std::make_shared<std::atomic<bool>>(false);
    return job_;
}

void TGameFlow::stopBackgroundWork() {
    ++job_;
    if (stop_) stop_->store(true);
    stop_.reset();
    if (generating_) {
        generating_ = false;
        showMessage("no new puzzle: stopped");
    }
}

void TGameFlow::startDiagnosis() {
    const std::uint32_t job = newJob();
    diagnosisBase_ = message;
    auto result = std::make_shared<TDiagnosis>();
    background.start([p = puzzle, stop = stop_, result] { *result = diagnose(p, stop.get()); },
                     [this, job, result] { diagnosisDone(job, *result); });
}

void TGameFlow::diagnosisDone(std::uint32_t job, const TDiagnosis& d) {
    if (job != job_ || d.stopped) return;
    stop_.reset();
    diagnosis = d;
    const std::string full = diagnosisBase_ + diagnosisSeparator + d.text;
    // Moves made before it came keep it for undo.
    for (auto* stack : {&undoStack, &redoStack})
        for (TGameState& s : *stack)
            if (s.message == diagnosisBase_) s.message = full;
    // The player has moved on: the line is theirs.
    if (message != diagnosisBase_) return;
    showMessage(full);
    if (d.verdict == vdSeveral) screen.markCells(d.differing);
}

void TGameFlow::changeNewGrade(int step) {
    // Round the ring, past the grades this size cannot have.
    for (int i = 0; i < maxGrade; ++i) {
        newGrade = (newGrade - 1 + step + maxGrade) % maxGrade + 1;
        if (gradeFeasible(puzzle.gridSize, newGrade)) break;
    }
    screen.repaintPanel(TPanel::newPuzzleBtn);
}

void TGameFlow::newPuzzleBtnBtnChange(int nr, bool down, TMouseButton button) {
    if (!down) return;
    if (nr == niMake)
        makeNewPuzzle();
    else if (nr == niGrade)
        changeNewGrade(button == TMouseButton::right ? -1 : 1);
}

void TGameFlow::makeNewPuzzle() {
    if (gameMode != gmNew) {
        showMessage("select NEW mode");
        return;
    }
    if (generating_ || !mayDiscardGame()) return;
    const std::uint32_t job = newJob();
    generating_ = true;
    messageBeforeMaking_ = message;
    const int size = puzzle.gridSize, grade = newGrade;
    const std::string making = "making a " + sizeText(size) + " puzzle of grade " +
                               std::to_string(grade) + " (" + gradeName(grade) + ")...";
    showMessage(making);
    const std::uint64_t seed =
        (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    // One report on its way at a time: attempts may come faster than the window shows them.
    struct TProgress {
        std::atomic<int> attempt{0};
        std::atomic<bool> posted{false};
    };
    auto progress = std::make_shared<TProgress>();
    auto result = std::make_shared<TGenerated>();
    const auto stop = stop_;
    auto report = [this, job, progress, making] {
        progress->posted = false;
        if (job == job_ && generating_)
            showMessage(making + " attempt " + std::to_string(progress->attempt.load()));
    };
    background.start(
        [gen = generate, size, grade, seed, stop, progress, result, report, bg = &background] {
            *result = gen(size, grade, seed, stop.get(), [&](int attempt) {
                progress->attempt = attempt;
                if (!progress->posted.exchange(true)) bg->post(report);
            });
        },
        [this, job, result, stop, grade] { generationDone(job, *result, stop->load(), grade); });
}

void TGameFlow::generationDone(std::uint32_t job, const TGenerated& g, bool stopped, int grade) {
    if (job != job_) return;
    generating_ = false;
    stop_.reset();
    if (stopped || !g.ok) {
        showMessage(stopped ? "no new puzzle: stopped" : "no new puzzle: " + g.message);
        return;
    }
    const int oldSize = puzzle.gridSize;
    puzzle = g.puzzle;
    hintCount = 0;
    filePath.clear();
    // Nothing of the player's yet: leaving it asks nothing.
    markSaved();
    placeBoard(oldSize);
    setGameMode(gmPlay);
    screen.pressButton(TPanel::modeBtn, gmPlay);
    screen.pressButton(TPanel::sizeBtn, sizeBtnNr(puzzle.gridSize));
    screen.setCaption("Ordano: new " + sizeText(puzzle.gridSize) + " " + gradeName(grade));
    screen.repaintWindow();
    showMessage("new puzzle");
    startDiagnosis();
}

} // namespace ordano
