#include "gameflow.h"

namespace ordano {

namespace {

const char* const noSolutionText = "no solut\u00edon";

} // namespace

// ============================================================ game controller

void TGameFlow::formCreate(const std::vector<std::string>& args) {
    gameMode = gmNew;
    changeGridSize(5);
    resetGame();
    screen.pressButton(TPanel::modeBtn, 0);
    screen.pressButton(TPanel::sizeBtn, 1);
    sizeBtnBtnChange(1);
    setGameMode(gmNew);
    screen.showMessage("welcome at the Ordano / solver");
    if (args.size() == 1) {
        openPuzzleFile(args[0]);
        screen.pressButton(TPanel::sizeBtn, puzzle.gridSize - 4);
    }
}

void TGameFlow::changeGridSize(int n) {
    const int oldSize = puzzle.gridSize;
    puzzle.setGridSize(n);
    placeBoard(oldSize);
}

void TGameFlow::placeBoard(int oldSize) {
    // The board moved under the pointer: its old targets name other cells,
    // or cells beyond the grid, until the next move.
    if (puzzle.gridSize != oldSize) pointerTarget = lastPointerTarget = TBoardTarget{};
    screen.boardResized();
}

void TGameFlow::resetGame() {
    puzzle.clearGrid();
    cursorCol = 1;
    cursorRow = 1;
    backupLevel = 0;
    showOptions = false;
    pendingHint = 0;
    screen.releaseButton(TPanel::optionBtn, 0);
}

void TGameFlow::setGameMode(int mode) {
    screen.releaseButton(TPanel::optionBtn, 0);
    for (TPanel p : {TPanel::optionBtn, TPanel::sizeBtn, TPanel::goSolveBtn, TPanel::backtrackBtn})
        screen.setPanelEnabled(p, false);
    showOptions = false;
    if (gameMode == gmComp && puzzle.solveState != 0) {
        resetToLastPlayerMove();
        solveCount = 0;
        puzzle.solveState = 0;
    }
    gameMode = static_cast<std::uint8_t>(mode);
    switch (gameMode) {
    case gmNew:
        screen.setPanelEnabled(TPanel::sizeBtn, true);
        screen.showMessage("enter new game");
        break;
    case gmPlay:
        screen.setPanelEnabled(TPanel::optionBtn, true);
        screen.setPanelEnabled(TPanel::backtrackBtn, true);
        backupLevel = 0;
        solveCount = 0;
        pendingHint = 0;
        screen.showMessage("find solution...");
        break;
    default:
        screen.setPanelEnabled(TPanel::goSolveBtn, true);
        screen.showMessage("press GO to find solution");
        break;
    }
    screen.drawBoard();
    screen.drawCellContents();
    moveCursor(1, 1);
}

void TGameFlow::modeBtnBtnChange(int nr) {
    setGameMode(nr);
}

void TGameFlow::sizeBtnBtnChange(int nr) {
    changeGridSize(nr + 4);
    puzzle.clearGrid();
    moveCursor(1, 1);
    screen.repaintWindow();
}

void TGameFlow::clearBtnBtnChange(bool down) {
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
        pendingHint = 0;
        hintCount = 0;
        backupLevel = 0;
        removePlayerNumbers();
        break;
    default:
        if (puzzle.solveState != 0) {
            resetToLastPlayerMove();
            solveCount = 0;
            puzzle.solveState = 0;
        }
        break;
    }
}

void TGameFlow::goSolveBtnBtnChange(bool down) {
    if (down) computerSolve();
}

void TGameFlow::removePlayerNumbers() {
    solveCount = 0;
    const int n = puzzle.gridSize;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            TCell& x = puzzle.cell(c, r);
            if (x.source != csGiven) {
                x.number = emptyNumber;
                x.source = csPlayer;
            }
        }
    puzzle.recalcAll();
    screen.drawCellContents();
    screen.showMessage("removed all player numbers");
    checkOptions();
}

void TGameFlow::resetToLastPlayerMove() {
    const int n = puzzle.gridSize;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            TCell& x = puzzle.cell(c, r);
            if (x.source == csComputer) {
                x.number = emptyNumber;
                x.source = csPlayer;
            }
        }
    puzzle.recalcAll();
    screen.drawCellContents();
    screen.showMessage("game reset to last player move");
    checkOptions();
}

