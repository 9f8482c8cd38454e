// Scale and looks: the canvas at device scales, the controls' hit tests at
// zooms, the zoom steps, and the contrast of every colour pair in dark mode.
#include "btnarray.h"
#include "canvas.h"
#include "palette.h"
#include "rotationbtn.h"
#include "zoom.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace ordano {
namespace {

QRgb at(const TCanvas& c, int x, int y) {
    return c.image().pixel(x, y) & 0xFFFFFF;
}

TEST(canvasScale, everyOperationLandsOnTheScaledUnits) {
    TCanvas c(QSize(20, 10));
    c.setScale(2.0, Qt::white);
    ASSERT_EQ(c.image().size(), QSize(40, 20));
    EXPECT_EQ(c.size(), QSize(20, 10));
    c.brushColor = Qt::red;
    c.fillRect(1, 1, 3, 2); // units 1..2 of row 1: device 2..5, rows 2..3
    EXPECT_EQ(at(c, 2, 2), 0xFF0000u);
    EXPECT_EQ(at(c, 5, 3), 0xFF0000u);
    EXPECT_EQ(at(c, 6, 2), 0xFFFFFFu);
    EXPECT_EQ(at(c, 2, 4), 0xFFFFFFu);
    // A one-unit line is two device pixels wide and stops before its end unit.
    c.penColor = Qt::black;
    c.moveTo(10, 5);
    c.lineTo(15, 5);
    for (int x = 20; x < 30; ++x) {
        EXPECT_EQ(at(c, x, 10), 0u) << x;
        EXPECT_EQ(at(c, x, 11), 0u) << x;
    }
    EXPECT_EQ(at(c, 30, 10), 0xFFFFFFu);
    EXPECT_EQ(at(c, 25, 12), 0xFFFFFFu);
    EXPECT_EQ(at(c, 25, 9), 0xFFFFFFu);
    // Text measures in units: about as wide as at scale 1.
    TCanvas one(QSize(20, 10));
    c.font = one.font = QFont("Arial", 20);
    EXPECT_NEAR(c.textWidth("1234"), one.textWidth("1234"), 2);
    EXPECT_NEAR(c.textHeight("1"), one.textHeight("1"), 2);
}

TEST(canvasScale, aRectangleOutlineIsScaledPenDeep) {
    TCanvas c(QSize(10, 10));
    c.setScale(3.0, Qt::white);
    c.penColor = Qt::black;
    c.brushStyle = Qt::NoBrush;
    c.rectangle(1, 1, 9, 9); // outline one unit deep: device 3..5
    EXPECT_EQ(at(c, 3, 15), 0u);
    EXPECT_EQ(at(c, 5, 15), 0u);
    EXPECT_EQ(at(c, 6, 15), 0xFFFFFFu);
    EXPECT_EQ(at(c, 2, 15), 0xFFFFFFu);
    EXPECT_EQ(at(c, 26, 15), 0u);
    EXPECT_EQ(at(c, 27, 15), 0xFFFFFFu);
}

TEST(canvasScale, nestedOutlinesMakeABandWithoutGaps) {
    // The cursor's band: five one-unit outlines, one inside the other.
    for (const double scale : {0.95, 1.25, 1.39, 1.75, 2.5}) {
        SCOPED_TRACE(scale);
        TCanvas c(QSize(40, 40));
        c.setScale(scale, Qt::white);
        c.penColor = Qt::black;
        c.brushStyle = Qt::NoBrush;
        for (int i = 1; i <= 5; ++i) c.rectangle(10 + i, 10 + i, 30 - i, 30 - i);
        // Every pixel of units 11..15 and 24..28 across the middle is the band's.
        const int y = c.device(20);
        for (int x = c.device(11); x < c.device(16); ++x) EXPECT_EQ(at(c, x, y), 0u) << x;
        for (int x = c.device(24); x < c.device(29); ++x) EXPECT_EQ(at(c, x, y), 0u) << x;
        for (const int u : {10, 16, 23, 29}) EXPECT_EQ(at(c, c.device(u), y), 0xFFFFFFu) << u;
    }
}

// The size buttons' layout: 2 rows of 3, 60 x 30, spacing 2, border 2.
void sizeLayout(TBtnArray& a) {
    a.SetRows(2);
    a.SetColumns(3);
    a.SetBtnWidth(60);
    a.SetBtnHeight(30);
    a.SetBtnSpacing(2);
    a.SetBorder(2);
    a.SetBtnShape(bsFlat);
}

TEST(zoomedControls, buttonsAreHitWhereTheyAreDrawn) {
    for (const double zoom : {0.75, 1.5}) {
        SCOPED_TRACE(zoom);
        TBtnArray a;
        sizeLayout(a);
        a.setZoom(zoom);
        std::vector<int> changes;
        a.onBtnChange = [&](TBtnArray*, std::uint8_t nr, TBtnStatus, Qt::MouseButton) {
            changes.push_back(nr);
        };
        a.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
        EXPECT_EQ(a.size(), QSize(std::lround(188 * zoom), std::lround(66 * zoom)));
        EXPECT_EQ(a.logicalSize(), QSize(188, 66));
        EXPECT_EQ(a.Canvas().size(), QSize(188, 66));
        // Button 4 (second row, middle) spans units 64..123 x 34..63.
        const struct {
            const char* what;
            QPoint unit;
            int hit;
        } cases[] = {
            {"middle of button 4", {94, 48}, 4},
            {"just inside its left edge", {67, 48}, 4},
            {"in the spacing before it", {63, 48}, NoBtn},
            {"middle of button 0", {32, 17}, 0},
            {"below the last row", {94, 65}, NoBtn},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const QPoint p(std::lround((c.unit.x() + 0.5) * zoom),
                           std::lround((c.unit.y() + 0.5) * zoom));
            QTest::mouseMove(&a, p);
            EXPECT_EQ(a.HotBtn(), c.hit);
        }
        QTest::mouseMove(&a, QPoint(std::lround(94.5 * zoom), std::lround(48.5 * zoom)));
        QTest::mousePress(&a, Qt::LeftButton, {},
                          QPoint(std::lround(94.5 * zoom), std::lround(48.5 * zoom)));
        EXPECT_EQ(changes, std::vector<int>{4});
        EXPECT_EQ(a.GetBtnStatus(4), stDown);
        // The down face is drawn over the button's units.
        const double s = a.Canvas().scale();
        EXPECT_EQ(a.Canvas().image().pixel(std::lround(94 * s), std::lround(48 * s)) & 0xFFFFFF,
                  a.Colors().btnDownFaceColor & 0xFFFFFF);
    }
}

TEST(zoomedControls, theKnobTurnsByLogicalPixels) {
    for (const double zoom : {0.75, 1.5}) {
        SCOPED_TRACE(zoom);
        TRotationBtn k;
        k.resize(30, 100);
        k.setMaximum(15);
        k.setPixelratio(10);
        k.setZoom(zoom);
        EXPECT_EQ(k.logicalSize(), QSize(30, 100));
        EXPECT_EQ(k.size(), QSize(std::lround(30 * zoom), std::lround(100 * zoom)));
        k.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&k));
        // Dragged up 40 units: four steps, whatever the zoom.
        const QPoint from(k.width() / 2, std::lround(80 * zoom));
        QTest::mousePress(&k, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from.x(), 40 * zoom), QPointF(), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(&k, &move);
        QTest::mouseRelease(&k, Qt::LeftButton, {}, from);
        EXPECT_EQ(k.position(), 4);
    }
}

