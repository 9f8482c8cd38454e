#include "child.h"
#include "daily.h"
#include "fixtures.h"
#include "gameflow.h"
#include "invariants.h"
#include "ladder.h"
#include "queued_background.h"
#include "solutions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace ordano {
namespace {

using test::setOf;

// Records what the flow asks of the window.
class TRecordingScreen : public TGameScreen {
  public:
    // Only some calls are logged here. Messages, captions, button states and panel repaints are
    // kept apart, so an empty list can mean that nothing was drawn although a message came.
    std::vector<std::string> calls;
    std::string message;
    std::string caption = "Ordano";
    // Reading a panel the flow never mentioned adds it as false, so a false here does not prove
    // that the flow disabled it.
    std::map<TPanel, bool> enabled;
    std::map<TPanel, std::vector<int>> down;

    // The board as the window was last asked to show it.
    TBoardView board;
    void showBoard(const TBoardView& v) override {
        board = v;
        calls.push_back("showBoard");
    }
    // " A1 A4": the cells framed on the board shown.
    std::string framed() const {
        // Walks the board row by row, so a list compared with this has to be in reading order too.
        std::string s;
        for (int r = 1; r <= board.size; ++r)
            for (int c = 1; c <= board.size; ++c)
                if (board.cell(c, r).framed) s += " " + cellName(c, r);
        return s;
    }
    bool hintShown() const {
        for (const TCellView& e : board.cells)
            if (e.lime || e.red) return true;
        return false;
    }
    void boardResized() override { calls.push_back("boardResized"); }
    void showMessage(const TMessage& m) override { message = m.english(); }
    void setCaption(const TMessage& m) override { caption = m.english(); }
    // Replaces the whole list, so a panel has at most one button down here, as with the size and
    // mode buttons. Releasing empties the list whatever the number.
    void pressButton(TPanel p, int nr) override { down[p] = {nr}; }
    void releaseButton(TPanel p, int) override { down[p].clear(); }
    void setPanelEnabled(TPanel p, bool on) override { enabled[p] = on; }
    void processPendingEvents() override { calls.push_back("processPendingEvents"); }
    void showPrintWindow() override { calls.push_back("showPrintWindow"); }
    void repaintPanel(TPanel p) override { repainted.push_back(p); }
    std::vector<TPanel> repainted;

    bool called(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }
};

// Answers the dialogs with prepared paths; an empty path is a cancel.
class TScriptedPlatform : public TPlatform {
  public:
    std::string openPath, savePath;
    std::vector<std::string> opened;

    std::string openFileName() override { return openPath; }
    std::string saveFileName(const std::string& suggested) override {
        suggestedNames.push_back(suggested);
        return savePath;
    }
    TSaveAnswer askSaveChanges(const TMessage& name) override {
        asked.push_back(name.english());
        return answer;
    }
    // By default the player gives the game up, so tests that replace an edited puzzle go on
    // without setting an answer. Tests about the question itself change this.
    TSaveAnswer answer = saDiscard;
    std::vector<std::string> asked, suggestedNames;
    bool openAddress(const std::string& address) override {
        opened.push_back(address);
        return addressShown;
    }
    bool addressShown = true;
};

class gameflow : public testing::Test {
  protected:
    void SetUp() override { flow.formCreate(); }

    // Puts a 4 x 4 puzzle on the board in mode new, then switches to mode.
    void enter4x4(TGameMode mode = gmPlay) {
        // Size button 0 stands for 4 x 4 and button 5 for 9 x 9: the number is the size less 4.
        flow.sizeBtnBtnChange(0);
        flow.setGameMode(mode);
        // Forgets the drawing done by the setup, so a test sees only the calls it causes itself.
        screen.calls.clear();
    }

    // Moves the pointer over option digit n of a cell.
    void pointAtOption(int col, int row, int n) {
        // The offset moves the point off the edge of the option box, since a point on the edge
        // hits nothing.
        const TPoint p = optionOrigin(col, row, n);
        flow.gameboxMouseMove(p.x + 4, p.y + 5);
    }

    // Deletes the options set of a cell in mode play by right clicks, the
    // options shown for them.
    void deleteOptions(int col, int row, TOptionSet set) {
        // The clicks need the options on screen. If they were hidden they are hidden again
        // afterwards, so the caller finds the display as it was.
        const bool shown = flow.showOptions();
        if (!shown) flow.optionBtnBtnChange(oiShowOptions, true);
        for (int n = 1; n <= flow.puzzle().gridSize; ++n)
            if (set & numToBit(n)) {
                pointAtOption(col, row, n);
                flow.gameboxMouseDown(mbRight);
            }
        if (!shown) flow.optionBtnBtnChange(oiShowOptions, false);
    }

    // Plays a copy of the game that edit changed, with hints counted, as a
    // load would.
    void playEdited(const std::function<void(TPuzzle&)>& edit, int hints) {
        // Edits a copy and hands it over whole. This reaches states that clicks would not make,
        // such as an empty cell without options, and sets the hint count at the same time.
        TPuzzle game = flow.puzzle();
        edit(game);
        flow.playGame(game, static_cast<std::uint8_t>(hints));
        screen.calls.clear();
    }

