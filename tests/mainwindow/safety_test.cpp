// The player's safety net in the real window: quick clicks, undo keys,
// mistakes in red, the close prompt. Offscreen, with real events.
#include "tform1.h"

#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>
#include <qpa/qwindowsysteminterface.h>

#include <filesystem>
#include <string>

namespace ordano {
namespace {

const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);
const QRgb red = qRgb(255, 0, 0);
const QRgb lime = qRgb(0, 255, 0);

// Answers the close prompt and the save dialog as told.
class TScriptedPlatform : public TPlatform {
  public:
    TSaveAnswer answer = saCancel;
    std::string savePath;
    int asked = 0;
    std::string openFileName() override { return {}; }
    std::string saveFileName(const std::string&) override { return savePath; }
    TSaveAnswer askSaveChanges(const TMessage&) override {
        ++asked;
        return answer;
    }
    bool openAddress(const std::string&) override { return true; }
};

class safety : public testing::Test {
  protected:
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // A click as the window system queues it: move, press and release wait
    // together, and are handled one after the other.
    void queueClick(QWidget* w, QPoint at) {
        QWindow* window = form.windowHandle();
        const QPointF local = w->mapTo(&form, at);
        const QPointF global = w->mapToGlobal(at);
        using Q = QWindowSystemInterface;
        Q::handleMouseEvent<Q::AsynchronousDelivery>(window, local, global, Qt::NoButton,
                                                     Qt::NoButton, QEvent::MouseMove);
        Q::handleMouseEvent<Q::AsynchronousDelivery>(window, local, global, Qt::LeftButton,
                                                     Qt::LeftButton, QEvent::MouseButtonPress);
        Q::handleMouseEvent<Q::AsynchronousDelivery>(window, local, global, Qt::NoButton,
                                                     Qt::LeftButton, QEvent::MouseButtonRelease);
    }
    static void click(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseMove(w, at);
        QTest::mousePress(w, b, Qt::NoModifier, at);
        QTest::mouseRelease(w, b, Qt::NoModifier, at);
    }
    static QPoint centre(TBtnArray* a, int nr) {
        return toQRect(a->GetBtnRect(static_cast<std::uint8_t>(nr))).center();
    }
    void clickOption(int col, int row, int n, Qt::MouseButton b = Qt::LeftButton) {
        const TPoint p = optionOrigin(col, row, n);
        click(form.gamebox, QPoint(p.x + 4, p.y + 6), b);
    }
    // A 4 x 4 with one solution, 1234 / 3412 / 2143 / 4321, typed in with
    // rows C and D and B3, B4 given, then in play with the options shown.
    void playPuzzleWithOneSolution() {
        const int rows[4][4] = {{1, 2, 3, 4}, {3, 4, 1, 2}, {2, 1, 4, 3}, {4, 3, 2, 1}};
        click(form.sizeBtn, centre(form.sizeBtn, 0));
        for (int r = 2; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c)
                if (r > 2 || c > 2) clickOption(c, r, rows[r - 1][c - 1]);
        click(form.modeBtn, centre(form.modeBtn, gmPlay));
        click(form.optionBtn, centre(form.optionBtn, oiShowOptions));
    }
    QRgb pixel(int x, int y) const { return form.gamebox->Canvas().image().pixel(x, y); }
    // Whether some pixel of the cell's number box has this colour.
    bool numberIn(int col, int row, QRgb colour) const {
        const TRect r = numberBox(col, row);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (pixel(x, y) == colour) return true;
        return false;
    }
    std::string message() const { return form.msglabel->text().toStdString(); }

