// The main window driven with real mouse and key events, offscreen.
#include "tform1.h"

#include "ladder.h"

#include <QLabel>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

namespace ordano {
namespace {

// The colour tests compare pixels for exact equality. qRgb sets full alpha, so these constants
// match only opaque pixels, and a blended edge pixel of a digit or line does not count.
const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);
const QRgb red = qRgb(255, 0, 0);
const QRgb lime = qRgb(0, 255, 0);
const QRgb amber = qRgb(240, 160, 0);

// gtest builds a new fixture for each test, so every TEST_F starts with its own window in mode
// new, on an empty 5 x 5 board with the cursor on A1.
class tform1 : public testing::Test {
  protected:
    void SetUp() override {
        form.show();
        // A fatal failure here keeps the test body from running, so no test sends events to a
        // window that never came up.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // A move first: the arrays act on the button the pointer last moved over.
    static void click(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseMove(w, at);
        QTest::mousePress(w, b, Qt::NoModifier, at);
        QTest::mouseRelease(w, b, Qt::NoModifier, at);
    }
    // The rectangle is in the array's own units, which are pixels only at 100%. The test that
    // zooms converts the point itself and does not use this helper.
    static void clickButton(TBtnArray* a, int nr) {
        click(a, toQRect(a->GetBtnRect(static_cast<std::uint8_t>(nr))).center());
    }
    // An option's box runs from its origin to 9 right and 12 down, so an offset of (4, 6) hits its
    // middle. A left click places the number or, with b given as the right button, deletes the
    // option.
    void clickOption(int col, int row, int n, Qt::MouseButton b = Qt::LeftButton) {
        const TPoint p = optionOrigin(col, row, n);
        click(form.gamebox, QPoint(p.x + 4, p.y + 6), b);
    }
    void key(Qt::Key k, const QString& text = {}) {
        QTest::keyClick(&form, k, Qt::NoModifier);
        (void)text;
    }
    // This reads the canvas's image, not the screen, so a colour check sees what was drawn on the
    // board and nothing that the desktop adds.
    QRgb pixel(int x, int y) const { return form.gamebox->Canvas().image().pixel(x, y); }
    std::string message() const { return form.msglabel->text().toStdString(); }

    TForm1 form;
};

TEST_F(tform1, startUpLayout) {
    EXPECT_EQ(form.size(), QSize(884, 753));
    EXPECT_EQ(form.windowTitle(), "Ordano");
    EXPECT_EQ(message(), "welcome at the Ordano / solver");
    EXPECT_EQ(form.gamebox->geometry(), QRect(166, 64, 355, 355));
    // The expected places hold for the 5 x 5 board at 100%. Only the board's own rectangle depends
    // on the size; sizeButtonsPlaceTheBoard checks the others.
    const std::pair<QWidget*, QRect> layout[] = {
        {form.menuBtn, {296, 8, 355, 30}},      {form.sizeBtn, {688, 64, 188, 66}},
        {form.modeBtn, {688, 184, 188, 40}},    {form.goSolveBtn, {816, 248, 60, 36}},
        {form.optionBtn, {688, 304, 140, 118}}, {form.backtrackBtn, {688, 456, 135, 30}},
        {form.clearBtn, {688, 552, 60, 36}},    {form.msglabel, {8, 720, 825, 18}},
        {form.Image1, {32, 8, 79, 19}},
    };
    for (const auto& [w, r] : layout) EXPECT_EQ(w->geometry(), r);
    // Button 0 of the modes is mode new, and button 1 of the sizes is 5 x 5, since a size button's
    // number plus 4 gives the grid size.
    EXPECT_EQ(form.modeBtn->GetBtnStatus(0), stDown);
    EXPECT_EQ(form.sizeBtn->GetBtnStatus(1), stDown);
    EXPECT_TRUE(form.sizeBtn->isEnabled());
    EXPECT_FALSE(form.optionBtn->isEnabled());
    EXPECT_FALSE(form.goSolveBtn->isEnabled());
    // Cursor band on A1, just inside the black outline.
    EXPECT_EQ(pixel(10, 10), black);
    // A1 starts at (10, 10) and cells are 70 apart. The band covers x = 11 to 15, so these two
    // points are its outer corner and its innermost column. B2 starts at 10 + 70 = 80, which makes
    // (81, 81) the same corner one cell further on.
    EXPECT_EQ(pixel(11, 11), amber);
    EXPECT_EQ(pixel(15, 30), amber);
    EXPECT_EQ(pixel(81, 81), white); // no cursor on B2
}

// Whether a pixel of colour lies in button nr of the array.
bool buttonShows(TBtnArray* a, int nr, QColor colour) {
    const QRect r = toQRect(a->GetBtnRect(static_cast<std::uint8_t>(nr)));
    const QImage& img = a->Canvas().image();
    // QRect's right() and bottom() are the last pixels inside the rectangle, hence <= in both
    // loops.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixel(x, y) == colour.rgb()) return true;
    return false;
}

QImage buttonImage(TBtnArray* a, int nr) {
    // Copying the rectangle makes a separate image, so a picture taken before a click can still be
    // compared after the button is painted again.
    return a->Canvas().image().copy(toQRect(a->GetBtnRect(static_cast<std::uint8_t>(nr))));
}

TEST_F(tform1, newPuzzleControlInModeNew) {
    TBtnArray* a = form.newPuzzleBtn;
    EXPECT_EQ(a->geometry(), QRect(688, 504, 189, 30));
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(buttonShows(a, niMake, QColor(0, 128, 0)));    // "new puzzle" in green
    EXPECT_TRUE(buttonShows(a, niGrade, QColor(192, 0, 192))); // the grade in purple
    // The two colours must not mix: without this check, a caption painted in both would pass the
    // two lines above.
    EXPECT_FALSE(buttonShows(a, niMake, QColor(192, 0, 192)));

    // Left click: the next grade, right click: the one before; the caption follows.
    const int start = form.flow.newGrade();
    const QImage before = buttonImage(a, niGrade);
    clickButton(a, niGrade);
    // Grades run from 1 to maxGrade and wrap round: when start is maxGrade, the remainder is 0 and
    // the next grade is 1. The formula holds for whatever grade the window starts with.
    EXPECT_EQ(form.flow.newGrade(), start % maxGrade + 1);
    // The grade button springs back instead of staying down like a mode or size button.
    EXPECT_EQ(a->GetBtnStatus(niGrade), stFlat);
    EXPECT_NE(buttonImage(a, niGrade), before);
    click(a, toQRect(a->GetBtnRect(niGrade)).center(), Qt::RightButton);
    EXPECT_EQ(form.flow.newGrade(), start);
    QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(form.flow.newGrade(), start % maxGrade + 1);
    QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form.flow.newGrade(), start);

