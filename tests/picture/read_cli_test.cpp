// ordano-cli read, and pictures given where a command takes FILE: what is
// printed, the exit statuses and the error lines.
#include "cli.h"
#include "picture_samples.h"
#include "pictureprogram.h"
#include "solutions.h"
#include "textformat.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sstream>

namespace ordano {
namespace {

struct TRun {
    int status = 0;
    std::string out, err;
};

// In process, with the reader program of the build.
TRun cli(const std::vector<std::string>& args, const std::string& input = "",
         const char* program = ORDANO_PICTURE_PROGRAM) {
    std::istringstream in(input);
    std::ostringstream out, err;
    TRun r;
    r.status = runCli(args, {in, out, err, nullptr, program});
    r.out = out.str();
    r.err = err.str();
    return r;
}

const char* const id5 = "5:4,0,0,0,0L,0,0U,0,0,0,0D,0,2L,0,0,0,0,0,0,0,0,0U,0,0UL,0L,";

class readCommand : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        puzzle = parseGameId(id5).puzzle;
        good = write("grid.png", samples::pngBytes(samples::ruledGrid(puzzle, "DejaVu Sans", 50)));
        // A sign the puzzle needs (without it there are several solutions),
        // blotted: named, and picked by the count.
        TPuzzle without = puzzle;
        ASSERT_EQ(without.cell(4, 1).rightMark, rlLess);
        without.cell(4, 1).rightMark = rlNone;
        ASSERT_GT(countSolutions(without, 2).count, 1);
        blotted =
            write("blotted.png",
                  samples::pngBytes(samples::ruledGrid(puzzle, "DejaVu Sans", 50, {4, 1}, false)));
        QImage white(300, 200, QImage::Format_Grayscale8);
        white.fill(255);
        blank = write("blank.png", samples::pngBytes(white));
        empty = write("empty.png", {});
        text = write("id.txt", id5);
        const QByteArray jpeg =
            samples::simulatedPhoto(samples::ruledGrid(puzzle, "DejaVu Sans", 50), 3);
        cut = write("cut.jpg", jpeg.left(jpeg.size() / 2));
    }
    std::string write(const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName().toStdString();
    }

    QTemporaryDir dir;
    TPuzzle puzzle;
    std::string good, blotted, blank, empty, text, cut;
};

TEST_F(readCommand, printsTheGameIdAndTheSolutions) {
    const TRun r = cli({"read", good});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, formatGameId(puzzle) + "\nsolutions: one\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(readCommand, aDoubtfulPlaceIsNamedAndTheStatusIsOne) {
    const TRun r = cli({"read", blotted});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, formatGameId(puzzle) +
                         "\ncheck: the sign between A4 and A5\n"
                         "picked: the sign between A4 and A5 read as <, the one reading with one "
                         "solution\nsolutions: one\n");
}

// Pencil marks in a corner are no givens: the puzzle is the print's, and
// the marks are said to be left out.
TEST_F(readCommand, pencilMarksAreLeftOutAndSaidSo) {
    QImage page = samples::ruledGrid(puzzle, "DejaVu Sans", 50);
    {
        QPainter painter(&page);
        QFont f("DejaVu Sans");
        f.setPixelSize(12);
        painter.setFont(f);
        painter.setPen(QColor(110, 110, 110));
        for (const TCellPos at : puzzle.cells())
            if (puzzle.cell(at).isEmpty())
                painter.drawText(
                    QRect(50 + (at.col - 1) * 50 + 5, 75 + (at.row - 1) * 50 + 4, 14, 12),
                    Qt::AlignCenter, "2");
    }
    const TRun r = cli({"read", write("pencil.png", samples::pngBytes(page))});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, formatGameId(puzzle) + "\nleft out: pencil marks left out\nsolutions: one\n");
}

// No givens tell which way up the board stands: the reading is not sure.
TEST_F(readCommand, aDoubtfulWayUpIsNamedAndTheStatusIsOne) {
    const TPuzzle free = parseGameId("4:0,0,0L,0,0,0,0,0,0,0D,0U,0U,0,0,0L,0U,").puzzle;
    const std::string file =
        write("free.png", samples::pngBytes(samples::ruledGrid(free, "DejaVu Sans", 50)));
    const TRun r = cli({"read", file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, formatGameId(free) + "\ncheck: which way up the board is\nsolutions: one\n");
}

TEST_F(readCommand, jsonOneObjectAPicture) {
    const TRun r = cli({"read", "--json", good, blotted, blank});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "{\"file\":\"" + good + "\",\"id\":\"" + formatGameId(puzzle) +
                         "\",\"doubtful\":[],\"solutions\":\"one\",\"way_up_known\":true}\n"
                         "{\"file\":\"" +
                         blotted + "\",\"id\":\"" + formatGameId(puzzle) +
                         "\",\"doubtful\":[\"the sign between A4 and A5\"],\"solutions\":\"one\","
                         "\"way_up_known\":true}\n"
                         "{\"file\":\"" +
                         blank + "\",\"error\":\"no puzzle found in the picture\"}\n");
}

TEST_F(readCommand, badPicturesGetALineAndStatusTwo) {
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {empty, "empty file"},
        {text, "not a picture"},
        {blank, "no puzzle found in the picture"},
        {cut, "not a picture: cut short"},
        {dir.filePath("missing.png").toStdString(), "file not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const TRun r = cli({"read", c.file});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "ordano-cli: " + c.file + ": " + c.error + "\n");
    }
    EXPECT_EQ(cli({"read"}).status, 2);
    EXPECT_EQ(cli({"read", "--max", good}).err, "ordano-cli: read: unknown option '--max'\n");
}