void TGameFlow::checkSolved() {
    const int n = puzzle.gridSize;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            if (puzzle.cell(c, r).isEmpty()) return;
    if (hintCount == 0)
        screen.showMessage("Congratulations ! Puzzle is solved. ");
    else
        screen.showMessage(" Puzzle is solved. (" + std::to_string(hintCount) + " hints)");
}

// ============================================================ check, hints, computer

void TGameFlow::checkOptions() {
    const TCheckResult result = puzzle.checkOptions();
    optionsValid = result.valid;
    if (!result.valid) screen.showMessage(result.message);
}

void TGameFlow::giveHint() {
    if (!optionsValid) return;
    if (!showOptions) {
        screen.showMessage("select SHOW options");
        return;
    }
    if (pendingHint != 0) {
        puzzle.applyHint(pendingHint);
        for (const THintCell& e : puzzle.hintList)
            if ((e.redOptions || e.greenOptions) && e.col && e.row) {
                screen.clearNumberBox(e.col, e.row);
                screen.drawOptions(e.col, e.row);
            }
        screen.showMessage(pendingHint <= hkColCompare2 ? "options deleted" : "hints processed");
        pendingHint = 0;
        checkOptions();
        return;
    }
    const THintFinding finding = puzzle.searchHint();
    pendingHint = finding.code;
    if (pendingHint == hkNone) {
        screen.showMessage(finding.text);
        return;
    }
    screen.drawHint();
    screen.showMessage(finding.text);
    if (hintCount < 255) ++hintCount;
}

void TGameFlow::computerSolve() {
    screen.showMessage("solving puzzle....");
    screen.processPendingEvents();
    if (puzzle.solveState == 0) {
        // Computer numbers of a loaded game: the search takes the free sets
        // without computer numbers, so a new one starts with these cells empty.
        bool taken = false;
        const int n = puzzle.gridSize;
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c) {
                TCell& x = puzzle.cell(c, r);
                if (x.source == csComputer && !x.isEmpty()) {
                    x.number = emptyNumber;
                    taken = true;
                }
            }
        if (taken) puzzle.calcFreeSets();
    }
    puzzle.solveStep(solver);
    std::string text;
    if (puzzle.solveState == 1) {
        if (solveCount < 200) ++solveCount;
        text = "solved (" + std::to_string(solveCount) + ")";
    } else {
        text = noSolutionText;
    }
    screen.showMessage(text + "  (press CLEAR to end computer solving)");
    screen.drawCellContents();
}

// ============================================================ board input

