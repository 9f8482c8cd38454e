// The main window's logic without its looks: modes, input actions, the hint
// driver, the computer run and messages. The undo history, the file, the
// snapshots and the background jobs are parts of their own that it calls.
// It talks to the window through TGameScreen, so tests can drive it with a
// recording fake.
#pragma once

#include "background.h"
#include "backgroundjobs.h"
#include "boardgeometry.h"
#include "boardview.h"
#include "diagnose.h"
#include "filesession.h"
#include "generate.h"
#include "picture.h"
#include "platform.h"
#include "playrecord.h"
#include "puzzle.h"
#include "record.h"
#include "search.h"
#include "snapshots.h"
#include "undohistory.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ordano {

struct TGrayPicture;     // picture.h
struct TPictureReading;  // picture.h
struct TImported;        // importing.h
struct TPictureShown;    // importing.h

enum TGameMode : std::uint8_t { gmNew = 0, gmPlay = 1, gmComp = 2 };

enum TTargetKind : std::uint8_t { tkNone = 0, tkOption = 1, tkRelation = 2, tkNumber = 3 };

// The place of a mark beside a cell: what a tkRelation target's item names.
enum TMarkSide : std::uint8_t { msRight = 1, msDown = 2 };

struct TBoardTarget {
    TTargetKind kind = tkNone;
    std::uint8_t col = 0;
    std::uint8_t row = 0;
    std::uint8_t item = 0; // tkOption: the number; tkRelation: a TMarkSide
    friend bool operator==(const TBoardTarget&, const TBoardTarget&) = default;
};

// The button arrays of the main window.
enum TPanel : std::uint8_t {
    pnMenuBtn,
    pnSizeBtn,
    pnModeBtn,
    pnGoSolveBtn,
    pnOptionBtn,
    pnBacktrackBtn,
    pnClearBtn,
    pnHistoryBtn,  // undo, redo
    pnCheckBtn,    // where did I go wrong
    pnNewPuzzleBtn // make a new puzzle, its grade
};

// The buttons of the arrays, by number. The mode buttons are numbered as
// TGameMode, the size buttons from 4 x 4 on.
enum TMenuItem : std::uint8_t { miLoad = 0, miSave = 1, miHelp = 2, miPrint = 3 };
enum TOptionItem : std::uint8_t { oiShowOptions = 0, oiRecalcOptions = 1, oiHint = 2 };
enum TBacktrackItem : std::uint8_t { biSaveBackup = 0, biRestoreBackup = 1 };
enum THistoryItem : std::uint8_t { hiUndo = 0, hiRedo = 1 };
enum TNewPuzzleItem : std::uint8_t { niMake = 0, niGrade = 1 };

constexpr int sizeBtnNr(int gridSize) {
    return gridSize - minSize;
}
constexpr int sizeOfBtn(int nr) {
    return nr + minSize;
}

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

enum TKey : std::uint8_t {
    kyRight,
    kyLeft,
    kyUp,
    kyDown,
    kySpace,
    kyBackspace,
    kyDelete,
    kyEnter,
    kyEscape,
    kyUndo,
    kyRedo,
    kyCompare,   // where did I go wrong
    kyNewPuzzle, // make a new puzzle (mode new)
    kyNextGrade, // the grade of the next new puzzle
    kyPreviousGrade,
    kyOther
};

// What the flow asks of the window: the board as it should look, the
// message line, the caption and the button arrays.
class TGameScreen {
  public:
    virtual ~TGameScreen() = default;

    // The board should show view: the window draws what differs from what it shows.
    virtual void showBoard(const TBoardView& view) = 0;
    // The board was resized for the current size: place it and repaint the window.
    virtual void boardResized() = 0;

    // The message line and the window's caption, in the window's language.
    virtual void showMessage(const TMessage& message) = 0;
    virtual void setCaption(const TMessage& caption) = 0;

    virtual void pressButton(TPanel panel, int nr) = 0;
    virtual void releaseButton(TPanel panel, int nr) = 0;
    virtual void setPanelEnabled(TPanel panel, bool enabled) = 0;

    // Lets the window system handle what is waiting once, so a message shows
    // before a long computation.
    virtual void processPendingEvents() = 0;

    // The print window with the current board added to its page, until closed.
    virtual void showPrintWindow() = 0;

    // The picture a puzzle was just read from, beside the board with the
    // doubtful places framed; nullptr: another puzzle, none shown.
    virtual void showPictureRead(const TPictureShown* shown) { (void)shown; }

    // A button array's captions changed: paint it again.
    virtual void repaintPanel(TPanel panel) = 0;

    // A picture in a format the reader does not decode itself, as grey
    // pixels (one byte each, rows without gaps); false when it is none.
    virtual bool decodePicture(const std::string& bytes, std::vector<unsigned char>& gray,
                               int& width, int& height) {
        (void)bytes, (void)gray, (void)width, (void)height;
        return false;
    }
};

class TGameFlow {
  public:
    TGameFlow(TGameScreen& screen, TPlatform& platform, TBackground& background)
        : screen_(screen), platform_(platform), session_(platform), jobs_(background) {}