TEST(zoom, stepsAndTheFirstFit) {
    EXPECT_DOUBLE_EQ(nextZoomStep(1.0, 1), 1.1);
    EXPECT_DOUBLE_EQ(nextZoomStep(1.0, -1), 0.9);
    EXPECT_DOUBLE_EQ(nextZoomStep(0.93, 1), 1.0);
    EXPECT_DOUBLE_EQ(nextZoomStep(0.93, -1), 0.9);
    EXPECT_DOUBLE_EQ(nextZoomStep(3.0, 1), 3.0);
    EXPECT_DOUBLE_EQ(nextZoomStep(0.5, -1), 0.5);
    const QSize window(884, 753);
    EXPECT_DOUBLE_EQ(fittingZoom(window, QSize(1920, 1050)), 1.0);
    // A 1366 x 768 laptop less a panel and a title bar.
    const double z = fittingZoom(window, QSize(1366, 768 - 28 - 30));
    EXPECT_LE(std::lround(753 * z), 768 - 28 - 30);
    EXPECT_GT(std::lround(753 * (z + 0.01)), 768 - 28 - 30);
    EXPECT_DOUBLE_EQ(fittingZoom(window, QSize(300, 200)), minZoom);
    EXPECT_EQ(zoomedRect(QRect(10, 20, 30, 40), 1.5), QRect(15, 30, 45, 60));
}

