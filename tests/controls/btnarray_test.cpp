/*
 * Tests a TBtnArray as a user sees it: the sizes and rectangles its properties lead to, the button
 * found under the pointer, the events raised by moves and presses, and the pixels left on its
 * canvas. The event tests go through the fixture, which shows the array, attaches a recorder to
 * its handlers and lets take() hand over the lines logged since the last call. A press acts on
 * HotBtn, so these tests hover before they press, and they call take() in between to drop the
 * lines of the preparation. Painting tests mostly skip the window and read the canvas image
 * directly.
 */
#include "btnarray.h"

#include <QCursor>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace ordano {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Colours are compared as 24-bit values, the form at() returns. The first two also turn up in the
// event log, as c0c0c0 and f0f0f0.
constexpr QRgb face = 0xC0C0C0;
constexpr QRgb downFace = 0xF0F0F0;
constexpr QRgb line = 0x808080;
constexpr QRgb light = 0xFFFFFF;
constexpr QRgb dark = 0x202020;
constexpr QRgb background = 0x336699; // a colour no button uses

// The status value is used as the index, so the enumerators must run hidden, flat, down, HI from 0
// to 3, and s must lie in that range.
const char* statusName(int s) {
    static const char* const names[] = {"hidden", "flat", "down", "HI"};
    return names[s];
}

const char* buttonName(Qt::MouseButton b) {
    return b == Qt::LeftButton ? "left" : b == Qt::RightButton ? "right" : "middle";
}

// The mask removes the alpha byte that pixel() returns in the top 8 bits; without it an opaque
// face pixel would read 0xFFC0C0C0 and match none of the constants.
QRgb at(const TBtnArray& a, int x, int y) {
    return a.Canvas().image().pixel(x, y) & 0xFFFFFF;
}

// Every event of an array as one line, paint events with the brush that the
// handler finds: "paint 1 HI c0c0c0", "change 1 down left", "enter", "leave".
void record(TBtnArray& a, std::vector<std::string>& log) {
    // The handlers keep a reference to the log, so the log has to outlive the array. In the tests
    // the array is a local of the test body and the log a member of the fixture, which is
    // destroyed later.
    a.onBtnPaint = [&log](TBtnArray* sender, std::uint8_t nr, TBtnStatus s) {
        const TCanvas& c = sender->Canvas();
        // The brush is read inside the handler because it shows the state in which the control
        // hands over its canvas. The padding keeps six digits for colours with leading zeros:
        // 0x336 would become 000336.
        const std::string brush = c.brushStyle == Qt::SolidPattern
                                      ? QString::number(c.brushColor.rgb() & 0xFFFFFF, 16)
                                            .rightJustified(6, '0')
                                            .toStdString()
                                      : "clear";
        log.push_back("paint " + std::to_string(nr) + " " + statusName(s) + " " + brush);
    };
    a.onBtnChange = [&log](TBtnArray*, std::uint8_t nr, TBtnStatus s, Qt::MouseButton b) {
        log.push_back("change " + std::to_string(nr) + " " + statusName(s) + " " + buttonName(b));
    };
    a.OnEnter = [&log](TBtnArray*) { log.push_back("enter"); };
    a.OnLeave = [&log](TBtnArray*) { log.push_back("leave"); };
}

// The layout of the size buttons: 2 rows of 3, 60 x 30, spacing 2, border 2.
void sizeLayout(TBtnArray& a) {
    a.SetRows(2);
    a.SetColumns(3);
    a.SetBtnWidth(60);
    a.SetBtnHeight(30);
    a.SetBtnSpacing(2);
    a.SetBorder(2);
}

QPoint centre(const TBtnArray& a, int nr) {
    return toQRect(a.GetBtnRect(nr)).center();
}

// Arrays shown as top-level windows on the offscreen screen, driven by the
// pointer through the platform (moves, enter, leave) and by direct presses.
class btnarray : public ::testing::Test {
  protected:
    void SetUp() override { park(); }
    void TearDown() override { park(); }

    // Away from every window, so that the next move is a real one.
    static void park() {
        QCursor::setPos(3000, 3000);
        QCoreApplication::processEvents();
    }

    // The recorder is attached last, so the paint events caused by the colour and by the first
    // exposure do not reach the log, and a test starts with an empty one. Handlers set before this
    // call are replaced.
    void show(TBtnArray& a) {
        a.SetColor(QColor::fromRgb(background));
        a.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
        record(a, log);
    }

    void hover(TBtnArray& a, QPoint p) { QTest::mouseMove(&a, p); }
    // The event goes straight to the widget without moving the pointer, so p alone does not change
    // HotBtn; call hover() first to choose the button.
    void press(TBtnArray& a, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(&a, b, {}, p);
    }
    void release(TBtnArray& a, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(&a, b, {}, p);
    }

    // Empties the log as it returns it, so two calls in a row split the events into those before
    // and those after the step between them.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
};

// ---- properties, sizes, rectangles --------------------------------------------

