// The main window's comforts: clock and statistics, copy, keys, accessibility.
#include "boardaccessible.h"
#include "formextras.h"
#include "helpwindow.h"
#include "ordano_settings.h"
#include "palette.h"
#include "qtplatform.h"
#include "rotationbtn.h"
#include "tform1.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace ordano {
namespace {

namespace fs = std::filesystem;

// Stands in for the desktop's dialogs, so that no test waits for a user. Both file dialogs answer
// with an empty name, as after a cancel, and leave their order in asked; the question about
// unsaved changes is answered with discard, and addresses count as opened without a browser.
class ScriptedPlatform : public TPlatform {
  public:
    std::vector<std::string> asked;
    std::string openFileName() override {
        asked.push_back("open");
        return {};
    }
    std::string saveFileName(const std::string&) override {
        asked.push_back("save");
        return {};
    }
    TSaveAnswer askSaveChanges(const TMessage&) override { return saDiscard; }
    bool openAddress(const std::string&) override { return true; }
};

// 4 x 4 with one solution: 1234 / 3412 / 2143 / 4321.
const int solution[4][4] = {{1, 2, 3, 4}, {3, 4, 1, 2}, {2, 1, 4, 3}, {4, 3, 2, 1}};

// Gives each test a fresh form with its own settings, statistics file and clock. Time stands still
// until a test sets clockMs, so the durations expected below are plain differences of such
// settings. Tests act through clicks and keys, or straight on form->flow where only the state
// matters.
class extras : public testing::Test {
  protected:
    void SetUp() override {
        // Settings of this test's own (F8 writes one), so that test programs
        // running beside it never change what it reads.
        static const QTemporaryDir settingsDir;
        // setPath applies to QSettings objects made afterwards, so it comes before the form. The
        // folder is static and thus shared by the tests of one run, which is why the settings are
        // cleared each time.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings(QSettings::UserScope, "ordano", "ordano").clear();
        dir = fs::temp_directory_path() /
              ("ordano-extras-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        form = std::make_unique<TForm1>(QStringList{}, &platform);
        // A desktop with room for every zoom.
        form->scaled.availableArea = [] { return QRect(0, 0, 2560, 1600); };
        // Replaces the store the form made for itself, before anything can be solved, so that
        // records go to this test's folder.
        form->extras->store = TStatisticsStore(dir / "statistics.jsonl");
        form->flow.playRecord().now = [this] { return clockMs; };
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override {
        form.reset();
        fs::remove_all(dir);
    }
    static void clickButton(TBtnArray* a, int nr) {
        const QPoint at = toQRect(a->GetBtnRect(static_cast<std::uint8_t>(nr))).center();
        QTest::mouseMove(a, at);
        QTest::mousePress(a, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(a, Qt::LeftButton, Qt::NoModifier, at);
    }
    // The 4 x 4 puzzle with its first row empty, in mode play.
    void play4x4() {
        // Button 0 is 4 x 4. Numbers placed before the switch to play become the givens, so rows 2
        // to 4 are fixed and each cell of row 1 has one number left: column 1 holds 3, 2 and 4 and
        // lacks 1.
        clickButton(form->sizeBtn, 0);
        for (int r = 2; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c) form->flow.placeNumber(c, r, solution[r - 1][c - 1]);
        clickButton(form->modeBtn, gmPlay);
    }
    // The cursor is set once; each typed number moves it one cell to the right. With upTo below 4
    // the row stays unfinished and the puzzle unsolved.
    void typeFirstRow(int upTo = 4) {
        form->flow.moveCursor(1, 1);
        for (int c = 1; c <= upTo; ++c)
            QTest::keyClick(form.get(), static_cast<char>('0' + solution[0][c - 1]));
    }
    std::string message() const { return form->msglabel->text().toStdString(); }

    ScriptedPlatform platform;
    std::unique_ptr<TForm1> form;
    fs::path dir;
    std::int64_t clockMs = 0;
};

TEST_F(extras, clockCountsPlayPausesAndStopsAtTheSolvedMessage) {
    TFormExtras& x = *form->extras;
    EXPECT_FALSE(x.clockShown()); // off at first
    EXPECT_FALSE(x.clockLabel->isVisible());
    QTest::keyClick(form.get(), Qt::Key_F8);
    EXPECT_TRUE(x.clockLabel->isVisible());
    EXPECT_TRUE(QSettings(QSettings::UserScope, "ordano", "ordano").value("clock/shown").toBool());

    // Play begins at 1000, so at 61000 one minute has passed.
    clockMs = 1000;
    play4x4();
    EXPECT_TRUE(form->flow.playRecord().clock().running());
    clockMs = 61000;
    x.refresh();
    EXPECT_EQ(x.clockLabel->text(), "1:00");
    // Inactive, the clock holds.
    QEvent deactivate(QEvent::WindowDeactivate);
    form->setAttribute(Qt::WA_WState_Visible);
    QApplication::setActiveWindow(nullptr);
    QApplication::sendEvent(form.get(), &deactivate);
    EXPECT_FALSE(form->flow.playRecord().clock().running());
    // 439 seconds pass while the window is inactive; none of them may reach the label.
    clockMs = 500000;
    x.refresh();
    EXPECT_EQ(x.clockLabel->text(), "1:00");
    QApplication::setActiveWindow(form.get());
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form.get(), &activate);
    EXPECT_TRUE(form->flow.playRecord().clock().running());

    // An undo and a look for mistakes on the way, then the last number.
    typeFirstRow(1);
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_F6);
    // The clock resumed at 500000, so 5 seconds come on top of the 60 before the pause: 65000 ms,
    // shown as 1:05. Solving ends the count, so the jump to 900000 changes nothing.
    clockMs = 505000;
    typeFirstRow();
    EXPECT_EQ(message(), "Congratulations ! Puzzle is solved. ");
    EXPECT_TRUE(form->flow.playRecord().clock().finished());
    clockMs = 900000;
    x.refresh();
    EXPECT_EQ(x.clockLabel->text(), "1:05");
    ASSERT_EQ(x.store.records().size(), 1U);
    const TSolvedRecord& r = x.store.records()[0];
    EXPECT_EQ(r.size, 4);
    EXPECT_EQ(r.milliseconds, 65000);
    EXPECT_EQ(r.undos, 1);
    EXPECT_EQ(r.compares, 1);
    EXPECT_EQ(r.hints, 0);

    // Undone and solved again: the clock goes on, one record per puzzle.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    // Taking back the last number reopens the puzzle at 900000. The 395 seconds since the solution
    // stay out; the 7 up to 907000 count: 65 + 7 = 72 seconds, 1:12.
    EXPECT_FALSE(form->flow.playRecord().clock().finished());
    EXPECT_TRUE(form->flow.playRecord().clock().running());
    clockMs = 907000;
    typeFirstRow();
    EXPECT_EQ(x.clockLabel->text(), "1:12");
    EXPECT_EQ(x.store.records().size(), 1U);
    // A second store reads the same file, which shows that the record is on disk and not only in
    // memory. load returns an empty string when the file is in order.
    TStatisticsStore again(dir / "statistics.jsonl");
    EXPECT_EQ(again.load(), "");
    EXPECT_EQ(again.records().size(), 1U);

    // The statistics window has the row for 4 x 4.
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(x.statisticsWindow);
    EXPECT_TRUE(x.statisticsWindow->isVisible());
    EXPECT_EQ(x.statisticsWindow->table->rowCount(), 1);
    EXPECT_EQ(x.statisticsWindow->table->item(0, 0)->text(), "4 x 4");
    EXPECT_EQ(x.statisticsWindow->table->item(0, 3)->text(), "1:05");
    EXPECT_EQ(x.statisticsWindow->chart->times(), std::vector<long>{65000});
}

TEST_F(extras, damagedStatisticsAreSetAsideWithAMessage) {
    // The fixture gave its form another store after construction. Here the form must find the
    // damaged file while it is being built, so the old one goes and a new one is made once the
    // file is in place.
    form.reset();
    // Test mode moves the standard paths away from the user's own data. It must be on before
    // writableLocation is asked and before the form asks for the same place.
    QStandardPaths::setTestModeEnabled(true);
    const fs::path file =
        fs::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()) /
        "statistics.jsonl";
    fs::create_directories(file.parent_path());
    // rfind with position 0 tests the beginning of the name only. An older
    // statistics.jsonl.damaged goes too, so the one found later comes from this run.
    for (const auto& e : fs::directory_iterator(file.parent_path()))
        if (e.path().filename().string().rfind("statistics", 0) == 0) fs::remove(e.path());
    // The unnamed stream closes at the end of the statement, so the text is in the file before the
    // form reads it.
    std::ofstream(file) << "{broken\n";
    form = std::make_unique<TForm1>(QStringList{}, &platform);
    EXPECT_EQ(message(), "statistics file damaged (line 1: a key in quotes and ':' expected), "
                         "set aside as statistics.jsonl.damaged");
    EXPECT_TRUE(fs::exists(file.string() + ".damaged"));
    // The statistics control opens the window, which repeats it.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    clickButton(form->extras->statisticsBtn, 0);
    ASSERT_TRUE(form->extras->statisticsWindow);
    EXPECT_EQ(form->extras->statisticsWindow->note->text().toStdString(),
              form->extras->storeMessage);
    fs::remove(file.string() + ".damaged");
}

TEST_F(extras, copyGivesTheGameIdAndAPicture) {
    play4x4();
    typeFirstRow(2);
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    // Two lines, each the size and then the 16 cells row by row with 0 for empty: first the
    // givens, then the state of play with the typed 1 and 2. The message line names only the
    // first.
    EXPECT_EQ(data->text().toStdString(), "4:0,0,0,0,3,4,1,2,2,1,4,3,4,3,2,1\n"
                                          "4:1,2,0,0,3,4,1,2,2,1,4,3,4,3,2,1\n");
    EXPECT_TRUE(data->hasImage());
    EXPECT_EQ(message(), "copied: 4:0,0,0,0,3,4,1,2,2,1,4,3,4,3,2,1");
    // In mode new, the givens only.
    clickButton(form->modeBtn, gmNew);
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "4:0,0,0,0,3,4,1,2,2,1,4,3,4,3,2,1\n");
}