    // ---- the game as it stands
    const TPuzzle& puzzle() const { return puzzle_; }
    TGameMode gameMode() const { return gameMode_; }
    std::uint8_t hintCount() const { return hintCount_; }
    std::uint8_t solveCount() const { return solveCount_; }
    // The hint shown on the board; the next request applies pendingFinding.
    THintCode pendingHint() const { return pendingHint_; }
    const THintFinding& pendingFinding() const { return pendingFinding_; }
    bool optionsValid() const { return optionsValid_; }
    bool showOptions() const { return showOptions_; }
    // The number shown highlighted on the whole board (modes new and play);
    // 0 for none. It stays while the player works, and is part of undo.
    std::uint8_t highlight() const { return highlight_; }
    // Options are shown on the board (always in mode new).
    bool optionsShown() const { return gameMode_ == gmNew || showOptions_; }
    std::uint8_t cursorCol() const { return cursorCol_; }
    std::uint8_t cursorRow() const { return cursorRow_; }
    const TBoardTarget& pointerTarget() const { return pointerTarget_; }
    const TBoardTarget& lastPointerTarget() const { return lastPointerTarget_; }
    // What the board shows of all this.
    TBoardView boardView() const;
    std::uint8_t backupLevel() const { return snapshots_.backupLevel(); }
    // The message line as the flow last set it: in English, and as data.
    const std::string& message() const { return message_; }
    const TMessage& messageData() const { return shown_; }
    const TUndoHistory& history() const { return history_; }
    // The time on the puzzle and its record once solved: the window runs
    // and shows its clock and keeps what it records.
    TPlayRecord& playRecord() { return playRecord_; }
    const TPlayRecord& playRecord() const { return playRecord_; }
    // The file the game was loaded from or saved to last; empty for none.
    const std::string& filePath() const { return session_.filePath(); }
    // The grade of the next new puzzle, 1..maxGrade: one the generator can
    // make at the board's size.
    int newGrade() const { return newGrade_; }
    // Undos done and looks for mistakes in mode play, for the statistics.
    int undoCount() const { return undoCount_; }
    int compareCount() const { return compareCount_; }
    // The diagnosis shown last (after a load or new -> play).
    const TDiagnosis& diagnosis() const { return diagnosis_; }
    bool generating() const { return jobs_.generating(); }
    // A file or picture is being read.
    bool reading() const { return jobs_.reading(); }
    // A diagnosis or a new puzzle is under way.
    bool backgroundBusy() const { return jobs_.busy(); }

    // ---- set up by the window
    // Addresses that "help" and the logo open.
    void setAddresses(const std::string& help, const std::string& site);
    const std::string& helpAddress() const { return helpAddress_; }
    const std::string& siteAddress() const { return siteAddress_; }
    // Makes new puzzles; tests give a fast one.
    void setGenerator(TGenerator generator) { generate_ = std::move(generator); }

    // ---- game controller
    // args: the command-line arguments after the program's name.
    void formCreate(const std::vector<std::string>& args = {});
    void setGameMode(TGameMode mode);
    void changeGridSize(int n);
    void resetGame();
    void checkSolved();
    void removePlayerNumbers();
    void resetToLastPlayerMove();

    void modeBtnBtnChange(int nr);
    void sizeBtnBtnChange(int nr);
    void clearBtnBtnChange(bool down);
    void goSolveBtnBtnChange(bool down);
    void optionBtnBtnChange(int nr, bool down);
    void backtrackBtnBtnChange(int nr, bool down);
    void historyBtnBtnChange(int nr, bool down);
    void checkBtnBtnChange(bool down);

    // ---- options check, hints, computer
    void checkOptions();
    void giveHint();
    void computerSolve();

    // ---- board input
    TBoardTarget hitTest(int x, int y) const;
    void gameboxMouseMove(int x, int y);
    void gameboxMouseDown(TMouseButton button);
    void formKeyDown(TKey key);
    void formKeyPress(char ch);
    bool placeNumber(int col, int row, int n);
    void removeNumber(int col, int row);
    // Highlights number n, or takes the highlight away when n is the one
    // highlighted (or 0); modes new and play only.
    void highlightNumber(int n);
    void deleteOption();
    void setRightMark(int col, int row, TRelation proposed);
    void setDownMark(int col, int row, TRelation proposed);
    void advanceCursor();

    // ---- cursor
    // Shows the board as it stands, with the cursor.
    void showCursor();
    void hideCursor();
    void moveCursor(int col, int row);

    // ---- files and the menu
    TSaveResult savePuzzle(std::string& name);
    // other, when given, is set to the path chosen when that holds no
    // record (a picture, a text file), for importFile.
    TLoadResult loadPuzzle(std::string& name, std::string* other = nullptr);
    TLoadResult unpackPuzzle(const TPuzzleRecord& record);
    // Plays game from the state it is in, with its hint count: mode play, a
    // new history, nothing unsaved (a load, a new puzzle, a pasted one).
    void playGame(const TPuzzle& game, std::uint8_t hintCount);
    void openPuzzleFile(const std::string& path);
    void menuBtnBtnChange(int nr, bool down);
    void Image1Click();

