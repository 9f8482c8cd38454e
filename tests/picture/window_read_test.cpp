// The main window takes a puzzle from a picture or from text: load, a drop,
// Ctrl+V and the command line, offscreen with real key events.
#include "picture.h"
#include "picture_samples.h"
#include "picturewindow.h"
#include "record.h"
#include "textformat.h"
#include "tform1.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace ordano {
namespace {

const char* const id5 = "5:4,0,0,0,0L,0,0U,0,0,0,0D,0,2L,0,0,0,0,0,0,0,0,0U,0,0UL,0L,";

class TScripted : public TPlatform {
  public:
    std::string openPath;
    std::string openFileName() override { return openPath; }
    std::string saveFileName(const std::string&) override { return {}; }
    TSaveAnswer askSaveChanges(const TMessage& name) override {
        asked.push_back(name.english());
        return answer;
    }
    bool openAddress(const std::string&) override { return true; }
    TSaveAnswer answer = saDiscard;
    std::vector<std::string> asked;
};

void readingEnds(const TForm1& form) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.flow.reading(); }, 30000));
}

class windowRead : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        puzzle = parseGameId(id5).puzzle;
        grid = samples::ruledGrid(puzzle, "DejaVu Sans", 50);
        // The sign right of A4 blotted: the count picks it.
        blotted = samples::ruledGrid(puzzle, "DejaVu Sans", 50, {4, 1}, false);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    std::string message() const { return form.msglabel->text().toStdString(); }
    QString write(const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // A picture or file is read in the background: its result comes soon.
    void paste() {
        QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier);
        readingEnds(form);
    }
    // Files dragged from a file manager and let go over the board: the
    // window is asked whether it takes them, then gets the drop.
    void drop(const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = form.gamebox->geometry().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        readingEnds(form);
    }
    void expectDropAsksFirst(const QString& file) {
        QTest::keyClick(&form, Qt::Key_3); // a given 3 in A1 of the new puzzle
        ASSERT_TRUE(form.flow.hasUnsavedChanges());
        const std::string before = formatGameId(form.flow.puzzle());
        platform.answer = saCancel;
        drop(file);
        EXPECT_EQ(platform.asked.size(), 1u);
        EXPECT_EQ(formatGameId(form.flow.puzzle()), before);
        platform.answer = saDiscard;
        drop(file);
        EXPECT_EQ(platform.asked.size(), 2u);
        EXPECT_EQ(formatGameId(form.flow.puzzle()), formatGameId(puzzle));
    }
    bool waitForDiagnosis() {
        return QTest::qWaitFor([&] { return message().find("solution") != std::string::npos; },
                               30000);
    }

    QTemporaryDir dir;
    TPuzzle puzzle;
    QImage grid, blotted;
    TScripted platform;
    TForm1 form{{}, &platform};
};

TEST_F(windowRead, ctrlVOfAPictureOpensItInModeNewWithItsDoubtfulPlaceFramed) {
    QGuiApplication::clipboard()->setImage(blotted);
    paste();
    EXPECT_EQ(form.flow.gameMode(), gmNew);
    EXPECT_EQ(formatGameId(form.flow.puzzle()), formatGameId(puzzle));
    EXPECT_EQ(message(),
              "read: pasted picture \u2014 check the sign between A4 and A5 (read as <, the "
              "one reading with one solution)");
    EXPECT_EQ(form.windowTitle(), "Ordano: pasted picture");
    // The picture pasted stands beside the board, as pasted.
    ASSERT_TRUE(form.pictureWindow && form.pictureWindow->isVisible());
    EXPECT_EQ(form.pictureWindow->view->picture().size(), blotted.size());
    EXPECT_EQ(form.modeBtn->GetBtnStatus(gmNew), stDown);
    EXPECT_EQ(form.sizeBtn->GetBtnStatus(1), stDown);
    // The doubtful sign's frame reaches past the mark place, in red.
    const TRect place = rightMarkPlace(4, 1);
    EXPECT_EQ(form.gamebox->Canvas().image().pixel(place.Left, place.Top - 4), qRgb(255, 0, 0));
    const TRect other = rightMarkPlace(1, 1);
    EXPECT_NE(form.gamebox->Canvas().image().pixel(other.Left, other.Top - 4), qRgb(255, 0, 0));
    // A zoom draws the board again, the frame with it.
    form.scaled.availableArea = [] { return QRect(0, 0, 2560, 1600); };
    QTest::keyClick(&form, Qt::Key_Equal, Qt::ControlModifier);
    ASSERT_NE(form.scaled.zoom(), 1.0);
    QTest::keyClick(&form, Qt::Key_Minus, Qt::ControlModifier);
    ASSERT_EQ(form.scaled.zoom(), 1.0);
    EXPECT_EQ(form.gamebox->Canvas().image().pixel(place.Left, place.Top - 4), qRgb(255, 0, 0));
    // Like a load it starts a new history: nothing to undo.
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(formatGameId(form.flow.puzzle()), formatGameId(puzzle));
}