TEST(palette, darkKeepsEveryPairReadable) {
    const TPalette& dark = darkPalette();
    for (const TColourPair& p : colourPairs()) {
        SCOPED_TRACE(p.what);
        const QColor back = p.background.isValid() ? dark(p.background) : dark.window;
        const QColor fore = p.what == std::string_view("hint text on justification") ||
                                    p.what == std::string_view("hint text on elimination")
                                ? dark.hintText()
                                : dark(p.foreground);
        const double ratio = contrastRatio(fore, back);
        EXPECT_GE(ratio, p.least) << fore.name().toStdString() << " on "
                                  << back.name().toStdString();
        // Each colour has a dark counterpart of its own: none is left light.
        if (p.background.isValid()) {
            EXPECT_NE(back, p.background);
        }
    }
}

TEST(palette, lightKeepsTheOriginalColoursAndItsAdditionsAreReadable) {
    // The original window's colours stay, also where they read poorly;
    // every colour added to it (clock, statistics, logo, focus) reads well.
    const std::set<std::string> kept = {
        // Captions on the gray face: green, sky blue, gray (print), purple,
        // red, magenta, pale yellow (GO).
        "button caption #008000", "button caption #0080ff", "button caption #0080ff, down",
        "button caption #808080", "button caption #808080, down", "button caption #c000c0",
        "button caption #ff0000", "button caption #ff0000, down", "button caption #ff00ff",
        "button caption #ff00ff, down", "button caption #ffff60", "button caption #ffff60, down",
        // Orange and red numbers, the amber cursor, the gray panel labels.
        "computer's number", "computer's number, highlighted", "cursor",
        "cursor on a highlighted cell frame", "panel labels", "wrong number",
        "wrong number beside a broken mark", "wrong number, highlighted"};
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    std::set<std::string> poor;
    for (const TColourPair& p : colourPairs()) {
        const QColor back = p.background.isValid() ? p.background : window;
        if (contrastRatio(p.foreground, back) < p.least) poor.insert(p.what);
    }
    EXPECT_EQ(poor, kept);
}

TEST(palette, lightIsTheColoursAsTheyAre) {
    const TPalette& light = lightPalette();
    for (const TColourPair& p : colourPairs()) EXPECT_EQ(light(p.foreground), p.foreground);
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(Qt::red, Qt::red), 1.0);
    EXPECT_EQ(nextTheme(thLight), thDark);
    EXPECT_EQ(nextTheme(thDark), thDesktop);
    EXPECT_EQ(nextTheme(thDesktop), thLight);
    for (const TTheme t : {thLight, thDark, thDesktop}) EXPECT_EQ(themeFromKey(themeKey(t)), t);
    QPalette night;
    night.setColor(QPalette::Window, QColor(30, 30, 30));
    EXPECT_TRUE(paletteFor(thDesktop, night).dark);
    night.setColor(QPalette::Window, QColor(239, 239, 239));
    EXPECT_FALSE(paletteFor(thDesktop, night).dark);
}

} // namespace
} // namespace ordano
