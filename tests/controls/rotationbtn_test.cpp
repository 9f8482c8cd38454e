/*
 * Checks the rotation knob from outside: through its setters, through mouse and wheel events sent
 * to it, and through the pixels of the image it draws. Most tests start from printKnob, which
 * leaves the knob at position 10 with pixelPos 100 and pixelMax 159, and the expected numbers
 * count from there. The rim offset pixelPos is the finer state: drags and wheel steps move it, and
 * position follows as pixelPos / pixelratio. record turns the callbacks into a list of strings, so
 * a test can compare both which events came and in what order. It is called after the setup, since
 * setters repaint too and would otherwise fill the log.
 */
#include "rotationbtn.h"

#include <QCursor>
#include <QTest>
#include <QWheelEvent>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ordano {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Assigned in the order a window stores them: the print window's scale knob.
void printKnob(TRotationBtn& k) {
    k.resize(30, 100);
    k.setOrientation(orVertical);
    k.setBordercolor1(QColor(64, 64, 64));
    k.setBordercolor2(QColor(128, 128, 128));
    k.setBGcolor(QColor(192, 192, 192));
    k.setBorderwidth(2);
    k.setNotchwidth(5);
    k.setNotchSpacing(5);
    k.setNotchColor(Qt::black);
    // The maximum is still its default 10 here, so this position just fits; raising the maximum to
    // 15 afterwards leaves it alone. With the ratio of 10, pixelPos becomes 10 * 10 = 100.
    k.setPosition(10);
    k.setMaximum(15);
    k.setPixelratio(10);
}

// The pixel lines (rows, or columns of a horizontal knob) that carry a notch,
// read across the middle of the knob.
std::vector<int> notchLines(const TRotationBtn& k) {
    // The image is the one the knob drew last, so the knob must have been drawn before;
    // printKnob's setters see to that without the knob being shown.
    const QImage& img = k.knobImage()->image();
    std::vector<int> lines;
    if (k.orientation() == orVertical) {
        // The mask drops the alpha byte, so 0 means pure black, the notch colour set in printKnob.
        // The frame (0x404040, 0x808080) and the background (0xC0C0C0) are not counted; a knob
        // with another notch colour would give an empty list.
        for (int y = 0; y < img.height(); ++y)
            if ((img.pixel(img.width() / 2, y) & 0xFFFFFF) == 0) lines.push_back(y);
    } else {
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, img.height() / 2) & 0xFFFFFF) == 0) lines.push_back(x);
    }
    return lines;
}

// The notch rows of a knob 100 high with offset 100 and period 10.
const std::vector<int> printKnobNotches = {
    2,  4,  5,  9,  10, 11, 15, 16, 17, 18, 23, 24, 25, 26, 32, 33, 34, 35, 36, 42, 43, 44, 45,
    51, 52, 53, 54, 55, 61, 62, 63, 64, 65, 71, 72, 73, 74, 80, 81, 82, 87, 88, 89, 93, 94, 97};

// The callbacks keep a reference to log, so log must outlive the knob. The tests declare it before
// the knob, which is therefore destroyed first.
void record(TRotationBtn& k, std::vector<std::string>& log) {
    k.onChange = [&log](TRotationBtn*, std::uint8_t p) {
        log.push_back("change " + std::to_string(p));
    };
    k.onButtonPaint = [&log](TRotationBtn*) { log.push_back("paint"); };
}