TEST_F(windowRead, ctrlVOfTextTakesAGameIdAndRefusesTheRest) {
    const std::string before = formatGameId(form.flow.puzzle());
    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {"", "paste: the clipboard holds no puzzle"},
        {"hello", "paste: "},
        {"5:0,0,0", "paste: "},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        QGuiApplication::clipboard()->setText(c.text);
        paste();
        EXPECT_EQ(message().rfind(c.message, 0), 0u) << message();
        EXPECT_EQ(formatGameId(form.flow.puzzle()), before);
    }
    QGuiApplication::clipboard()->setText(id5);
    paste();
    EXPECT_EQ(formatGameId(form.flow.puzzle()), formatGameId(puzzle));
    EXPECT_EQ(form.flow.gameMode(), gmNew);
    ASSERT_TRUE(waitForDiagnosis());
    EXPECT_EQ(message().rfind("pasted \u2014 one solution", 0), 0u) << message();
}

// A board no givens stand up may be turned: the message says to check it.
TEST_F(windowRead, aPictureWithoutGivensAsksToCheckTheWayUp) {
    const TPuzzle free = parseGameId("4:0,0,0L,0,0,0,0,0,0,0D,0U,0U,0,0,0L,0U,").puzzle;
    QGuiApplication::clipboard()->setImage(samples::ruledGrid(free, "DejaVu Sans", 50));
    paste();
    EXPECT_EQ(formatGameId(form.flow.puzzle()), formatGameId(free));
    EXPECT_EQ(message(), "read: pasted picture \u2014 check which way up the board is");
    ASSERT_TRUE(form.pictureWindow);
    EXPECT_EQ(form.pictureWindow->places->text(), "check which way up the board is");
}

// Pencil marks are no givens: the message says they were left out.
TEST_F(windowRead, pencilMarksLeftOutAreSaid) {
    QImage page = samples::ruledGrid(puzzle, "DejaVu Sans", 50);
    samples::drawPencilTwos(page, puzzle);
    QGuiApplication::clipboard()->setImage(page);
    paste();
    ASSERT_TRUE(waitForDiagnosis()) << message();
    EXPECT_EQ(formatGameId(form.flow.puzzle()), formatGameId(puzzle));
    EXPECT_EQ(message().rfind("read: pasted picture, pencil marks left out \u2014 one solution", 0),
              0u)
        << message();
}

// The formats Qt reads for the window are stood up as the camera's tag says.
TEST_F(windowRead, picturesQtDecodesAreStoodUpAsTaken) {
    const QByteArray bytes = samples::taggedJpeg(grid, 6, true);
    std::vector<unsigned char> gray;
    int width = 0, height = 0;
    ASSERT_TRUE(form.decodePicture(bytes.toStdString(), gray, width, height));
    EXPECT_EQ(width, grid.width());
    EXPECT_EQ(height, grid.height());
    const TPictureReading r =
        readPicture(TGrayPicture{width, height, std::size_t(width), gray.data()});
    EXPECT_EQ(formatGameId(r.puzzle), formatGameId(puzzle));
}

