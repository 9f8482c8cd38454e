// The main window's comforts: clock and statistics, copy, keys, accessibility.
#include "boardaccessible.h"
#include "formextras.h"
#include "helpwindow.h"
#include "ordano_settings.h"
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
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ordano {
namespace {

namespace fs = std::filesystem;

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

class extras : public testing::Test {
  protected:
    void SetUp() override {
        QSettings(QSettings::UserScope, "ordano", "ordano").clear();
        dir = fs::temp_directory_path() /
              ("ordano-extras-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        form = std::make_unique<TForm1>(QStringList{}, &platform);
        form->extras->store = TStatisticsStore(dir / "statistics.jsonl");
        form->extras->now = [this] { return clockMs; };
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
        clickButton(form->sizeBtn, 0);
        for (int r = 2; r <= 4; ++r)
            for (int c = 1; c <= 4; ++c) form->flow.placeNumber(c, r, solution[r - 1][c - 1]);
        clickButton(form->modeBtn, gmPlay);
    }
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

    clockMs = 1000;
    play4x4();
    EXPECT_TRUE(x.clock.running());
    clockMs = 61000;
    x.refresh();
    EXPECT_EQ(x.clockLabel->text(), "1:00");
    // Inactive, the clock holds.
    QEvent deactivate(QEvent::WindowDeactivate);
    form->setAttribute(Qt::WA_WState_Visible);
    QApplication::setActiveWindow(nullptr);
    QApplication::sendEvent(form.get(), &deactivate);
    EXPECT_FALSE(x.clock.running());
    clockMs = 500000;
    x.refresh();
    EXPECT_EQ(x.clockLabel->text(), "1:00");
    QApplication::setActiveWindow(form.get());
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form.get(), &activate);
    EXPECT_TRUE(x.clock.running());

    // An undo and a look for mistakes on the way, then the last number.
    typeFirstRow(1);
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form.get(), Qt::Key_F6);
    clockMs = 505000;
    typeFirstRow();
    EXPECT_EQ(message(), "Congratulations ! Puzzle is solved. ");
    EXPECT_TRUE(x.clock.finished());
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

    // Undone and solved again: one record per puzzle.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    typeFirstRow();
    EXPECT_EQ(x.store.records().size(), 1U);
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
    form.reset();
    QStandardPaths::setTestModeEnabled(true);
    const fs::path file =
        fs::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()) /
        "statistics.jsonl";
    fs::create_directories(file.parent_path());
    for (const auto& e : fs::directory_iterator(file.parent_path()))
        if (e.path().filename().string().rfind("statistics", 0) == 0) fs::remove(e.path());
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
    EXPECT_EQ(data->text().toStdString(), "4:0,0,0,0,3,4,1,2,2,1,4,3,4,3,2,1\n"
                                          "4:1,2,0,0,3,4,1,2,2,1,4,3,4,3,2,1\n");
    EXPECT_TRUE(data->hasImage());
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(picture.size(), QSize(form->gamebox->width() + 24, form->gamebox->height() + 28));
    EXPECT_EQ(message(), "copied: 4:0,0,0,0,3,4,1,2,2,1,4,3,4,3,2,1");
    // In mode new, the givens only.
    clickButton(form->modeBtn, gmNew);
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "4:0,0,0,0,3,4,1,2,2,1,4,3,4,3,2,1\n");
}

TEST_F(extras, saveAndLoadKeys) {
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(platform.asked, std::vector<std::string>{"open"});
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(message(), "select PLAY mode"); // as the save button says
    play4x4();
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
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
    play->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form->flow.gameMode(), gmPlay);
    EXPECT_TRUE(play->state().pressed);
    EXPECT_FALSE(options->child(oiHint)->state().disabled);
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
    auto cell = [&](int col, int row) {
        return table->cellAt(row - 1, col - 1)->text(QAccessible::Name).toStdString();
    };
    EXPECT_EQ(cell(1, 2), "B1, 3, given");
    EXPECT_EQ(cell(3, 1), "A3, 3, placed");
    EXPECT_EQ(cell(1, 1), "A1, empty, less than A2");
    EXPECT_EQ(cell(2, 1), "A2, empty, greater than A1");
    clickButton(form->optionBtn, oiShowOptions);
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
    int heard = -1;
    knob.onChange = [&](TRotationBtn*, std::uint8_t p) { heard = p; };
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&knob);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->role(), QAccessible::Slider);
    ASSERT_TRUE(a->valueInterface());
    EXPECT_EQ(a->valueInterface()->currentValue().toInt(), 7);
    EXPECT_EQ(a->valueInterface()->maximumValue().toInt(), 20);
    a->valueInterface()->setCurrentValue(30);
    EXPECT_EQ(knob.position(), 20);
    EXPECT_EQ(heard, 20);
}

TEST_F(extras, tabMovesThroughTheControls) {
    form->setFocus();
    std::vector<QWidget*> visited;
    for (int i = 0; i < 5; ++i) {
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
    desktop.hasBrowser = [] { return false; };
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
    EXPECT_EQ(qvariant_cast<QImage>(help->loadResource(QTextDocument::ImageResource, url)).size(),
              QSize(3, 2));
}

} // namespace
} // namespace ordano