TEST(rotationbtn, defaults) {
    TRotationBtn k;
    EXPECT_EQ(k.size(), QSize(30, 120));
    EXPECT_EQ(k.orientation(), orVertical);
    EXPECT_EQ(k.bordercolor1(), QColor(0x40, 0x40, 0x40));
    EXPECT_EQ(k.bordercolor2(), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(k.BGcolor(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(k.notchColor(), QColor(0, 0, 0));
    EXPECT_EQ(k.borderwidth(), 2);
    EXPECT_EQ(k.notchwidth(), 5);
    EXPECT_EQ(k.notchSpacing(), 5);
    EXPECT_EQ(k.position(), 0);
    EXPECT_EQ(k.maximum(), 10);
    EXPECT_EQ(k.pixelratio(), 10);
    EXPECT_EQ(k.pixelPos(), 0);
    // Not the value the setters arrive at: they give (maximum + 1) * pixelratio - 1, which would
    // be 109 here.
    EXPECT_EQ(k.pixelMax(), 105);
    EXPECT_FALSE(k.turning());
    EXPECT_EQ(k.knobImage(), nullptr); // created at the first drawing
}

TEST(rotationbtn, printWindowKnob) {
    TRotationBtn k;
    printKnob(k);
    EXPECT_EQ(k.pixelPos(), 100);
    // (15 + 1) * 10 - 1: the last step also gets its full 10 pixels, 150 to 159, and all of them
    // divide down to position 15.
    EXPECT_EQ(k.pixelMax(), 159);
    EXPECT_EQ(k.position(), 10);
    // An ASSERT, because the lines after it dereference the pointer.
    ASSERT_NE(k.knobImage(), nullptr);
    EXPECT_EQ(k.knobImage()->image().size(), QSize(30, 100));
    EXPECT_THAT(notchLines(k), ElementsAreArray(printKnobNotches));
}

TEST(rotationbtn, frameAndNotchLinesStopAtTheBorder) {
    TRotationBtn k;
    printKnob(k);
    const QImage& img = k.knobImage()->image();
    auto at = [&img](int x, int y) { return img.pixel(x, y) & 0xFFFFFF; };
    const QRgb upper = 0x404040, lower = 0x808080, bg = 0xC0C0C0;
    // One pass for each of the two pixel rings of the border. The corners show who wins where the
    // colours meet: top right and top left belong to the upper colour, bottom left and bottom
    // right to the lower one.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(at(29 - i, i), upper);
        EXPECT_EQ(at(i, i), upper);
        EXPECT_EQ(at(15, i), upper);
        EXPECT_EQ(at(i, 50), upper);
        EXPECT_EQ(at(i, 99 - i), lower);
        EXPECT_EQ(at(15, 99 - i), lower);
        EXPECT_EQ(at(29 - i, 99 - i), lower);
        EXPECT_EQ(at(29 - i, 50), lower);
    }
    EXPECT_EQ(at(2, 51), 0u); // notch rows run from x = 2 to 27
    EXPECT_EQ(at(27, 51), 0u);
    EXPECT_EQ(at(28, 51), lower);
    // Row 50 lies between the notch bands 42..45 and 51..55, so the background shows right next to
    // the frame.
    EXPECT_EQ(at(2, 50), bg);
}

TEST(rotationbtn, propertyCorrections) {
    std::vector<std::string> log;
    TRotationBtn k;
    printKnob(k);
    record(k, log);

    k.setMaximum(5); // below position: position follows, without an event
    EXPECT_EQ(k.position(), 5);
    EXPECT_EQ(k.pixelPos(), 50);
    // (5 + 1) * 10 - 1.
    EXPECT_EQ(k.pixelMax(), 59);
    k.setPosition(20); // above maximum: stored as it is
    EXPECT_EQ(k.position(), 20);
    // pixelPos is position * pixelratio without a clamp, so it may lie beyond pixelMax, here 200
    // against 59.
    EXPECT_EQ(k.pixelPos(), 200);
    k.setPixelratio(4);
    // Both are worked out again from the stored values: 20 * 4 = 80 and (5 + 1) * 4 - 1 = 23.
    EXPECT_EQ(k.pixelPos(), 80);
    EXPECT_EQ(k.pixelMax(), 23);
    k.setBorderwidth(15); // half the width of 30: no frame
    EXPECT_EQ(k.borderwidth(), 0);
    k.setBorderwidth(14);
    EXPECT_EQ(k.borderwidth(), 14);
    // One paint for each of the five setter calls since record, also for the corrected ones, and
    // no change event: changes made in code are not reported.
    EXPECT_THAT(log, ElementsAre("paint", "paint", "paint", "paint", "paint"));

    k.setOrientation(orHorizontal);
    // The sides are swapped only when the shape does not suit the orientation, so setting the same
    // orientation twice does not turn the knob back.
    EXPECT_EQ(k.size(), QSize(100, 30));
    EXPECT_EQ(k.knobImage()->image().size(), QSize(100, 30));
    k.setOrientation(orHorizontal); // already wide
    EXPECT_EQ(k.size(), QSize(100, 30));
    k.setOrientation(orVertical);
    EXPECT_EQ(k.size(), QSize(30, 100));
}

struct DragCase {
    const char* what;
    std::vector<QPoint> moves; // from a press at (15, 50)
    int pixelPos;
    int position;
    // The expected change events in order; paints are filtered out before the comparison.
    std::vector<std::string> changes;
};

// A drag adds the upward movement since the last mouse position to pixelPos and clamps the sum to
// 0..pixelMax. From y 50 to 15 gives 100 + 35 = 135, position 13. An event comes only when the
// position differs, so one long movement reports 13 alone, while steps of 5 pass 110, 120 and 130
// and report 11, 12 and 13.
TEST(rotationbtn, dragTurnsByPixels) {
    const DragCase cases[] = {
        {"35 pixels up in one movement", {{15, 15}}, 135, 13, {"change 13"}},
        {"35 pixels up in steps of 5",
         {{15, 45}, {15, 40}, {15, 35}, {15, 30}, {15, 25}, {15, 20}, {15, 15}},
         135,
         13,
         {"change 11", "change 12", "change 13"}},
        {"past the top stops at pixelMax",
         {{15, -40}, {15, -200}, {15, -300}},
         159,
         15,
         {"change 15"}},
        {"past the bottom stops at 0", {{15, 160}, {15, 400}}, 0, 0, {"change 0"}},
        {"4 pixels within a step", {{15, 46}}, 104, 10, {}},
        {"outside the control, sideways and down", {{200, 60}}, 90, 9, {"change 9"}},
        {"sideways only", {{-100, 50}}, 100, 10, {}},
        {"down and back up", {{15, 80}, {15, 50}}, 100, 10, {"change 7", "change 10"}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        TRotationBtn k;
        printKnob(k);
        record(k, log);
        QTest::mousePress(&k, Qt::LeftButton, {}, QPoint(15, 50));
        EXPECT_TRUE(k.turning());
        for (QPoint p : c.moves) QTest::mouseMove(&k, p);
        const QPoint last = c.moves.back();
        // The last mouse position follows the pointer even where pixelPos is clamped and where the
        // movement is across the turning direction.
        EXPECT_EQ(k.lastX(), last.x());
        EXPECT_EQ(k.lastY(), last.y());
        QTest::mouseRelease(&k, Qt::LeftButton, {}, last);
        EXPECT_FALSE(k.turning());
        EXPECT_EQ(k.pixelPos(), c.pixelPos);
        EXPECT_EQ(k.position(), c.position);
        std::vector<std::string> changes;
        for (const std::string& s : log)
            if (s != "paint") changes.push_back(s);
        EXPECT_EQ(changes, c.changes);
    }
}

// The first movement goes to 135 and changes the position, the second to 136 and does not, yet
// both redraw because the notches moved. The press alone draws nothing, and the right button drags
// as well as the left.
TEST(rotationbtn, everyDragStepRedrawsAfterTheChange) {
    std::vector<std::string> log;
    TRotationBtn k;
    printKnob(k);
    record(k, log);
    QTest::mousePress(&k, Qt::RightButton, {}, QPoint(15, 50));
    EXPECT_THAT(log, IsEmpty());
    QTest::mouseMove(&k, QPoint(15, 15));
    QTest::mouseMove(&k, QPoint(15, 14));
    EXPECT_THAT(log, ElementsAre("change 13", "paint", "paint"));
    QTest::mouseRelease(&k, Qt::RightButton, {}, QPoint(15, 14));
}

// Knobs with the same offset show the same notches, whatever their step.
TEST(rotationbtn, notchesFollowEveryPixelOfTheDrag) {
    TRotationBtn k;
    printKnob(k);
    const QImage before = k.knobImage()->image().copy();
    QTest::mousePress(&k, Qt::LeftButton, {}, QPoint(15, 50));
    QTest::mouseMove(&k, QPoint(15, 46));
    QTest::mouseRelease(&k, Qt::LeftButton, {}, QPoint(15, 46));

    TRotationBtn fine; // one pixel a step: pixelPos 104
    printKnob(fine);
    fine.setPixelratio(1);
    fine.setMaximum(200);
    fine.setPosition(104);
    ASSERT_EQ(fine.pixelPos(), 104);
    // The position is still 10 after the 4 pixels, so only the image can show that the rim moved.
    EXPECT_NE(k.knobImage()->image(), before);
    EXPECT_EQ(k.knobImage()->image(), fine.knobImage()->image());
}

TEST(rotationbtn, horizontalKnobMirrorsItsOffsetAndTurnsRight) {
    TRotationBtn k;
    printKnob(k);
    k.setOrientation(orHorizontal);
    k.setPixelratio(1);
    k.setMaximum(155);
    // With a ratio of 1, pixelMax is (155 + 1) * 1 - 1 = 155, and 155 - 55 = 100 is the offset of
    // the upright print knob, so the same notch list applies to columns.
    k.setPosition(55); // offset pixelMax - pixelPos = 100, pixelPos itself would differ
    EXPECT_THAT(notchLines(k), ElementsAreArray(printKnobNotches));

    std::vector<std::string> log;
    record(k, log);
    QTest::mousePress(&k, Qt::LeftButton, {}, QPoint(50, 15));
    QTest::mouseMove(&k, QPoint(55, 0)); // vertical movement is ignored
    QTest::mouseRelease(&k, Qt::LeftButton, {}, QPoint(55, 0));
    EXPECT_EQ(k.pixelPos(), 60);
    EXPECT_THAT(log, ElementsAre("change 60", "paint"));

    // The notches moved right by the 5 pixels.
    TRotationBtn ref;
    printKnob(ref);
    ref.setOrientation(orHorizontal);
    ref.setPixelratio(1);
    ref.setMaximum(155);
    ref.setPosition(60);
    EXPECT_EQ(k.knobImage()->image(), ref.knobImage()->image());
    // The band at columns 51..55 should now stand at 56..60: both its new ends are notches and its
    // old first column is free.
    const std::vector<int> now = notchLines(k);
    // Near the middle the arc is nearly straight, so a band moves by 5 columns.
    EXPECT_TRUE(std::find(now.begin(), now.end(), 56) != now.end());
    EXPECT_TRUE(std::find(now.begin(), now.end(), 60) != now.end());
    EXPECT_TRUE(std::find(now.begin(), now.end(), 51) == now.end());
}

TEST(rotationbtn, onlyADragTurnsTheKnob) {
    std::vector<std::string> log;
    TRotationBtn k;
    printKnob(k);
    k.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&k));
    // Recorded only from here, so the paints of showing the window stay out of the log.
    record(k, log);
    QCursor::setPos(k.mapToGlobal(QPoint(15, 80)));
    QCoreApplication::processEvents();
    QTest::mouseMove(&k, QPoint(15, 20)); // no button held
    EXPECT_EQ(k.pixelPos(), 100);
    EXPECT_THAT(log, IsEmpty());

    // A disabled knob does not even start a drag: turning stays false, and the empty log shows
    // that disabling it reports no paint either.
    k.setEnabled(false);
    QTest::mousePress(&k, Qt::LeftButton, {}, QPoint(15, 50));
    QTest::mouseMove(&k, QPoint(15, 10));
    QTest::mouseRelease(&k, Qt::LeftButton, {}, QPoint(15, 10));
    EXPECT_FALSE(k.turning());
    EXPECT_EQ(k.pixelPos(), 100);
    EXPECT_THAT(log, IsEmpty());
}

// A wheel event as the pointer's window delivers it: angle in eighths of a
// degree, 120 a notch, positive away from the user.
bool turnWheel(TRotationBtn& k, int angle) {
    const QPointF at(15, 50);
    QWheelEvent event(at, k.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so the event may live on the stack and its accepted flag is
    // final when the call returns.
    QCoreApplication::sendEvent(&k, &event);
    return event.isAccepted();
}

struct WheelCase {
    const char* what;
    std::vector<int> angles; // from position 10, pixelPos 100
    int position;
    int pixelPos;
    std::vector<std::string> changes;
};

// A full 120 moves pixelPos by one pixelratio, clamped to 0..pixelMax: from 150 the next step up
// gives 159, not 160, and the position stays 15 without an event. An event of 240 is a single jump
// with one change. Smaller angles are kept until they make 120, as 60 + 30 + 30 do.
TEST(rotationbtn, wheelTurnsOnePositionPerStep) {
    const WheelCase cases[] = {
        {"one step up", {120}, 11, 110, {"change 11"}},
        {"one step down", {-120}, 9, 90, {"change 9"}},
        {"three steps up", {120, 120, 120}, 13, 130, {"change 11", "change 12", "change 13"}},
        {"up past the end stops there",
         {120, 120, 120, 120, 120, 120, 120},
         15,
         159,
         {"change 11", "change 12", "change 13", "change 14", "change 15"}},
        {"down past the start stops there",
         std::vector<int>(12, -120),
         0,
         0,
         {"change 9", "change 8", "change 7", "change 6", "change 5", "change 4", "change 3",
          "change 2", "change 1", "change 0"}},
        {"two steps in one event", {240}, 12, 120, {"change 12"}},
        {"half steps add up", {60, 30, 30}, 11, 110, {"change 11"}},
        {"a half step back starts afresh", {60, -60, 60}, 10, 100, {}},
        {"up then down", {120, -120}, 10, 100, {"change 11", "change 10"}},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        TRotationBtn k;
        printKnob(k);
        record(k, log);
        // The knob accepts the event even when it does not move, for a part of a step or at either
        // end. An ignored wheel event would go on to the parent widget.
        for (int angle : c.angles) EXPECT_TRUE(turnWheel(k, angle));
        EXPECT_EQ(k.position(), c.position);
        EXPECT_EQ(k.pixelPos(), c.pixelPos);
        std::vector<std::string> changes;
        for (const std::string& s : log)
            if (s != "paint") changes.push_back(s);
        EXPECT_EQ(changes, c.changes);
        EXPECT_FALSE(k.turning());
    }
}

// The wheel adds to pixelPos rather than to the position, so pixels left from a drag survive: 100
// + 4 + 10 = 114, not 110.
TEST(rotationbtn, wheelAndDragTurnTheSameRim) {
    std::vector<std::string> log;
    TRotationBtn k;
    printKnob(k);
    record(k, log);
    // A drag of 4 pixels within the step, then a wheel step: 114, step 11.
    QTest::mousePress(&k, Qt::LeftButton, {}, QPoint(15, 50));
    QTest::mouseMove(&k, QPoint(15, 46));
    QTest::mouseRelease(&k, Qt::LeftButton, {}, QPoint(15, 46));
    turnWheel(k, 120);
    EXPECT_EQ(k.pixelPos(), 114);
    EXPECT_THAT(log, ElementsAre("paint", "change 11", "paint"));

    // The notches stand as on a knob set to that rim position.
    TRotationBtn fine;
    printKnob(fine);
    fine.setPixelratio(1);
    fine.setMaximum(200);
    fine.setPosition(114);
    EXPECT_EQ(k.knobImage()->image(), fine.knobImage()->image());

    // At the top the wheel still turns the rim to its end, without an event.
    log.clear();
    // From 114 the four steps give 124, 134, 144 and 154, positions 12 to 15. The next one is cut
    // to 159, and the one after finds the rim at its end; both still paint.
    for (int i = 0; i < 4; ++i) turnWheel(k, 120);
    EXPECT_EQ(k.pixelPos(), 154);
    turnWheel(k, 120);
    EXPECT_EQ(k.pixelPos(), 159);
    turnWheel(k, 120);
    EXPECT_EQ(k.pixelPos(), 159);
    EXPECT_EQ(k.position(), 15);
    EXPECT_THAT(log, ElementsAre("change 12", "paint", "change 13", "paint", "change 14", "paint",
                                 "change 15", "paint", "paint", "paint"));
}

TEST(rotationbtn, aHorizontalKnobTurnsUpWithTheWheelAwayToo) {
    TRotationBtn k;
    printKnob(k);
    k.setOrientation(orHorizontal);
    turnWheel(k, 120);
    // The mirrored offset of a horizontal knob concerns only the drawing; the sign of the wheel
    // keeps its meaning.
    EXPECT_EQ(k.position(), 11);
}

TEST(rotationbtn, aDisabledKnobIgnoresTheWheel) {
    std::vector<std::string> log;
    TRotationBtn k;
    printKnob(k);
    record(k, log);
    k.setEnabled(false);
    turnWheel(k, 120);
    EXPECT_EQ(k.position(), 10);
    EXPECT_EQ(k.pixelPos(), 100);
    EXPECT_THAT(log, IsEmpty());
}

TEST(rotationbtn, enterAndLeave) {
    std::vector<std::string> log;
    TRotationBtn k;
    k.OnEnter = [&log](TRotationBtn*) { log.push_back("enter"); };
    k.OnLeave = [&log](TRotationBtn*) { log.push_back("leave"); };
    QCursor::setPos(3000, 3000); // away from where the window appears
    QCoreApplication::processEvents();
    k.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&k));
    // The move into the knob brings the enter call; setting the cursor far away afterwards brings
    // the leave call, which is delivered only once the events are processed.
    QTest::mouseMove(&k, QPoint(10, 10));
    QCursor::setPos(3000, 3000);
    QCoreApplication::processEvents();
    EXPECT_THAT(log, ElementsAre("enter", "leave"));
}

} // namespace
} // namespace ordano