TEST_F(windowRead, loadTakesPicturesAndTextFilesAndSaysWhatWasRead) {
    platform.openPath = write("grid.png", samples::pngBytes(grid)).toStdString();
    form.flow.menuBtnBtnChange(miLoad, true);
    readingEnds(form);
    EXPECT_EQ(formatGameId(form.flow.puzzle()), formatGameId(puzzle)) << message();
    ASSERT_TRUE(waitForDiagnosis());
    EXPECT_EQ(message().rfind("read: grid.png \u2014 one solution, grade", 0), 0u) << message();
    EXPECT_EQ(form.windowTitle(), "Ordano: grid.png");

    platform.openPath =
        write("blank.png", samples::pngBytes(QImage(200, 100, QImage::Format_Grayscale8)))
            .toStdString();
    form.flow.menuBtnBtnChange(miLoad, true);
    readingEnds(form);
    EXPECT_EQ(message(), "no puzzle found in the picture: blank.png");
    EXPECT_EQ(formatGameId(form.flow.puzzle()), formatGameId(puzzle));

    platform.openPath = write("puzzle.txt", id5).toStdString();
    form.flow.menuBtnBtnChange(miLoad, true);
    readingEnds(form);
    ASSERT_TRUE(waitForDiagnosis());
    EXPECT_EQ(message().rfind("loaded: puzzle.txt \u2014 one solution", 0), 0u) << message();
}

bool isRed(const QColor& c) {
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}

// The middle of the top side of a place's frame in the picture window.
QColor frameColour(const TPictureWindow& shown, const TPlace& place) {
    const QPolygonF box = shown.view->placeOutline(place);
    return shown.view->grab().toImage().pixelColor(((box[0] + box[1]) / 2).toPoint());
}

// The darkest grey near a point of a picture.
int darkestNear(const QImage& picture, const TPicturePoint& p) {
    int least = 255;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            least = std::min(
                least, qGray(picture.pixel(std::clamp(int(p.x) + dx, 0, picture.width() - 1),
                                           std::clamp(int(p.y) + dy, 0, picture.height() - 1))));
    return least;
}

// The picture read stands beside the board, the board outlined on it, the
// doubtful places framed in red there too, the place pointed at on the board
// shown; it goes with Escape or when another puzzle opens.
TEST_F(windowRead, thePictureReadShowsBesideTheBoardWithTheDoubtfulPlacesFramed) {
    drop(write("blotted.png", samples::pngBytes(blotted)));
    ASSERT_TRUE(form.pictureWindow);
    TPictureWindow& shown = *form.pictureWindow;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    EXPECT_EQ(shown.windowTitle(), "picture read: blotted.png");
    EXPECT_EQ(shown.view->picture().size(), blotted.size());
    // The board's corners found lie on its outer lines.
    for (const TPicturePoint& c : shown.view->reading().corners)
        EXPECT_LT(darkestNear(blotted, c), 100) << c.x << ", " << c.y;
    const TPlace doubtful{TPlace::rightSign, {4, 1}}, other{TPlace::rightSign, {1, 1}};
    EXPECT_TRUE(isRed(frameColour(shown, doubtful)));
    EXPECT_FALSE(isRed(frameColour(shown, other)));
    EXPECT_FALSE(isRed(frameColour(shown, TPlace{TPlace::cell, {3, 3}})));
    // For a screen reader as for the eye: what to check, in words.
    EXPECT_EQ(shown.places->text(), "framed in red, to check: the sign between A4 and A5");
    EXPECT_EQ(shown.view->accessibleDescription(), shown.places->text());

    // The pointer over C3 on the board shows C3 in the picture.
    const QPolygonF c3 = shown.view->placeOutline(TPlace{TPlace::cell, {3, 3}});
    const QPoint inC3 = c3.boundingRect().center().toPoint();
    const QColor before = shown.view->grab().toImage().pixelColor(inC3);
    const TRect cell = cellRect(3, 3);
    QTest::mouseMove(form.gamebox,
                     QPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return shown.view->grab().toImage().pixelColor(inC3) != before; }, 2000));

    // The dark theme: the window's background follows; on the picture the
    // frames stay red.
    const QColor light = shown.view->grab().toImage().pixelColor(1, 1);
    form.setTheme(thDark);
    const QColor dark = shown.view->grab().toImage().pixelColor(1, 1);
    EXPECT_LT(dark.lightness(), light.lightness() - 100);
    EXPECT_TRUE(isRed(frameColour(shown, doubtful)));

    // A zoom: as high as the window again, its words as large.
    const double words = shown.places->font().pointSizeF();
    form.scaled.availableArea = [] { return QRect(0, 0, 2560, 1600); };
    QTest::keyClick(&form, Qt::Key_Equal, Qt::ControlModifier);
    ASSERT_GT(form.scaled.zoom(), 1.0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.height() == form.height(); }, 2000));
    EXPECT_NEAR(shown.places->font().pointSizeF(), words * form.scaled.zoom(), 0.01);

    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(shown.isVisible());
    drop(write("again.png", samples::pngBytes(blotted)));
    ASSERT_TRUE(shown.isVisible());
    QTest::keyClick(&shown, Qt::Key_Escape);
    EXPECT_FALSE(shown.isVisible());

    // Another puzzle opened, from text or as a new one: the picture goes.
    drop(write("again.png", samples::pngBytes(blotted)));
    ASSERT_TRUE(shown.isVisible());
    QGuiApplication::clipboard()->setText(id5);
    paste();
    EXPECT_FALSE(shown.isVisible());
    drop(write("again.png", samples::pngBytes(blotted)));
    ASSERT_TRUE(shown.isVisible());
    const QPoint six = toQRect(form.sizeBtn->GetBtnRect(std::uint8_t(sizeBtnNr(6)))).center();
    QTest::mouseMove(form.sizeBtn, six);
    QTest::mousePress(form.sizeBtn, Qt::LeftButton, Qt::NoModifier, six);
    QTest::mouseRelease(form.sizeBtn, Qt::LeftButton, Qt::NoModifier, six);
    EXPECT_EQ(form.flow.puzzle().gridSize, 6);
    EXPECT_FALSE(shown.isVisible());
}

