// Every row of the key table pressed on the main window, offscreen: the
// action the table gives it happens.
#include "formextras.h"
#include "keytable.h"
#include "tform1.h"

#include <QApplication>
#include <QClipboard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace ordano {
namespace {

// No dialog opens: the questions are counted.
class TScriptedPlatform : public TPlatform {
  public:
    // Holds one word per file dialog, in the order they were asked for. The cases compare the
    // whole list, so a second dialog from a single key press fails them too.
    std::vector<std::string> asked;
    std::string openFileName() override {
        asked.push_back("open");
        return {};
    }
    std::string saveFileName(const std::string&) override {
        asked.push_back("save");
        return {};
    }
    // Not written to asked, so checks on that list speak of the file dialogs alone.
    TSaveAnswer askSaveChanges(const TMessage&) override { return saDiscard; }
    bool openAddress(const std::string&) override { return true; }
};

// 4 x 4 with one solution: 1234 / 3412 / 2143 / 4321.
const int solution[4][4] = {{1, 2, 3, 4}, {3, 4, 1, 2}, {2, 1, 4, 3}, {4, 3, 2, 1}};

// The size, a colon, then sixteen numbers row by row. Row A is zeros and rows B to D are those of
// solution, so the fifth number, 3, belongs to B1.
const char pastedId[] = "4:0,0,0,0,3,4,1,2,2,1,4,3,4,3,2,1";

// A window as it starts (mode new, 5 x 5, the cursor on A1), shown and active.
struct TKeyWindow {
    // Declared before form, which is given its address: members are destroyed in reverse order, so
    // the platform outlives the form.
    TScriptedPlatform platform;
    std::unique_ptr<TForm1> form;
    // Read once the window is up. The two grade cases compare with it after stepping back.
    int startGrade = 0;

    TKeyWindow() {
        // Settings of this test's own (F8 writes one), so that the tests
        // running beside it read theirs unchanged.
        static const QTemporaryDir settingsDir;
        // setPath affects only QSettings objects created after it, so it has to come before the
        // form. The directory is shared by every window of this process, hence the clear: a theme
        // kept from an earlier row would spoil the check that one press gives dark.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings(QSettings::UserScope, "ordano", "ordano").clear();
        form = std::make_unique<TForm1>(QStringList{}, &platform);
        // Room enough for the zoom cases, which go up to 150%: the window fits its zoom to this
        // area.
        form->scaled.availableArea = [] { return QRect(0, 0, 2560, 1600); };
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        // QApplication::focusWidget() finds a widget only while the application has the focus, and
        // press() relies on it.
        QApplication::setActiveWindow(form.get());
        form->setFocus();
        startGrade = form->flow.newGrade();
    }
    // The form still exists while this body runs. The cases for a new puzzle and for the daily one
    // end with the generator still at work, and the clock case leaves the clock shown.
    ~TKeyWindow() {
        form->flow.stopBackgroundWork();
        form->extras->setClockShown(false);
    }
    TGameFlow& flow() const { return form->flow; }
    void clickButton(TBtnArray* a, int nr) const {
        const QPoint at = toQRect(a->GetBtnRect(static_cast<std::uint8_t>(nr))).center();
        QTest::mouseMove(a, at);
        QTest::mousePress(a, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(a, Qt::LeftButton, Qt::NoModifier, at);
    }
    // Keys go where the window system sends them: to the focus widget.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        // After a Tab this is a button and no longer the form. The form gets the key when nothing
        // has the focus.
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : form.get(), key, modifiers);
    }
    // A 4 x 4 puzzle in mode play, diagnosed, its options shown; given:
    // the rows from fromRow down (B1 too).
    void play4x4(int fromRow = 2) const {
        clickButton(form->sizeBtn, 0);
        // placeNumber takes column, then row, both from 1; the table is indexed row first, from 0.
        // With fromRow 2 the first call is placeNumber(1, 2, solution[1][0]), a 3 on B1, and row A
        // stays empty.
        for (int r = fromRow; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c) flow().placeNumber(c, r, solution[r - 1][c - 1]);
        if (fromRow > 2) flow().placeNumber(1, 2, solution[1][0]); // one solution still
        clickButton(form->modeBtn, gmPlay);
        // Waits at most 20 seconds, so that the key is pressed on a settled window and not in the
        // middle of the diagnosis.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !flow().backgroundBusy(); }, 20000));
        clickButton(form->optionBtn, 0);
        flow().moveCursor(1, 1);
    }
    // Through the flow: the button lies beyond the offscreen screen's edge.
    void size9x9() const {
        // The sizes start at 4 with button 0, so button 5 stands for 4 + 5 = 9.
        flow().sizeBtnBtnChange(5);
        ASSERT_EQ(flow().puzzle().gridSize, 9);
    }
    // Cells keep their number as a bit, so it is turned back into a digit here; 0 stands for an
    // empty cell.
    int number(int col, int row) const {
        const TCell& x = flow().puzzle().cell(col, row);
        return x.isEmpty() ? 0 : bitToNum(x.number);
    }
};