TEST_F(extras, theCopiedPictureHasTheWholeBoardWithoutTheCursor) {
    play4x4();
    form->flow.moveCursor(4, 4); // the cursor by the outline's corner
    const QRgb outline = colours::gray.rgb() & 0xFFFFFF;
    for (const double z : {1.0, 1.25, 2.0}) {
        SCOPED_TRACE(z);
        form->scaled.setZoom(z);
        // The sizes below are worked out from z, so a zoom that was not taken over in full must
        // end the test here.
        ASSERT_DOUBLE_EQ(form->scaled.zoom(), z);
        QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
        const QImage picture =
            qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
        // Letters and numbers 20 and 24 units before the board, its outline
        // two units round it, and two units to spare.
        const int extent = form->gamebox->Canvas().size().width();
        // Across, 20 units before the board, 2 of outline and 2 to spare make 24; down, 24 + 2 + 2
        // make 28. At zoom 1.25 these margins are 30 and 35 pixels.
        EXPECT_EQ(picture.size(),
                  QSize(std::lround((extent + 24) * z), std::lround((extent + 28) * z)));
        // The cursor was put at the last cell and is drawn in amber, as the check at the end of
        // the loop shows, so a single amber pixel would mean that it was copied.
        int amber = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                amber += (picture.pixel(x, y) & 0xFFFFFF) == (colours::amber.rgb() & 0xFFFFFF);
        EXPECT_EQ(amber, 0);
        // The outline's right and bottom lines, two units past the board.
        const auto outlineIn = [&](QRect r) {
            int k = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    k += (picture.pixel(x, y) & 0xFFFFFF) == outline;
            return k;
        };
        // The 2 x 2 units just past the board's lower right corner. Its columns are those of the
        // right line, its rows those of the bottom line; each probe below crosses one line at a
        // spot along its length.
        const QRect edge = zoomedRect(QRect(20 + extent, 24 + extent, 2, 2), z);
        for (const int u : {30, extent / 2, extent - 2}) {
            SCOPED_TRACE(u);
            // The 24 units above the board are counted in. Across, the margin is 20, hence the 4
            // taken off: at zoom 1 and u = 30 the probes are at row 54 and column 50.
            const int at = std::lround((24 + u) * z);
            EXPECT_GT(outlineIn(QRect(edge.left(), at, edge.width(), 1)), 0);
            EXPECT_GT(outlineIn(QRect(at - 4, edge.top(), 1, edge.height())), 0);
        }
        // The letter A beside the first row, the number 1 above the first column.
        const auto black = [&](QRect units) {
            const QRect r = zoomedRect(units, z);
            int k = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    k += (picture.pixel(x, y) & 0xFFFFFF) == 0;
            return k;
        };
        EXPECT_GT(black(QRect(0, 55, 20, 25)), 10);
        EXPECT_GT(black(QRect(50, 0, 20, 24)), 10);
        // The cursor is back on the board.
        EXPECT_EQ(form->flow.cursorCol(), 4);
        const TRect cell = cellRect(4, 4);
        const TCanvas& board = form->gamebox->Canvas();
        // device turns board units into image pixels. The point 2 units in from the cell's left
        // edge lies on the cursor, so after each copy the board on screen must show it.
        EXPECT_EQ(board.image().pixel(board.device(cell.Left + 2), board.device(cell.Top + 10)) &
                      0xFFFFFF,
                  colours::amber.rgb() & 0xFFFFFF);
    }
}