// A photo stored on its side with a tag to stand it up shows upright, the
// frames where the reader saw the places.
TEST_F(windowRead, aPhotoStoredTurnedShowsUprightWithItsFrames) {
    drop(write("turned.jpg", samples::taggedJpeg(blotted, 6, true)));
    ASSERT_TRUE(form.pictureWindow && form.pictureWindow->isVisible()) << message();
    const TPictureWindow& shown = *form.pictureWindow;
    EXPECT_EQ(shown.view->picture().size(), blotted.size());
    for (const TPicturePoint& c : shown.view->reading().corners)
        EXPECT_LT(darkestNear(blotted, c), 100) << c.x << ", " << c.y;
    ASSERT_EQ(shown.view->reading().doubtful, (std::vector<TPlace>{{TPlace::rightSign, {4, 1}}}));
    EXPECT_TRUE(isRed(frameColour(shown, {TPlace::rightSign, {4, 1}})));
}

// A picture dropped on the window opens as a loaded one does: mode new, the
// caption naming it, the message line saying what was read.
TEST_F(windowRead, aDroppedPictureOpensInModeNewAndSaysWhatWasRead) {
    drop(write("grid.png", samples::pngBytes(grid)));
    EXPECT_EQ(formatGameId(form.flow.puzzle()), formatGameId(puzzle)) << message();
    EXPECT_EQ(form.flow.gameMode(), gmNew);
    EXPECT_EQ(form.modeBtn->GetBtnStatus(gmNew), stDown);
    EXPECT_EQ(form.windowTitle(), "Ordano: grid.png");
    ASSERT_TRUE(waitForDiagnosis());
    EXPECT_EQ(message().rfind("read: grid.png \u2014 one solution, grade", 0), 0u) << message();

    drop(write("blotted.png", samples::pngBytes(blotted)));
    EXPECT_EQ(form.windowTitle(), "Ordano: blotted.png");
    EXPECT_EQ(message(),
              "read: blotted.png \u2014 check the sign between A4 and A5 (read as <, the "
              "one reading with one solution)");

    // A file that holds no puzzle changes nothing.
    drop(write("blank.png", samples::pngBytes(QImage(200, 100, QImage::Format_Grayscale8))));
    EXPECT_EQ(message(), "no puzzle found in the picture: blank.png");
    EXPECT_EQ(form.windowTitle(), "Ordano: blotted.png");
    EXPECT_EQ(formatGameId(form.flow.puzzle()), formatGameId(puzzle));
}