    TScriptedPlatform platform;
    TForm1 form{{}, &platform};
};

TEST_F(safety, everyQuickClickOnGoCounts) {
    click(form.sizeBtn, centre(form.sizeBtn, 0));
    click(form.modeBtn, centre(form.modeBtn, gmComp));
    for (const int clicks : {2, 10}) {
        SCOPED_TRACE(clicks);
        const int before = form.flow.solveCount();
        for (int i = 0; i < clicks; ++i) {
            queueClick(form.goSolveBtn, centre(form.goSolveBtn, 0));
            QCoreApplication::processEvents();
            EXPECT_NE(form.goSolveBtn->GetBtnStatus(0), stDown) << "after click " << i + 1;
        }
        EXPECT_EQ(form.flow.solveCount(), before + clicks);
        EXPECT_EQ(message(), "solved (" + std::to_string(before + clicks) +
                                 ")  (press CLEAR to end computer solving)");
    }
}

TEST_F(safety, aSecondQuickClickActsAsAClick) {
    // Two quick clicks at one place: the second comes as a double click.
    click(form.modeBtn, centre(form.modeBtn, gmPlay));
    for (int i = 0; i < 2; ++i) queueClick(form.backtrackBtn, centre(form.backtrackBtn, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.flow.backupLevel(), 2);

    click(form.modeBtn, centre(form.modeBtn, gmNew));
    const TPoint m = rightMarkOrigin(1, 1);
    for (int i = 0; i < 2; ++i) queueClick(form.gamebox, QPoint(m.x + 5, m.y + 12));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.flow.puzzle().cell(1, 1).rightMark, rlGreater); // none, less, greater
}

TEST_F(safety, ctrlZAfterAHintBringsItBack) {
    click(form.sizeBtn, centre(form.sizeBtn, 0));
    const TPoint rm = rightMarkOrigin(1, 1);
    click(form.gamebox, QPoint(rm.x + 5, rm.y + 12)); // A1 < A2
    click(form.modeBtn, centre(form.modeBtn, gmPlay));
    click(form.optionBtn, centre(form.optionBtn, oiShowOptions));
    QTest::keyClick(&form, Qt::Key_Return);
    const std::string hint = hintText(form.flow.pendingFinding());
    ASSERT_EQ(hint, "A1 (< , >) row compare");
    const std::string shown = "undone: hint: " + hint;
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(message(), "options deleted");
    const TPoint four = optionOrigin(1, 1, 4);
    EXPECT_EQ(pixel(four.x + 1, four.y + 1), white);

    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(message(), shown);
    EXPECT_EQ(form.flow.puzzle().cell(1, 1).options, fullSetFor(4));
    EXPECT_EQ(pixel(four.x + 1, four.y + 1), red); // the hint on show again
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(message(), "redone: hint: " + hint);
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(form.flow.puzzle().cell(1, 1).options, numToBit(1) | numToBit(2) | numToBit(3));
    click(form.historyBtn, centre(form.historyBtn, hiUndo));
    EXPECT_EQ(message(), shown);
}

TEST_F(safety, mistakesTurnRedAndBack) {
    click(form.sizeBtn, centre(form.sizeBtn, 0));
    const TPoint rm = rightMarkOrigin(1, 2);
    click(form.gamebox, QPoint(rm.x + 5, rm.y + 12)); // B1 < B2
    // Input never puts a number twice in a line; a game played as it
    // stands may hold one.
    clickOption(1, 1, 2);
    TPuzzle twice = form.flow.puzzle();
    TCell& a4 = twice.cell(4, 1);
    a4.number = numToBit(2);
    a4.source = csGiven;
    a4.options = 0;
    form.flow.playGame(twice, 0);
    click(form.modeBtn, centre(form.modeBtn, gmNew));
    EXPECT_TRUE(numberIn(1, 1, red));
    EXPECT_TRUE(numberIn(4, 1, red));
    form.flow.moveCursor(4, 1);
    QTest::keyClick(&form, Qt::Key_Delete);
    EXPECT_FALSE(numberIn(1, 1, red));
    EXPECT_TRUE(numberIn(1, 1, qRgb(0, 0, 207))); // a given again

    // The "<" of B1 < B2 runs through (x0+58, y0+27): red while 3 < 1 breaks it.
    const TPoint b1 = cellOrigin(1, 2);
    EXPECT_EQ(pixel(b1.x + 58, b1.y + 27), black);
    clickOption(1, 2, 3);
    clickOption(2, 2, 1);
    EXPECT_EQ(pixel(b1.x + 58, b1.y + 27), red);
    EXPECT_EQ(pixel(rm.x, rm.y), red); // the place's frame in mode new stays
    form.flow.moveCursor(1, 2);
    QTest::keyClick(&form, Qt::Key_Delete);
    EXPECT_EQ(pixel(b1.x + 58, b1.y + 27), black);
}

TEST_F(safety, aCellOrLineOutOfOptionsIsFramedRed) {
    click(form.sizeBtn, centre(form.sizeBtn, 0));
    click(form.modeBtn, centre(form.modeBtn, gmPlay));
    click(form.optionBtn, centre(form.optionBtn, oiShowOptions));
    const TRect c = cellRect(2, 3);
    for (int n = 1; n <= 4; ++n) clickOption(2, 3, n, Qt::RightButton);
    EXPECT_EQ(message(), "options missing in cell C2");
    EXPECT_EQ(pixel(c.Left - 1, c.Top + 20), red);
    EXPECT_EQ(pixel(c.Left, c.Top + 20), red);
    click(form.optionBtn, centre(form.optionBtn, oiRecalcOptions));
    EXPECT_EQ(pixel(c.Left - 1, c.Top + 20), white);
    EXPECT_EQ(pixel(c.Left, c.Top + 20), black);

    // 3 out of row B: a band along the row, from B1 to B4.
    for (int col = 1; col <= 4; ++col) clickOption(col, 2, 3, Qt::RightButton);
    EXPECT_EQ(message(), "missing option (3) in row B");
    const TRect b1 = cellRect(1, 2), b4 = cellRect(4, 2);
    EXPECT_EQ(pixel(b1.Left - 1, b1.Top + 20), red);
    EXPECT_EQ(pixel(b4.Right, b4.Top + 20), red);
    EXPECT_EQ(pixel(b1.Right + 5, b1.Top - 1), red); // across the gap
    EXPECT_EQ(pixel(cellRect(1, 3).Left - 1, cellRect(1, 3).Top + 20), white);
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pixel(b4.Right, b4.Top + 20), white);
    EXPECT_EQ(pixel(b1.Right + 5, b1.Top - 1), white);
}