    clickButton(form.modeBtn, gmPlay);
    EXPECT_TRUE(a->isEnabled());
    clickButton(form.modeBtn, gmComp);
    EXPECT_FALSE(a->isEnabled());
    // The shortcut still reaches the window while the button is disabled, so the refusal has to
    // come as a message.
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(message(), "select NEW or PLAY mode");
}

TEST_F(tform1, aNewPuzzleComesWithoutFreezingTheWindow) {
    clickButton(form.sizeBtn, 0);
    // changeNewGrade takes a step, not a grade. From grade g the step 1 - g lands on grade 1; from
    // 3, for example, it is -2.
    form.flow.changeNewGrade(1 - form.flow.newGrade());
    clickButton(form.newPuzzleBtn, niMake);
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the text. What follows it, such as a count of attempts, may vary.
    EXPECT_EQ(message().rfind("making a 4 x 4 puzzle of grade 1 (basic)...", 0), 0u);
    // qWaitFor keeps handling events while it waits, which lets the result of the making reach the
    // window. A plain sleep would hold it back until the timeout.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return message().find("one solution") != std::string::npos; }, 60000))
        << message();
    EXPECT_EQ(message().rfind("new puzzle \u2014 one solution", 0), 0u) << message();
    EXPECT_EQ(form.flow.gameMode(), gmPlay);
    EXPECT_EQ(form.modeBtn->GetBtnStatus(gmPlay), stDown);
    EXPECT_EQ(form.windowTitle(), "Ordano: new 4 x 4 basic");
    // A board is 70 pixels per cell plus 5, so 4 x 4 gives 4 * 70 + 5 = 285.
    EXPECT_EQ(form.gamebox->width(), 285);
}

TEST_F(tform1, playTellsWhatThePuzzleIs) {
    clickButton(form.sizeBtn, 0); // an empty 4 x 4: several solutions
    clickButton(form.modeBtn, gmPlay);
    // "find solution..." alone is 16 characters long, so more than 20 means that the background
    // search has added its verdict.
    ASSERT_TRUE(QTest::qWaitFor([&] { return message().size() > 20; }, 20000));
    EXPECT_EQ(message().rfind("find solution... \u2014 more than one solution: ", 0), 0u)
        << message();
    // The cells where the first two solutions differ are framed red.
    ASSERT_FALSE(form.flow.diagnosis().differing.empty());
    // Which cells differ is up to the search, so the test takes the first one reported instead of
    // naming a cell. The assertion before it matters, because front() on an empty list is
    // undefined.
    const TCellPos p = form.flow.diagnosis().differing.front();
    const TPoint o = cellOrigin(p.col, p.row);
    // The point lies 2 pixels into the cell, where the cursor's band would be as well. If the
    // first differing cell is A1, the red frame has to win over the amber.
    EXPECT_EQ(pixel(o.x + 2, o.y + 30), red);
}

// Works until told to stop, reporting attempts.
TGenerated slowGenerator(int, int, std::uint64_t, const std::atomic<bool>* stop,
                         const TGenerateProgress& progress, int) {
    // The loop has no other way out than the stop flag, so a test that uses it ends only if the
    // window really sets that flag. The short sleep keeps the reports from flooding the event
    // queue.
    for (int a = 1; !stop->load(); ++a) {
        progress(a);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // An empty result is enough, since it is returned only after a stop, when no puzzle is
    // expected any more.
    return {};
}

TEST_F(tform1, escapeStopsTheMaking) {
    // The generator has to be replaced before Ctrl+N, which starts the making.
    form.flow.setGenerator(slowGenerator);
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(form.flow.generating());
    // Waiting for a first report makes sure that Escape meets a thread at work, with its progress
    // already on show.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return message().find(" attempt ") != std::string::npos; }, 20000));
    QTest::keyClick(&form, Qt::Key_Escape);
    // Nothing is waited for between the key and these checks: the window must show the stop at
    // once, not when the thread has ended.
    EXPECT_EQ(message(), "no new puzzle: stopped");
    EXPECT_FALSE(form.flow.generating());
    QTest::qWait(50); // a report still on its way changes nothing
    EXPECT_EQ(message(), "no new puzzle: stopped");
    EXPECT_EQ(form.flow.gameMode(), gmNew);
}

TEST(tform1Close, closingWhileMakingAPuzzle) {
    // The first round closes the window with Ctrl+Q and then deletes it; the second deletes it
    // with the making still under way. The window is on the heap so that the test can choose the
    // moment of its destruction.
    for (const bool byKey : {true, false}) {
        auto* form = new TForm1;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        form->flow.setGenerator(slowGenerator);
        QTest::keyClick(form, Qt::Key_N, Qt::ControlModifier);
        // With 2 ms per attempt, 20 ms gives the thread time to start and send some reports before
        // the window goes.
        QTest::qWait(20);
        if (byKey) {
            QTest::keyClick(form, Qt::Key_Q, Qt::ControlModifier);
            EXPECT_FALSE(form->isVisible());
            EXPECT_FALSE(form->flow.generating());
        }
        // If the stop flag were not set by now, slowGenerator would loop on and this delete would
        // hang.
        delete form; // waits for the thread, which was told to stop
    }
}

TEST_F(tform1, sizeButtonsPlaceTheBoard) {
    // The board grows from 4 x 4 to 9 x 9 and shrinks back to the 5 x 5 it started with. Widths
    // follow 70 * size + 5, and the boards share one middle at x = 343.5: for 9 x 9 the width is
    // 635 and the left edge 343.5 - 317.5 = 26.
    const std::pair<int, QRect> cases[] = {
        {0, {201, 64, 285, 285}}, {5, {26, 64, 635, 635}}, {1, {166, 64, 355, 355}}};
    for (const auto& [nr, r] : cases) {
        clickButton(form.sizeBtn, nr);
        EXPECT_EQ(form.flow.puzzle().gridSize, nr + 4);
        EXPECT_EQ(form.gamebox->geometry(), r);
        // The canvas must be resized along with the widget, or the drawing would be cut off or
        // leave old pixels behind.
        EXPECT_EQ(form.gamebox->Canvas().image().size(), r.size());
        EXPECT_EQ(form.sizeBtn->GetBtnStatus(static_cast<std::uint8_t>(nr)), stDown);
    }
}

TEST_F(tform1, enteringAPuzzleDrawsGivensMarksAndPlaces) {
    // In mode new every inner mark place has a red frame.
    const TPoint rm = rightMarkOrigin(1, 1);
    EXPECT_EQ(pixel(rm.x, rm.y), red);
    // The origin can be computed for column 5 too, although a 5 x 5 board has no neighbour to its
    // right. The drawing has to leave that place out.
    const TPoint last = rightMarkOrigin(5, 1);
    EXPECT_EQ(pixel(last.x, last.y), white); // none beyond the last column

    clickOption(1, 1, 3);
    EXPECT_EQ(form.flow.puzzle().cell(1, 1).number, numToBit(3));
    // The digit in dark blue somewhere in the number box.
    bool blue = false;
    // The scan covers x and y from 15 to 59, the inner part of A1, so the test does not depend on
    // the font's exact shapes.
    for (int y = 15; y < 60; ++y)
        for (int x = 15; x < 60; ++x) blue = blue || pixel(x, y) == qRgb(0, 0, 207);
    EXPECT_TRUE(blue);

    // A1 < A2: the "<" runs through (x0+66, y0+16), (x0+58, y0+27), (x0+66, y0+39).
    click(form.gamebox, QPoint(rm.x + 5, rm.y + 12));
    // The first click on an empty mark place gives "less"; a second one would turn it into
    // "greater".
    EXPECT_EQ(form.flow.puzzle().cell(1, 1).rightMark, rlLess);
    // The 10s are A1's origin. (58, 27) is the tip, and (62, 21) lies on the upper arm, halfway
    // between (66, 16) and (58, 27). (63, 27) lies between the arms and must be white, which tells
    // an open "<" from a filled one.
    EXPECT_EQ(pixel(10 + 58, 10 + 27), black);
    EXPECT_EQ(pixel(10 + 62, 10 + 21), black);
    EXPECT_EQ(pixel(10 + 63, 10 + 27), white);
    EXPECT_EQ(pixel(rm.x, rm.y), red); // the place frame drawn again
}

TEST_F(tform1, playingWithHintsToTheEnd) {
    clickButton(form.sizeBtn, 0); // 4 x 4
    // Givens of 1234 / 2143 / 3412 / 4321: rows C and D, and B1.
    const int rows[4][4] = {{1, 2, 3, 4}, {2, 1, 4, 3}, {3, 4, 1, 2}, {4, 3, 2, 1}};
    for (int r = 3; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) clickOption(c, r, rows[r - 1][c - 1]);
    // B1 = 2 leaves column 1 only a 1 for A1, and so gives the hint below its single option cell.
    // Columns 3 and 4 still allow 3 and 4 either way round in rows A and B.
    clickOption(1, 2, 2);
    clickButton(form.modeBtn, 1);
    // This is read straight after the click, before the background search can add its verdict to
    // the message.
    EXPECT_EQ(message(), "find solution...");
    EXPECT_EQ(form.flow.gameMode(), gmPlay);
    EXPECT_FALSE(form.sizeBtn->isEnabled());

    // The hint button refuses while the options are hidden, since a hint is shown by colouring
    // options.
    clickButton(form.optionBtn, 2);
    EXPECT_EQ(message(), "select SHOW options");
    clickButton(form.optionBtn, 0);
    EXPECT_TRUE(form.flow.showOptions());
    EXPECT_EQ(form.optionBtn->GetBtnStatus(0), stDown);

    // The pointed option gets a red frame.
    const TPoint o = optionOrigin(1, 1, 1);
    QTest::mouseMove(form.gamebox, QPoint(o.x + 4, o.y + 6));
    EXPECT_EQ(pixel(o.x, o.y), red);
    EXPECT_EQ(pixel(o.x + 9, o.y + 12), red);

    clickButton(form.optionBtn, 2);
    // Column 1 holds 2, 3 and 4, so only 1 is left for A1. The first press only shows the hint;
    // nothing is deleted yet, but it already counts.
    EXPECT_EQ(message(), "row A: A1 single option cell (1).....press HINT or ENTER to eliminate "
                         "red options");
    EXPECT_EQ(form.flow.hintCount(), 1);
    // A1's 1 on lime, the same number red in A2.
    EXPECT_EQ(pixel(o.x + 1, o.y + 1), lime);
    const TPoint a2 = optionOrigin(2, 1, 1);
    EXPECT_EQ(pixel(a2.x + 1, a2.y + 1), red);

    key(Qt::Key_Return);
    EXPECT_EQ(message(), "hints processed");
    // Column 2 holds 4 and 3, which left A2 with 1 and 2. Taking out the 1 that belongs to A1
    // leaves 2.
    EXPECT_EQ(form.flow.puzzle().cell(2, 1).options, numToBit(2));

    // Type the rest from A1; the cursor skips to the next empty cell.
    form.flow.moveCursor(1, 1);
    // There are seven digits for seven empty cells: 1, 2, 3, 4 fill row A, then the cursor passes
    // the given B1 and 1, 4, 3 go into B2 to B4.
    for (char ch : {'1', '2', '3', '4', '1', '4', '3'}) QTest::keyClick(&form, ch);
    EXPECT_EQ(message(), " Puzzle is solved. (1 hints)");
    EXPECT_EQ(form.flow.puzzle().cell(4, 1).number, numToBit(4));
}

TEST_F(tform1, hintColoursAndEscape) {
    clickButton(form.sizeBtn, 0);
    const TPoint rm = rightMarkOrigin(1, 1);
    click(form.gamebox, QPoint(rm.x + 5, rm.y + 12)); // A1 < A2
    clickButton(form.modeBtn, 1);
    clickButton(form.optionBtn, 0);
    // Return looks for a hint when none is on show; a second Return would carry it out.
    key(Qt::Key_Return);
    EXPECT_EQ(message(), "A1 (< , >) row compare.....press HINT or ENTER to eliminate red options");
    const TPoint four = optionOrigin(1, 1, 4), one = optionOrigin(2, 1, 1);
    // With A1 < A2 on a 4 x 4 board, A1 cannot be 4 and A2 cannot be 1, so exactly these options
    // are marked in the two cells.
    EXPECT_EQ(pixel(four.x + 1, four.y + 1), red);
    EXPECT_EQ(pixel(one.x + 1, one.y + 1), red);
    key(Qt::Key_Escape);
    EXPECT_EQ(message(), "");
    EXPECT_EQ(pixel(four.x + 1, four.y + 1), white);
    // Escape drops the hint without applying it, so A1 keeps all of 1 to 4.
    EXPECT_EQ(form.flow.puzzle().cell(1, 1).options, fullSetFor(4));
}

TEST_F(tform1, computerModeGo) {
    clickButton(form.sizeBtn, 0);
    clickButton(form.modeBtn, 2);
    EXPECT_TRUE(form.goSolveBtn->isEnabled());
    EXPECT_FALSE(form.optionBtn->isEnabled());
    clickButton(form.goSolveBtn, 0);
    EXPECT_EQ(message(), "solved (1)  (press CLEAR to end computer solving)");
    bool orange = false;
    // The computer's numbers have a colour of their own, orange, unlike the dark blue of givens.
    for (int y = 15; y < 60; ++y)
        for (int x = 15; x < 60; ++x) orange = orange || pixel(x, y) == qRgb(255, 128, 0);
    EXPECT_TRUE(orange);
    clickButton(form.clearBtn, 0);
    EXPECT_EQ(message(), "game reset to last player move");
    // CLEAR takes back what the computer filled in. The player had placed nothing, so A1 is empty
    // again.
    EXPECT_TRUE(form.flow.puzzle().cell(1, 1).isEmpty());
}

TEST_F(tform1, keysMoveTheCursorBand) {
    key(Qt::Key_Right);
    EXPECT_EQ(pixel(11, 11), white);
    // A2 starts at x = 80, so (81, 11) is its outer band corner, as (11, 11) is that of A1. The
    // old band must go as the new one is drawn.
    EXPECT_EQ(pixel(81, 11), amber);
    key(Qt::Key_Down);
    EXPECT_EQ(pixel(81, 81), amber);
    // Column and row are packed into one number: column 2, row 2 gives 22.
    EXPECT_EQ(form.flow.cursorCol() * 10 + form.flow.cursorRow(), 22);
}

// The band is five pixels wide whatever was drawn over its cell last:
// showing the options clears the number boxes, which reach its inner line.
TEST_F(tform1, theCursorBandKeepsItsWidth) {
    clickButton(form.modeBtn, gmPlay);
    const TPoint o = cellOrigin(1, 1);
    auto width = [&] {
        int w = 0;
        while (w < 10 && pixel(o.x + 1 + w, o.y + cellSide / 2) == amber) ++w;
        return w;
    };
    EXPECT_EQ(width(), 5);
    clickButton(form.optionBtn, oiShowOptions);
    EXPECT_EQ(width(), 5);
    clickButton(form.modeBtn, gmComp);
    clickButton(form.modeBtn, gmPlay);
    clickButton(form.optionBtn, oiShowOptions);
    EXPECT_EQ(width(), 5);
}

// The board drawn change by change is the board drawn whole: at every step
// of a game, at 100% and at a zoom whose pixels do not fall on units.
TEST_F(tform1, theBoardDrawnChangeByChangeIsTheBoardDrawnWhole) {
    for (const double zoom : {1.0, 0.75}) {
        // At 0.75 a cell is 52.5 pixels wide, so neighbouring cells round differently. This is
        // where a partial drawing most easily misses or overruns an edge.
        if (zoom != 1.0) form.scaled.setZoom(zoom);
        SCOPED_TRACE(form.gamebox->zoom());
        const double z = form.gamebox->zoom();
        // Positions are computed in units and cut down to whole pixels, as mouse events need. The
        // zoom is read back from the board rather than taken from the value asked for.
        auto at = [&](int x, int y) { return QPoint(int(x * z), int(y * z)); };
        auto press = [&](TBtnArray* a, int nr) {
            const QPoint c = toQRect(a->GetBtnRect(static_cast<std::uint8_t>(nr))).center();
            click(a, at(c.x(), c.y()));
        };
        auto deleteOption = [&](int col, int row, int n) {
            const TPoint o = optionOrigin(col, row, n);
            click(form.gamebox, at(o.x + 4, o.y + 6), Qt::RightButton);
        };
        auto same = [&](const char* step) {
            // The copy has to be taken before the theme is set, which paints over the canvas.
            // Afterwards the canvas holds the whole drawing, so each step starts from a correct
            // board and a difference belongs to the step named.
            const QImage drawn = form.gamebox->Canvas().image().copy();
            form.setTheme(form.theme()); // draws the board whole
            EXPECT_TRUE(drawn == form.gamebox->Canvas().image()) << step;
        };
        auto ctrl = [&](Qt::Key k) { QTest::keyClick(&form, k, Qt::ControlModifier); };
        press(form.sizeBtn, 0);
        same("4 x 4");
        const TPoint rm = rightMarkOrigin(1, 1);
        click(form.gamebox, at(rm.x + 5, rm.y + 12)); // A1 < A2
        // Three steps down and three to the right lead from A1 to D4.
        for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right,
                                Qt::Key_Right, Qt::Key_Right, Qt::Key_1})
            key(k); // D4 1
        same("a given and a sign in mode new");
        press(form.modeBtn, gmPlay);
        // The search frames cells when it ends. If that happened between the copy and the whole
        // drawing in same(), the two would differ for no fault of the drawing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.flow.backgroundBusy(); }));
        same("mode play, cells framed where solutions differ");
        press(form.optionBtn, oiShowOptions);
        key(Qt::Key_Return);
        ASSERT_NE(form.flow.pendingHint(), hkNone) << message();
        same("a hint on show");
        ctrl(Qt::Key_2);
        same("2 highlighted");
        // After D4 the cursor went on to the next empty cell, round to A1, so one step down and
        // one to the right make B2.
        key(Qt::Key_Down);
        key(Qt::Key_Right);
        same("the cursor moved to B2");
        deleteOption(3, 3, 3);
        EXPECT_EQ(message(), "C3: deleted option 3");
        same("an option deleted, the hint gone");
        for (const int n : {1, 2, 3, 4}) deleteOption(3, 2, n);
        ASSERT_EQ(form.flow.puzzle().cell(3, 2).options, 0);
        same("B3 without options: its frame red");
        key(Qt::Key_Right);
        ASSERT_EQ(form.flow.cursorCol() * 10 + form.flow.cursorRow(), 32);
        same("the cursor into the red frame");
        // Each of the four deletions in B3 is a change of its own, so four undos bring its options
        // back and 4 can be placed there.
        for (int i = 0; i < 4; ++i) ctrl(Qt::Key_Z);
        key(Qt::Key_4); // B3 4: right or wrong, F6 says
        QTest::keyClick(&form, Qt::Key_F6);
        EXPECT_NE(message().find("compare"), std::string::npos) << message();
        same("mistakes compared");
        ctrl(Qt::Key_Z);
        ctrl(Qt::Key_Z);
        same("undone");
        press(form.modeBtn, gmComp);
        press(form.goSolveBtn, 0);
        same("the computer's numbers");
        // The size buttons are disabled in mode play, so the next round, which begins by pressing
        // one, needs mode new.
        press(form.modeBtn, gmNew);
    }
}