// A dropped .futo record is loaded as load does: in mode play with its hints,
// its name in the caption.
TEST_F(windowRead, aDroppedRecordIsLoaded) {
    const QString path = dir.filePath("saved.futo");
    ASSERT_EQ(writeRecordFile(path.toStdString(), buildRecord(puzzle, 2)), srSaved);
    drop(path);
    EXPECT_EQ(formatGameId(form.flow.puzzle()), formatGameId(puzzle)) << message();
    EXPECT_EQ(form.flow.hintCount(), 2);
    EXPECT_EQ(form.windowTitle(), "Ordano: saved");
    EXPECT_EQ(form.flow.gameMode(), gmPlay);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return message().starts_with("find solution... \u2014 one solution"); }, 30000))
        << message();
}

// Unsaved changes: the save question comes first, for a picture and a record
// alike; cancelled, nothing changes.
TEST_F(windowRead, aDroppedFileAsksFirstWhenTheBoardHasUnsavedChanges) {
    expectDropAsksFirst(write("grid.png", samples::pngBytes(grid)));
}

TEST_F(windowRead, aDroppedRecordAsksFirstWhenTheBoardHasUnsavedChanges) {
    const QString record = dir.filePath("saved.futo");
    ASSERT_EQ(writeRecordFile(record.toStdString(), buildRecord(puzzle, 0)), srSaved);
    expectDropAsksFirst(record);
}

TEST(windowReadStart, aPictureNamedOnTheCommandLineIsRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.jpg");
    const TPuzzle p = parseGameId(id5).puzzle;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(samples::simulatedPhoto(samples::ruledGrid(p, "Liberation Serif", 60), 5));
    f.close();
    TForm1 form({path});
    EXPECT_EQ(form.msglabel->text().toStdString(), "reading photo.jpg...");
    readingEnds(form);
    EXPECT_EQ(form.windowTitle(), "Ordano: photo.jpg");
    EXPECT_EQ(form.msglabel->text().toStdString().rfind("read: photo.jpg", 0), 0u);
    EXPECT_EQ(form.flow.gameMode(), gmNew);
}

} // namespace
} // namespace ordano

namespace ordano {
namespace {

// What holds no puzzle gets the words ordano-cli has for it, whether named on
// the command line, loaded or pasted.
TEST(windowReadStart, noPuzzleInTheWordsOfTheCommandLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile garbage(dir.filePath("garbage.txt"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("hello\n");
    garbage.close();
    QFile empty(dir.filePath("empty.txt"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const struct {
        QString arg;
        std::string said;
    } cases[] = {
        {dir.path(),
         QFileInfo(dir.path()).fileName().toStdString() + ": a folder, not a puzzle file"},
        {garbage.fileName(), "garbage.txt: not a puzzle"},
        {empty.fileName(), "empty.txt: empty file"},
        {dir.filePath("none.futo"), "none.futo: file not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        TForm1 form({c.arg});
        readingEnds(form);
        EXPECT_EQ(form.msglabel->text().toStdString(), c.said);
        EXPECT_EQ(form.flow.gameMode(), gmNew);
    }
    TForm1 form;
    QGuiApplication::clipboard()->setText("hello");
    QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.msglabel->text().toStdString(), "paste: not a puzzle");

    // Escape while a picture is read: the window stays as it was and says so.
    QGuiApplication::clipboard()->setImage(
        samples::ruledGrid(parseGameId(id5).puzzle, "DejaVu Sans", 50));
    const std::string before = formatGameId(form.flow.puzzle());
    QTest::keyClick(&form, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(form.flow.reading());
    EXPECT_EQ(form.msglabel->text().toStdString(), "reading pasted picture...");
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.flow.reading());
    EXPECT_EQ(form.msglabel->text().toStdString(), "nothing read: stopped");
    form.background.waitAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(formatGameId(form.flow.puzzle()), before);
    EXPECT_EQ(form.msglabel->text().toStdString(), "nothing read: stopped");
}

} // namespace
} // namespace ordano