    // ---- puzzles from pictures and text (puzzleimport.cpp): they open in
    // mode new as if typed in, what was read unsure framed and named.
    // The path names a .futo file or one that starts like a record.
    static bool isRecordFile(const std::string& path);
    // A picture, a text file with a game id or grid picture, or a record;
    // askFirst: the save question comes first (a drop; load asked already).
    void importFile(const std::string& path, bool askFirst);
    void pasteText(const std::string& text);
    void pastePicture(const TGrayPicture& picture);

    // ---- nothing lost
    // The game differs from what was loaded, saved or started with.
    bool hasUnsavedChanges() const;
    // The game as it stands is what a file now holds.
    void markSaved();
    // Before the game goes (close, load, new size): asks to save unsaved
    // changes. False when the player cancelled, or the save failed.
    bool mayDiscardGame();

    // ---- where did I go wrong (mode play)
    // Compares the board with the solution when the puzzle has exactly one:
    // a number that differs, and an option of the solution deleted from an
    // empty cell, are mistakes.
    void compareWithSolution();

    // ---- undo and redo (modes new and play)
    TGameState gameState() const;
    void undo();
    void redo();
    // A load, a size change and a mode change start a new history.
    void clearHistory();

    // ---- backups
    void saveBackup();
    void restoreBackup();

    // ---- what the puzzle is, and new puzzles
    // Diagnoses the puzzle in the background; the message line shows now
    // completes with what it is when that ends.
    void startDiagnosis();
    // Makes a puzzle of the grid's size and newGrade in the background, then
    // plays it (mode new only).
    void makeNewPuzzle();
    // The puzzle of the day ("2026-12-18") made in the background and played
    // as a new puzzle is; its record in the statistics names the day.
    void playDaily(const std::string& day);
    void changeNewGrade(int step);
    // Stops the work in the background; its results are dropped.
    void stopBackgroundWork();
    void newPuzzleBtnBtnChange(int nr, bool down, TMouseButton button);

  private:
    // Runs an input action; when it changed the game, the game before it can
    // be had back with undo. Actions inside an action count as one.
    template <class F> void recordChange(F&& action);
    void restoreState(const TGameState& state);
    void showMessage(const TMessage& message);
    // The window shows the board as it stands; cellsChanged also takes the
    // frames off cells, boardRedrawn those off signs too.
    void showBoard();
    void cellsChanged();
    void boardRedrawn();
    // The board without the computer's numbers of a search under way.
    TPuzzle playersGame() const;
    // Saves through the dialog and says how it went on the message line.
    bool saveWithMessage();

    // Places the board for the current size, which was oldSize before.
    void placeBoard(int oldSize);
    TRelation relationProposal(int col, int row, int dc, int dr, TRelation proposed) const;
    // The keys that act on the game as a whole; false for the others.
    bool commandKey(TKey key);
    // The keys that move the cursor or act on its cell.
    void cursorKey(TKey key);
    // Where an arrow, space or backspace takes the cursor from c, r.
    void stepCursor(TKey key, int& c, int& r) const;

    void openReadPuzzle(const TPuzzle& read, const TMessage& name);
    void diagnosisDone(const TDiagnosis& d);
    // Makes a puzzle in the background, saying making, and plays it; day:
    // the puzzle of that day, or empty.
    void makePuzzle(int size, int grade, std::uint64_t seed, const TMessage& making,
                    const std::string& day);
    void generationDone(const TGenerated& g, bool stopped, int grade, const std::string& day);
    // Opens what the import part found in a file (path), text or picture.
    void openImported(const TImported& found, const std::string& path, bool askFirst);

    TGameScreen& screen_;
    TPlatform& platform_;

    TPuzzle puzzle_;
    // Carries the computer run's work from one GO to the next.
    TSolver solver_;
    TGameMode gameMode_ = gmNew;
    std::uint8_t hintCount_ = 0;
    std::uint8_t solveCount_ = 0;
    THintCode pendingHint_ = hkNone;
    THintFinding pendingFinding_;
    bool optionsValid_ = false;
    bool showOptions_ = false;
    std::uint8_t highlight_ = 0;
    std::uint8_t cursorCol_ = 0;
    std::uint8_t cursorRow_ = 0;
    TBoardTarget pointerTarget_;
    TBoardTarget lastPointerTarget_;
    // Cells framed (mistakes, doubtful readings, where solutions differ)
    // until the board changes; signs read with doubt until it is drawn anew.
    std::vector<TCellPos> framedCells_;
    std::vector<TPlace> framedSigns_;
    std::string message_;
    TMessage shown_;
    std::string helpAddress_;
    std::string siteAddress_;

    TUndoHistory history_;
    TPlayRecord playRecord_;
    TFileSession session_;
    TSnapshots snapshots_;
    TBackgroundJobs jobs_;

    int newGrade_ = 3;
    int undoCount_ = 0;
    int compareCount_ = 0;
    TGenerator generate_ = generatePuzzle;
    TDiagnosis diagnosis_;
    // The message line that the running diagnosis completes.
    TMessage diagnosisBase_;
};

} // namespace ordano