TEST_F(extras, theStatisticsWindowClosesOnEscapeDrawsAxesAndFollowsTheTheme) {
    TSolvedRecord r;
    r.date = "2026-01-01T10:00:00Z";
    r.size = 5;
    r.grade = 2;
    r.milliseconds = 95000;
    ASSERT_EQ(form->extras->store.append(r), "");
    QTest::keyClick(form.get(), Qt::Key_F7); // dark
    QTest::keyClick(form.get(), Qt::Key_T, Qt::ControlModifier);
    TStatisticsWindow* w = form->extras->statisticsWindow;
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const TPalette& dark = darkPalette();
    EXPECT_EQ(w->palette().color(QPalette::Window), dark.window);
    // Called with a colour of the light look, the palette gives its dark counterpart: white stands
    // for the ground, black for text and lines.
    EXPECT_EQ(w->table->palette().color(QPalette::Base), dark(colours::white));
    EXPECT_EQ(w->table->palette().color(QPalette::Text), dark(colours::black));
    // One result: a bar of readable width over the axes, not a solid block.
    TTimesChart* chart = w->chart;
    ASSERT_EQ(chart->times(), std::vector<long>{95000});
    const QRect plot = chart->plotArea();
    const QRectF bar = chart->barRect(0);
    // One bar alone may take at most a tenth of the plot's width, with half a pixel for rounding,
    // but not less than 8 pixels.
    EXPECT_LE(bar.width(), plot.width() / 10.0 + 0.5);
    EXPECT_GE(bar.width(), 8);
    EXPECT_NEAR(bar.height(), plot.height() + 1, 1);
    const QImage shot = chart->grab().toImage();
    const auto colourAt = [&](QPoint p) { return QColor(shot.pixel(p)); };
    EXPECT_EQ(colourAt(bar.center().toPoint()), dark(colours::green)); // the best time
    // The probes stand just inside the plot, where there is only ground, then one pixel left of it
    // on the upright axis, then one below it on the lying axis, a bar's width from the middle.
    EXPECT_EQ(colourAt(QPoint(plot.left() + 2, plot.center().y())), dark(colours::white));
    EXPECT_EQ(colourAt(QPoint(plot.left() - 1, plot.center().y())), dark(colours::black));
    EXPECT_EQ(colourAt(QPoint(plot.center().x() - int(bar.width()), plot.bottom() + 1)),
              dark(colours::black));
    // Labels of the time axis left of it.
    int label = 0;
    // A band of 16 rows around the top of the plot, where the topmost label stands. It ends 4
    // pixels before the plot, so that the axis is not counted as text.
    for (int y = plot.top() - 8; y < plot.top() + 8; ++y)
        for (int x = 0; x < plot.left() - 4; ++x)
            label += QColor(shot.pixel(x, y)) != dark(colours::white);
    EXPECT_GT(label, 10);
    // Back to light with the window open: it follows.
    QTest::keyClick(form.get(), Qt::Key_F7);
    QTest::keyClick(form.get(), Qt::Key_F7);
    ASSERT_EQ(form->theme(), thLight);
    EXPECT_EQ(w->palette().color(QPalette::Window),
              QGuiApplication::palette().color(QPalette::Window));
    // The key goes to the table inside the window and must still close it.
    QTest::keyClick(w->table, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(extras, theDarkLookKeepsTheLogoThePrintButtonAndTheClockReadable) {
    QTest::keyClick(form.get(), Qt::Key_F8);
    // Taken before the change, as the measure for the last check: back in light, the logo must
    // match it pixel for pixel.
    const QImage lightLogo = form->Image1->pixmap().toImage();
    QTest::keyClick(form.get(), Qt::Key_F7);
    ASSERT_EQ(form->theme(), thDark);
    const TPalette& dark = darkPalette();
    // The logo's letters in a light blue, the rest of it as it was.
    const QImage logo = form->Image1->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    int letters = 0, old = 0, other = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x) {
            const QRgb p = logo.pixel(x, y) & 0xFFFFFF;
            letters +=
                qAlpha(logo.pixel(x, y)) > 200 && p == (dark(colours::logoText).rgb() & 0xFFFFFF);
            old += p == (colours::logoText.rgb() & 0xFFFFFF);
            other +=
                logo.pixel(x, y) != lightLogo.convertToFormat(QImage::Format_ARGB32).pixel(x, y);
        }
    EXPECT_GT(letters, 100);
    EXPECT_EQ(old, 0);
    EXPECT_GE(contrastRatio(dark(colours::logoText), dark.window), 4.5);
    // The print caption in the dark look's text colour, not in the gray of
    // the disabled.
    const TCanvas& menu = form->menuBtn->Canvas();
    const QRect print = toQRect(form->menuBtn->GetBtnRect(miPrint));
    int text = 0, gray = 0;
    for (int y = print.top(); y <= print.bottom(); ++y)
        for (int x = print.left(); x <= print.right(); ++x) {
            const QColor c(menu.image().pixel(menu.device(x), menu.device(y)));
            text += c == dark(colours::black);
            gray += c == dark(colours::gray);
        }
    EXPECT_GT(text, 20);
    EXPECT_EQ(gray, 0);
    // The clock at once, without waiting for its next tick.
    EXPECT_EQ(form->extras->clockLabel->palette().color(QPalette::WindowText),
              dark(colours::darkGray));
    QTest::keyClick(form.get(), Qt::Key_F7);
    QTest::keyClick(form.get(), Qt::Key_F7);
    EXPECT_EQ(form->extras->clockLabel->palette().color(QPalette::WindowText), colours::darkGray);
    EXPECT_EQ(form->Image1->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              lightLogo.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(extras, saveAndLoadKeys) {
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(platform.asked, std::vector<std::string>{"open"});
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(message(), "select PLAY mode"); // as the save button says
    play4x4();
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    // Only one save: the key pressed in mode new was turned down before the platform was asked.
    // The empty name then gives the message below, and the button must not stay pressed.
    EXPECT_EQ(platform.asked, (std::vector<std::string>{"open", "save"}));
    EXPECT_EQ(message(), "file not saved");
    EXPECT_EQ(form->menuBtn->GetBtnStatus(miSave), stFlat);
}

TEST_F(extras, buttonArraysReadAsButtons) {
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(form->menuBtn);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->role(), QAccessible::Grouping);
    ASSERT_EQ(menu->childCount(), 4);
    QStringList names;
    for (int i = 0; i < 4; ++i) names << menu->child(i)->text(QAccessible::Name);
    EXPECT_EQ(names, (QStringList{"load", "save", "help", "print"}));
    EXPECT_EQ(menu->child(0)->role(), QAccessible::Button);
    EXPECT_EQ(menu->indexOfChild(menu->child(2)), 2);

    QAccessibleInterface* mode = QAccessible::queryAccessibleInterface(form->modeBtn);
    EXPECT_TRUE(mode->child(gmNew)->state().pressed);
    EXPECT_FALSE(mode->child(gmPlay)->state().pressed);
    EXPECT_EQ(mode->child(gmPlay)->role(), QAccessible::CheckBox);
    QAccessibleInterface* options = QAccessible::queryAccessibleInterface(form->optionBtn);
    EXPECT_TRUE(options->child(oiHint)->state().disabled); // mode new
    EXPECT_EQ(options->child(oiHint)->text(QAccessible::Name), "hint");
    // The grade button reads what it shows.
    QAccessibleInterface* grade = QAccessible::queryAccessibleInterface(form->newPuzzleBtn);
    EXPECT_EQ(grade->child(niGrade)->text(QAccessible::Name), "sets");
    QTest::keyClick(form.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(grade->child(niGrade)->text(QAccessible::Name), "chains");

    // Its press action presses the button as a click would.
    QAccessibleInterface* play = mode->child(gmPlay);
    ASSERT_TRUE(play->actionInterface());
    // The action has to have the effect of a click: the mode changes, and with it the states read
    // through the interfaces fetched earlier.
    play->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form->flow.gameMode(), gmPlay);
    EXPECT_TRUE(play->state().pressed);
    EXPECT_FALSE(options->child(oiHint)->state().disabled);
}

// Every button of the panel reads as its caption, image or not; the groups
// read their headings or names; the window reads as a window with its title.
TEST_F(extras, everyButtonHasAName) {
    struct TCase {
        TBtnArray* array;
        QString group;
        QStringList names;
    };
    // Listed in the order in which the window must read them: the loop below compares the place of
    // each array with the one before.
    const TCase cases[] = {
        {form->menuBtn, "menu", {"load", "save", "help", "print"}},
        {form->sizeBtn, "size", {"4 x 4", "5 x 5", "6 x 6", "7 x 7", "8 x 8", "9 x 9"}},
        {form->modeBtn, "mode", {"new", "play", "comp"}},
        {form->goSolveBtn, "computer solving", {"GO"}},
        {form->optionBtn, "options and hints", {"show options", "recalc. options.", "hint"}},
        {form->backtrackBtn, "backtracking", {"save", "reload"}},
        {form->newPuzzleBtn, "new puzzle", {"new puzzle", "sets"}},
        {form->clearBtn, "clear", {"clear"}},
        {form->historyBtn, "undo and redo", {"undo", "redo"}},
        {form->checkBtn, "mistakes", {"mistakes?"}},
        {form->extras->statisticsBtn, "statistics", {"statistics"}},
    };
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Ordano");
    // Read top down, as laid out.
    std::vector<QObject*> order;
    for (int i = 0; i < window->childCount(); ++i) order.push_back(window->child(i)->object());
    auto at = [&](QObject* o) { return std::find(order.begin(), order.end(), o) - order.begin(); };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.names.join(", ").toStdString());
        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(c.array);
        ASSERT_TRUE(group);
        EXPECT_EQ(group->role(), QAccessible::Grouping);
        EXPECT_EQ(group->text(QAccessible::Name).toStdString(), c.group.toStdString());
        QStringList names;
        for (int i = 0; i < group->childCount(); ++i)
            names << group->child(i)->text(QAccessible::Name);
        EXPECT_EQ(names.join(" | ").toStdString(), c.names.join(" | ").toStdString());
        // c refers to the element in cases itself, so &c - 1 is the entry before it. The first has
        // none.
        if (&c != cases) {
            EXPECT_LT(at((&c - 1)->array), at(c.array));
        }
    }
    // The board is no button array and so not in cases; its place is between the first two
    // entries.
    EXPECT_LT(at(form->menuBtn), at(form->gamebox));
    EXPECT_LT(at(form->gamebox), at(form->sizeBtn));
    // The logo, a picture that opens the web site.
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(form->Image1)->text(QAccessible::Name).toStdString(),
        "visit website");
}