// The test runs setUp on a fresh window, presses the key itself, then runs expectDone on the same
// window.
struct TActionCase {
    std::function<void(TKeyWindow&)> setUp;
    // row: the row pressed, for the digit of a number key.
    std::function<void(TKeyWindow&, const TKeyRow& row)> expectDone;
};

// Qt's digit keys have consecutive codes, so Key_7 gives 7. It has a meaning only for rows whose
// key is a digit.
int digit(const TKeyRow& row) {
    return row.key - Qt::Key_0;
}

// What each action of the table does on the main window.
const std::map<TKeyAction, TActionCase>& actionCases() {
    // The returned check keeps its own copies of col and row, since it is called long after this
    // function has returned.
    auto cursorTo = [](int col, int row) {
        return [=](TKeyWindow& w, const TKeyRow&) {
            EXPECT_EQ(w.flow().cursorCol(), col);
            EXPECT_EQ(w.flow().cursorRow(), row);
        };
    };
    // On the starting 5 x 5 board this also sets up the wraps: Space from column 5 of row 1 must
    // reach column 1 of row 2, and Backspace goes the other way.
    auto startAt = [](int col, int row) {
        return [=](TKeyWindow& w) { w.flow().moveCursor(col, row); };
    };
    auto noSetUp = [](TKeyWindow&) {};
    // Built on the first call and kept, so the returned reference stays valid. The cases get their
    // window as an argument and hold nothing of an earlier one.
    static const std::map<TKeyAction, TActionCase> cases = {
        {kaRight, {startAt(1, 1), cursorTo(2, 1)}},
        {kaSpace, {startAt(5, 1), cursorTo(1, 2)}},
        {kaLeft, {startAt(2, 1), cursorTo(1, 1)}},
        {kaBackspace, {startAt(1, 2), cursorTo(5, 1)}},
        {kaUp, {startAt(1, 2), cursorTo(1, 1)}},
        {kaDown, {startAt(1, 1), cursorTo(1, 2)}},
        {kaNumber,
         {[](TKeyWindow& w) { w.size9x9(); },
          [](TKeyWindow& w, const TKeyRow& row) {
              EXPECT_EQ(w.number(1, 1), digit(row));
              // A typed number moves the cursor one column on.
              EXPECT_EQ(w.flow().cursorCol(), 2);
          }}},
        {kaDelete,
         {[](TKeyWindow& w) {
              w.press(Qt::Key_3);
              // Typing the 3 moved the cursor to column 2; without this step Delete would not be
              // pressed on the cell that is checked.
              w.flow().moveCursor(1, 1);
          },
          [](TKeyWindow& w, const TKeyRow&) { EXPECT_EQ(w.number(1, 1), 0); }}},
        {kaEnter,
         {[](TKeyWindow& w) { w.play4x4(3); },
          [](TKeyWindow& w, const TKeyRow&) {
              EXPECT_NE(w.flow().pendingHint(), hkNone) << w.form->msglabel->text().toStdString();
          }}},
        {kaEscape,
         {[](TKeyWindow& w) {
              w.play4x4(3);
              w.flow().giveHint();
              // Without a hint pending beforehand, the check after Escape would pass even if the
              // key did nothing.
              ASSERT_NE(w.flow().pendingHint(), hkNone);
          },
          [](TKeyWindow& w, const TKeyRow&) { EXPECT_EQ(w.flow().pendingHint(), hkNone); }}},
        {kaUndo,
         {[](TKeyWindow& w) { w.press(Qt::Key_3); },
          [](TKeyWindow& w, const TKeyRow&) { EXPECT_EQ(w.number(1, 1), 0); }}},
        {kaRedo,
         {[](TKeyWindow& w) {
              w.press(Qt::Key_3);
              // Leaves A1 empty, so only a redo can bring the 3 back.
              w.flow().undo();
          },
          [](TKeyWindow& w, const TKeyRow&) { EXPECT_EQ(w.number(1, 1), 3); }}},
        {kaCompare,
         {[](TKeyWindow& w) { w.play4x4(); },
          [](TKeyWindow& w, const TKeyRow&) { EXPECT_EQ(w.flow().compareCount(), 1); }}},
        {kaNewPuzzle,
         {noSetUp, [](TKeyWindow& w, const TKeyRow&) { EXPECT_TRUE(w.flow().generating()); }}},
        {kaDaily,
         {noSetUp,
          [](TKeyWindow& w, const TKeyRow&) {
              EXPECT_TRUE(w.flow().generating());
              // A new puzzle sets generating() as well; the message tells the daily one apart.
              EXPECT_TRUE(w.flow().message().starts_with("making the puzzle of the day"));
          }}},
        // The grade went one step: the other step takes it back.
        {kaNextGrade,
         {noSetUp,
          [](TKeyWindow& w, const TKeyRow&) {
              const int grade = w.flow().newGrade();
              w.flow().changeNewGrade(-1);
              // Shows that the step back moved at all. At an end of the range, where neither step
              // changes the grade, the equality below would hold by itself.
              EXPECT_NE(w.flow().newGrade(), grade);
              EXPECT_EQ(w.flow().newGrade(), w.startGrade);
          }}},
        {kaPreviousGrade,
         {noSetUp,
          [](TKeyWindow& w, const TKeyRow&) {
              const int grade = w.flow().newGrade();
              w.flow().changeNewGrade(1);
              EXPECT_NE(w.flow().newGrade(), grade);
              EXPECT_EQ(w.flow().newGrade(), w.startGrade);
          }}},
        {kaHighlight,
         {[](TKeyWindow& w) { w.size9x9(); },
          [](TKeyWindow& w, const TKeyRow& row) { EXPECT_EQ(w.flow().highlight(), digit(row)); }}},
        {kaZoomIn,
         {noSetUp,
          [](TKeyWindow& w, const TKeyRow&) {
              EXPECT_DOUBLE_EQ(w.form->scaled.requestedZoom(), 1.1);
              EXPECT_EQ(w.form->msglabel->text(), "zoom 110%");
          }}},
        {kaZoomOut,
         {noSetUp, [](TKeyWindow& w,
                      const TKeyRow&) { EXPECT_DOUBLE_EQ(w.form->scaled.requestedZoom(), 0.9); }}},
        {kaZoomReset,
         {[](TKeyWindow& w) { w.form->scaled.setZoom(1.5); },
          [](TKeyWindow& w, const TKeyRow&) {
              // The set-up left 1.5, so 1.0 can only come from the key.
              EXPECT_DOUBLE_EQ(w.form->scaled.requestedZoom(), 1.0);
          }}},
        {kaTheme,
         {noSetUp,
          [](TKeyWindow& w, const TKeyRow&) {
              EXPECT_EQ(w.form->theme(), thDark);
              EXPECT_EQ(w.form->msglabel->text(), "colours: dark");
          }}},
        {kaClock,
         {noSetUp,
          [](TKeyWindow& w, const TKeyRow&) {
              EXPECT_TRUE(w.form->extras->clockShown());
              EXPECT_TRUE(w.form->extras->clockLabel->isVisible());
          }}},
        {kaStatistics,
         {noSetUp,
          [](TKeyWindow& w, const TKeyRow&) {
              // Fatal, because the next line dereferences the window.
              ASSERT_TRUE(w.form->extras->statisticsWindow);
              EXPECT_TRUE(w.form->extras->statisticsWindow->isVisible());
          }}},
        {kaCopy,
         {[](TKeyWindow&) { QGuiApplication::clipboard()->clear(); },
          [](TKeyWindow& w, const TKeyRow&) {
              // The copied text begins with the size, as pastedId does, and the board is still the
              // starting 5 x 5.
              EXPECT_EQ(QGuiApplication::clipboard()->text().left(2), "5:");
              EXPECT_EQ(w.form->msglabel->text().left(7), "copied:");
          }}},
        {kaPaste,
         {[](TKeyWindow&) { QGuiApplication::clipboard()->setText(pastedId); },
          [](TKeyWindow& w, const TKeyRow&) {
              EXPECT_EQ(w.flow().puzzle().gridSize, 4);
              EXPECT_EQ(w.number(1, 2), 3);
          }}},
        {kaSave,
         {[](TKeyWindow& w) { w.play4x4(); },
          [](TKeyWindow& w, const TKeyRow&) {
              EXPECT_EQ(w.platform.asked, std::vector<std::string>{"save"});
          }}},
        {kaLoad,
         {noSetUp,
          [](TKeyWindow& w, const TKeyRow&) {
              EXPECT_EQ(w.platform.asked, std::vector<std::string>{"open"});
          }}},
        {kaQuit,
         {noSetUp, [](TKeyWindow& w, const TKeyRow&) { EXPECT_FALSE(w.form->isVisible()); }}},
        // Taken so that nothing happens: no undo, redo, close, new puzzle or paste.
        {kaNothing,
         {[](TKeyWindow& w) {
              // Prepares something for the unwanted actions to show: a redo would put the 3 back
              // on A1, and a paste would change the size to 4.
              w.press(Qt::Key_3);
              w.flow().undo();
              QGuiApplication::clipboard()->setText(pastedId);
          },
          [](TKeyWindow& w, const TKeyRow&) {
              EXPECT_EQ(w.number(1, 1), 0);
              EXPECT_EQ(w.flow().puzzle().gridSize, 5);
              EXPECT_TRUE(w.form->isVisible());
              EXPECT_FALSE(w.flow().generating());
              EXPECT_TRUE(w.platform.asked.empty());
          }}},
        // Qt moves the focus; the window's keys still reach the board.
        {kaFocusNext,
         {noSetUp,
          [](TKeyWindow& w, const TKeyRow&) {
              EXPECT_EQ(QApplication::focusWidget(), w.form->menuBtn);
          }}},
        {kaFocusPrevious,
         {[](TKeyWindow& w) {
              w.press(Qt::Key_Tab);
              w.press(Qt::Key_Tab);
              // From the form, the first Tab reaches menuBtn and the second the board, so one step
              // back must land on menuBtn.
              ASSERT_EQ(QApplication::focusWidget(), w.form->gamebox);
          },
          [](TKeyWindow& w, const TKeyRow&) {
              EXPECT_EQ(QApplication::focusWidget(), w.form->menuBtn);
          }}},
    };
    return cases;
}