TEST_F(safety, mistakeFramesGoWithTheNextChange) {
    playPuzzleWithOneSolution();
    clickOption(1, 1, 3); // wrong, under the cursor
    clickOption(2, 1, 4); // wrong
    ASSERT_EQ(form.flow.cursorCol(), 1);
    ASSERT_EQ(form.flow.cursorRow(), 1);
    // A pixel of the frames inside a cell, where the cursor has its rings too.
    auto ring = [&](int col, int row) {
        const TPoint o = cellOrigin(col, row);
        return pixel(o.x + 2, o.y + cellSide / 2);
    };
    const QRgb amber = qRgb(240, 160, 0);
    EXPECT_EQ(ring(1, 1), amber);

    QTest::keyClick(&form, Qt::Key_F6);
    EXPECT_EQ(message(), "2 mistakes: A1: 3 is wrong");
    EXPECT_EQ(ring(1, 1), red);
    EXPECT_EQ(ring(2, 1), red);
    EXPECT_EQ(ring(3, 1), white);

    click(form.optionBtn, centre(form.optionBtn, oiShowOptions)); // any change
    EXPECT_EQ(ring(2, 1), white);
    EXPECT_EQ(ring(1, 1), amber); // the cursor is whole again
}

TEST_F(safety, closingAsksAboutUnsavedChanges) {
    EXPECT_TRUE(form.close()); // never edited: no question
    EXPECT_EQ(platform.asked, 0);
    form.show();
    clickOption(1, 1, 3);

    platform.answer = saCancel;
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.flow.puzzle().cell(1, 1).number, numToBit(3));

    platform.answer = saSave; // the save dialog cancelled: stay
    EXPECT_FALSE(form.close());
    EXPECT_EQ(message(), "file not saved");

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("ordano-safety-close-" + std::to_string(::getpid()) + ".futo");
    std::filesystem::remove(file);
    platform.savePath = file.string();
    QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(std::filesystem::file_size(file), 332u);
    std::filesystem::remove(file);

    form.show();
    clickOption(2, 2, 1); // a change
    platform.answer = saDiscard;
    EXPECT_TRUE(form.close());
    EXPECT_EQ(platform.asked, 4);
}

TEST_F(safety, f6FramesTheMistakesUntilTheBoardChanges) {
    playPuzzleWithOneSolution();
    QTest::keyClick(&form, Qt::Key_F6);
    EXPECT_EQ(message(), "no mistake so far");

    clickOption(1, 1, 3);
    click(form.checkBtn, centre(form.checkBtn, 0));
    EXPECT_EQ(message(), "1 mistake: A1: 3 is wrong");
    const TPoint a1 = cellOrigin(1, 1);
    EXPECT_EQ(pixel(a1.x + 2, a1.y + 30), red);
    EXPECT_EQ(form.flow.puzzle().cell(1, 1).number, numToBit(3)); // nothing placed or taken

    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form.flow.puzzle().cell(1, 1).isEmpty());
    EXPECT_NE(pixel(a1.x + 2, a1.y + 30), red);
}

} // namespace
} // namespace ordano
