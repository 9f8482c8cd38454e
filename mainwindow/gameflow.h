// The main window's logic without its looks: modes, input actions, the hint
// driver, the computer run, backups and messages. It talks to the window
// through TGameScreen, so tests can drive it with a recording fake.
#pragma once

#include "boardgeometry.h"
#include "platform.h"
#include "puzzle.h"
#include "record.h"
#include "search.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ordano {

enum TGameMode : std::uint8_t { gmNew = 0, gmPlay = 1, gmComp = 2 };

enum TTargetKind : std::uint8_t { tkNone = 0, tkOption = 1, tkRelation = 2, tkNumber = 3 };

struct TBoardTarget {
    std::uint8_t kind = tkNone;
    std::uint8_t col = 0;
    std::uint8_t row = 0;
    std::uint8_t item = 0;
    friend bool operator==(const TBoardTarget&, const TBoardTarget&) = default;
};

// The button arrays of the main window.
enum class TPanel : std::uint8_t {
    menuBtn,
    sizeBtn,
    modeBtn,
    goSolveBtn,
    optionBtn,
    backtrackBtn,
    clearBtn
};

enum class TMouseButton : std::uint8_t { left, right, middle };

enum class TKey : std::uint8_t {
    right,
    left,
    up,
    down,
    space,
    backspace,
    del,
    enter,
    escape,
    other
};

enum class TFrameColour : std::uint8_t { red, white };
enum class TCursorColour : std::uint8_t { amber, white };

// What the flow asks of the window: the drawing operations of the board,
// the message line, the caption and the button arrays.
class TGameScreen {
  public:
    virtual ~TGameScreen() = default;

    virtual void drawBoard() = 0;
    virtual void drawCellContents() = 0;
    virtual void clearNumberBox(int col, int row) = 0;
    virtual void drawOptions(int col, int row) = 0;
    virtual void drawMarks(int col, int row) = 0;
    virtual void frameRightMarkPlace(int col, int row) = 0;
    virtual void frameDownMarkPlace(int col, int row) = 0;
    virtual void frameOption(int col, int row, int n, TFrameColour colour) = 0;
    virtual void paintCursor(int col, int row, TCursorColour colour) = 0;
    virtual void drawHint() = 0;
    // The board was resized for the current size: place it and repaint the window.
    virtual void boardResized() = 0;
    virtual void repaintWindow() = 0;

    virtual void showMessage(const std::string& text) = 0;
    virtual void setCaption(const std::string& text) = 0;

    virtual void pressButton(TPanel panel, int nr) = 0;
    virtual void releaseButton(TPanel panel, int nr) = 0;
    virtual void setPanelEnabled(TPanel panel, bool enabled) = 0;

    // Lets the window system handle what is waiting once, so a message shows
    // before a long computation.
    virtual void processPendingEvents() = 0;

    // The print window with the current board added to its page, until closed.
    virtual void showPrintWindow() = 0;
};

constexpr int maxBackups = 10;
using TBackupRecord = std::array<std::uint16_t, 82>;

class TGameFlow {
  public:
    TGameFlow(TGameScreen& screen, TPlatform& platform) : screen(screen), platform(platform) {}

    TPuzzle puzzle;
    // Carries the computer run's work from one GO to the next.
    TSolver solver;

    std::uint8_t gameMode = gmNew;
    std::uint8_t hintCount = 0;
    std::uint8_t solveCount = 0;
    std::uint8_t pendingHint = 0;
    bool optionsValid = false;
    bool showOptions = false;
    std::uint8_t cursorCol = 0;
    std::uint8_t cursorRow = 0;
    TBoardTarget pointerTarget;
    TBoardTarget lastPointerTarget;
    std::uint8_t backupLevel = 0;
    std::array<TBackupRecord, maxBackups + 1> backups{}; // entries 1..10

    // Addresses that "help" and the logo open.
    std::string helpAddress;
    std::string siteAddress;

    // ---- game controller
    // args: the command-line arguments after the program's name.
    void formCreate(const std::vector<std::string>& args = {});
    void setGameMode(int mode);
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
    void deleteOption();
    void setRightMark(int col, int row, std::uint8_t proposed);
    void setDownMark(int col, int row, std::uint8_t proposed);
    void advanceCursor();

    // ---- cursor
    void showCursor();
    void hideCursor();
    void moveCursor(int col, int row);

    // ---- files and the menu
    TSaveResult savePuzzle(std::string& name);
    TLoadResult loadPuzzle(std::string& name);
    TLoadResult unpackPuzzle(const TPuzzleRecord& record);
    void openPuzzleFile(const std::string& path);
    void menuBtnBtnChange(int nr, bool down);
    void Image1Click();

    // ---- backups
    void saveBackup();
    void restoreBackup();

    // Options are shown on the board (always in mode new).
    bool optionsShown() const { return gameMode == gmNew || showOptions; }

  private:
    // Places the board for the current size, which was oldSize before.
    void placeBoard(int oldSize);
    std::uint8_t relationProposal(int col, int row, int dc, int dr, std::uint8_t proposed) const;

    TGameScreen& screen;
    TPlatform& platform;
};

} // namespace ordano