TEST(keyTable, everyKeyDoesItsActionOnTheMainWindow) {
    for (const TKeyRow& row : keyTable()) {
        const auto found = actionCases().find(row.action);
        // An action added to the key table needs a case in actionCases(), or the test stops here
        // with the action's number.
        ASSERT_NE(found, actionCases().end()) << "no case for action " << int(row.action);
        // Keys that act whatever is held: alone and with Alt.
        std::vector<Qt::KeyboardModifiers> held = {row.modifiers};
        // anyModifiers marks such a row and is not a combination to press, so it is replaced by
        // two real ones.
        if (row.modifiers == anyModifiers) held = {Qt::NoModifier, Qt::AltModifier};
        for (const Qt::KeyboardModifiers modifiers : held) {
            SCOPED_TRACE(QKeySequence(row.key | modifiers).toString().toStdString() + " (" +
                         row.words + ")");
            TKeyWindow w;
            found->second.setUp(w);
            // An ASSERT inside a set-up leaves only that function, so the failure is looked for
            // here before the key is pressed. The return ends the whole test, and a fatal failure
            // in an earlier row's check also stops it here.
            if (testing::Test::HasFatalFailure()) return;
            w.press(row.key, modifiers);
            found->second.expectDone(w, row);
        }
    }
}

} // namespace
} // namespace ordano