TEST_F(extras, boardReadsAsATable) {
    play4x4();
    form->flow.moveCursor(3, 1);
    form->flow.placeNumber(3, 1, 3);
    form->flow.setRightMark(1, 1, rlLess); // A1 < A2
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(form->gamebox);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->role(), QAccessible::Table);
    QAccessibleTableInterface* table = board->tableInterface();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rowCount(), 4);
    EXPECT_EQ(board->childCount(), 16);
    // Takes column and row from 1, as the form's flow does; the table takes row first and counts
    // from 0, so cell(3, 1) is cellAt(0, 2).
    auto cell = [&](int col, int row) {
        return table->cellAt(row - 1, col - 1)->text(QAccessible::Name).toStdString();
    };
    EXPECT_EQ(cell(1, 2), "B1, 3, given");
    EXPECT_EQ(cell(3, 1), "A3, 3, placed");
    EXPECT_EQ(cell(1, 1), "A1, empty, less than A2");
    // The mark is set once, at the cell left of it, yet each of its two cells must read it from
    // its own side.
    EXPECT_EQ(cell(2, 1), "A2, empty, greater than A1");
    clickButton(form->optionBtn, oiShowOptions);
    // Column 1 holds 3, 2 and 4 below, which leaves 1 for A1; column 4 holds 2, 3 and 1, which
    // leaves 4 for A4.
    EXPECT_EQ(cell(1, 1), "A1, options 1, less than A2");
    EXPECT_EQ(cell(4, 1), "A4, options 4");
    EXPECT_TRUE(table->cellAt(0, 2)->state().selected); // the cursor
    EXPECT_EQ(table->cellAt(0, 2)->tableCellInterface()->columnIndex(), 2);
    // Cells beyond the board after a smaller size are gone.
    EXPECT_EQ(table->cellAt(4, 4), nullptr);
}