// A change draws only the cells it changes: a mark put on the canvas in a
// far cell stays when the cursor moves elsewhere, and goes with a whole drawing.
TEST_F(tform1, aChangeDrawsOnlyWhatItChanges) {
    // Between E5's frame and its number box.
    TPoint far = cellOrigin(5, 5);
    far.x += 2;
    far.y += 27;
    const QRgb magenta = qRgb(255, 0, 255);
    // Writing straight into the image leaves the board unaware of the mark, so only a drawing over
    // that spot can remove it.
    form.gamebox->Canvas().image().setPixel(far.x + 20, far.y + 20, magenta);
    key(Qt::Key_Right);
    EXPECT_EQ(pixel(81, 11), amber);
    EXPECT_EQ(pixel(far.x + 20, far.y + 20), magenta);
    form.setTheme(form.theme());
    EXPECT_EQ(pixel(far.x + 20, far.y + 20), white);
}

// No caption reaches its button's outline or beyond, in any status: the
// bold highlighted "new puzzle" once covered both ends and left them
// beside the button.
TEST_F(tform1, captionsStayInsideTheirButtons) {
    for (TBtnArray* a :
         {form.menuBtn, form.sizeBtn, form.modeBtn, form.goSolveBtn, form.optionBtn,
          form.backtrackBtn, form.clearBtn, form.historyBtn, form.checkBtn, form.newPuzzleBtn}) {
        // Each button is painted twice, without its caption and with it; the pixels that differ
        // are the caption. This needs no knowledge of font or colours.
        const TBtnArray::TBtnPaintProc caption = a->onBtnPaint;
        for (int nr = 0; nr < a->Rows() * a->Columns(); ++nr)
            for (const TBtnStatus s : {stFlat, stDown, stHI}) {
                // The hint button's lamps stand at its ends.
                if (a == form.optionBtn && nr == oiHint) continue;
                SCOPED_TRACE(std::to_string(nr) + " in status " + std::to_string(s));
                const auto n = static_cast<std::uint8_t>(nr);
                a->onBtnPaint = nullptr;
                a->PaintBtn(n, s);
                const QImage body = a->Canvas().image();
                // The caption routine is put back before any check, so a failed assertion does not
                // leave the array without captions.
                a->onBtnPaint = caption;
                a->PaintBtn(n, s);
                const QImage with = a->Canvas().image();
                const QRect r = toQRect(a->GetBtnRect(n));
                // The range starts out empty, with left beyond the image and right before it. If
                // nothing differs, right stays -1 and the assertion below reports a missing
                // caption instead of passing.
                int left = with.width(), right = -1;
                // The whole canvas is compared, not just the button's rectangle, because a caption
                // that spills over shows up outside it.
                for (int y = 0; y < with.height(); ++y)
                    for (int x = 0; x < with.width(); ++x)
                        if (with.pixel(x, y) != body.pixel(x, y)) {
                            left = std::min(left, x);
                            right = std::max(right, x);
                        }
                ASSERT_GE(right, 0) << "no caption";
                // The outline and one more pixel must stay free at each end. r.right() is itself
                // the last pixel inside, so both ends get the same margin.
                EXPECT_GE(left, r.left() + 2);
                EXPECT_LE(right, r.right() - 2);
            }
        // The loops painted buttons in statuses they do not have; this shows the real ones again.
        a->PaintAllBtns();
    }
}

