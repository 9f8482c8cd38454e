// The desktop's file dialogs as the player meets them: what they offer and
// the folder they open in.
#include "qtplatform.h"

#include <QApplication>
#include <QFileDialog>
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace ordano {
namespace {

namespace fs = std::filesystem;

// Runs look on the dialog once it is open, then picks file and clicks the
// dialog's open or save button; cancels when file is empty.
void answerDialog(const std::function<void(QFileDialog&)>& look, const QString& file,
                  int triesLeft = 200) {
    QTimer::singleShot(10, [look, file, triesLeft] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (triesLeft > 0) answerDialog(look, file, triesLeft - 1);
            else ADD_FAILURE() << "no file dialog came";
            return;
        }
        look(*dialog);
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(file);
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        for (QAbstractButton* b : buttons ? buttons->buttons() : QList<QAbstractButton*>{})
            if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                QTest::mouseClick(b, Qt::LeftButton);
        // Still open: the name was refused.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog took no " << file.toStdString();
            dialog->reject();
        }
    });
}

TEST(fileDialog, openOffersPuzzlesAndPicturesFirstAndKeepsItsFolder) {
    QSettings(QSettings::UserScope, "ordano", "ordano").remove("files/folder");
    const fs::path dir =
        fs::temp_directory_path() / ("ordano_filedialog_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "photo.png") << "x";
    QWidget owner;
    TQtPlatform desktop(&owner);

    QStringList filters;
    answerDialog([&](QFileDialog& d) { filters = d.nameFilters(); },
                 QString::fromStdString((dir / "photo.png").string()));
    EXPECT_EQ(desktop.openFileName(), (dir / "photo.png").string());
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters[0].startsWith("puzzles and pictures (*.futo *.txt "));
    for (const char* pattern : {"*.png", "*.jpg", "*.jpeg"}) EXPECT_TRUE(filters[0].contains(pattern));
    EXPECT_EQ(filters[1], "futoshiki puzzle (*.futo)");

    // The next dialog, open or save, starts where the last file was; a
    // cancelled one changes nothing.
    QString openedIn;
    answerDialog([&](QFileDialog& d) { openedIn = d.directory().absolutePath(); }, "");
    EXPECT_EQ(desktop.openFileName(), "");
    EXPECT_EQ(openedIn.toStdString(), dir.string());
    answerDialog([&](QFileDialog& d) { openedIn = d.directory().absolutePath(); }, "");
    EXPECT_EQ(desktop.saveFileName(""), "");
    EXPECT_EQ(openedIn.toStdString(), dir.string());
    fs::remove_all(dir);
}

} // namespace
} // namespace ordano