// Every command that takes FILE takes a picture.
TEST_F(readCommand, picturesWhereverAFileIsTaken) {
    TRun r = cli({"check", good});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with(good + ": one solution, grade")) << r.out;
    EXPECT_EQ(cli({"solve", "--count-only", good}).out, "solutions: 1\n");
    EXPECT_EQ(cli({"hints", "--summary", good}).status, 0);
    const std::string out = dir.filePath("out.futo").toStdString();
    EXPECT_EQ(cli({"import", good, out}).status, 0);
    EXPECT_EQ(cli({"show", out}).out, formatGridPicture(puzzle));
    r = cli({"check", blank});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "ordano-cli: " + blank + ": no puzzle found in the picture\n");
}

// A picture on standard input, as "-".
TEST_F(readCommand, aPictureOnStandardInput) {
    QFile f(QString::fromStdString(good));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    TRun r = cli({"read", "-"}, bytes.toStdString());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, formatGameId(puzzle) + "\nsolutions: one\n");
    r = cli({"read", "-"}, id5);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "ordano-cli: -: not a picture\n");
}

// ordano-cli itself finds the reader program where the build put it, as
// the installation does; without it a picture gets a clear line.
TEST_F(readCommand, theProgramFindsItsReader) {
    QProcess run;
    run.start(ORDANO_CLI, {"read", QString::fromStdString(good), QString::fromStdString(blank)});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 2);
    EXPECT_EQ(run.readAllStandardOutput().toStdString(),
              good + ":\n" + formatGameId(puzzle) + "\nsolutions: one\n");
    EXPECT_EQ(run.readAllStandardError().toStdString(),
              "ordano-cli: " + blank + ": no puzzle found in the picture\n");

    const QString alone = dir.filePath("bin/ordano-cli");
    ASSERT_TRUE(QDir(dir.path()).mkpath("bin"));
    ASSERT_TRUE(QFile::copy(ORDANO_CLI, alone));
    run.start(alone, {"check", QString::fromStdString(good)});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 2);
    EXPECT_EQ(run.readAllStandardOutput().toStdString(), "");
    const std::string err = run.readAllStandardError().toStdString();
    EXPECT_TRUE(err.starts_with("ordano-cli: " + good + ": picture reader not found: " +
                                QDir::cleanPath(dir.path()).toStdString() + "/"))
        << err;
}

TEST_F(readCommand, aReaderThatFailsGetsAClearLine) {
    const struct {
        const char* program;
        const char* error;
    } cases[] = {
        {"/bin/false", "the picture reader failed"},
        {"/bin/echo", "the picture reader failed"}, // prints no reading
        {"/nonexistent/ordano-read-picture",
         "picture reader not found: /nonexistent/ordano-read-picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const TRun r = cli({"read", good}, "", c.program);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "ordano-cli: " + good + ": " + c.error + "\n");
    }
}

// The reading as the reader program prints it comes back whole; anything
// else is no reading.
TEST(readingText, roundTripsAndRefusesTheRest) {
    TPictureReading r;
    r.status = TPictureStatus::read;
    r.puzzle = parseGameId(id5).puzzle;
    r.doubtful = {{TPlace::cell, {3, 1}}, {TPlace::downSign, {5, 4}}};
    r.solutions = vdSeveral;
    r.picked = "A3 read as empty, the one reading with one solution";
    r.turnDoubtful = true;
    r.handwritten = 3;
    r.pencil = true;
    TPictureReading back;
    ASSERT_TRUE(parseReading(formatReading(r), back));
    EXPECT_EQ(formatGameId(back.puzzle), formatGameId(r.puzzle));
    EXPECT_EQ(back.doubtful, r.doubtful);
    EXPECT_EQ(back.solutions, vdSeveral);
    EXPECT_EQ(back.picked, r.picked);
    EXPECT_TRUE(back.turnDoubtful);
    EXPECT_EQ(back.leftOut().english(), "3 handwritten digits left out, pencil marks left out");
    EXPECT_TRUE(back.error.empty());

    TPictureReading none;
    none.status = TPictureStatus::noPuzzle;
    none.error = "no puzzle found in the picture";
    ASSERT_TRUE(parseReading(formatReading(none), back));
    EXPECT_EQ(back.status, TPictureStatus::noPuzzle);
    EXPECT_EQ(back.error, none.error);

    const std::string whole = formatReading(r);
    for (const std::string& bad :
         {std::string(), whole.substr(0, whole.size() - 4), whole.substr(0, whole.size() - 1),
          whole + "id " + id5 + "\n", "status read\nid " + std::string(id5) + "\nend\n",
          "status read\nid " + std::string(id5) + "\ndoubtful cell 6 1\nsolutions one\nend\n",
          "status read\nid " + std::string(id5) + "\ndoubtful sign 1 1\nsolutions one\nend\n",
          "status read\nid " + std::string(id5) + "\nturn maybe\nsolutions one\nend\n",
          "status read\nid " + std::string(id5) + "\nhandwritten 0\nsolutions one\nend\n",
          "status read\nid " + std::string(id5) + "\npencil maybe\nsolutions one\nend\n",
          std::string("status maybe\nerror x\nend\n"), std::string("status no-puzzle\nend\n")}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseReading(bad, back));
    }
}

} // namespace
} // namespace ordano