TEST_F(tform1, backupsByClicks) {
    clickButton(form.modeBtn, 1);
    clickButton(form.optionBtn, 0);
    clickButton(form.backtrackBtn, 0);
    EXPECT_EQ(message(), "backup level = 1");
    clickOption(2, 2, 3);
    clickOption(4, 3, 5);
    clickButton(form.backtrackBtn, 1);
    // Both numbers placed since the backup are taken back, yet the message names the first of
    // them, B2 = 3, and the cursor goes there: it is the move that led away from the backup.
    EXPECT_EQ(message(), "last action: col=2 row=2 number=3");
    EXPECT_TRUE(form.flow.puzzle().cell(2, 2).isEmpty());
    EXPECT_TRUE(form.flow.puzzle().cell(4, 3).isEmpty());
    EXPECT_EQ(pixel(81, 81), amber); // the cursor on B2
    // B2 shows its options again, drawn in dark gray.
    bool optionDigits = false;
    // B2 starts at (80, 80), so the scan covers its upper left part, where options are drawn once
    // the number is gone.
    for (int y = 80; y < 125; ++y)
        for (int x = 80; x < 125; ++x)
            optionDigits = optionDigits || pixel(x, y) == qRgb(96, 96, 96);
    EXPECT_TRUE(optionDigits);
}