TEST_F(extras, knobReadsAsASlider) {
    TRotationBtn knob;
    knob.setMaximum(20);
    knob.setPosition(7);
    // The handler passes a std::uint8_t, so -1 can only mean that it was not called.
    int heard = -1;
    knob.onChange = [&](TRotationBtn*, std::uint8_t p) { heard = p; };
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&knob);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->role(), QAccessible::Slider);
    ASSERT_TRUE(a->valueInterface());
    EXPECT_EQ(a->valueInterface()->currentValue().toInt(), 7);
    EXPECT_EQ(a->valueInterface()->maximumValue().toInt(), 20);
    // 30 lies beyond the maximum of 20: the knob stops at 20, and the handler hears the limited
    // value, not the one asked for.
    a->valueInterface()->setCurrentValue(30);
    EXPECT_EQ(knob.position(), 20);
    EXPECT_EQ(heard, 20);
}

TEST_F(extras, tabMovesThroughTheControls) {
    form->setFocus();
    std::vector<QWidget*> visited;
    for (int i = 0; i < 5; ++i) {
        // The key goes to whichever control has the focus now, so each Tab starts where the last
        // one led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    // Mode new: go and the option arrays are off, so they are passed by.
    EXPECT_EQ(visited, (std::vector<QWidget*>{form->menuBtn, form->gamebox, form->sizeBtn,
                                              form->modeBtn, form->newPuzzleBtn}));
    EXPECT_TRUE(form->extras->focusRing->isVisible());
    EXPECT_EQ(form->extras->focusRing->geometry(),
              form->newPuzzleBtn->geometry().adjusted(-3, -3, 3, 3));
    // Keys still act on the board while a control has the focus.
    form->flow.moveCursor(1, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(form->flow.cursorCol(), 2);
}

TEST(helpWindow, withoutABrowserTheManualShowsInAWindowOfItsOwn) {
    QWidget owner;
    TQtPlatform desktop(&owner);
    // Replacing this check forces the way without a browser, whatever the machine has installed.
    desktop.hasBrowser = [] { return false; };
    // The part after # must not be taken as part of the file's name, yet has to reach the window
    // as the place to show.
    EXPECT_TRUE(desktop.openAddress(std::string(settings::sourceManual) + "#keys"));
    THelpWindow* help = desktop.helpWindow();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->toPlainText().contains("Keys and mouse buttons"));
    EXPECT_EQ(help->source().fragment(), "keys");
    // Nothing to show: the caller says so on the message line.
    EXPECT_FALSE(desktop.openAddress("/nonexistent/manual.html"));

    // The manual's pictures are inline.
    QImage dot(3, 2, QImage::Format_RGB32);
    dot.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    dot.save(&buffer, "PNG");
    const QUrl url("data:image/png;base64," + QString::fromLatin1(png.toBase64()));
    // Asked directly, without a page around it: the picture has to come out of the base64 text of
    // the address itself.
    EXPECT_EQ(qvariant_cast<QImage>(help->loadResource(QTextDocument::ImageResource, url)).size(),
              QSize(3, 2));
}

} // namespace
} // namespace ordano
