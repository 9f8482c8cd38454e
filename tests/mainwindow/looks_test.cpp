// The main window's looks, driven with real events: zoom (hit tests at 75%
// and 150%, the zoom keys, remembered size, the window kept on the screens
// of real desktops, the clock and the statistics button zoomed with the
// rest), the highlighted number, dark mode and broken marks seen at a glance.
#include "formextras.h"
#include "palette.h"
#include "tform1.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace ordano {
namespace {

// The window shown, and what a test needs of it at any zoom.
struct TLooksWindow {
    // A desktop large enough for every zoom the tests ask for.
    explicit TLooksWindow(QRect area = QRect(0, 0, 2560, 1600)) {
        form.scaled.availableArea = [area] { return area; };
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    double zoom() const { return form.scaled.zoom(); }
    // The widget point at the middle of logical pixel p.
    QPoint at(QPoint p) const {
        return QPoint(static_cast<int>(std::floor((p.x() + 0.5) * zoom())),
                      static_cast<int>(std::floor((p.y() + 0.5) * zoom())));
    }
    void click(QWidget* w, QPoint logical, Qt::MouseButton b = Qt::LeftButton) {
        const QPoint p = at(logical);
        QTest::mouseMove(w, p);
        QTest::mousePress(w, b, Qt::NoModifier, p);
        QTest::mouseRelease(w, b, Qt::NoModifier, p);
    }
    void clickButton(TBtnArray* a, int nr) {
        const TRect r = a->GetBtnRect(static_cast<std::uint8_t>(nr));
        click(a, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }
    void clickOption(int col, int row, int n, Qt::MouseButton b = Qt::LeftButton) {
        const TPoint p = optionOrigin(col, row, n);
        click(form.gamebox, QPoint(p.x + 4, p.y + 6), b);
    }
    // The board's colour at a logical pixel.
    QRgb pixel(int x, int y) const {
        const TCanvas& c = form.gamebox->Canvas();
        return c.image().pixel(c.device(x), c.device(y)) & 0xFFFFFF;
    }
    // Pixels of a colour in a logical rectangle of the board.
    int count(const TRect& r, QColor colour) const {
        const TCanvas& c = form.gamebox->Canvas();
        int k = 0;
        for (int y = c.device(r.Top); y < c.device(r.Bottom); ++y)
            for (int x = c.device(r.Left); x < c.device(r.Right); ++x)
                k += (c.image().pixel(x, y) & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF);
        return k;
    }
    // A corner of a number box, off any digit.
    QRgb boxBackground(int col, int row) const {
        const TRect r = numberBox(col, row);
        return pixel(r.Left + 1, r.Top + 1);
    }
    std::string message() const { return form.msglabel->text().toStdString(); }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(&form, static_cast<Qt::Key>(k), mods);
    }

    TForm1 form;
};

class looks : public testing::Test, public TLooksWindow {};

QRgb rgb(QColor c) {
    return c.rgb() & 0xFFFFFF;
}

TEST(looksZoom, hitTestsFollowTheZoom) {
    for (const double z : {0.75, 1.5}) {
        SCOPED_TRACE(z);
        TLooksWindow w;
        TForm1& form = w.form;
        form.scaled.setZoom(z);
        ASSERT_DOUBLE_EQ(w.zoom(), z);
        EXPECT_EQ(form.size(), QSize(std::lround(884 * z), std::lround(753 * z)));
        EXPECT_EQ(form.gamebox->geometry(), zoomedRect(QRect(166, 64, 355, 355), z));
        EXPECT_EQ(form.msglabel->geometry(), zoomedRect(QRect(8, 720, 825, 18), z));
        // The size buttons, then options on the board, by their logical places.
        w.clickButton(form.sizeBtn, 0);
        EXPECT_EQ(form.flow.puzzle().gridSize, 4);
        EXPECT_EQ(form.gamebox->geometry(), zoomedRect(QRect(201, 64, 285, 285), z));
        w.clickOption(1, 1, 3);
        w.clickOption(2, 1, 1);
        EXPECT_EQ(form.flow.puzzle().cell(1, 1).number, numToBit(3));
        EXPECT_EQ(form.flow.puzzle().cell(2, 1).number, numToBit(1));
        // A mark place between them.
        const TPoint rm = rightMarkOrigin(1, 1);
        w.click(form.gamebox, QPoint(rm.x + 5, rm.y + 12));
        EXPECT_EQ(form.flow.pointerTarget().kind, tkRelation);
        EXPECT_NE(form.flow.puzzle().cell(1, 1).rightMark, rlNone);
        // The drawing lands where the hit test looks: the cell frame and the digit.
        EXPECT_EQ(w.pixel(10, 10), 0u);
        EXPECT_GT(w.count(numberBox(1, 1), colours::darkBlue), 20);
    }
}

TEST_F(looks, zoomKeysStepAndReturnTo100) {
    key(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(zoom(), 1.1);
    EXPECT_EQ(message(), "zoom 110%");
    EXPECT_EQ(form.size(), QSize(972, 828));
    key(Qt::Key_Minus, Qt::ControlModifier);
    key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(zoom(), 0.9);
    for (int i = 0; i < 20; ++i) key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(zoom(), minZoom);
    key(Qt::Key_ParenRight, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(zoom(), 1.0);
    EXPECT_EQ(form.size(), QSize(884, 753));
    EXPECT_EQ(message(), "zoom 100%");
    // A size of the user's: the zoom that fits it, the contents centred.
    form.resize(1000, 753);
    EXPECT_DOUBLE_EQ(zoom(), 1.0);
    EXPECT_EQ(form.menuBtn->pos(), QPoint(296 + 58, 8));
    form.resize(442, 600);
    EXPECT_DOUBLE_EQ(zoom(), 0.5);
}

// Pixels of a colour in a widget's rectangle of a picture of the window.
int countIn(const QImage& window, const QRect& r, QColor colour) {
    int k = 0;
    for (int y = std::max(0, r.top()); y <= std::min(window.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(window.width() - 1, r.right()); ++x)
            k += (window.pixel(x, y) & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF);
    return k;
}

TEST(looksZoom, theWholeWindowStaysOnTheAvailableArea) {
    const struct {
        const char* what;
        QRect area;
    } desktops[] = {
        {"1366 x 768", QRect(0, 0, 1366, 768)},
        {"1366 x 768, a 32-pixel panel on top", QRect(0, 32, 1366, 736)},
        {"2x: 2732 x 1536, a 64-pixel panel below", QRect(0, 0, 2732, 1472)},
    };
    for (const auto& d : desktops) {
        SCOPED_TRACE(d.what);
        TLooksWindow w(d.area);
        TForm1& form = w.form;
        // Dragged near the bottom right corner.
        form.move(d.area.right() - 400, d.area.bottom() - 300);
        const QSize frame = form.frameGeometry().size() - form.size();
        for (const double z : {0.9, 0.95, 1.25, 2.0}) {
            SCOPED_TRACE(z);
            form.scaled.setZoom(z);
            EXPECT_LE(w.zoom(), z);
            EXPECT_TRUE(d.area.contains(form.frameGeometry()));
            // The largest that fits, on whole percents.
            if (w.zoom() < z) {
                const double up = w.zoom() + 0.01;
                EXPECT_TRUE(std::lround(884 * up) + frame.width() > d.area.width() ||
                            std::lround(753 * up) + frame.height() > d.area.height());
            }
        }
        // Ctrl+Shift+0: 100%, or the largest zoom below it that fits.
        w.key(Qt::Key_ParenRight, Qt::ControlModifier | Qt::ShiftModifier);
        const double home = w.zoom();
        EXPECT_LE(home, 1.0);
        EXPECT_EQ(home == 1.0, d.area.height() >= 753 + frame.height());
        EXPECT_TRUE(d.area.contains(form.frameGeometry()));
        // A step up past the largest stays there and says so.
        w.key(Qt::Key_Equal, Qt::ControlModifier);
        w.key(Qt::Key_Equal, Qt::ControlModifier);
        EXPECT_EQ(w.message(), "zoom " + std::to_string(std::lround(w.zoom() * 100)) + "%");
        EXPECT_TRUE(d.area.contains(form.frameGeometry()));
    }
}

TEST(looksZoom, clockAndStatisticsZoomWithTheWindow) {
    for (const TTheme theme : {thLight, thDark}) {
        for (const double z : {0.9, 0.95, 1.0, 1.25, 2.0}) {
            SCOPED_TRACE(testing::Message() << themeName(theme) << " " << z);
            TLooksWindow w;
            TForm1& form = w.form;
            form.setTheme(theme);
            form.extras->setClockShown(true);
            form.scaled.setZoom(z);
            ASSERT_DOUBLE_EQ(w.zoom(), z);
            const QWidget* clock = form.extras->clockLabel;
            const TBtnArray* stats = form.extras->statisticsBtn;
            EXPECT_TRUE(clock->isVisible());
            EXPECT_EQ(clock->geometry(), zoomedRect(QRect(790, 684, 90, 22), z));
            EXPECT_EQ(stats->pos(), zoomedRect(QRect(688, 680, 92, 30), z).topLeft());
            EXPECT_NEAR(stats->width(), 92 * z, 1);
            EXPECT_NEAR(stats->height(), 30 * z, 1);
            EXPECT_TRUE(form.rect().contains(clock->geometry()));
            EXPECT_TRUE(form.rect().contains(stats->geometry()));
            EXPECT_EQ(clock->font().pixelSize(), zoomedFont(cellHeightFont(20), z).pixelSize());
            // Drawn where they stand, in the theme's colours: the caption,
            // and the clock's figures (paused: mode new).
            EXPECT_EQ(form.extras->clockLabel->text(), "0:00");
            const QImage shot = form.grab().toImage();
            const int caption =
                countIn(shot, stats->geometry(), form.palette()(colours::statisticsCaption));
            EXPECT_GT(caption, 20 * z * z);
            const int figures = countIn(shot, clock->geometry(), form.palette()(colours::darkGray));
            EXPECT_GT(figures, 20 * z * z);
        }
    }
}

TEST_F(looks, theFocusFrameAndTheZoomMessageFollowAResize) {
    form.setFocus();
    for (int i = 0; i < 3; ++i) key(Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_EQ(focused, form.sizeBtn);
    const QWidget* ring = form.extras->focusRing;
    EXPECT_EQ(ring->geometry(), focused->geometry().adjusted(-3, -3, 3, 3));
    key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(message(), "zoom 90%");
    EXPECT_EQ(ring->geometry(), focused->geometry().adjusted(-3, -3, 3, 3));
    EXPECT_EQ(focused->pos(), QPoint(619, 58));
    // The user drags the window larger: the zoom, its message and the ring follow.
    form.resize(1105, 942);
    EXPECT_DOUBLE_EQ(zoom(), 1.25);
    EXPECT_EQ(message(), "zoom 125%");
    EXPECT_EQ(ring->geometry(), focused->geometry().adjusted(-3, -3, 3, 3));
    // Another message stays as it is.
    key(Qt::Key_F7);
    EXPECT_EQ(message(), "colours: dark");
    form.resize(884, 753);
    EXPECT_DOUBLE_EQ(zoom(), 1.0);
    EXPECT_EQ(message(), "colours: dark");
}

TEST_F(looks, highlightANumberEverywhere) {
    clickOption(1, 1, 3);
    clickOption(2, 2, 3);
    clickOption(3, 1, 2);
    const QRgb tint = rgb(colours::highlightCell), white = 0xFFFFFF;
    key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(form.flow.highlight(), 3);
    EXPECT_EQ(boxBackground(1, 1), tint);
    EXPECT_EQ(boxBackground(2, 2), tint);
    EXPECT_EQ(boxBackground(3, 1), white);
    // Option 3 of an empty cell bold in the tint; option 2 grey as ever.
    EXPECT_GT(count(optionBox(4, 4, 3), colours::highlightOption), 5);
    EXPECT_EQ(count(optionBox(4, 4, 2), colours::highlightOption), 0);
    EXPECT_GT(count(optionBox(4, 4, 2), colours::darkGray), 5);
    // The same key again takes it away; so does Escape.
    key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(form.flow.highlight(), 0);
    EXPECT_EQ(boxBackground(1, 1), white);
    EXPECT_EQ(count(optionBox(4, 4, 3), colours::highlightOption), 0);
    key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(boxBackground(3, 1), tint);
    key(Qt::Key_Escape);
    EXPECT_EQ(form.flow.highlight(), 0);
    EXPECT_EQ(boxBackground(3, 1), white);

    // The middle button on a number highlights it and moves the cursor there,
    // as any button does; on an option it acts as any button but the left.
    const TPoint n = numberBoxOrigin(1, 1);
    click(form.gamebox, QPoint(n.x + 20, n.y + 20), Qt::MiddleButton);
    EXPECT_EQ(form.flow.highlight(), 3);
    EXPECT_EQ(form.flow.cursorCol(), 1);
    EXPECT_EQ(form.flow.cursorRow(), 1);
    key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(form.flow.highlight(), 2);
    EXPECT_TRUE(form.flow.puzzle().cell(4, 4).isEmpty());

    // It stays while the player works, and undo brings back the step's own.
    key(Qt::Key_3, Qt::ControlModifier);
    clickOption(4, 4, 3);
    EXPECT_EQ(boxBackground(4, 4), tint);
    key(Qt::Key_4, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(form.flow.puzzle().cell(4, 4).isEmpty());
    EXPECT_EQ(form.flow.highlight(), 3);
    EXPECT_EQ(boxBackground(1, 1), tint);
    EXPECT_GT(count(optionBox(4, 4, 3), colours::highlightOption), 5);

    // Mode play: the same; mode comp shows none and takes no keys.
    clickButton(form.modeBtn, gmPlay);
    EXPECT_EQ(boxBackground(1, 1), tint);
    key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(boxBackground(3, 1), tint);
    clickButton(form.modeBtn, gmComp);
    EXPECT_EQ(boxBackground(3, 1), white);
    key(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(form.flow.highlight(), 2);
}

TEST_F(looks, brokenMarksAreSeenAtAGlance) {
    const TPoint rm = rightMarkOrigin(1, 1);
    const TRect place = rightMarkPlace(1, 1);
    click(form.gamebox, QPoint(rm.x + 5, rm.y + 12)); // A1 < A2
    ASSERT_EQ(form.flow.puzzle().cell(1, 1).rightMark, rlLess);
    const int intact = count(place, colours::black);
    EXPECT_GT(intact, 10);
    clickOption(1, 1, 3);
    EXPECT_EQ(boxBackground(1, 1), 0xFFFFFFu);
    clickOption(2, 1, 2); // 3 < 2: broken
    // Bolder and red; both cells tinted red, their numbers as they were.
    EXPECT_GT(count(place, colours::red), intact * 5 / 4);
    EXPECT_EQ(count(place, colours::black), 0);
    EXPECT_EQ(boxBackground(1, 1), rgb(colours::mistakeCell));
    EXPECT_EQ(boxBackground(2, 1), rgb(colours::mistakeCell));
    EXPECT_EQ(boxBackground(3, 1), 0xFFFFFFu);
    EXPECT_GT(count(numberBox(1, 1), colours::darkBlue), 20);
    // Mended: the tint goes, the mark is black again.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(boxBackground(1, 1), 0xFFFFFFu);
    EXPECT_EQ(boxBackground(2, 1), 0xFFFFFFu);
    EXPECT_EQ(count(place, colours::black), intact);
}

TEST_F(looks, F7CyclesLightDarkAndTheDesktop) {
    const TPalette& dark = darkPalette();
    clickOption(1, 1, 3);
    key(Qt::Key_F7);
    EXPECT_EQ(form.theme(), thDark);
    EXPECT_EQ(message(), "colours: dark");
    EXPECT_EQ(pixel(2, 2), rgb(dark(colours::white)));
    EXPECT_EQ(pixel(10, 10), rgb(dark(colours::black))); // the cell frame
    EXPECT_GT(count(numberBox(1, 1), dark(colours::darkBlue)), 20);
    EXPECT_EQ(form.palette().window, dark.window);
    const TBtnArray* a = form.sizeBtn;
    EXPECT_EQ(a->Colors().btnFaceColor, dark.buttons.btnFaceColor);
    EXPECT_EQ(form.msglabel->palette().color(QPalette::WindowText), dark(colours::black));
    // The offscreen desktop is light.
    key(Qt::Key_F7);
    EXPECT_EQ(message(), "colours: as the desktop (light)");
    EXPECT_EQ(pixel(2, 2), 0xFFFFFFu);
    key(Qt::Key_F7);
    EXPECT_EQ(message(), "colours: light");
    EXPECT_EQ(pixel(10, 10), 0u);
    EXPECT_EQ(a->Colors().btnFaceColor, DefaultBtnColors.btnFaceColor);
}

TEST(looksSettings, theFirstStartFitsTheScreenAndLaterStartsRemember) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings settings(dir.filePath("ordano.conf"), QSettings::IniFormat);
    {
        TForm1 form;
        form.useSettings(&settings);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QRect area = form.screen()->availableGeometry();
        EXPECT_LE(form.scaled.zoom(), 1.0);
        EXPECT_TRUE(area.contains(form.geometry())) << area.width() << "x" << area.height();
        if (area.height() < 753) {
            EXPECT_LT(form.scaled.zoom(), 1.0);
        }
        form.scaled.setZoom(0.8);
        form.setTheme(thDark);
        form.close();
    }
    TForm1 again;
    again.useSettings(&settings);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_DOUBLE_EQ(again.scaled.zoom(), 0.8);
    EXPECT_EQ(again.size(), QSize(707, 602));
    EXPECT_EQ(again.theme(), thDark);
    again.close();

    // Saved at 125% on a large screen, started on a 1366 x 768 one.
    {
        TForm1 large;
        large.scaled.availableArea = [] { return QRect(0, 0, 2560, 1600); };
        large.useSettings(&settings);
        large.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&large));
        large.scaled.setZoom(1.25);
        ASSERT_DOUBLE_EQ(large.scaled.zoom(), 1.25);
        large.close();
    }
    const QRect laptop(0, 0, 1366, 768);
    TForm1 small;
    small.scaled.availableArea = [laptop] { return laptop; };
    small.useSettings(&settings);
    small.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&small));
    EXPECT_LT(small.scaled.zoom(), 1.0);
    EXPECT_TRUE(laptop.contains(small.frameGeometry()));
}

} // namespace
} // namespace ordano