// The dialogs answered by the test.
class TScriptedPlatform : public TPlatform {
  public:
    // One path answers both dialogs, so the file saved is the one loaded later. The test has to
    // set it before it presses the save button.
    std::string path;
    std::string openFileName() override { return path; }
    std::string saveFileName(const std::string&) override { return path; }
    // Answering "discard" lets an action that asks about unsaved changes go on.
    TSaveAnswer askSaveChanges(const TMessage&) override { return saDiscard; }
    bool openAddress(const std::string&) override { return true; }
};

TEST(tform1Files, saveAndLoadThroughTheMenu) {
    const std::string file = testing::TempDir() + "ordano-window-game.futo";
    TScriptedPlatform platform;
    // The platform is handed over as a pointer and declared first, so it is destroyed after the
    // window that uses it.
    TForm1 form({}, &platform);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto clickButton = [](TBtnArray* a, int nr) {
        const QPoint at = toQRect(a->GetBtnRect(static_cast<std::uint8_t>(nr))).center();
        QTest::mouseMove(a, at);
        QTest::mousePress(a, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(a, Qt::LeftButton, Qt::NoModifier, at);
    };
    clickButton(form.sizeBtn, 3); // 7 x 7
    // A 7 does not fit on the smaller boards, so finding it again after loading shows that size
    // and number came back together.
    form.flow.placeNumber(1, 1, 7);
    clickButton(form.modeBtn, 1);
    platform.path = file;
    clickButton(form.menuBtn, 1);
    EXPECT_EQ(form.msglabel->text(), "saved: ordano-window-game");
    EXPECT_EQ(form.windowTitle(), "Ordano: ordano-window-game");
    EXPECT_EQ(form.menuBtn->GetBtnStatus(1), stFlat);

    // The window is moved away from the saved state, to mode new and 4 x 4, so that the checks
    // after loading cannot pass on what was left over.
    clickButton(form.modeBtn, 0);
    clickButton(form.sizeBtn, 0);
    EXPECT_EQ(form.gamebox->width(), 285);
    clickButton(form.menuBtn, 0);
    EXPECT_EQ(form.msglabel->text(), "loaded: ordano-window-game");
    EXPECT_EQ(form.flow.gameMode(), gmPlay);
    EXPECT_EQ(form.modeBtn->GetBtnStatus(1), stDown);
    // Loading changes mode and size without a click on their buttons, so the old ones must be
    // released as well as the new ones pressed.
    EXPECT_EQ(form.modeBtn->GetBtnStatus(0), stFlat);
    EXPECT_EQ(form.sizeBtn->GetBtnStatus(3), stDown);
    EXPECT_EQ(form.sizeBtn->GetBtnStatus(0), stFlat);
    EXPECT_EQ(form.gamebox->geometry(), QRect(96, 64, 495, 495));
    EXPECT_EQ(form.flow.puzzle().cell(1, 1).number, numToBit(7));
    std::remove(file.c_str());
}

TEST(qtplatform, addressesBecomeUrls) {
    // The part after "#" must become the URL's fragment. Taken as part of the file name, it would
    // be printed as "%23" and the page would not be found.
    EXPECT_EQ(addressToUrl("/usr/share/doc/ordano/manual.html#about").toString(),
              "file:///usr/share/doc/ordano/manual.html#about");
    // A blank in a path must survive the way into the URL and back; a web address, checked next,
    // passes unchanged.
    EXPECT_EQ(addressToUrl("/opt/my docs/manual.html").toLocalFile(), "/opt/my docs/manual.html");
    EXPECT_EQ(addressToUrl("https://example.org/ordano#about").toString(),
              "https://example.org/ordano#about");
}

} // namespace
} // namespace ordano