TBoardTarget TGameFlow::hitTest(int x, int y) const {
    TBoardTarget t;
    int col = 0, row = 0;
    // Moves outside the board while a button is held come with negative coordinates.
    if (x < 0 || y < 0 || x > 0xFFFF || y > 0xFFFF) return t;
    if (!pixelToCell(puzzle.gridSize, x, y, col, row)) return t;
    if (pointInRect(makeRect(cellOrigin(col, row), cellSide, cellSide), x, y)) {
        if (!puzzle.cell(col, row).isEmpty()) {
            t.kind = tkNumber;
        } else {
            for (int n = 1; n <= puzzle.gridSize; ++n)
                if (pointInRect(
                        makeRect(optionOrigin(col, row, n), optionBoxWidth, optionBoxHeight), x,
                        y)) {
                    t.kind = tkOption;
                    t.item = static_cast<std::uint8_t>(n);
                    break;
                }
        }
    }
    if (t.kind == tkNone) {
        if (pointInRect(makeRect(rightMarkOrigin(col, row), 10, 25), x, y)) {
            t.kind = tkRelation;
            t.item = 1;
        } else if (pointInRect(makeRect(downMarkOrigin(col, row), 25, 10), x, y)) {
            t.kind = tkRelation;
            t.item = 2;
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
    const TBoardTarget t = pointerTarget;
    const int n = puzzle.gridSize;
    if (gameMode == gmNew) {
        switch (t.kind) {
        case tkOption: placeNumber(t.col, t.row, t.item); break;
        case tkRelation: {
            const TCell& x = puzzle.cell(t.col, t.row);
            const std::uint8_t current = t.item == 1 ? x.rightMark : x.downMark;
            const std::uint8_t proposal = current + 1 <= rlGreater ? current + 1 : rlNone;
            if (t.item == 1)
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
}

void TGameFlow::formKeyDown(TKey key) {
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
        if (gameMode == gmPlay && pendingHint != 0) {
            pendingHint = 0;
            screen.drawCellContents();
            screen.showMessage("");
        }
        break;
    default: break;
    }
    // Also after keys that do not move it: the frame is painted again.
    moveCursor(c, r);
}

void TGameFlow::formKeyPress(char ch) {
    if (pendingHint != 0) return;
    if (ch < '1' || ch > '9' || cursorRow == 0) return;
    if (placeNumber(cursorCol, cursorRow, ch - '0')) {
        advanceCursor();
        checkSolved();
    }
}

bool TGameFlow::placeNumber(int col, int row, int n) {
    if (gameMode == gmComp) return false;
    pendingHint = 0;
    bool placed = false;
    TCell& x = puzzle.cell(col, row);
    const TOptionSet bit = numToBit(n);
    if (n >= 1 && n <= 9 && (x.options & bit)) {
        x.number = bit;
        x.options = 0;
        if (gameMode == gmPlay) {
            x.source = csPlayer;
            screen.showMessage(cellName(col, row) + ": added nr." + std::to_string(n));
        } else {
            x.source = csGiven;
        }
        if (backupLevel > 0 && backups[backupLevel][0] == 0)
            backups[backupLevel][0] = static_cast<std::uint16_t>(col << 12 | row << 8 | n);
        puzzle.strikeNumber(col, row, bit);
        screen.drawCellContents();
        placed = true;
    }
    checkOptions();
    if (optionsValid && gameMode == gmPlay) checkSolved();
    return placed;
}

void TGameFlow::removeNumber(int col, int row) {
    pendingHint = 0;
    const TCell& x = puzzle.cell(col, row);
    const bool allowed =
        (x.source == csGiven && gameMode == gmNew) || (x.source == csPlayer && gameMode == gmPlay);
    if (allowed) puzzle.takeBackNumber(col, row);
    screen.showMessage("");
    checkOptions();
}

void TGameFlow::deleteOption() {
    pendingHint = 0;
    const TBoardTarget t = pointerTarget;
    TCell& x = puzzle.cell(t.col, t.row);
    x.options = x.options & static_cast<TOptionSet>(~numToBit(t.item)) & puzzle.fullSet;
    screen.clearNumberBox(t.col, t.row);
    screen.drawOptions(t.col, t.row);
    screen.showMessage(cellName(t.col, t.row) + ": deleted option " + std::to_string(t.item));
    checkOptions();
}

std::uint8_t TGameFlow::relationProposal(int col, int row, int dc, int dr,
                                         std::uint8_t proposed) const {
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

void TGameFlow::setRightMark(int col, int row, std::uint8_t proposed) {
    puzzle.cell(col, row).rightMark = relationProposal(col, row, 1, 0, proposed);
}

void TGameFlow::setDownMark(int col, int row, std::uint8_t proposed) {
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
    const TPuzzleRecord record = buildRecord(puzzle, hintCount);
    const std::string path = platform.saveFileName();
    if (path.empty()) return srCancelled;
    if (writeRecordFile(path, record) != srSaved) return srWriteError;
    name = puzzleFileName(path);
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
    return unpackPuzzle(record);
}

TLoadResult TGameFlow::unpackPuzzle(const TPuzzleRecord& record) {
    const int oldSize = puzzle.gridSize;
    const TLoadResult result = unpackRecord(record, puzzle, hintCount);
    if (result != lrLoaded) return result;
    placeBoard(oldSize);
    setGameMode(gmPlay);
    screen.pressButton(TPanel::modeBtn, 1);
    return lrLoaded;
}

void TGameFlow::openPuzzleFile(const std::string& path) {
    TPuzzleRecord record{};
    if (readRecordFile(path, record) != lrLoaded) return;
    if (unpackPuzzle(record) != lrLoaded) return;
    screen.repaintWindow();
    screen.setCaption("Ordano: " + puzzleFileName(path));
}

void TGameFlow::menuBtnBtnChange(int nr, bool down) {
    if (!down) return;
    switch (nr) {
    case 0:
        if (gameMode == gmComp) {
            screen.showMessage("select NEW or PLAY mode");
            return;
        }
        {
            std::string name;
            const TLoadResult result = loadPuzzle(name);
            if (result == lrLoaded) {
                screen.showMessage("loaded: " + name);
                screen.setCaption("Ordano: " + name);
                screen.pressButton(TPanel::sizeBtn, puzzle.gridSize - 4);
                screen.repaintWindow();
            } else {
                screen.showMessage(loadResultText(result));
            }
        }
        break;
    case 1:
        if (gameMode != gmPlay) {
            screen.showMessage("select PLAY mode");
            return;
        }
        {
            std::string name;
            switch (savePuzzle(name)) {
            case srSaved:
                screen.showMessage("saved: " + name);
                screen.setCaption("Ordano: " + name);
                break;
            case srWriteError: screen.showMessage("write error"); break;
            default: screen.showMessage("file not saved"); break;
            }
        }
        break;
    case 2: platform.openAddress(helpAddress); break;
    case 3:
        if (gameMode != gmPlay) {
            screen.showMessage("select PLAY mode");
            return;
        }
        screen.showPrintWindow();
        break;
    default: return;
    }
    screen.releaseButton(TPanel::menuBtn, nr);
}

void TGameFlow::Image1Click() {
    platform.openAddress(siteAddress);
}

// ============================================================ backups

void TGameFlow::saveBackup() {
    if (backupLevel >= maxBackups) {
        screen.showMessage("backup stack is full");
        return;
    }
    ++backupLevel;
    TBackupRecord& rec = backups[backupLevel];
    rec[0] = 0;
    const int n = puzzle.gridSize;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            const TCell& x = puzzle.cell(c, r);
            std::uint16_t word = 0;
            // Every empty cell, also one whose given was taken back in mode
            // new: a number placed there later is the player's, and a reload
            // must take it away or it may stand twice in its line.
            if (x.isEmpty())
                word = static_cast<std::uint16_t>(0x1000 | x.options);
            else if (x.source == csPlayer)
                word = static_cast<std::uint16_t>(0x2000 | x.number);
            rec[(r - 1) * n + c] = word;
        }
    screen.showMessage("backup level = " + std::to_string(backupLevel));
}

void TGameFlow::restoreBackup() {
    for (;;) {
        if (backupLevel == 0) {
            screen.showMessage("out of backups");
            return;
        }
        const std::uint16_t m = backups[backupLevel][0];
        backups[backupLevel][0] = 0;
        if (m != 0) {
            const int col = m >> 12, row = (m >> 8) & 15, number = m & 15;
            screen.showMessage("last action: col=" + std::to_string(col) +
                               " row=" + std::to_string(row) + " number=" + std::to_string(number));
            moveCursor(col, row);
            break;
        }
        --backupLevel;
    }
    const TBackupRecord& rec = backups[backupLevel];
    const int n = puzzle.gridSize;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            const std::uint16_t w = rec[(r - 1) * n + c];
            TCell& x = puzzle.cell(c, r);
            if (w >> 12 == 1) {
                x.number = emptyNumber;
                x.options = w & 0x0FFF;
            } else if (w >> 12 == 2) {
                x.number = w & 0x0FFF;
                x.options = 0;
            }
        }
    screen.drawCellContents();
    puzzle.calcFreeSets();
    checkOptions();
}

// ============================================================ option and backtrack buttons

void TGameFlow::optionBtnBtnChange(int nr, bool down) {
    switch (nr) {
    case 0:
        showOptions = down;
        if (showOptions) checkOptions();
        screen.drawCellContents();
        break;
    case 1:
        if (!down) return;
        puzzle.calcOptions();
        screen.drawCellContents();
        checkOptions();
        if (optionsValid) screen.showMessage("options recalculated");
        break;
    case 2:
        if (!down) return;
        checkOptions();
        if (optionsValid) giveHint();
        break;
    default: break;
    }
}

void TGameFlow::backtrackBtnBtnChange(int nr, bool down) {
    if (!down) return;
    if (nr == 0)
        saveBackup();
    else if (nr == 1)
        restoreBackup();
}

} // namespace ordano