struct LayoutCase {
    // The function is applied to a fresh array; the numbers are what must be read back afterwards,
    // with edge standing for BtnEdge and the last two for the control's size in pixels.
    const char* what;
    std::function<void(TBtnArray&)> assign;
    int rows, columns, btnWidth, btnHeight, edge, width, height;
};

// The width is twice the border, plus the columns times the button width, plus one spacing fewer
// than columns; the height follows the same rule. The defaults have border 10 and spacing 5, which
// gives 20 + 80 + 5 = 105 by 20 + 60 + 5 = 85. With 48 rows the height is 20 + 1440 + 235 = 1695.
// Rows times columns is held to 48: when an assignment would exceed that, the other dimension
// falls to 1, as 10 rows do when 5 columns are asked for.
TEST_F(btnarray, propertyCorrectionsAndSize) {
    const LayoutCase cases[] = {
        {"defaults", [](TBtnArray&) {}, 2, 2, 40, 30, 1, 105, 85},
        {"Rows 0 gives one row", [](TBtnArray& a) { a.SetRows(0); }, 1, 2, 40, 30, 1, 105, 50},
        {"Rows 60 gives 48 rows and one column", [](TBtnArray& a) { a.SetRows(60); }, 48, 1, 40, 30,
         1, 60, 1695},
        {"Columns 5 while Rows is 10 gives one row",
         [](TBtnArray& a) {
             a.SetRows(10);
             a.SetColumns(5);
         },
         1, 5, 40, 30, 1, 240, 50},
        {"BtnWidth 5 is stored as 10", [](TBtnArray& a) { a.SetBtnWidth(5); }, 2, 2, 10, 30, 1, 45,
         85},
        {"BtnHeight 0 is stored as 10", [](TBtnArray& a) { a.SetBtnHeight(0); }, 2, 2, 40, 10, 1,
         105, 45},
        {"BtnEdge 0 is stored as 1", [](TBtnArray& a) { a.SetBtnEdge(0); }, 2, 2, 40, 30, 1, 105,
         85},
        {"BtnEdge 7 is stored as 2", [](TBtnArray& a) { a.SetBtnEdge(7); }, 2, 2, 40, 30, 2, 105,
         85},
        {"4 columns of 85, spacing 5, border 0",
         [](TBtnArray& a) {
             a.SetRows(1);
             a.SetColumns(4);
             a.SetBtnWidth(85);
             a.SetBorder(0);
         },
         1, 4, 85, 30, 1, 355, 30},
        {"3 x 2 of 60 x 30, spacing 2, border 2", sizeLayout, 2, 3, 60, 30, 1, 188, 66},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        TBtnArray a;
        c.assign(a);
        EXPECT_EQ(a.Rows(), c.rows);
        EXPECT_EQ(a.Columns(), c.columns);
        EXPECT_EQ(a.BtnWidth(), c.btnWidth);
        EXPECT_EQ(a.BtnHeight(), c.btnHeight);
        EXPECT_EQ(a.BtnEdge(), c.edge);
        EXPECT_EQ(a.size(), QSize(c.width, c.height));
        EXPECT_EQ(a.Canvas().image().size(), a.size());
        // The loop runs past the existing buttons up to and including NoBtn, so the getters must
        // accept that index as well. Slots without a button read as hidden, push, group 0, whereas
        // a new button is flat, latch, group 0.
        for (int i = 0; i <= NoBtn; ++i) {
            const bool exists = i < c.rows * c.columns;
            ASSERT_EQ(a.GetBtnStatus(i), exists ? stFlat : stHidden) << "button " << i;
            ASSERT_EQ(a.GetBtnKind(i), exists ? bkLatch : bkPush) << "button " << i;
            ASSERT_EQ(a.GetBtnGroup(i), 0) << "button " << i;
        }
    }
}

TEST_F(btnarray, assigningRowsOrColumnsLosesKindsGroupsAndDownStates) {
    TBtnArray a;
    a.SetBtnKind(0, bkPush);
    a.SetBtnGroup(1, 3);
    a.PressBtn(1);
    a.SetBtnGroup(3, 5);
    // The setter must not return early on an equal value: the assignment itself resets the
    // buttons, here the push kind of 0, the groups of 1 and 3 and the down state of 1.
    a.SetColumns(a.Columns()); // even the same value
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.GetBtnStatus(i), stFlat);
        EXPECT_EQ(a.GetBtnKind(i), bkLatch);
        EXPECT_EQ(a.GetBtnGroup(i), 0);
    }
}

TEST_F(btnarray, layoutAssignmentOverridesAnyOtherSize) {
    TBtnArray a;
    // The size is derived from the layout, so the next layout assignment discards this one:
    // without a border the defaults give 80 + 5 = 85 by 60 + 5 = 65.
    a.resize(300, 300);
    a.SetBorder(0);
    EXPECT_EQ(a.size(), QSize(85, 65));
}