    TRecordingScreen screen;
    TScriptedPlatform platform;
    test::TQueuedBackground background;
    // Has to stay the last member: it is built with references to the three above, which must
    // exist before it and outlive it.
    TGameFlow flow{screen, platform, background};
};

TEST_F(gameflow, startUp) {
    EXPECT_EQ(flow.gameMode(), gmNew);
    EXPECT_EQ(flow.puzzle().gridSize, 5);
    EXPECT_EQ(flow.cursorCol(), 1);
    EXPECT_EQ(flow.cursorRow(), 1);
    EXPECT_EQ(screen.message, "welcome at the Ordano / solver");
    EXPECT_EQ(screen.caption, "Ordano");
    EXPECT_EQ(screen.down[pnModeBtn], std::vector<int>{0});
    EXPECT_EQ(screen.down[pnSizeBtn], std::vector<int>{1});
    EXPECT_TRUE(screen.enabled[pnSizeBtn]);
    EXPECT_FALSE(screen.enabled[pnOptionBtn]);
    EXPECT_FALSE(screen.enabled[pnGoSolveBtn]);
    EXPECT_FALSE(screen.enabled[pnBacktrackBtn]);
    EXPECT_FALSE(flow.showOptions());
}

TEST_F(gameflow, modeSwitchEnablesAndTells) {
    struct TCase {
        TGameMode mode;
        const char* message;
        bool size, option, backtrack, go;
    };
    // The flow starts in mode new, and the order play, comp, new makes every row a real change of
    // mode.
    const TCase cases[] = {
        {gmPlay, "find solution...", false, true, true, false},
        {gmComp, "press GO to find solution", false, false, false, true},
        {gmNew, "enter new game", true, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.message);
        // Moves both things a switch has to reset away from their start: the shown options and the
        // cursor.
        flow.optionBtnBtnChange(oiShowOptions, true);
        flow.moveCursor(3, 3);
        flow.setGameMode(c.mode);
        EXPECT_EQ(flow.gameMode(), c.mode);
        EXPECT_EQ(screen.message, c.message);
        EXPECT_EQ(screen.enabled[pnSizeBtn], c.size);
        EXPECT_EQ(screen.enabled[pnOptionBtn], c.option);
        EXPECT_EQ(screen.enabled[pnBacktrackBtn], c.backtrack);
        EXPECT_EQ(screen.enabled[pnGoSolveBtn], c.go);
        EXPECT_FALSE(flow.showOptions());
        // Packs column and row into one number, so 11 is column 1 of row 1. Other tests use the
        // same form.
        EXPECT_EQ(flow.cursorCol() * 10 + flow.cursorRow(), 11);
    }
}

// The number and the mark make this an edited game, so the size button may ask first; the
// platform's default answer lets it go on. The change of size writes no message of its own.
TEST_F(gameflow, sizeChangeEmptiesTheGridAndKeepsTheMessage) {
    flow.setRightMark(1, 1, rlLess);
    flow.placeNumber(2, 2, 3);
    screen.showMessage(TMessage::verbatim("kept"));
    flow.sizeBtnBtnChange(4);
    EXPECT_EQ(flow.puzzle().gridSize, 8);
    EXPECT_EQ(flow.puzzle().cell(1, 1).rightMark, rlNone);
    EXPECT_TRUE(flow.puzzle().cell(2, 2).isEmpty());
    EXPECT_EQ(screen.message, "kept");
    EXPECT_TRUE(screen.called("boardResized"));
    EXPECT_EQ(screen.board.size, 8);
    // The board last sent to the window must equal one built now; otherwise the window would show
    // an outdated state.
    EXPECT_EQ(screen.board, flow.boardView());
}

TEST_F(gameflow, placingInModeNewMakesGivens) {
    pointAtOption(2, 1, 3);
    flow.gameboxMouseDown(mbRight); // any button in mode new
    const TCell& x = flow.puzzle().cell(2, 1);
    EXPECT_EQ(x.number, numToBit(3));
    EXPECT_EQ(x.source, csGiven);
    // The 3 in A2 leaves the options of column 2 and of row A, here checked at D2 and A5.
    EXPECT_EQ(flow.puzzle().cell(2, 4).options, setOf({1, 2, 4, 5}));
    EXPECT_EQ(flow.puzzle().cell(5, 1).options, setOf({1, 2, 4, 5}));
    EXPECT_EQ(screen.message, "welcome at the Ordano / solver"); // no message of its own
}

TEST_F(gameflow, markCyclingSkipsImpossibleMarks) {
    // 5 left of 3: less is impossible.
    flow.placeNumber(1, 1, 5);
    flow.placeNumber(2, 1, 3);
    const TPoint mark = rightMarkOrigin(1, 1);
    flow.gameboxMouseMove(mark.x + 5, mark.y + 12);
    // The last value of a relation target tells the two marks of a cell apart: 1 is the right
    // mark, 2 the down mark.
    ASSERT_EQ(flow.pointerTarget(), (TBoardTarget{tkRelation, 1, 1, 1}));
    std::vector<int> seen, shown;
    // From no mark, the first click would give "less", but 5 < 3 cannot hold, so it goes straight
    // to "greater". The cycle is then greater, none, greater.
    for (int i = 0; i < 3; ++i) {
        flow.gameboxMouseDown(mbLeft);
        seen.push_back(flow.puzzle().cell(1, 1).rightMark);
    }
    EXPECT_EQ(seen, (std::vector<int>{rlGreater, rlNone, rlGreater}));

    // Two open cells cycle through all three.
    const TPoint down = downMarkOrigin(3, 3);
    flow.gameboxMouseMove(down.x + 12, down.y + 5);
    seen.clear();
    // Collects the mark in the puzzle and the mark in the view after each click, so a click that
    // changes the puzzle without redrawing is noticed.
    for (int i = 0; i < 3; ++i) {
        flow.gameboxMouseDown(mbLeft);
        seen.push_back(flow.puzzle().cell(3, 3).downMark);
        shown.push_back(screen.board.cell(3, 3).down.mark);
    }
    EXPECT_EQ(seen, (std::vector<int>{rlLess, rlGreater, rlNone}));
    EXPECT_EQ(shown, seen);
    EXPECT_TRUE(screen.board.cell(3, 3).down.place); // framed in mode new
}

TEST_F(gameflow, hitTestTargets) {
    // A filled cell answers as one number target without a digit, where an empty one answers with
    // the option box under the point.
    flow.placeNumber(2, 2, 4);
    struct TCase {
        const char* what;
        int x, y;
        TBoardTarget expected;
    };
    const TCase cases[] = {
        {"option 1 of A1", 18, 22, {tkOption, 1, 1, 1}},
        {"option 5 of A1", 33, 37, {tkOption, 1, 1, 5}},
        {"between two option boxes", 27, 22, {}},
        {"option box edge", 17, 22, {}},
        {"number of B2", 100, 100, {tkNumber, 2, 2, 0}},
        {"right mark of A1", 72, 40, {tkRelation, 1, 1, 1}},
        {"down mark of A1", 40, 72, {tkRelation, 1, 1, 2}},
        {"gap corner", 72, 72, {}},
        {"right outline of the last column", 70 * 5 - 5, 40, {}},
        {"outside", -3, 40, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(flow.hitTest(c.x, c.y), c.expected);
    }
    int col = 0, row = 0;
    // Cells repeat every 70 pixels, so 5 columns end near 350. Pixel 344 still belongs to column
    // 5, while 345, tried above, lies on the outline and hits nothing.
    EXPECT_TRUE(pixelToCell(5, 70 * 5 - 6, 0, col, row));
    EXPECT_EQ(col, 5);
    EXPECT_TRUE(pixelToCell(5, 140, 0, col, row)); // the gap between columns 2 and 3
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 1);
}

TEST_F(gameflow, pointerFramesOnlyPresentOptions) {
    enter4x4(gmPlay);
    // Option 4 is missing although no number rules it out, as if the player had deleted it.
    playEdited([](TPuzzle& p) { p.cell(1, 1).options = setOf({1, 2, 3}); }, 0); // 4 eliminated
    pointAtOption(1, 1, 4);
    EXPECT_TRUE(screen.calls.empty()); // options hidden
    // Option button 0 shows the options, 1 recalculates them and 2 asks for a hint.
    flow.optionBtnBtnChange(0, true);
    pointAtOption(1, 1, 2);
    EXPECT_EQ(screen.board.cell(1, 1).pointed, 2);
    pointAtOption(1, 1, 4); // deleted: not framed, and the frame on 2 goes
    EXPECT_EQ(screen.board.cell(1, 1).pointed, 0);
    // Moving within one target must not redraw, or each small movement of the mouse would paint
    // the whole board.
    screen.calls.clear();
    pointAtOption(1, 1, 4); // the same target again draws nothing
    EXPECT_TRUE(screen.calls.empty());
    // The pointer is still over the deleted 4, so the click must place nothing.
    flow.gameboxMouseDown(mbLeft);
    EXPECT_TRUE(flow.puzzle().cell(1, 1).isEmpty());
}

// In mode play the mouse buttons differ: right deletes the option, left places it as the player's
// number. Cells are addressed by column and row but named by row letter and column, so (3, 2) is
// B3.
TEST_F(gameflow, playClicksPlaceAndDelete) {
    flow.setGameMode(gmPlay);
    flow.optionBtnBtnChange(0, true);
    pointAtOption(3, 2, 4);
    flow.gameboxMouseDown(mbRight);
    EXPECT_EQ(screen.message, "B3: deleted option 4");
    EXPECT_EQ(flow.puzzle().cell(3, 2).options, setOf({1, 2, 3, 5}));
    pointAtOption(3, 2, 2);
    flow.gameboxMouseDown(mbLeft);
    EXPECT_EQ(screen.message, "B3: added nr.2");
    EXPECT_EQ(flow.puzzle().cell(3, 2).source, csPlayer);
}

TEST_F(gameflow, keysMoveTheCursor) {
    struct TCase {
        const char* what;
        int col, row;
        TKey key;
        int endCol, endRow;
    };
    const TCase cases[] = {
        {"right wraps to the next row", 5, 2, kyRight, 1, 3},
        {"space in the last cell stays", 5, 5, kySpace, 5, 5},
        {"backspace in A1 stays", 1, 1, kyBackspace, 1, 1},
        {"left wraps to the previous row", 1, 3, kyLeft, 5, 2},
        {"up at the top stays", 2, 1, kyUp, 2, 1},
        {"down", 2, 1, kyDown, 2, 2},
        {"other keys repaint in place", 3, 3, kyOther, 3, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        flow.moveCursor(c.col, c.row);
        screen.calls.clear();
        flow.formKeyDown(c.key);
        EXPECT_EQ(flow.cursorCol(), c.endCol);
        EXPECT_EQ(flow.cursorRow(), c.endRow);
        // The board is drawn even where the cursor stays put, as in the last row of the table.
        EXPECT_EQ(screen.calls.back(), "showBoard");
        // Checks all 25 cells, so a cursor left behind in the old cell fails as well.
        for (int r = 1; r <= 5; ++r)
            for (int col = 1; col <= 5; ++col)
                EXPECT_EQ(screen.board.cell(col, r).cursor, col == c.endCol && r == c.endRow);
    }
}

TEST_F(gameflow, typedDigits) {
    flow.formKeyPress('7'); // above N
    flow.formKeyPress('0');
    flow.formKeyPress('x');
    EXPECT_TRUE(flow.puzzle().cell(1, 1).isEmpty());
    flow.formKeyPress('4');
    EXPECT_EQ(flow.puzzle().cell(1, 1).number, numToBit(4));
    EXPECT_EQ(flow.cursorCol(), 2); // advanced to the next empty cell
    flow.moveCursor(5, 5);
    // Fills B1 and leaves A2 as the first empty cell. After the 1 typed in E5 the search for the
    // next empty cell starts over at the top, passes the 4 in A1 and stops at column 2, row 1.
    flow.placeNumber(1, 2, 1);
    flow.moveCursor(5, 5);
    flow.formKeyPress('1');
    EXPECT_EQ(flow.cursorCol() * 10 + flow.cursorRow(), 21); // wraps round to the first empty cell
}

TEST_F(gameflow, aDigitThatIsNoOptionSaysWhyAndChangesNothing) {
    for (const TGameMode mode : {gmNew, gmPlay}) {
        SCOPED_TRACE(int{mode});
        enter4x4(mode);
        flow.placeNumber(1, 1, 3); // 3 leaves row A and column 1
        flow.moveCursor(2, 1);
        const TPuzzle before = flow.puzzle();
        // A refused digit must not add an undo step, or the next undo would seem to do nothing.
        const std::size_t undos = flow.history().undoStack().size();
        // Each string holds the key first and the expected message after it: "3A2: ..." types 3
        // and expects the text from "A2" on. The 7 is too large for a 4 x 4.
        for (const char* typed : {"3A2: 3 is not an option", "7A2: 7 is not an option"}) {
            flow.formKeyPress(typed[0]);
            EXPECT_EQ(screen.message, typed + 1);
        }
        flow.moveCursor(1, 1); // a cell holding a number has no options
        flow.formKeyPress('2');
        EXPECT_EQ(screen.message, "A1: 2 is not an option");
        EXPECT_TRUE(flow.puzzle().sameBoard(before));
        EXPECT_EQ(flow.history().undoStack().size(), undos);
    }
}

TEST_F(gameflow, lastNumberInModeNewShowsSolved) {
    enter4x4(gmNew);
    const int rows[4][4] = {{1, 2, 3, 4}, {2, 1, 4, 3}, {3, 4, 1, 2}, {4, 3, 2, 1}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            if (r != 4 || c != 4) flow.placeNumber(c, r, rows[r - 1][c - 1]);
    // Only D4 is open, and 1 is its right number. The typed digit completes the grid, and with no
    // empty cell left the cursor has nowhere to go.
    flow.moveCursor(4, 4);
    flow.formKeyPress('1');
    EXPECT_EQ(screen.message, "Congratulations ! Puzzle is solved. ");
    EXPECT_EQ(flow.cursorCol() * 10 + flow.cursorRow(), 44);
}

TEST_F(gameflow, solvedMessages) {
    enter4x4(gmPlay);
    const int rows[4][4] = {{1, 2, 3, 4}, {2, 1, 4, 3}, {3, 4, 1, 2}, {4, 3, 2, 1}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) flow.placeNumber(c, r, rows[r - 1][c - 1]);
    const std::pair<int, const char*> cases[] = {
        {0, "Congratulations ! Puzzle is solved. "},
        {1, " Puzzle is solved. (1 hints)"},
        {12, " Puzzle is solved. (12 hints)"},
    };
    for (const auto& [hints, text] : cases) {
        // The edit does nothing; replaying the finished grid only sets the hint count, which picks
        // the wording. Any hint at all costs the congratulations.
        playEdited([](TPuzzle&) {}, hints);
        flow.checkSolved();
        EXPECT_EQ(screen.message, text);
    }
}

TEST_F(gameflow, deleteAndEscape) {
    flow.placeNumber(1, 1, 2);       // a given
    // The mark gives the later giveHint something to find on an otherwise almost empty board.
    flow.setRightMark(4, 4, rlLess); // for a hint
    flow.setGameMode(gmPlay);
    flow.placeNumber(2, 1, 3);
    screen.showMessage(TMessage::verbatim("something"));
    flow.formKeyDown(kyDelete); // given in play: refused, message cleared
    EXPECT_EQ(flow.puzzle().cell(1, 1).number, numToBit(2));
    EXPECT_EQ(screen.message, "");

    flow.moveCursor(2, 1);
    flow.formKeyDown(kyDelete);
    EXPECT_TRUE(flow.puzzle().cell(2, 1).isEmpty());
    // The deleted 3 was the one number in column 2, so C2 gets its full set of options back.
    EXPECT_EQ(flow.puzzle().cell(2, 3).options, flow.puzzle().fullSet);

    flow.optionBtnBtnChange(oiShowOptions, true);
    flow.giveHint();
    ASSERT_NE(flow.pendingHint(), hkNone);
    // While a hint is shown it waits to be applied or dropped, so digits must not change the board
    // under it.
    flow.formKeyPress('1'); // ignored while a hint is shown
    EXPECT_TRUE(flow.puzzle().cell(2, 1).isEmpty());
    flow.formKeyDown(kyEscape);
    EXPECT_EQ(flow.pendingHint(), 0);
    EXPECT_EQ(screen.message, "");
}

TEST_F(gameflow, hintDriver) {
    enter4x4(gmNew);
    flow.setRightMark(1, 1, rlLess);
    flow.setGameMode(gmPlay);
    screen.calls.clear();
    // With the options hidden there is nothing to mark, so the request is refused and not counted.
    flow.optionBtnBtnChange(2, true);
    EXPECT_EQ(screen.message, "select SHOW options");
    EXPECT_EQ(flow.hintCount(), 0);

    flow.optionBtnBtnChange(0, true);
    screen.calls.clear();
    flow.optionBtnBtnChange(2, true);
    EXPECT_EQ(screen.message,
              "A1 (< , >) row compare.....press HINT or ENTER to eliminate red options");
    EXPECT_EQ(flow.pendingHint(), hkRowCompare);
    EXPECT_EQ(flow.hintCount(), 1);
    // A1 < A2 on a 4 x 4: A1 cannot be 4, as nothing is larger, and A2 cannot be 1. The first
    // request only marks these in red; the options themselves are still there.
    EXPECT_EQ(screen.board.cell(1, 1).red, setOf({4}));
    EXPECT_EQ(screen.board.cell(2, 1).red, setOf({1}));

    screen.calls.clear();
    flow.formKeyDown(kyEnter);
    EXPECT_EQ(screen.message, "options deleted");
    // Showing the hint was already counted, so applying it leaves the count at 1.
    EXPECT_EQ(flow.hintCount(), 1);
    EXPECT_EQ(flow.puzzle().cell(1, 1).options, setOf({1, 2, 3}));
    EXPECT_EQ(flow.puzzle().cell(2, 1).options, setOf({2, 3, 4}));
    EXPECT_FALSE(screen.hintShown());
    EXPECT_EQ(screen.board.cell(1, 1).options, setOf({1, 2, 3}));

    // The mark has given all it can and no other rule applies, so the search ends empty and no
    // hint stays pending.
    flow.optionBtnBtnChange(2, true);
    EXPECT_EQ(screen.message, "no hints");
    EXPECT_EQ(flow.pendingHint(), 0);
}

TEST_F(gameflow, placingDiscardsAShownHint) {
    enter4x4(gmNew);
    flow.setRightMark(1, 1, rlLess);
    flow.setGameMode(gmPlay);
    flow.optionBtnBtnChange(0, true);
    flow.giveHint();
    ASSERT_EQ(flow.pendingHint(), hkRowCompare);
    // The hint was worked out for the board before this move, so it may no longer fit and is
    // dropped.
    flow.placeNumber(3, 3, 1);
    EXPECT_EQ(flow.pendingHint(), 0);
    flow.giveHint(); // searches again instead of applying
    EXPECT_EQ(flow.pendingHint(), hkRowCompare);
    // All four options are still in A1, which shows that the second request searched and did not
    // delete anything.
    EXPECT_EQ(flow.puzzle().cell(1, 1).options, setOf({1, 2, 3, 4}));
}

TEST_F(gameflow, invalidOptionsBlockHints) {
    enter4x4(gmPlay);
    // An empty cell with no options at all cannot come from a sound position, so hints are
    // withheld until the options are put right.
    playEdited([](TPuzzle& p) { p.cell(2, 2).options = 0; }, 0);
    flow.optionBtnBtnChange(0, true);
    flow.optionBtnBtnChange(2, true);
    EXPECT_EQ(screen.message, "options missing in cell B2");
    // Enter takes the same path as the hint button, so it meets the same refusal and is not
    // counted either.
    flow.formKeyDown(kyEnter);
    EXPECT_EQ(screen.message, "options missing in cell B2");
    EXPECT_EQ(flow.hintCount(), 0);

    flow.optionBtnBtnChange(1, true); // recalc brings the options back
    EXPECT_EQ(screen.message, "options recalculated");
}

TEST_F(gameflow, computerRunAndLeavingIt) {
    enter4x4(gmNew);
    // 4 x 4 with one solution: 1234 / 3412 / 2143 / 4321 given but the first row.
    const int rows[4][4] = {{1, 2, 3, 4}, {3, 4, 1, 2}, {2, 1, 4, 3}, {4, 3, 2, 1}};
    // Rows B to D are given, so each cell of row A has one number left and the search has a single
    // solution.
    for (int r = 2; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) flow.placeNumber(c, r, rows[r - 1][c - 1]);
    flow.setGameMode(gmComp);
    flow.clearBtnBtnChange(true); // before any GO: nothing
    EXPECT_EQ(screen.message, "press GO to find solution");

    screen.calls.clear();
    flow.goSolveBtnBtnChange(true);
    EXPECT_EQ(screen.message, "solved (1)  (press CLEAR to end computer solving)");
    // Pending window events are handled before anything else GO asks of the screen.
    EXPECT_EQ(screen.calls.front(), "processPendingEvents");
    EXPECT_EQ(flow.puzzle().cell(3, 1).source, csComputer);
    EXPECT_EQ(flow.puzzle().cell(3, 1).number, numToBit(3));

    flow.setGameMode(gmPlay); // leaving removes the computer's numbers
    EXPECT_EQ(screen.message, "find solution...");
    EXPECT_TRUE(flow.puzzle().cell(3, 1).isEmpty());
    // The computer's 3 is gone, and the option set is worked out from the board again: column 3
    // holds 1, 4 and 2, so 3 is left.
    EXPECT_EQ(flow.puzzle().cell(3, 1).options, setOf({3}));
    EXPECT_EQ(flow.puzzle().solveState, 0);

    flow.setGameMode(gmComp);
    flow.goSolveBtnBtnChange(true);
    // A second GO looks for another solution. There is none, so the computer's numbers are taken
    // off the board, and a further GO stays in that state until CLEAR.
    flow.goSolveBtnBtnChange(true);
    EXPECT_EQ(screen.message, "no solut\u00edon  (press CLEAR to end computer solving)");
    EXPECT_TRUE(flow.puzzle().cell(3, 1).isEmpty());
    flow.goSolveBtnBtnChange(true);
    EXPECT_EQ(screen.message, "no solut\u00edon  (press CLEAR to end computer solving)");
    flow.clearBtnBtnChange(true);
    EXPECT_EQ(screen.message, "game reset to last player move");
    EXPECT_EQ(flow.puzzle().solveState, 0);
}

// A loaded game may hold computer numbers: GO searches their cells again
// instead of losing their numbers from the free sets.
TEST_F(gameflow, goOnALoadedGameWithComputerNumbers) {
    enter4x4(gmPlay);
    flow.placeNumber(1, 1, 2);
    TPuzzleRecord rec = buildRecord(flow.puzzle(), 0);
    // Bits 28 and 29 of the cell's word hold the source of its number. They are cleared first and
    // then set, so that no bit of the old source stays behind.
    rec[2] = (rec[2] & ~(3u << 28)) | (std::uint32_t{csComputer} << 28); // A1's 2
    ASSERT_EQ(flow.unpackPuzzle(rec), lrLoaded);
    flow.setGameMode(gmComp);
    flow.goSolveBtnBtnChange(true);
    EXPECT_EQ(screen.message, "solved (1)  (press CLEAR to end computer solving)");
    // The 2 counted as the computer's own, so it did not bind the search. GO started over and put
    // a 1 in A1.
    EXPECT_EQ(flow.puzzle().cell(1, 1).number, numToBit(1)); // the first square of all
    // An empty string means that the numbers, options and free sets of the puzzle agree with each
    // other.
    EXPECT_EQ(test::invariantViolation(flow.puzzle()), "");
    flow.clearBtnBtnChange(true);
    // The loaded 2 does not come back: the cell held a computer number, and CLEAR removes those.
    EXPECT_TRUE(flow.puzzle().cell(1, 1).isEmpty());
    EXPECT_EQ(test::invariantViolation(flow.puzzle()), "");
}

TEST_F(gameflow, solveCountStopsAt200) {
    flow.setGameMode(gmComp);
    // One GO more than the limit; the counter and the message both stay at 200.
    for (int i = 0; i < 201; ++i) flow.goSolveBtnBtnChange(true);
    EXPECT_EQ(flow.solveCount(), 200);
    EXPECT_EQ(screen.message, "solved (200)  (press CLEAR to end computer solving)");
}

TEST_F(gameflow, clearInPlayKeepsGivensAndMarks) {
    flow.placeNumber(1, 1, 3);
    flow.setRightMark(2, 2, rlGreater);
    flow.setGameMode(gmPlay);
    flow.placeNumber(2, 1, 1);
    // Leaves E5 with one option and sets four hints, so that CLEAR has both to reset. The given 3
    // in A1 does not touch row E or column 5, so E5 ends with the full set.
    playEdited([](TPuzzle& p) { p.cell(5, 5).options = setOf({1}); }, 4);
    // The snapshot belongs to the work being cleared, so it has to go as well; a reload would
    // otherwise bring removed numbers back.
    flow.saveBackup();
    flow.clearBtnBtnChange(true);
    EXPECT_EQ(screen.message, "removed all player numbers");
    EXPECT_EQ(flow.puzzle().cell(1, 1).number, numToBit(3));
    EXPECT_EQ(flow.puzzle().cell(2, 2).rightMark, rlGreater);
    EXPECT_TRUE(flow.puzzle().cell(2, 1).isEmpty());
    EXPECT_EQ(flow.puzzle().cell(5, 5).options, flow.puzzle().fullSet);
    EXPECT_EQ(flow.hintCount(), 0);
    EXPECT_EQ(flow.backupLevel(), 0);

    flow.setGameMode(gmNew);
    flow.clearBtnBtnChange(true);
    EXPECT_EQ(screen.caption, "Ordano: ");
    EXPECT_TRUE(flow.puzzle().cell(1, 1).isEmpty());
}

TEST_F(gameflow, backupsRecordTheFirstMove) {
    flow.setGameMode(gmPlay);
    for (int i = 1; i <= 10; ++i) {
        flow.saveBackup();
        EXPECT_EQ(screen.message, "backup level = " + std::to_string(i));
    }
    flow.saveBackup();
    EXPECT_EQ(screen.message, "backup stack is full");
    EXPECT_EQ(flow.backupLevel(), 10);

    flow.setGameMode(gmPlay); // entering play empties the stack
    // Deleted before the snapshot, so D4 is saved with {1, 2}. The 2 deleted after it must come
    // back on reload, but not these three.
    deleteOptions(4, 4, setOf({3, 4, 5}));
    flow.saveBackup();
    flow.placeNumber(2, 2, 3);
    // A second move after the same snapshot. The message must still name the first, the 3 in B2,
    // because that is the choice the player went back to.
    flow.placeNumber(4, 3, 5);
    deleteOptions(4, 4, setOf({2}));
    flow.backtrackBtnBtnChange(1, true);
    EXPECT_EQ(screen.message, "last action: col=2 row=2 number=3");
    EXPECT_EQ(flow.cursorCol() * 10 + flow.cursorRow(), 22);
    EXPECT_TRUE(flow.puzzle().cell(2, 2).isEmpty());
    EXPECT_TRUE(flow.puzzle().cell(4, 3).isEmpty());
    EXPECT_EQ(flow.puzzle().cell(4, 4).options, setOf({1, 2}));
    // Row B is empty again, so its free set has to be full again too. A reload that only emptied
    // the cells would leave the 3 missing here.
    EXPECT_EQ(flow.puzzle().rowFree[2], flow.puzzle().fullSet);
    EXPECT_EQ(flow.backupLevel(), 1);

    // The snapshot stayed after the reload and its old move is forgotten, so this placement
    // becomes its new first move.
    flow.placeNumber(2, 2, 4);
    flow.restoreBackup();
    EXPECT_EQ(screen.message, "last action: col=2 row=2 number=4");
    EXPECT_TRUE(flow.puzzle().cell(2, 2).isEmpty());

    flow.restoreBackup(); // no move since: the snapshot goes
    EXPECT_EQ(screen.message, "out of backups");
    EXPECT_EQ(flow.backupLevel(), 0);
}

TEST_F(gameflow, reloadWalksDownTheStack) {
    flow.placeNumber(5, 5, 5); // a given is never touched
    flow.setGameMode(gmPlay);
    flow.saveBackup();
    flow.placeNumber(1, 1, 1);
    flow.saveBackup();
    flow.placeNumber(2, 2, 2);
    flow.restoreBackup();
    EXPECT_EQ(screen.message, "last action: col=2 row=2 number=2");
    EXPECT_EQ(flow.puzzle().cell(1, 1).number, numToBit(1));
    EXPECT_TRUE(flow.puzzle().cell(2, 2).isEmpty());
    // The upper snapshot has no move since its reload. It is dropped, and the same call goes on to
    // reload the one below, which remembers the 1 in A1.
    flow.restoreBackup();
    EXPECT_EQ(screen.message, "last action: col=1 row=1 number=1");
    EXPECT_TRUE(flow.puzzle().cell(1, 1).isEmpty());
    EXPECT_EQ(flow.backupLevel(), 1);
    flow.placeNumber(3, 3, 3);
    // The cell is empty again, but the placement has already been noted as the first move, so the
    // next reload still finds a move and keeps its snapshot.
    flow.removeNumber(3, 3);
    flow.restoreBackup(); // a removal is no recorded move... but the placement was
    EXPECT_EQ(screen.message, "last action: col=3 row=3 number=3");
    flow.restoreBackup();
    EXPECT_EQ(screen.message, "out of backups");
    EXPECT_EQ(flow.puzzle().cell(5, 5).number, numToBit(5));
    EXPECT_EQ(flow.puzzle().cell(5, 5).source, csGiven);
}

// A given taken back in mode new leaves an empty cell of source given; a
// number put there after a snapshot must go with the reload.
TEST_F(gameflow, reloadEmptiesACellWhoseGivenWasTakenBack) {
    // Prepares an empty A2 whose source still says given. A reload that judged by source alone
    // would leave the later number standing there.
    enter4x4(gmNew);
    flow.placeNumber(2, 1, 3);
    flow.removeNumber(2, 1);
    flow.setGameMode(gmPlay);
    flow.placeNumber(1, 1, 1);
    flow.saveBackup();
    flow.removeNumber(1, 1);
    flow.placeNumber(2, 1, 1); // the 1 moves from A1 to A2
    flow.restoreBackup();
    EXPECT_EQ(screen.message, "last action: col=2 row=1 number=1");
    EXPECT_EQ(flow.puzzle().cell(1, 1).number, numToBit(1));
    EXPECT_TRUE(flow.puzzle().cell(2, 1).isEmpty());
    // The 1 is back in A1, so A2 may hold anything else. With a 1 left in both cells, row A would
    // break the rules.
    EXPECT_EQ(flow.puzzle().cell(2, 1).options, setOf({2, 3, 4}));
    EXPECT_EQ(test::invariantViolation(flow.puzzle()), "");
}

// ============================================================ files and the menu

namespace fs = std::filesystem;

// Gives each test a folder of its own, named after the test, emptied before it starts and removed
// afterwards.
class gameflowFiles : public gameflow {
  protected:
    void SetUp() override {
        gameflow::SetUp();
        dir = fs::path(testing::TempDir()) /
              ("ordano-flow-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string writeBytes(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the file is complete when
        // its path is returned. Binary mode keeps the bytes as given.
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }

    // A 6 x 6 game in play: givens, marks, a player number, an eliminated
    // option, two hints counted.
    void playSomething() {
        flow.sizeBtnBtnChange(2);
        // Placed while still in mode new, so this becomes a given; the 2 placed after the switch
        // to play is the player's.
        flow.placeNumber(1, 1, 3);
        flow.setRightMark(2, 2, rlGreater);
        flow.setDownMark(4, 5, rlLess);
        flow.setGameMode(gmPlay);
        playEdited([](TPuzzle& p) { p.cell(3, 3).options &= ~setOf({5}); }, 2);
        flow.placeNumber(6, 6, 2);
    }

    fs::path dir;
};

TEST_F(gameflowFiles, saveAndLoadRoundTrip) {
    playSomething();
    const TPuzzle saved = flow.puzzle();
    platform.savePath = path("puzzle1.futo");
    flow.menuBtnBtnChange(1, true);
    EXPECT_EQ(screen.message, "saved: puzzle1");
    EXPECT_EQ(screen.caption, "Ordano: puzzle1");
    EXPECT_EQ(fs::file_size(platform.savePath), 332u);

    // Moves to another mode, another size and no hints, so the load has to bring all three back
    // and cannot pass by leaving them as they are.
    flow.setGameMode(gmNew);
    flow.sizeBtnBtnChange(0);
    playEdited([](TPuzzle&) {}, 0);
    // Cleared by hand, so the caption checked below must come from the load and not from the save.
    screen.caption = "Ordano";
    platform.openPath = platform.savePath;
    flow.menuBtnBtnChange(0, true);
    EXPECT_EQ(screen.message, "loaded: puzzle1");
    EXPECT_EQ(screen.caption, "Ordano: puzzle1");
    EXPECT_EQ(flow.gameMode(), gmPlay);
    EXPECT_EQ(flow.hintCount(), 2);
    EXPECT_EQ(screen.down[pnModeBtn], std::vector<int>{1});
    EXPECT_EQ(screen.down[pnSizeBtn], std::vector<int>{2});
    EXPECT_EQ(flow.backupLevel(), 0);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(flow.puzzle().cell(c, r), saved.cell(c, r));
    EXPECT_EQ(flow.puzzle().rowFree, saved.rowFree);
    EXPECT_EQ(screen.board, flow.boardView());
}

TEST_F(gameflowFiles, loadFailuresChangeNothing) {
    playSomething();
    std::string good(332, '\0');
    // The length is passed because the literal holds zero bytes; without it the string would end
    // at the first of them.
    good.replace(0, 8, std::string("ftsk\x04\x00\x00\x02", 8));
    std::string upper = good;
    upper.replace(0, 4, "FTSK");
    std::string tooBig = good;
    tooBig[4] = 12;
    struct TCase {
        const char* what;
        std::string path;
        const char* message;
    };
    const TCase cases[] = {
        {"cancelled", "", ""},
        {"missing", path("none.futo"), "file not found"},
        {"short", writeBytes("short.futo", good.substr(0, 331)), "read error"},
        {"wrong id", writeBytes("upper.futo", upper), "wrong file ID"},
        {"invalid content", writeBytes("big.futo", tooBig), "invalid puzzle file"},
    };
    // The game has unsaved changes and the platform agrees to drop them. Even so a load that fails
    // must keep it: the old game may go only once the new one has been read in full.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TPuzzle before = flow.puzzle();
        screen.caption = "Ordano";
        platform.openPath = c.path;
        flow.menuBtnBtnChange(0, true);
        EXPECT_EQ(screen.message, c.message);
        EXPECT_EQ(screen.caption, "Ordano");
        EXPECT_EQ(flow.puzzle(), before);
        EXPECT_EQ(flow.hintCount(), 2);
    }
}

// The pointer rests on a number in H1 of a 9 x 9 board when the board
// shrinks under it (a size button, or a smaller game loaded through a dialog
// that closed over the board): a click before the next move stays on the grid.
TEST_F(gameflowFiles, aShrunkBoardForgetsTheTargetsOfTheOldOne) {
    playSomething();
    platform.savePath = path("six.futo");
    flow.menuBtnBtnChange(1, true);
    platform.openPath = platform.savePath;
    // Two ways from 9 x 9 to something smaller: button 0 goes to 4 x 4, the load to the 6 x 6
    // saved above.
    const std::pair<const char*, std::function<void()>> shrinks[] = {
        {"size button", [&] { flow.sizeBtnBtnChange(0); }},
        {"load", [&] { flow.menuBtnBtnChange(0, true); }},
    };
    for (const auto& [what, shrink] : shrinks) {
        SCOPED_TRACE(what);
        flow.setGameMode(gmNew);
        flow.sizeBtnBtnChange(5);
        flow.placeNumber(8, 1, 3);
        const TPoint o = cellOrigin(8, 1);
        flow.gameboxMouseMove(o.x + 20, o.y + 20);
        ASSERT_EQ(flow.pointerTarget().kind, tkNumber);
        shrink();
        // Clicks without a mouse move in between. Had the flow kept its old target, this would act
        // on column 8 of a board that no longer has one.
        flow.gameboxMouseDown(mbLeft);
        EXPECT_EQ(flow.cursorCol() * 10 + flow.cursorRow(), 11);
        EXPECT_EQ(flow.pointerTarget(), TBoardTarget{});
        // The target before the current one has to be forgotten as well, since it too may lie
        // outside the smaller board.
        EXPECT_EQ(flow.lastPointerTarget(), TBoardTarget{});
    }
}

// A size button empties the grid: the caption no longer names the file or
// the new puzzle, unless the player cancels the question.
TEST_F(gameflowFiles, aSizeButtonLeavesThePlainCaption) {
    playSomething();
    platform.savePath = path("mine.futo");
    flow.menuBtnBtnChange(miSave, true);
    ASSERT_EQ(screen.caption, "Ordano: mine");
    // A change after the save, so that the size button has a reason to ask.
    flow.placeNumber(5, 5, 1);
    platform.answer = saCancel;
    flow.sizeBtnBtnChange(sizeBtnNr(7));
    EXPECT_EQ(screen.caption, "Ordano: mine");
    platform.answer = saDiscard;
    flow.sizeBtnBtnChange(sizeBtnNr(7));
    EXPECT_EQ(screen.caption, "Ordano");
    // The file is forgotten along with the caption, so a later save does not start at the file of
    // the game that was given up.
    EXPECT_EQ(flow.filePath(), "");
}

TEST_F(gameflowFiles, saveFailures) {
    playSomething();
    // The two failures differ: an empty path is the player's cancel, a path in a folder that does
    // not exist is a write that failed. In both the caption must not name a file.
    platform.savePath = "";
    flow.menuBtnBtnChange(1, true);
    EXPECT_EQ(screen.message, "file not saved");
    platform.savePath = path("missing-folder/p.futo");
    flow.menuBtnBtnChange(1, true);
    EXPECT_EQ(screen.message, "write error");
    EXPECT_EQ(screen.caption, "Ordano");
}

TEST_F(gameflowFiles, menuRefusalsAndAddresses) {
    flow.setAddresses("/usr/share/doc/ordano/manual.html", "https://example.org/ordano");
    // Menu button 1 saves and 3 prints, and both want mode play. Button 0 loads and is refused in
    // mode comp, while 2 shows the manual in that mode too.
    flow.menuBtnBtnChange(1, true);
    EXPECT_EQ(screen.message, "select PLAY mode");
    flow.menuBtnBtnChange(3, true);
    EXPECT_EQ(screen.message, "select PLAY mode");
    EXPECT_FALSE(screen.called("showPrintWindow"));
    flow.setGameMode(gmComp);
    flow.menuBtnBtnChange(0, true);
    EXPECT_EQ(screen.message, "select NEW or PLAY mode");
    flow.menuBtnBtnChange(2, true);
    flow.Image1Click();
    EXPECT_EQ(platform.opened, (std::vector<std::string>{flow.helpAddress(), flow.siteAddress()}));
    flow.setGameMode(gmPlay);
    flow.menuBtnBtnChange(3, true);
    EXPECT_TRUE(screen.called("showPrintWindow"));
}

TEST_F(gameflowFiles, nothingToShowTheManualSaysSo) {
    flow.setAddresses("/usr/share/doc/ordano/manual.html", "https://example.org/ordano");
    // The platform still takes the address but reports that nothing opened it, so the flow has to
    // put the address in the message for the player.
    platform.addressShown = false;
    flow.menuBtnBtnChange(miHelp, true);
    EXPECT_EQ(screen.message, "nothing can show the manual: /usr/share/doc/ordano/manual.html");
    flow.Image1Click();
    EXPECT_EQ(screen.message, "nothing can show https://example.org/ordano");
}

TEST_F(gameflowFiles, commandLine) {
    playSomething();
    platform.savePath = path("game.futo");
    flow.menuBtnBtnChange(1, true);
    // Twelve bytes, far less than a record, so reading fails before the content is looked at.
    const std::string bad = writeBytes("bad.futo", "not a puzzle");

    struct TCase {
        const char* what;
        std::vector<std::string> args;
        bool opened;
        std::string message;
    };
    const TCase cases[] = {
        {"none", {}, false, "welcome at the Ordano / solver"},
        {"one good file", {platform.savePath}, true, "find solution..."},
        {"one missing file", {path("missing.futo")}, false, "missing.futo: file not found"},
        {"one bad file", {bad}, false, "bad.futo: read error"},
        {"two arguments",
         {platform.savePath, bad},
         false,
         "one file at a time: " + platform.savePath},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Arguments are read by formCreate, so each case needs a flow that has not started yet.
        // The screen, platform and background come first because the flow refers to them.
        TRecordingScreen s;
        TScriptedPlatform p;
        test::TQueuedBackground b;
        TGameFlow f(s, p, b);
        f.formCreate(c.args);
        EXPECT_EQ(f.gameMode(), c.opened ? gmPlay : gmNew);
        // With anything but one readable file the flow starts as usual, on an empty 5 x 5 in mode
        // new. Two arguments open neither file.
        EXPECT_EQ(f.puzzle().gridSize, c.opened ? 6 : 5);
        EXPECT_EQ(s.caption, c.opened ? "Ordano: game" : "Ordano");
        EXPECT_EQ(s.message, c.message);
        // The button number is the size less 4: 2 for the loaded 6 x 6, 1 for the 5 x 5 at the
        // start.
        EXPECT_EQ(s.down[pnSizeBtn], std::vector<int>{f.puzzle().gridSize - 4});
        EXPECT_EQ(s.down[pnModeBtn], std::vector<int>{c.opened ? 1 : 0});
        EXPECT_FALSE(f.hasUnsavedChanges());
    }
}

TEST_F(gameflowFiles, unsavedChangesAreNeverLostWithoutAsking) {
    // Never edited: nothing to ask.
    flow.sizeBtnBtnChange(sizeBtnNr(6));
    EXPECT_TRUE(platform.asked.empty());
    EXPECT_TRUE(flow.mayDiscardGame());

    playSomething();
    ASSERT_TRUE(flow.hasUnsavedChanges());
    const TPuzzle played = flow.puzzle();

    platform.answer = saCancel; // cancel: the size and the game stay
    flow.sizeBtnBtnChange(sizeBtnNr(4));
    EXPECT_EQ(platform.asked, std::vector<std::string>{"the new puzzle"});
    EXPECT_EQ(flow.puzzle(), played);
    // The click has already pressed the button for 4 x 4, so a cancel has to press the one for 6 x
    // 6 again, or the panel would disagree with the board.
    EXPECT_EQ(screen.down[pnSizeBtn], std::vector<int>{sizeBtnNr(6)});
    platform.openPath = path("missing.futo");
    flow.menuBtnBtnChange(miLoad, true);
    EXPECT_EQ(flow.puzzle(), played);

    platform.answer = saSave; // a save that is cancelled keeps the game too
    platform.savePath = "";
    // Choosing to save is not enough to let the game go. The save itself was cancelled, so the
    // answer is no and the game stays.
    EXPECT_FALSE(flow.mayDiscardGame());
    EXPECT_EQ(screen.message, "file not saved");

    platform.savePath = path("kept.futo"); // saved: the game may go
    EXPECT_TRUE(flow.mayDiscardGame());
    EXPECT_EQ(screen.message, "saved: kept");
    EXPECT_TRUE(fs::exists(platform.savePath));
    EXPECT_FALSE(flow.hasUnsavedChanges());

    // A change and its undo leave nothing unsaved; the next save starts at the file.
    flow.formKeyPress('1');
    // Unsaved changes are found by comparing the game with the one last saved, not by a flag set
    // on every move, so undoing the move makes it clean again.
    flow.formKeyDown(kyUndo);
    EXPECT_FALSE(flow.hasUnsavedChanges());
    deleteOptions(3, 3, flow.puzzle().cell(3, 3).options);
    platform.asked.clear();
    platform.answer = saSave;
    EXPECT_TRUE(flow.mayDiscardGame());
    // Once the game has a file, the question names that file and the save dialog starts at its
    // path.
    EXPECT_EQ(platform.asked, std::vector<std::string>{"kept"});
    EXPECT_EQ(platform.suggestedNames.back(), path("kept.futo"));

    deleteOptions(4, 4, setOf({1}));
    platform.answer = saDiscard;
    flow.sizeBtnBtnChange(sizeBtnNr(5));
    EXPECT_EQ(flow.puzzle().gridSize, 5);
}

TEST_F(gameflowFiles, closingInModeCompSavesThePlayersGameWithoutTheComputersNumbers) {
    playSomething();
    flow.setGameMode(gmComp);
    // Taken before GO, so it holds the player's game without the computer's numbers; this is what
    // the file has to contain.
    const TPuzzle players = flow.puzzle();
    flow.goSolveBtnBtnChange(true);
    ASSERT_EQ(flow.puzzle().solveState, ssSolution);
    const TPuzzle shown = flow.puzzle();

    platform.answer = saSave;
    platform.savePath = path("comp.futo");
    EXPECT_TRUE(flow.mayDiscardGame());
    EXPECT_EQ(screen.message, "saved: comp");
    // The computer's numbers are left out of the file only. Saving must not take them off the
    // board the player is looking at.
    EXPECT_EQ(flow.puzzle(), shown); // the solution stays on the board
    // Saved is saved: the question does not come again.
    EXPECT_FALSE(flow.hasUnsavedChanges());
    TPuzzleRecord record{};
    ASSERT_EQ(readRecordFile(platform.savePath, record), lrLoaded);
    TPuzzle file;
    std::uint8_t hints = 0;
    ASSERT_EQ(unpackRecord(record, file, hints), lrLoaded);
    EXPECT_TRUE(file.sameBoard(players));
    EXPECT_EQ(hints, 2);
}

// Saving over a puzzle where no complete file can be written: in a folder
// the user may not write to (run as an unprivileged user, as root writes
// anywhere) and on a full disk (a file size limit). The menu says "write
// error", the caption stays, and the old file is byte for byte as it was.
TEST_F(gameflowFiles, failedSavesKeepTheOldFile) {
    // The old content is no valid game, which does not matter here: the test only compares bytes
    // before and after.
    const std::string old = writeBytes("game.futo", std::string(332, 'x'));
    playSomething();
    platform.savePath = old;
    // One limit per round: first a user without rights in the folder, then files of at most 100
    // bytes, too few for a record of 332.
    const test::TChildLimits limits[] = {{.unprivileged = true}, {.fileSizeLimit = 100}};
    ::chmod(dir.c_str(), 0555);
    for (const test::TChildLimits& l : limits) {
        SCOPED_TRACE(l.unprivileged ? "read-only folder" : "full disk");
        const TPuzzle before = flow.puzzle();
        // The save runs in a child, so the limits do not stay with the test. What the child does
        // to the screen and the flow is not seen here, so it makes the checks itself and reports
        // them as 0 or 1.
        const test::TChildEnd end = test::runInChild(l, [&] {
            flow.menuBtnBtnChange(1, true);
            return screen.message == "write error" && screen.caption == "Ordano" &&
                           flow.puzzle() == before
                       ? 0
                       : 1;
        });
        EXPECT_TRUE(end.exited && end.code == 0);
        // Read after the child has ended, since the file on disk is the one thing both share.
        std::ifstream in(old, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(332, 'x'));
    }
    ::chmod(dir.c_str(), 0755);
}

// ============================================================ the player's safety net

// A full 4 x 4 grid of the player's with marks, played as it stands (a
// grid with a number twice in a line, too).
class gameflowSolved : public gameflow {
  protected:
    struct TMark {
        TCellPos at;
        bool down;
        TRelation mark;
    };
    // Writes the numbers straight into the cells, past the rules for placing them, which is how a
    // line can hold a number twice.
    void fill(const int rows[4][4], const std::vector<TMark>& marks = {}, int hints = 0) {
        playEdited(
            [&](TPuzzle& p) {
                for (int r = 1; r <= 4; ++r)
                    for (int c = 1; c <= 4; ++c) {
                        TCell& x = p.cell(c, r);
                        x.number = numToBit(rows[r - 1][c - 1]);
                        x.source = csPlayer;
                        x.options = 0;
                    }
                // The free sets do not follow numbers written by hand, so they have to be worked
                // out again before the puzzle is played.
                p.calcFreeSets();
                for (const TMark& m : marks) {
                    TCell& x = p.cell(m.at);
                    (m.down ? x.downMark : x.rightMark) = m.mark;
                }
            },
            hints);
    }
};

TEST_F(gameflowSolved, aGridThatBreaksAMarkOrALineIsNotSolved) {
    const int good[4][4] = {{1, 2, 3, 4}, {2, 1, 4, 3}, {3, 4, 1, 2}, {4, 3, 2, 1}};
    // B2 holds 2 in place of 1, which repeats both B1 in its row and A2 in its column. The message
    // is expected to name the pair in the row.
    const int twice[4][4] = {{1, 2, 3, 4}, {2, 2, 4, 3}, {3, 4, 1, 2}, {4, 3, 2, 1}};
    struct TCase {
        const char* what;
        const int (*rows)[4];
        std::vector<TMark> marks;
        const char* message;
    };
    // Where two marks are broken, the table lists the later one first, so reporting them in list
    // order would fail. B2 is 1, so A2 < B2 would need 2 < 1.
    const TCase cases[] = {
        {"A2 < B2 with 2 over 1", good, {{{2, 1}, true, rlLess}}, "not solved: A2 and B2"},
        {"A1 > A2 with 1 beside 2", good, {{{1, 1}, false, rlGreater}}, "not solved: A1 and A2"},
        {"the first broken mark in reading order",
         good,
         {{{3, 2}, false, rlLess}, {{2, 1}, true, rlLess}},
         "not solved: A2 and B2"},
        {"a right mark before a down mark",
         good,
         {{{1, 1}, true, rlGreater}, {{1, 1}, false, rlGreater}},
         "not solved: A1 and A2"},
        {"2 twice in row B", twice, {}, "not solved: B1 and B2"},
        {"marks that hold",
         good,
         {{{1, 1}, false, rlLess}},
         "Congratulations ! Puzzle is solved. "},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.what);
        // Starts from an empty board, so the marks of the case before do not count in this one.
        enter4x4(gmPlay);
        fill(k.rows, k.marks);
        flow.checkSolved();
        EXPECT_EQ(screen.message, k.message);
    }
}

TEST_F(gameflowSolved, aCorrectGridStillGetsBothSolvedMessages) {
    const int good[4][4] = {{1, 2, 3, 4}, {2, 1, 4, 3}, {3, 4, 1, 2}, {4, 3, 2, 1}};
    enter4x4(gmPlay);
    fill(good);
    flow.setRightMark(1, 1, rlLess);
    flow.checkSolved();
    EXPECT_EQ(screen.message, "Congratulations ! Puzzle is solved. ");
    // The same grid again, now with two hints counted: the rules are checked the same way and only
    // the wording differs.
    fill(good, {{{1, 1}, false, rlLess}}, 2);
    flow.checkSolved();
    EXPECT_EQ(screen.message, " Puzzle is solved. (2 hints)");
}

TEST_F(gameflow, mistakesAreFoundAsTheyAppear) {
    enter4x4(gmPlay);
    // Works on a copy whose cells are written directly, so none of the flow's own checks come into
    // it.
    TPuzzle p = flow.puzzle();
    p.cell(1, 1).rightMark = rlGreater;
    EXPECT_FALSE(p.findMistakes().any());
    p.cell(1, 1).number = numToBit(1); // A1 1 > A2 ?: nothing yet
    // Now both sides of A1 > A2 are filled and 1 > 2 fails, so the mark is a mistake. The next
    // line repeats the 1 of A1 in A4, and both of these cells are marked, while the 2 in A2 is
    // not.
    p.cell(2, 1).number = numToBit(2);
    p.cell(4, 1).number = numToBit(1);
    TMistakes m = p.findMistakes();
    EXPECT_TRUE(m.rightMark[1][1]);
    EXPECT_TRUE(m.number[1][1] && m.number[4][1]);
    EXPECT_FALSE(m.number[2][1]);
    // With A2 empty the mark is undecided again, and a 4 in A4 ends the repetition, so both
    // mistakes vanish together.
    p.cell(2, 1).number = emptyNumber;
    p.cell(4, 1).number = numToBit(4);
    EXPECT_FALSE(p.findMistakes().any());
}

TEST_F(gameflow, aVisitToComputerModeKeepsThePlayersWork) {
    enter4x4(gmNew);
    flow.placeNumber(1, 1, 1);
    flow.setDownMark(2, 1, rlLess);
    flow.setGameMode(gmPlay);
    flow.optionBtnBtnChange(oiShowOptions, true);
    // The first call shows a hint and the second applies it, which counts as one hint.
    flow.giveHint();
    flow.giveHint(); // applied
    pointAtOption(4, 4, 3);
    flow.gameboxMouseDown(mbRight); // deleted by hand
    flow.placeNumber(3, 3, 2);
    // Holds every kind of work a visit could lose: a number, an option deleted by hand and options
    // removed by a hint.
    const TPuzzle before = flow.puzzle();
    const std::uint8_t hints = flow.hintCount();
    ASSERT_EQ(hints, 1);

    auto sameBoard = [&](const TPuzzle& p) { return p.sameBoard(before); };
    flow.setGameMode(gmComp);
    flow.goSolveBtnBtnChange(true);
    // Leaves the solution by CLEAR; the second GO below leaves it by changing the mode. Both ways
    // have to give the same board back.
    flow.clearBtnBtnChange(true);
    EXPECT_TRUE(sameBoard(flow.puzzle()));
    flow.goSolveBtnBtnChange(true);
    flow.setGameMode(gmPlay);
    EXPECT_TRUE(sameBoard(flow.puzzle()));
    EXPECT_EQ(flow.hintCount(), hints);
}

// The history is emptied after the setup, so showing the options there does not count as a change
// the tests could undo.
class gameflowUndo : public gameflow {
  protected:
    // A 4 x 4 in play with a given, a mark and options shown.
    void SetUp() override {
        gameflow::SetUp();
        enter4x4(gmNew);
        flow.placeNumber(1, 1, 1);
        flow.setDownMark(2, 1, rlLess);
        flow.setGameMode(gmPlay);
        screen.pressButton(pnOptionBtn, oiShowOptions); // as a click would
        flow.optionBtnBtnChange(oiShowOptions, true);
        flow.clearHistory();
        flow.moveCursor(2, 2);
    }
};

TEST_F(gameflowUndo, everyKindOfChangeIsUndoneAndRedone) {
    struct TCase {
        const char* what;
        std::function<void()> change;
    };
    const TCase cases[] = {
        {"a typed number", [this] { flow.formKeyPress('3'); }},
        {"a clicked number",
         [this] {
             pointAtOption(3, 2, 2);
             flow.gameboxMouseDown(mbLeft);
         }},
        {"a number taken away",
         [this] {
             flow.placeNumber(2, 2, 3);
             flow.clearHistory();
             flow.moveCursor(2, 2);
             flow.formKeyDown(kyDelete);
         }},
        {"an option deleted",
         [this] {
             pointAtOption(4, 4, 3);
             flow.gameboxMouseDown(mbRight);
         }},
        {"a hint applied",
         [this] {
             // Showing a hint is a change of its own, so it is forgotten here and only its
             // application is left to undo.
             flow.giveHint();
             flow.clearHistory();
             flow.formKeyDown(kyEnter);
         }},
        {"options hidden",
         [this] {
             // In the window a click releases the button before the flow hears of it. Undo has to
             // press it again, which is checked below through the pressed buttons.
             screen.releaseButton(pnOptionBtn, oiShowOptions);
             flow.optionBtnBtnChange(oiShowOptions, false);
         }},
        {"options recalculated",
         [this] {
             // Leaves D4 with at most 2 and 3, so that recalculating really changes something.
             deleteOptions(4, 4, flow.puzzle().cell(4, 4).options & ~setOf({2, 3}));
             flow.clearHistory();
             flow.optionBtnBtnChange(oiRecalcOptions, true);
         }},
        {"a snapshot reloaded",
         [this] {
             flow.backtrackBtnBtnChange(biSaveBackup, true);
             flow.placeNumber(3, 3, 2);
             flow.clearHistory();
             flow.backtrackBtnBtnChange(biRestoreBackup, true);
         }},
        {"CLEAR in play",
         [this] {
             flow.placeNumber(3, 3, 2);
             // Gives the game three hints, so undoing CLEAR has to bring back the count as well as
             // the number.
             playEdited([](TPuzzle&) {}, 3);
             flow.clearHistory();
             flow.clearBtnBtnChange(true);
         }},
        {"a mark set in mode new",
         [this] {
             flow.setGameMode(gmNew);
             const TPoint m = rightMarkOrigin(2, 3);
             flow.gameboxMouseMove(m.x + 5, m.y + 12);
             flow.gameboxMouseDown(mbLeft);
         }},
        {"CLEAR in mode new",
         [this] {
             flow.setGameMode(gmNew);
             flow.clearBtnBtnChange(true);
         }},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.what);
        // The framework ran this once for the whole test; running it again gives each case the
        // same fresh board and an empty history.
        SetUp();
        k.change();
        // A case's own setup forgets its history: one change is left.
        ASSERT_EQ(flow.history().undoStack().size(), 1u);
        // The top of the undo stack is the state before the change. Together with the state after
        // it, this is all that undo and redo need, and the message is worked out from the same
        // pair.
        const TGameState before = flow.history().undoStack().back();
        const TGameState after = flow.gameState();
        // Without a difference between the two, the checks of undo below would pass even if undo
        // did nothing.
        ASSERT_FALSE(after.sameGame(before));

        flow.formKeyDown(kyUndo);
        EXPECT_TRUE(flow.gameState().sameGame(before));
        EXPECT_EQ(screen.message, "undone: " + describeChange(before, after).english());
        EXPECT_EQ(flow.showOptions(), before.showOptions);
        EXPECT_EQ(screen.down[pnOptionBtn].empty(), !before.showOptions);
        EXPECT_EQ(test::invariantViolation(flow.puzzle()), "");

        flow.formKeyDown(kyRedo);
        EXPECT_TRUE(flow.gameState().sameGame(after));
        EXPECT_EQ(screen.message, "redone: " + describeChange(before, after).english());
        flow.formKeyPress('u'); // the letters too
        EXPECT_TRUE(flow.gameState().sameGame(before));
        flow.formKeyPress('r');
        EXPECT_TRUE(flow.gameState().sameGame(after));
    }
}

TEST_F(gameflowUndo, undoWalksBackToTheStartAndAHintComesBackShown) {
    const TGameState start = flow.gameState();
    flow.formKeyPress('3');
    // Enter asks for a hint when none is shown and applies the one that is, so these are two steps
    // in the history.
    flow.formKeyDown(kyEnter);
    const TGameState shown = flow.gameState();
    ASSERT_NE(flow.pendingHint(), hkNone);
    flow.formKeyDown(kyEnter); // applied
    screen.calls.clear();
    flow.undo();
    EXPECT_EQ(screen.message, "undone: hint: " + hintText(shown.pendingFinding));
    EXPECT_TRUE(flow.gameState().sameGame(shown));
    EXPECT_EQ(flow.pendingHint(), shown.pendingHint);
    EXPECT_TRUE(screen.hintShown());
    flow.undo();
    EXPECT_EQ(screen.message, "undone: hint shown: " + hintText(shown.pendingFinding));
    flow.undo();
    EXPECT_TRUE(flow.gameState().sameGame(start));
    // The last undo put the state with the typed 3 on top of the redo stack, so the expected text
    // describes the way from the start to that state.
    EXPECT_EQ(screen.message,
              "undone: " + describeChange(start, flow.history().redoStack().back()).english());
    flow.undo();
    EXPECT_EQ(screen.message, "nothing to undo");
    EXPECT_TRUE(flow.gameState().sameGame(start));

    // Brings back the typed number; the two hint steps are still waiting to be redone until the
    // next digit drops them.
    flow.redo();
    flow.formKeyPress('4'); // a new change forgets what was undone
    flow.redo();
    EXPECT_EQ(screen.message, "nothing to redo");
}

TEST_F(gameflowUndo, undoAndRedoSayWhatTheyUndid) {
    // A refusal between the changes is not what the undo brings back.
    flow.moveCursor(1, 2);
    // Two accepted moves and one refusal. Undo must speak of C2 and then B1, so its text has to
    // come from the states and not from the last message.
    flow.formKeyPress('4');
    flow.moveCursor(2, 3);
    flow.formKeyPress('3');
    flow.moveCursor(3, 3);
    flow.formKeyPress('3'); // refused: 3 is in row C now
    ASSERT_EQ(screen.message, "C3: 3 is not an option");
    flow.undo();
    EXPECT_EQ(screen.message, "undone: C2: added nr.3");
    flow.undo();
    EXPECT_EQ(screen.message, "undone: B1: added nr.4");
    flow.redo();
    EXPECT_EQ(screen.message, "redone: B1: added nr.4");

    struct TCase {
        const char* what;
        std::function<void()> change;
        const char* said;
    };
    const TCase cases[] = {
        {"an option deleted",
         [this] {
             pointAtOption(4, 4, 4);
             flow.gameboxMouseDown(mbRight);
         },
         "D4: deleted option 4"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.what);
        k.change();
        flow.undo();
        EXPECT_EQ(screen.message, std::string("undone: ") + k.said);
        flow.redo();
        EXPECT_EQ(screen.message, std::string("redone: ") + k.said);
    }
}

TEST_F(gameflowUndo, aModeOrSizeChangeStartsANewHistory) {
    flow.formKeyPress('3');
    ASSERT_EQ(flow.history().undoStack().size(), 1u);
    flow.setGameMode(gmNew);
    EXPECT_TRUE(flow.history().undoStack().empty());
    flow.formKeyPress('2');
    flow.sizeBtnBtnChange(sizeBtnNr(6));
    EXPECT_TRUE(flow.history().undoStack().empty());
    flow.setGameMode(gmComp);
    flow.goSolveBtnBtnChange(true);
    flow.clearBtnBtnChange(true);
    // CLEAR has just ended the computer's run. Were its steps in the history, this undo would
    // change the message and the board.
    flow.formKeyDown(kyUndo); // nothing in comp
    EXPECT_TRUE(flow.history().undoStack().empty());
    EXPECT_EQ(screen.message, "game reset to last player move");
}

TEST_F(gameflow, compareWithSolutionNamesTheFirstMistake) {
    // One solution: 1234 / 3412 / 2143 / 4321, rows C and D and B3, B4 given.
    const int rows[4][4] = {{1, 2, 3, 4}, {3, 4, 1, 2}, {2, 1, 4, 3}, {4, 3, 2, 1}};
    // Starts over for each part: B3, B4 and rows C and D are given, while B1, B2 and row A are
    // left to the player.
    auto start = [&] {
        enter4x4(gmNew);
        for (int r = 2; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                if (r > 2 || c > 2) flow.placeNumber(c, r, rows[r - 1][c - 1]);
        flow.setGameMode(gmPlay);
        screen.calls.clear();
    };
    start();
    flow.compareWithSolution();
    EXPECT_EQ(screen.message, "no mistake so far");
    flow.placeNumber(1, 2, 3); // right
    flow.compareWithSolution();
    EXPECT_EQ(screen.message, "no mistake so far");

    start();
    flow.placeNumber(1, 1, 3); // wrong; B1 loses its 3 by it, which is not another mistake
    deleteOptions(4, 1, setOf({4}));
    const TPuzzle before = flow.puzzle();
    flow.compareWithSolution();
    // The solution has 1 in A1 and 4 in A4, so a wrong 3 and a deleted right option make two
    // mistakes. The message counts both and describes the first; the board frames both.
    EXPECT_EQ(screen.message, "2 mistakes: A1: 3 is wrong");
    EXPECT_EQ(screen.framed(), " A1 A4");
    EXPECT_EQ(flow.puzzle(), before); // it never places a number

    start();
    deleteOptions(4, 1, setOf({4}));
    flow.compareWithSolution();
    EXPECT_EQ(screen.message, "1 mistake: A4: option 4 was deleted");

    enter4x4(gmPlay);
    flow.compareWithSolution();
    EXPECT_EQ(screen.message, "the puzzle has more than one solution: nothing to compare with");
    EXPECT_TRUE(screen.calls.empty());
    // The three marks make row A rise, so it has to be 1 2 3 4. The down mark then asks for a
    // number below 1 in B1, and no solution is left.
    flow.setRightMark(1, 1, rlLess);
    flow.setRightMark(2, 1, rlLess);
    flow.setRightMark(3, 1, rlLess);
    flow.setDownMark(1, 1, rlGreater);
    flow.compareWithSolution();
    EXPECT_EQ(screen.message, "the puzzle has no solution: nothing to compare with");
    EXPECT_TRUE(screen.calls.empty());
}

// ============================================================ diagnosis and new puzzles

const std::string dash = " \u2014 ";

class gameflowDiagnosis : public gameflow {
  protected:
    // Givens in mode new on a 4 x 4 (0: empty), by row.
    void type4x4(const std::vector<std::vector<int>>& rows) {
        enter4x4(gmNew);
        // Places the numbers one after another in mode new, so they become givens and each takes
        // its options from its row and column.
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                if (rows[r - 1][c - 1] != 0) flow.placeNumber(c, r, rows[r - 1][c - 1]);
    }
    static bool startsWith(const std::string& s, const std::string& prefix) {
        // Searching backwards from position 0 can match at the very start only, so this is a
        // prefix test that does not scan the rest.
        return s.rfind(prefix, 0) == 0;
    }
    // One solution: 1234 / 3412 / 2143 / 4321 without the first row.
    const std::vector<std::vector<int>> unique = {
        {0, 0, 0, 0}, {3, 4, 1, 2}, {2, 1, 4, 3}, {4, 3, 2, 1}};
};

TEST_F(gameflowDiagnosis, playTellsWhatThePuzzleIs) {
    struct TCase {
        const char* what;
        std::vector<std::vector<int>> rows;
        std::string words;
        bool framed;
    };
    const TCase cases[] = {
        {"one", unique, "one solution", false},
        {"none: A4 runs out",
         {{1, 2, 3, 0}, {0, 0, 0, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}},
         "no solution",
         false},
        {"several",
         {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
         "more than one solution: ",
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        type4x4(c.rows);
        flow.modeBtnBtnChange(gmPlay);
        // Nothing waits for it: the window goes on at once.
        EXPECT_EQ(screen.message, "find solution...");
        // The diagnosis comes in here. It adds its words after the line already shown and leaves
        // that line in front.
        background.finish();
        EXPECT_TRUE(startsWith(screen.message, "find solution..." + dash + c.words))
            << screen.message;
        EXPECT_EQ(flow.message(), screen.message);
        // Built from the cells in which the solutions differ. The text matches the framed cells
        // only if that list is in reading order.
        std::string frames;
        if (c.framed)
            for (const TCellPos p : flow.diagnosis().differing)
                frames += " " + cellName(p.col, p.row);
        EXPECT_EQ(screen.framed(), frames);
        if (c.framed) {
            // With no more than one cell differing, two solutions would have that cell's row the
            // same but for one number, which cannot happen.
            EXPECT_GE(flow.diagnosis().differing.size(), 2u);
        }
        screen.calls.clear();
    }
}

TEST_F(gameflowDiagnosis, onlyLeavingModeNewDiagnoses) {
    type4x4(unique);
    // Mode comp lies between new and play, so the later step into play comes from comp and starts
    // no diagnosis.
    flow.modeBtnBtnChange(gmComp);
    flow.modeBtnBtnChange(gmPlay);
    EXPECT_TRUE(background.jobs.empty());
    EXPECT_EQ(screen.message, "find solution...");
}

TEST_F(gameflowDiagnosis, aResultForAnOlderGameIsDropped) {
    type4x4({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    flow.modeBtnBtnChange(gmPlay); // several solutions, not yet known
    flow.modeBtnBtnChange(gmNew);
    for (int c = 1; c <= 4; ++c)
        for (int r = 2; r <= 4; ++r) flow.placeNumber(c, r, unique[r - 1][c - 1]);
    flow.modeBtnBtnChange(gmPlay);
    // The job for the empty grid is still in the queue beside the newer one, so its result does
    // arrive and has to be recognised as out of date.
    ASSERT_EQ(background.jobs.size(), 2u);
    screen.calls.clear();
    background.finish();
    EXPECT_TRUE(startsWith(screen.message, "find solution..." + dash + "one solution"));
    EXPECT_EQ(flow.diagnosis().verdict, vdOneSolution);
    // The empty grid has many solutions and would frame cells; no frame means nothing of its
    // result got through.
    EXPECT_EQ(screen.framed(), "");

    // Gone back to mode new before it came: nothing shows.
    flow.modeBtnBtnChange(gmPlay);
    flow.modeBtnBtnChange(gmNew);
    background.finish();
    EXPECT_EQ(screen.message, "enter new game");
}

TEST_F(gameflowDiagnosis, aMoveBeforeTheDiagnosisEndsKeepsTheLineAndUndoSaysWhatItUndid) {
    type4x4(unique);
    flow.modeBtnBtnChange(gmPlay);
    // A move before the diagnosis ends: the line is the player's.
    flow.moveCursor(1, 1);
    // The move takes over the message line. The diagnosis still arrives but must not write over
    // what the player was just told.
    flow.formKeyPress('1');
    background.finish();
    EXPECT_EQ(screen.message, "A1: added nr.1");
    flow.undo();
    EXPECT_EQ(screen.message, "undone: A1: added nr.1");
    flow.redo();
    EXPECT_EQ(screen.message, "redone: A1: added nr.1");
}

TEST_F(gameflowFiles, loadTellsWhatThePuzzleIs) {
    playSomething();
    platform.savePath = path("p.futo");
    flow.menuBtnBtnChange(miSave, true);
    flow.setGameMode(gmNew);
    platform.openPath = platform.savePath;
    flow.menuBtnBtnChange(miLoad, true);
    EXPECT_EQ(screen.message, "loaded: p");
    // The load ends first with its own line, and the verdict is added when the job is done.
    background.finish();
    EXPECT_EQ(screen.message, "loaded: p" + dash + flow.diagnosis().text);
    EXPECT_EQ(flow.diagnosis().verdict, vdSeveral);
    // The flow lists the cells in which two solutions differ, and the board must frame exactly
    // these.
    EXPECT_EQ(screen.framed(), [&] {
        std::string s;
        for (const TCellPos p : flow.diagnosis().differing) s += " " + cellName(p.col, p.row);
        return s;
    }());

    // From the command line too.
    TRecordingScreen s;
    TScriptedPlatform p;
    test::TQueuedBackground b;
    TGameFlow f(s, p, b);
    f.formCreate({platform.savePath});
    b.finish();
    // Another flow read the same file, so its diagnosis has to give the same words as the first
    // one's.
    EXPECT_EQ(s.message, "find solution..." + dash + flow.diagnosis().text);
}

// A generator that returns a prepared puzzle: the one solution of 1234 /
// 3412 / 2143 / 4321 with the first row empty, in any size asked.
class gameflowNewPuzzle : public gameflowDiagnosis {
  protected:
    void SetUp() override {
        gameflowDiagnosis::SetUp();
        // Takes the place of the real generator, so the result is known and a test can stop it or
        // make it fail. The seed and the last number are not used.
        flow.setGenerator([this](int size, int grade, std::uint64_t, const std::atomic<bool>* stop,
                                 const TGenerateProgress& progress, int) {
            // Noted before the checks below, so a request that is stopped or fails still shows up.
            asked.push_back({size, grade});
            for (int a = 1; a <= 3; ++a) progress(a);
            TGenerated g;
            // A stopped run returns the result as it was created, neither successful nor with a
            // message.
            if (stop && stop->load()) return g;
            if (!fail.empty()) {
                g.message = fail;
                return g;
            }
            g.ok = true;
            g.puzzle.setGridSize(size);
            for (int r = 2; r <= 4; ++r)
                for (int c = 1; c <= 4; ++c)
                    g.puzzle.putNumber(c, r, numToBit(unique[r - 1][c - 1]), csGiven);
            // Putting numbers in does not end the work: the options have to be worked out from the
            // givens before the puzzle is handed over.
            g.puzzle.calcOptions();
            return g;
        });
        enter4x4(gmNew);
    }
    std::vector<std::pair<int, int>> asked;
    std::string fail;
};

TEST_F(gameflowNewPuzzle, aNewPuzzleIsPlayedAtOnce) {
    // 4 x 4 has no puzzles of grade 3 (sets).
    flow.changeNewGrade(3 - flow.newGrade());
    // The new puzzle is only asked for here. The board and the mode stay until the background has
    // done the work and its result is taken over.
    flow.newPuzzleBtnBtnChange(niMake, true, mbLeft);
    EXPECT_TRUE(flow.generating());
    EXPECT_EQ(screen.message, "making a 4 x 4 puzzle of grade 3 (sets)...");
    // Does the work without handing over the result: the progress, three attempts, is already on
    // screen while the mode is still new.
    background.runFirstWork();
    EXPECT_EQ(screen.message, "making a 4 x 4 puzzle of grade 3 (sets)... attempt 3");
    EXPECT_EQ(flow.gameMode(), gmNew);
    background.finish();
    // One entry, so finishing the job after its work was done did not run the generator a second
    // time.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{4, 3}}));
    EXPECT_FALSE(flow.generating());
    EXPECT_EQ(flow.gameMode(), gmPlay);
    EXPECT_EQ(screen.down[pnModeBtn], std::vector<int>{gmPlay});
    EXPECT_EQ(screen.caption, "Ordano: new 4 x 4 sets");
    EXPECT_EQ(flow.puzzle().cell(1, 2).number, numToBit(3));
    EXPECT_EQ(flow.puzzle().cell(1, 2).source, csGiven);
    EXPECT_TRUE(flow.puzzle().cell(1, 1).isEmpty());
    // The player has done nothing to the puzzle yet, so dropping it must not raise a question, nor
    // may undo lead back to the old game.
    EXPECT_FALSE(flow.hasUnsavedChanges());
    EXPECT_TRUE(flow.history().undoStack().empty());
    EXPECT_EQ(screen.message, "new puzzle" + dash + flow.diagnosis().text);
    EXPECT_EQ(flow.diagnosis().verdict, vdOneSolution);
}

// Ctrl+D: the day's own puzzle, made as a new puzzle is; solved, its record
// names the day, and the next puzzle's does not.
TEST_F(gameflowNewPuzzle, thePuzzleOfTheDay) {
    // Uses the real generator, because the result is compared with the day's puzzle made directly
    // from the date.
    flow.setGenerator(generatePuzzle);
    std::vector<TSolvedRecord> solved;
    flow.playRecord().onSolved = [&](const TSolvedRecord& r) { solved.push_back(r); };
    flow.playDaily("2026-12-14"); // a Monday
    EXPECT_EQ(screen.message, "making the puzzle of the day 2026-12-14 (5 x 5, basic)...");
    background.finish();
    const TGenerated day = dailyPuzzle(*parseDate("2026-12-14"));
    ASSERT_TRUE(day.ok);
    EXPECT_EQ(flow.puzzle(), day.puzzle);
    EXPECT_EQ(flow.gameMode(), gmPlay);
    EXPECT_EQ(screen.caption, "Ordano: puzzle of the day 2026-12-14");
    EXPECT_TRUE(startsWith(screen.message, "puzzle of the day 2026-12-14" + dash));
    const TPuzzle solution = countSolutions(day.puzzle, 1).first;
    // Fills the open cells from the solution; the last of them completes the grid and brings the
    // record.
    for (const auto [c, r] : solution.cells())
        if (flow.puzzle().cell(c, r).isEmpty())
            flow.placeNumber(c, r, bitToNum(solution.cell(c, r).number));
    ASSERT_EQ(solved.size(), 1u);
    EXPECT_EQ(solved[0].daily, "2026-12-14");
    EXPECT_EQ(solved[0].size, 5);

    flow.setGameMode(gmNew);
    flow.makeNewPuzzle();
    background.finish();
    ASSERT_TRUE(startsWith(screen.caption, "Ordano: new 5 x 5")) << screen.caption;
    const TPuzzle next = countSolutions(flow.puzzle(), 1).first;
    for (const auto [c, r] : next.cells())
        if (flow.puzzle().cell(c, r).isEmpty())
            flow.placeNumber(c, r, bitToNum(next.cell(c, r).number));
    ASSERT_EQ(solved.size(), 2u);
    // The date belonged to the puzzle before. If it stayed, an ordinary puzzle would be recorded
    // as that day's.
    EXPECT_EQ(solved[1].daily, "");

    flow.playDaily("2026-02-30"); // no day: nothing happens
    EXPECT_FALSE(flow.generating());
}

TEST_F(gameflowNewPuzzle, aSizeButtonLeavesThePlainCaption) {
    flow.makeNewPuzzle();
    background.finish();
    ASSERT_EQ(screen.caption, "Ordano: new 4 x 4 sets");
    flow.setGameMode(gmNew);
    // The caption would still name the new puzzle otherwise, although the grid it belonged to is
    // gone.
    flow.sizeBtnBtnChange(sizeBtnNr(5));
    EXPECT_EQ(screen.caption, "Ordano");
}

TEST_F(gameflowNewPuzzle, keysAndTheGradeCycle) {
    struct TStep {
        TKey key;
        int grade;
    };
    // Every grade can be made at 7 x 7.
    flow.sizeBtnBtnChange(sizeBtnNr(7));
    // The call takes a step, not a grade, so the wanted grade less the current one leads there.
    // From one below the top, two steps up reach the top and wrap to 1, and one step down wraps
    // back.
    flow.changeNewGrade(maxGrade - 1 - flow.newGrade());
    screen.repainted.clear();
    for (const TStep st :
         {TStep{kyNextGrade, maxGrade}, TStep{kyNextGrade, 1}, TStep{kyPreviousGrade, maxGrade}}) {
        flow.formKeyDown(st.key);
        EXPECT_EQ(flow.newGrade(), st.grade);
    }
    flow.newPuzzleBtnBtnChange(niGrade, true, mbRight);
    EXPECT_EQ(flow.newGrade(), maxGrade - 1);
    flow.newPuzzleBtnBtnChange(niGrade, true, mbLeft);
    EXPECT_EQ(flow.newGrade(), maxGrade);
    // Three keys and two clicks; each has to repaint the panel, since the grade is written on its
    // button.
    EXPECT_EQ(screen.repainted.size(), 5u);
    EXPECT_EQ(screen.repainted.back(), pnNewPuzzleBtn);

    flow.formKeyDown(kyNewPuzzle);
    background.finish();
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{7, maxGrade}}));
    EXPECT_EQ(flow.gameMode(), gmPlay);
}

TEST_F(gameflowNewPuzzle, theGradeButtonOffersOnlyWhatTheSizeCanHave) {
    // 4 x 4: no marks, no deep trial; 5 x 5 and 6 x 6: no deep trial.
    flow.changeNewGrade(1 - flow.newGrade());
    std::vector<int> ring;
    // At 4 x 4 the ring is 1, 3, 4, 5: grade 2 is left out and 5 is followed by 1. Five steps from
    // 1 come round to 3.
    for (int i = 0; i < 5; ++i) {
        flow.formKeyDown(kyNextGrade);
        ring.push_back(flow.newGrade());
    }
    EXPECT_EQ(ring, (std::vector<int>{3, 4, 5, 1, 3}));
    flow.formKeyDown(kyPreviousGrade);
    flow.formKeyDown(kyPreviousGrade);
    EXPECT_EQ(flow.newGrade(), 5);
    // A size that cannot have the grade chosen takes the nearest one below it.
    const struct {
        int size, grade, offered;
    } cases[] = {{9, maxGrade, maxGrade}, {6, maxGrade, 5}, {4, 2, 1}, {8, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size * 10 + c.grade);
        // Starts each case at 9 x 9, where the grade can be chosen freely, and only then goes to
        // the size tested. So grade 2 becomes 1 at 4 x 4, as 2 is not offered there, but stays 2
        // at 8 x 8.
        flow.sizeBtnBtnChange(sizeBtnNr(9));
        flow.changeNewGrade(c.grade - flow.newGrade());
        flow.sizeBtnBtnChange(sizeBtnNr(c.size));
        EXPECT_EQ(flow.newGrade(), c.offered);
    }
}

TEST_F(gameflowNewPuzzle, inModesNewAndPlayNotComp) {
    for (const TGameMode m : {gmNew, gmPlay, gmComp}) {
        flow.setGameMode(m);
        EXPECT_EQ(screen.enabled[pnNewPuzzleBtn], m != gmComp);
    }
    flow.setGameMode(gmComp);
    // The disabled button does not stop the key, so the flow has to refuse it itself and queue no
    // work.
    flow.formKeyDown(kyNewPuzzle);
    EXPECT_EQ(screen.message, "select NEW or PLAY mode");
    EXPECT_TRUE(background.jobs.empty());
}

TEST_F(gameflowNewPuzzle, aSolvedPuzzleGoesWithoutAQuestionAndTheNextComesInPlay) {
    flow.newPuzzleBtnBtnChange(niMake, true, mbLeft);
    background.finish();
    ASSERT_EQ(flow.gameMode(), gmPlay);
    // Leaves A4 open, so the grid is one number short of solved.
    for (int c = 1; c <= 3; ++c) flow.placeNumber(c, 1, c);
    // Unsolved, the player's work would be lost: asked.
    platform.answer = saCancel;
    EXPECT_FALSE(flow.mayDiscardGame());
    EXPECT_EQ(platform.asked.size(), 1u);
    flow.placeNumber(4, 1, 4);
    ASSERT_TRUE(flow.puzzle().isSolved());
    EXPECT_TRUE(flow.mayDiscardGame());
    // Still the one question from before: a solved puzzle holds no work to lose, so it may go
    // unasked.
    EXPECT_EQ(platform.asked.size(), 1u);

    // The next puzzle from mode play.
    flow.newPuzzleBtnBtnChange(niMake, true, mbLeft);
    EXPECT_TRUE(flow.generating());
    background.finish();
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(flow.gameMode(), gmPlay);
    EXPECT_TRUE(flow.puzzle().cell(1, 1).isEmpty());
    EXPECT_EQ(platform.asked.size(), 1u);
}

TEST_F(gameflowNewPuzzle, stoppedOrFailedTheGameStays) {
    struct TCase {
        const char* what;
        // Runs after the making has begun but before its job has, so the generator finds the stop
        // already set. The last case sets the failure here for the same reason: it is read when
        // the job runs.
        std::function<void()> interrupt;
        std::string message;
        int size;
    };
    const TCase cases[] = {
        {"escape", [&] { flow.formKeyDown(kyEscape); }, "no new puzzle: stopped", 4},
        {"another size", [&] { flow.sizeBtnBtnChange(sizeBtnNr(5)); }, "no new puzzle: stopped", 5},
        {"another mode", [&] { flow.modeBtnBtnChange(gmComp); }, "press GO to find solution", 4},
        {"a given typed",
         [&] {
             flow.moveCursor(2, 2);
             flow.formKeyPress('2');
         },
         "no new puzzle: stopped", 4},
        {"the generator fails", [&] { fail = "no luck"; }, "no new puzzle: no luck", 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        enter4x4(gmNew);
        fail.clear();
        flow.makeNewPuzzle();
        c.interrupt();
        // Taken after the interruption, because a new size or a typed given changes the board
        // itself. From here on the late result must change nothing.
        const TPuzzle interrupted = flow.puzzle();
        background.finish();
        EXPECT_FALSE(flow.generating());
        EXPECT_EQ(screen.message, c.message);
        EXPECT_EQ(flow.puzzle().gridSize, c.size);
        EXPECT_TRUE(flow.puzzle().sameBoard(interrupted));
        // The prepared puzzle has a 3 in B1 at any size, so this cell tells whether any of it
        // reached the board.
        EXPECT_TRUE(flow.puzzle().cell(1, 2).isEmpty()); // nothing of the new puzzle
    }
}

TEST_F(gameflowNewPuzzle, undoAfterAStoppedMakingUndoesTheMoveThatStoppedIt) {
    ASSERT_EQ(screen.message, "enter new game");
    flow.makeNewPuzzle();
    // The puzzle is already made but not yet handed over, so the typed digit has to stop the
    // handing over and not just the work.
    background.runFirstWork();
    flow.moveCursor(2, 2);
    flow.formKeyPress('2'); // stops it
    EXPECT_EQ(screen.message, "no new puzzle: stopped");
    flow.undo();
    // The line before spoke of the stopped puzzle. Undo describes the move and not that line.
    EXPECT_EQ(screen.message, "undone: B2: added nr.2");
    EXPECT_TRUE(flow.puzzle().cell(2, 2).isEmpty());
    flow.redo();
    EXPECT_EQ(flow.puzzle().cell(2, 2).number, numToBit(2));
    // Undo while making: stops it and undoes.
    flow.makeNewPuzzle();
    flow.undo();
    EXPECT_FALSE(flow.generating());
    EXPECT_TRUE(flow.puzzle().cell(2, 2).isEmpty());
    // The job still ends after the stop. Its result has to be dropped, so the flow stays in mode
    // new.
    background.finish();
    EXPECT_EQ(flow.gameMode(), gmNew);
}

TEST_F(gameflowNewPuzzle, unsavedChangesAreAskedFirst) {
    flow.placeNumber(1, 1, 1);
    platform.answer = saCancel;
    // The question comes before any work is queued, so a cancel leaves neither a job nor a flow
    // that believes it is making a puzzle.
    flow.makeNewPuzzle();
    EXPECT_EQ(platform.asked, std::vector<std::string>{"the new puzzle"});
    EXPECT_TRUE(background.jobs.empty());
    EXPECT_FALSE(flow.generating());
    platform.answer = saDiscard;
    flow.makeNewPuzzle();
    background.finish();
    EXPECT_EQ(flow.gameMode(), gmPlay);
    EXPECT_TRUE(flow.puzzle().cell(1, 1).isEmpty());
}

} // namespace
} // namespace ordano