// Buttons are numbered row by row. Button 4 of 3 columns is in row 1, column 1, so its left is 2 +
// 62 = 64 and its top 2 + 32 = 34. Right and Bottom lie one past the last pixel: 64 + 60 = 124 and
// 34 + 30 = 64.
TEST_F(btnarray, buttonRectangles) {
    TBtnArray a;
    sizeLayout(a);
    EXPECT_EQ(a.GetBtnRect(0), (TRect{2, 2, 62, 32}));
    EXPECT_EQ(a.GetBtnRect(2), (TRect{126, 2, 186, 32}));
    EXPECT_EQ(a.GetBtnRect(4), (TRect{64, 34, 124, 64}));
}

// ---- hit test -----------------------------------------------------------------

struct HitCase {
    const char* what;
    int edge;
    QPoint at;
    std::uint8_t expected;
};

// A point hits when its offset within the button is greater than BtnEdge and less than the size
// minus BtnEdge, on both axes. For a width of 60 that is 2 to 58 with edge 1 and 3 to 57 with edge
// 2. The column comes from dividing by the pitch: x = 66 is 64 past the border, so column 1 with
// offset 2.
TEST_F(btnarray, hitTestLeavesAnInsensitiveRing) {
    // Layout: 2 x 3 buttons of 60 x 30, spacing 2, border 2; pitch 62 x 32.
    const HitCase cases[] = {
        {"at (Border, Border)", 1, {2, 2}, NoBtn},
        {"on the control's frame", 1, {0, 10}, NoBtn},
        {"left of the border", 1, {1, 10}, NoBtn},
        {"above the border", 1, {10, 1}, NoBtn},
        {"offset 1 from the left edge", 1, {3, 10}, NoBtn},
        {"offset 2 from the left edge", 1, {4, 10}, 0},
        {"offset 58", 1, {60, 10}, 0},
        {"offset 59: the right ring", 1, {61, 10}, NoBtn},
        {"in the spacing", 1, {63, 10}, NoBtn},
        {"offset 2 of the second column", 1, {66, 10}, 1},
        {"offset 1 from the top edge", 1, {10, 3}, NoBtn},
        {"offset 28 from the top edge", 1, {10, 30}, 0},
        {"offset 29: the bottom ring", 1, {10, 31}, NoBtn},
        {"second row", 1, {10, 36}, 3},
        {"last button", 1, {180, 60}, 5},
        {"right of the last column", 1, {187, 10}, NoBtn},
        {"edge 2: offset 2 misses", 2, {4, 10}, NoBtn},
        {"edge 2: offset 3 hits", 2, {5, 10}, 0},
        {"edge 2: offset 57 hits", 2, {59, 10}, 0},
        {"edge 2: offset 58 misses", 2, {60, 10}, NoBtn},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case opens a new window, so the pointer must first be taken away from where the
        // previous case left it; otherwise the hover might be no movement at all.
        park();
        TBtnArray a;
        sizeLayout(a);
        a.SetBtnEdge(c.edge);
        show(a);
        hover(a, c.at);
        EXPECT_EQ(a.HotBtn(), c.expected);
        EXPECT_EQ(a.cursor().shape(),
                  c.expected == NoBtn ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }
}

TEST_F(btnarray, aHiddenButtonIsNoButton) {
    TBtnArray a;
    sizeLayout(a);
    show(a);
    // This happens while the recorder is attached, so the single "enter" expected below also shows
    // that hiding a button raises no paint event.
    a.SetBtnStatus(1, stHidden);
    hover(a, centre(a, 1));
    EXPECT_EQ(a.HotBtn(), NoBtn);
    EXPECT_THAT(take(), ElementsAre("enter"));
}

// ---- highlight ------------------------------------------------------------------

TEST_F(btnarray, movingThePointerHighlightsTheFlatButtonUnderIt) {
    TBtnArray a;
    sizeLayout(a);
    a.SetBtnShape(bsFlat);
    show(a);
    hover(a, centre(a, 0));
    EXPECT_THAT(take(), ElementsAre("enter", "paint 0 HI c0c0c0"));
    // The old button is painted flat before the new one is highlighted, so two buttons are not
    // highlighted at the same time.
    hover(a, centre(a, 1));
    EXPECT_THAT(take(), ElementsAre("paint 0 flat c0c0c0", "paint 1 HI c0c0c0"));
    EXPECT_EQ(a.HotBtn(), 1);
    hover(a, centre(a, 1) + QPoint(5, 3));
    EXPECT_THAT(take(), IsEmpty()); // within the same button
    // x = 63 lies in the gap between button 0, which ends at 61, and button 1, which starts at 64.
    // The highlight goes although the pointer is still inside the control.
    hover(a, QPoint(63, 20));
    EXPECT_THAT(take(), ElementsAre("paint 1 flat c0c0c0"));
    EXPECT_EQ(a.HotBtn(), NoBtn);
}

TEST_F(btnarray, downButtonsAreNeverHighlighted) {
    TBtnArray a;
    sizeLayout(a);
    show(a);
    a.PressBtn(2);
    take();
    hover(a, centre(a, 2));
    // A down button still becomes HotBtn, which a press needs; only the painting is left out. The
    // dark left edge below is the bevel of the down state, and moving on to button 1 does not
    // repaint button 2 as flat either.
    EXPECT_THAT(take(), ElementsAre("enter"));
    EXPECT_EQ(a.HotBtn(), 2);
    EXPECT_EQ(at(a, a.GetBtnRect(2).Left, 10), dark);
    hover(a, centre(a, 1));
    EXPECT_THAT(take(), ElementsAre("paint 1 HI c0c0c0"));
}

// OnLeave must find the array already settled, so the flat paint comes first. The pixel on the
// left edge then has the colour of the flat bevel, not the light one of the highlight.
TEST_F(btnarray, leavingRemovesTheHighlightBeforeOnLeave) {
    TBtnArray a;
    sizeLayout(a);
    show(a);
    hover(a, centre(a, 4));
    take();
    park();
    EXPECT_THAT(take(), ElementsAre("paint 4 flat c0c0c0", "leave"));
    EXPECT_EQ(a.HotBtn(), NoBtn);
    const TRect r = a.GetBtnRect(4);
    EXPECT_EQ(at(a, r.Left, r.Top + 5), line);
}

// ---- kinds ---------------------------------------------------------------------

struct KindCase {
    // One row of the table: the state before the press, the mouse button used, and the change
    // lines and status expected after the press and again after the release. The text also
    // supplies the name of the test.
    const char* what;
    TBtnKind kind;
    bool downBefore; // put down by PressBtn first
    Qt::MouseButton button;
    std::vector<std::string> atPress;
    TBtnStatus afterPress;
    std::vector<std::string> atRelease;
    TBtnStatus afterRelease;
};

class btnarrayKinds : public btnarray, public ::testing::WithParamInterface<KindCase> {};

// Button 4 gets a group of its own, so no other button takes part. PressBtn runs before show(),
// which keeps its paint out of the log, and the hover makes button 4 the one the press acts on.
TEST_P(btnarrayKinds, pressAndReleaseOnAButton) {
    const KindCase& c = GetParam();
    TBtnArray a;
    sizeLayout(a);
    a.SetBtnKind(4, c.kind);
    a.SetBtnGroup(4, 1);
    if (c.downBefore) a.PressBtn(4);
    show(a);
    hover(a, centre(a, 4));
    take();
    // Takes the whole log but keeps only the lines that begin with "change", since the table says
    // nothing about painting. As the log is emptied, the second call sees the release alone.
    auto changes = [this] {
        std::vector<std::string> out;
        for (const std::string& s : take())
            if (s.rfind("change", 0) == 0) out.push_back(s);
        return out;
    };
    press(a, centre(a, 4), c.button);
    EXPECT_EQ(changes(), c.atPress);
    EXPECT_EQ(a.GetBtnStatus(4), c.afterPress);
    release(a, centre(a, 4), c.button);
    EXPECT_EQ(changes(), c.atRelease);
    EXPECT_EQ(a.GetBtnStatus(4), c.afterRelease);
}

// A press changes only a button that is not yet down. The release then puts up a push button in
// any case, and a toggle only if it was down before the press; a latch stays down. A toggle that
// went down with this press therefore needs a second click to come up. The mouse button does not
// alter this and is merely passed on to the handler.
INSTANTIATE_TEST_SUITE_P(
    table, btnarrayKinds,
    ::testing::Values(KindCase{"push, flat",
                               bkPush,
                               false,
                               Qt::LeftButton,
                               {"change 4 down left"},
                               stDown,
                               {"change 4 flat left"},
                               stFlat},
                      KindCase{"push, down by PressBtn",
                               bkPush,
                               true,
                               Qt::LeftButton,
                               {},
                               stDown,
                               {"change 4 flat left"},
                               stFlat},
                      KindCase{"latch, flat",
                               bkLatch,
                               false,
                               Qt::LeftButton,
                               {"change 4 down left"},
                               stDown,
                               {},
                               stDown},
                      KindCase{
                          "latch, down", bkLatch, true, Qt::LeftButton, {}, stDown, {}, stDown},
                      KindCase{"toggle, flat",
                               bkToggle,
                               false,
                               Qt::LeftButton,
                               {"change 4 down left"},
                               stDown,
                               {},
                               stDown},
                      KindCase{"toggle, down",
                               bkToggle,
                               true,
                               Qt::LeftButton,
                               {},
                               stDown,
                               {"change 4 flat left"},
                               stFlat},
                      KindCase{"push with the right button",
                               bkPush,
                               false,
                               Qt::RightButton,
                               {"change 4 down right"},
                               stDown,
                               {"change 4 flat right"},
                               stFlat},
                      KindCase{"toggle with the middle button",
                               bkToggle,
                               true,
                               Qt::MiddleButton,
                               {},
                               stDown,
                               {"change 4 flat middle"},
                               stFlat}),
    [](const ::testing::TestParamInfo<KindCase>& info) {
        // Test names may hold only letters, digits and underscores and must differ within the
        // suite, so the other characters are dropped: "push, flat" becomes pushflat. New rows need
        // texts that still differ after this.
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

// Fixes the order within a press: the pressed button is painted down, its group mate 0 is painted
// flat, and only then does onBtnChange run, so the handler sees the group in its final state.
TEST_F(btnarray, aPushPressPaintsDownThenReleasesTheGroupThenFires) {
    TBtnArray a;
    sizeLayout(a);
    a.SetBtnKind(3, bkPush);
    a.PressBtn(0); // same group 0
    show(a);
    hover(a, centre(a, 3));
    take();
    press(a, centre(a, 3));
    EXPECT_THAT(take(),
                ElementsAre("paint 3 down f0f0f0", "paint 0 flat c0c0c0", "change 3 down left"));
    EXPECT_EQ(a.PushedBtn(), 3);
    release(a, centre(a, 3));
    // Flat, not highlighted, although the pointer is still on it.
    EXPECT_THAT(take(), ElementsAre("paint 3 flat c0c0c0", "change 3 flat left"));
    EXPECT_EQ(a.PushedBtn(), 3); // kept until the next press
}

// The release works from PushedBtn and not from HotBtn, which is already NoBtn here. Otherwise a
// push button would stay down whenever the pointer was dragged off it before the release.
TEST_F(btnarray, releaseOutsideStillPutsAPushButtonUp) {
    TBtnArray a;
    sizeLayout(a);
    a.SetBtnKind(1, bkPush);
    show(a);
    hover(a, centre(a, 1));
    press(a, centre(a, 1));
    take();
    hover(a, QPoint(-40, 100)); // the button is held: the move still comes here
    EXPECT_EQ(a.HotBtn(), NoBtn);
    EXPECT_THAT(take(), IsEmpty()); // a down button is not repainted
    release(a, QPoint(-40, 100));
    EXPECT_THAT(take(), ElementsAre("paint 1 flat c0c0c0", "change 1 flat left"));
    EXPECT_EQ(a.GetBtnStatus(1), stFlat);
}

TEST_F(btnarray, pressActsOnTheButtonTheLastMoveLeft) {
    TBtnArray a;
    sizeLayout(a);
    show(a);
    // HotBtn is still NoBtn because only pointer moves set it, and the press does not look up its
    // own position.
    press(a, centre(a, 1)); // no move yet: nothing
    release(a, centre(a, 1));
    EXPECT_EQ(a.GetBtnStatus(1), stFlat);
    hover(a, centre(a, 0));
    take();
    press(a, centre(a, 5)); // the position of the press is not tested
    release(a, centre(a, 5));
    EXPECT_EQ(a.GetBtnStatus(0), stDown);
    EXPECT_EQ(a.GetBtnStatus(5), stFlat);
    EXPECT_THAT(take(), ElementsAre("paint 0 down f0f0f0", "change 0 down left"));
}

// Paint() draws the buttons in index order with their flat or down look and resets HotBtn. The
// highlight is thus gone from the screen and from the state together, and until the pointer moves
// again a press has no button to act on.
TEST_F(btnarray, aPressAfterAWholeRepaintDoesNothing) {
    TBtnArray a;
    sizeLayout(a);
    a.PressBtn(5);
    show(a);
    hover(a, centre(a, 1));
    take();
    a.Paint();
    EXPECT_EQ(a.HotBtn(), NoBtn);
    EXPECT_THAT(take(),
                ElementsAre("paint 0 flat c0c0c0", "paint 1 flat c0c0c0", "paint 2 flat c0c0c0",
                            "paint 3 flat c0c0c0", "paint 4 flat c0c0c0", "paint 5 down f0f0f0"));
    press(a, centre(a, 1));
    release(a, centre(a, 1));
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(a.GetBtnStatus(1), stFlat);
    hover(a, centre(a, 1) + QPoint(1, 0)); // the next move finds the button again
    EXPECT_THAT(take(), ElementsAre("paint 1 HI c0c0c0"));
}

// PushedBtn is taken from HotBtn only after onBtnChange has returned. Here the handler's Paint()
// has reset HotBtn by then, so PushedBtn becomes NoBtn and the release finds no button to put up.
TEST_F(btnarray, hotBtnIsReadAgainAfterTheChangeHandler) {
    TBtnArray a;
    sizeLayout(a);
    a.SetBtnKind(2, bkPush);
    show(a);
    // Replaces the handler that show() installed, so change events are not logged in this test.
    a.onBtnChange = [](TBtnArray* sender, std::uint8_t, TBtnStatus, Qt::MouseButton) {
        sender->Paint(); // as a dialog's repaint would
    };
    hover(a, centre(a, 2));
    press(a, centre(a, 2));
    EXPECT_EQ(a.PushedBtn(), NoBtn);
    release(a, centre(a, 2));
    EXPECT_EQ(a.GetBtnStatus(2), stDown); // nobody put it up
}

TEST_F(btnarray, aPushHandlerMayReleaseItsOwnButton) {
    TBtnArray a;
    sizeLayout(a);
    a.SetBtnKind(2, bkPush);
    show(a);
    // Keeps a copy of the recording handler, so that the new one can log the event before it acts
    // on it.
    auto changes = a.onBtnChange;
    a.onBtnChange = [changes](TBtnArray* sender, std::uint8_t nr, TBtnStatus s, Qt::MouseButton b) {
        changes(sender, nr, s, b);
        // ReleaseBtn paints the button flat but raises no change event, so the handler is not
        // entered again from here. The mouse release still follows PushedBtn and paints and
        // reports flat a second time, although the button is already up.
        if (s == stDown) sender->ReleaseBtn(nr);
    };
    hover(a, centre(a, 2));
    take();
    press(a, centre(a, 2));
    release(a, centre(a, 2));
    EXPECT_THAT(take(),
                ElementsAre("paint 2 down f0f0f0", "change 2 down left", "paint 2 flat c0c0c0",
                            "paint 2 flat c0c0c0", "change 2 flat left"));
}

// ---- group release and the operations ------------------------------------------

TEST_F(btnarray, pressBtnReleasesTheGroupWithoutEvents) {
    TBtnArray a;
    sizeLayout(a);
    // Puts button 1 outside group 0, which the other five buttons share; PressBtn(2) may therefore
    // put up button 0 but not button 1.
    a.SetBtnGroup(1, 7);
    show(a);
    a.PressBtn(0);
    a.PressBtn(1); // another group: 0 stays down
    take();
    a.PressBtn(2);
    EXPECT_THAT(take(), ElementsAre("paint 2 down f0f0f0", "paint 0 flat c0c0c0"));
    EXPECT_EQ(a.GetBtnStatus(0), stFlat);
    EXPECT_EQ(a.GetBtnStatus(1), stDown);
    EXPECT_EQ(a.GetBtnStatus(2), stDown);
    EXPECT_EQ(at(a, centre(a, 0).x(), centre(a, 0).y()), face);
    EXPECT_EQ(at(a, centre(a, 2).x(), centre(a, 2).y()), downFace);
    // Neither call may paint: button 2 is down already, and slot 9 lies beyond the six buttons of
    // the layout and must stay hidden.
    a.PressBtn(2); // already down
    a.PressBtn(9); // a hidden slot
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_EQ(a.GetBtnStatus(9), stHidden);
    a.ReleaseBtn(2);
    a.ReleaseBtn(2); // already flat
    EXPECT_THAT(take(), ElementsAre("paint 2 flat c0c0c0"));
}

// Buttons 3 and 4 form group 2. Pressing 4 puts 3 up, which shows only as a paint line: a handler
// that tracks states must work out the mates from the group. Button 0 is in group 0 and stays
// down.
TEST_F(btnarray, aMousePressReleasesGroupMatesWithoutTheirEvents) {
    TBtnArray a;
    sizeLayout(a);
    for (int i = 0; i < 6; ++i) a.SetBtnKind(i, bkToggle);
    a.SetBtnGroup(3, 2);
    a.SetBtnGroup(4, 2);
    a.PressBtn(0);
    a.PressBtn(3);
    show(a);
    hover(a, centre(a, 4));
    take();
    press(a, centre(a, 4));
    release(a, centre(a, 4));
    EXPECT_THAT(take(),
                ElementsAre("paint 4 down f0f0f0", "paint 3 flat c0c0c0", "change 4 down left"));
    EXPECT_EQ(a.GetBtnStatus(0), stDown);
}

// ---- painting --------------------------------------------------------------------

struct BevelCase {
    // The first colour belongs to the top and left lines, the second to the bottom and right ones.
    // Flat buttons have one colour all round, so their table leaves the second at 0 and does not
    // compare it.
    TBtnStatus status;
    QRgb face, first, second;
};

// With edge 2 the top lines are rows 34 and 35 and the bottom ones rows 63 and 62. On every ring
// the upper right corner has the first colour and the lower left corner the second.
TEST_F(btnarray, threeDButtonsHaveBevelsBtnEdgeLinesDeep) {
    const BevelCase cases[] = {
        {stFlat, face, line, line}, {stDown, downFace, dark, light}, {stHI, face, light, dark}};
    for (int edge = 1; edge <= 2; ++edge) {
        for (const BevelCase& c : cases) {
            SCOPED_TRACE(std::string(statusName(c.status)) + ", edge " + std::to_string(edge));
            TBtnArray a;
            sizeLayout(a);
            a.SetBtnEdge(edge);
            a.PaintBtn(4, c.status);
            const TRect r = a.GetBtnRect(4); // 64, 34, 124, 64
            const int mx = (r.Left + r.Right) / 2;
            const int my = (r.Top + r.Bottom) / 2;
            for (int k = 0; k < edge; ++k) {
                EXPECT_EQ(at(a, mx, r.Top + k), c.first);
                EXPECT_EQ(at(a, r.Left + k, my), c.first);
                EXPECT_EQ(at(a, mx, r.Bottom - 1 - k), c.second);
                EXPECT_EQ(at(a, r.Right - 1 - k, my), c.second);
                EXPECT_EQ(at(a, r.Right - 1 - k, r.Top + k), c.first);
                EXPECT_EQ(at(a, r.Left + k, r.Top + k), c.first);
                EXPECT_EQ(at(a, r.Left + k, r.Bottom - 1 - k), c.second);
                EXPECT_EQ(at(a, r.Right - 1 - k, r.Bottom - 1 - k), c.second);
            }
            // The first pixel inside the bevel must be face already, (65, 35) for edge 1 and (66,
            // 36) for edge 2; this catches a bevel drawn one line too deep.
            EXPECT_EQ(at(a, r.Left + edge, r.Top + edge), c.face);
            EXPECT_EQ(at(a, r.Right - 1 - edge, r.Bottom - 1 - edge), c.face);
            EXPECT_EQ(at(a, mx, my), c.face);
        }
    }
}

TEST_F(btnarray, flatButtonsAreRoundedAndLeaveTheirCornersAlone) {
    const BevelCase cases[] = {
        {stFlat, face, line, 0}, {stDown, downFace, dark, 0}, {stHI, face, light, 0}};
    for (int edge = 1; edge <= 2; ++edge) {
        for (const BevelCase& c : cases) {
            SCOPED_TRACE(std::string(statusName(c.status)) + ", edge " + std::to_string(edge));
            TBtnArray a;
            sizeLayout(a);
            a.SetBtnShape(bsFlat);
            a.SetBtnEdge(edge);
            a.SetColor(QColor::fromRgb(background));
            // The whole array is painted first so that the background lies under the button.
            // PaintBtn then has to leave the pixels outside the rounded body as they are, which
            // the corner checks at the end rely on.
            a.Paint();
            a.PaintBtn(4, c.status);
            const TRect r = a.GetBtnRect(4);
            const int mx = (r.Left + r.Right) / 2;
            const int my = (r.Top + r.Bottom) / 2;
            // The body runs from (Left + 1, Top + 1) to (Right, Bottom).
            EXPECT_EQ(at(a, mx, r.Top), background);
            EXPECT_EQ(at(a, r.Left, my), background);
            for (int k = 1; k <= edge; ++k) {
                EXPECT_EQ(at(a, mx, r.Top + k), c.first);
                EXPECT_EQ(at(a, r.Left + k, my), c.first);
                EXPECT_EQ(at(a, mx, r.Bottom - k), c.first); // one colour all round
                EXPECT_EQ(at(a, r.Right - k, my), c.first);
            }
            EXPECT_EQ(at(a, mx, r.Top + 1 + edge), c.face);
            EXPECT_EQ(at(a, r.Left + 1, r.Top + 1), background);
            EXPECT_EQ(at(a, r.Right - 1, r.Bottom - 1), background);
        }
    }
}

// Pixels of background along the diagonal from the body's top-left corner.
int cornerDepth(int btnHeight) {
    // The count is not the corner size itself; it only grows with it, so the results are meant to
    // be compared with each other. No window is needed, as Paint() draws into the canvas image.
    TBtnArray a;
    a.SetBtnShape(bsFlat);
    a.SetBtnWidth(120);
    a.SetBtnHeight(btnHeight);
    a.SetColor(QColor::fromRgb(background));
    a.Paint();
    const TRect r = a.GetBtnRect(0);
    int d = 0;
    while (at(a, r.Left + 1 + d, r.Top + 1 + d) == background) ++d;
    return d;
}

// Half the height is cut to whole pixels and then held between 10 and 40: 12 and 18 give 6 and 9,
// both raised to 10; 82 and 120 give 41 and 60, both lowered to 40; 36 and 37 both give 18.
TEST_F(btnarray, flatCornerSizeIsHalfTheHeightWithin10And40) {
    EXPECT_EQ(cornerDepth(12), cornerDepth(18));  // both 10
    EXPECT_LT(cornerDepth(18), cornerDepth(30));  // 10 < 15
    EXPECT_LT(cornerDepth(30), cornerDepth(50));  // 15 < 25
    EXPECT_LT(cornerDepth(50), cornerDepth(82));  // 25 < 40
    EXPECT_EQ(cornerDepth(82), cornerDepth(120)); // both 40
    EXPECT_EQ(cornerDepth(36), cornerDepth(37));  // 18 both
}

// The first colour covers the top row with both its corners and the left column down to h - 2; the
// line colour takes the bottom row and the right column from row 1. With the default border of 10,
// the pixels at x = 1 and x = 9 are background, so the frame does not grow with the border.
TEST_F(btnarray, theControlFrameIsOnePixelWhateverTheBorder) {
    for (TBtnShape shape : {bs3D, bsFlat}) {
        SCOPED_TRACE(shape == bs3D ? "3D" : "flat");
        TBtnArray a;
        a.SetBtnShape(shape);
        a.SetColor(QColor::fromRgb(background));
        a.Paint();
        const int w = a.width();
        const int h = a.height();
        const QRgb first = shape == bs3D ? light : line;
        EXPECT_EQ(at(a, w - 1, 0), first);
        EXPECT_EQ(at(a, 0, 0), first);
        EXPECT_EQ(at(a, 50, 0), first);
        EXPECT_EQ(at(a, 0, h - 2), first);
        EXPECT_EQ(at(a, 0, h - 1), line);
        EXPECT_EQ(at(a, 50, h - 1), line);
        EXPECT_EQ(at(a, w - 1, h - 1), line);
        EXPECT_EQ(at(a, w - 1, 1), line);
        EXPECT_EQ(at(a, 1, 1), background);
        EXPECT_EQ(at(a, 9, 40), background);
    }
    TBtnArray none;
    none.SetBorder(0);
    none.SetColor(QColor::fromRgb(background));
    none.Paint();
    // Without a border button 0 covers x = 0 to 39 and the spacing 40 to 44, so x = 42 on the top
    // row shows whether a frame was drawn.
    EXPECT_EQ(at(none, 42, 0), background); // in the spacing, where a frame would be
}

TEST_F(btnarray, hiddenButtonsArePaintedInTheControlColourWithoutEvent) {
    TBtnArray a;
    show(a);
    take();
    a.PaintBtn(3, stHidden);
    EXPECT_THAT(take(), IsEmpty());
    const TRect r = a.GetBtnRect(3);
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) ASSERT_EQ(at(a, x, y), background);
}

// BtnEdge repaints the buttons one by one and keeps HotBtn, though button 0 loses its highlight.
// BtnShape goes through a whole repaint, which resets HotBtn.
TEST_F(btnarray, btnEdgeRepaintsEveryButtonAtOnceAndBtnShapeTheWhole) {
    TBtnArray a;
    show(a);
    a.PressBtn(3);
    hover(a, centre(a, 0));
    take();
    a.SetBtnEdge(2);
    EXPECT_THAT(take(), ElementsAre("paint 0 flat c0c0c0", "paint 1 flat c0c0c0",
                                    "paint 2 flat c0c0c0", "paint 3 down f0f0f0"));
    // Button 0 starts at (10, 10), so this is its second bevel line, there only with edge 2. In
    // the flat shape the body starts one pixel further in, and (10, 10) shows the background.
    EXPECT_EQ(at(a, 11, 11), line);
    EXPECT_EQ(a.HotBtn(), 0);
    a.SetBtnShape(bsFlat);
    EXPECT_EQ(a.HotBtn(), NoBtn);
    EXPECT_EQ(take().size(), 4u);
    EXPECT_EQ(at(a, 10, 10), background);
}

TEST_F(btnarray, handlersDrawOnTheCanvasAndItReachesTheScreen) {
    TBtnArray a;
    a.onBtnPaint = [](TBtnArray* sender, std::uint8_t nr, TBtnStatus) {
        TCanvas& c = sender->Canvas();
        const TRect r = sender->GetBtnRect(nr);
        c.fillRect(r.Left + 5, r.Top + 5, r.Left + 8, r.Top + 8); // the face brush
        // The brush is left red on purpose. Button 2 is painted after 0 and 1, so its
        // face-coloured square at offset 6 shows that the control sets the brush again before each
        // paint event.
        c.brushColor = Qt::red;
        c.fillRect(r.Left + 10, r.Top + 10, r.Left + 12, r.Top + 12);
    };
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    const QImage screen = a.grab().toImage();
    const TRect r = a.GetBtnRect(2);
    EXPECT_EQ(screen.pixel(r.Left + 10, r.Top + 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(screen.pixel(r.Left + 1, r.Top + 1) & 0xFFFFFF, face); // 3D face
    EXPECT_EQ(screen.pixel(r.Left + 6, r.Top + 6) & 0xFFFFFF, face);
}

// ---- Enabled ---------------------------------------------------------------------

TEST_F(btnarray, aDisabledArrayIgnoresTheMouseButLooksTheSame) {
    // Shown without the fixture's helper so that the recorder can be attached after the repaint
    // below. Button 1 is down, so the two pictures compare a down button as well as flat ones.
    TBtnArray a;
    sizeLayout(a);
    a.SetBtnShape(bsFlat);
    a.PressBtn(1);
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    const QImage enabled = a.grab().toImage();
    a.setEnabled(false);
    a.Paint(); // from the control's own colours, not the disabled palette
    record(a, log);
    hover(a, centre(a, 0));
    press(a, centre(a, 0));
    release(a, centre(a, 0));
    EXPECT_EQ(a.HotBtn(), NoBtn);
    EXPECT_EQ(a.GetBtnStatus(0), stFlat);
    // Paint lines would be accepted here; what counts is that no line begins with "change".
    for (const std::string& s : take()) EXPECT_EQ(s.rfind("change", 0), std::string::npos) << s;
    EXPECT_EQ(a.grab().toImage(), enabled);
    a.setEnabled(true);
    // One pixel away from the earlier hover, so that the pointer really moves and the enabled
    // array receives a move event.
    hover(a, centre(a, 0) + QPoint(1, 1));
    EXPECT_EQ(a.HotBtn(), 0);
}

} // namespace
} // namespace ordano
