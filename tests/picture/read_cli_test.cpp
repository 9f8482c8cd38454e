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

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace ordano {
namespace {

// Drives the command line from its arguments to its output, mostly in process through runCli, with
// string streams in place of the console. The fixture draws its pictures from one known puzzle, so
// the expected text is built with formatGameId instead of being typed out. The statuses expected
// from read follow one pattern: 0 for a sure reading, 1 for a doubtful one, 2 when a file or the
// call itself fails. One test starts the built program as a process, and the last checks the text
// form of a reading with no picture at all.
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
    // The output strings are copied only after runCli has returned, when both streams hold all it
    // wrote.
    r.status = runCli(args, {in, out, err, nullptr, program});
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The grid's size, then one entry a cell, row by row; 0 is an empty cell and a letter is a sign
// towards a neighbour. The fifth entry, 0L, is the last cell of row A with a sign on its left,
// which the puzzle keeps as the rightMark of cell (4, 1).
const char* const id5 = "5:4,0,0,0,0L,0,0U,0,0,0,0D,0,2L,0,0,0,0,0,0,0,0,0U,0,0UL,0L,";

// Each test gets a new fixture with its own folder and pictures, so files written by one test are
// not seen by another.
class readCommand : public testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running on half-made samples.
        ASSERT_TRUE(dir.isValid());
        puzzle = parseGameId(id5).puzzle;
        good = write("grid.png", samples::pngBytes(samples::ruledGrid(puzzle, "DejaVu Sans", 50)));
        // A sign the puzzle needs (without it there are several solutions),
        // blotted: named, and picked by the count.
        TPuzzle without = puzzle;
        // Both asserts guard the sample itself: the sign must exist, and the puzzle without it
        // must have more than one solution. Otherwise the number of solutions could not tell which
        // way the blotted sign points.
        ASSERT_EQ(without.cell(4, 1).rightMark, rlLess);
        without.cell(4, 1).rightMark = rlNone;
        ASSERT_GT(countSolutions(without, 2).count, 1);
        blotted =
            write("blotted.png",
                  samples::pngBytes(samples::ruledGrid(puzzle, "DejaVu Sans", 50, {4, 1}, false)));
        // A new QImage holds undefined pixels, so it must be filled before it counts as a white
        // page.
        QImage white(300, 200, QImage::Format_Grayscale8);
        white.fill(255);
        blank = write("blank.png", samples::pngBytes(white));
        empty = write("empty.png", {});
        // A valid game id, but as text: read must refuse it, since it takes pictures only.
        text = write("id.txt", id5);
        const QByteArray jpeg =
            samples::simulatedPhoto(samples::ruledGrid(puzzle, "DejaVu Sans", 50), 3);
        // The first half keeps the start of the JPEG data, so the file is still known as a picture
        // and gets the "cut short" error, not the plain "not a picture" one.
        cut = write("cut.jpg", jpeg.left(jpeg.size() / 2));
    }
    // Returns the full path, which the tests pass as FILE and expect again in the output. The
    // check is an EXPECT because ASSERT can't be used in a function that returns a value. The file
    // is closed, and so fully written, when f goes out of scope.
    std::string write(const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName().toStdString();
    }

    // Removes the folder and all the samples in it when the fixture is destroyed.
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
    // Draws into page itself, so the marks must be added before pngBytes encodes it.
    samples::drawPencilTwos(page, puzzle);
    const TRun r = cli({"read", write("pencil.png", samples::pngBytes(page))});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, formatGameId(puzzle) + "\nleft out: pencil marks left out\nsolutions: one\n");
}

// No givens tell which way up the board stands: the reading is not sure.
TEST_F(readCommand, aDoubtfulWayUpIsNamedAndTheStatusIsOne) {
    // All 16 entries are 0 with or without a sign, so the board has no given at all. It still has
    // one solution, so the status of 1 below comes from the way up alone.
    const TPuzzle free = parseGameId("4:0,0,0L,0,0,0,0,0,0,0D,0U,0U,0,0,0L,0U,").puzzle;
    const std::string file =
        write("free.png", samples::pngBytes(samples::ruledGrid(free, "DejaVu Sans", 50)));
    const TRun r = cli({"read", file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, formatGameId(free) + "\ncheck: which way up the board is\nsolutions: one\n");
}

TEST_F(readCommand, jsonOneObjectAPicture) {
    // The three files on their own would give 0, 1 and 2; the run ends with the worst of them. A
    // failed picture doesn't stop the run, and with --json its error is an object on standard
    // output, in the order of the arguments.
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
    // Each case has its own reason, but all share the form "ordano-cli: file: reason", status 2
    // and nothing on standard output.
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
    // No file at all is an error too, not an empty success.
    EXPECT_EQ(cli({"read"}).status, 2);
    EXPECT_EQ(cli({"read", "--max", good}).err, "ordano-cli: read: unknown option '--max'\n");
}

// Every command that takes FILE takes a picture.
TEST_F(readCommand, picturesWhereverAFileIsTaken) {
    TRun r = cli({"check", good});
    EXPECT_EQ(r.status, 0);
    // Only the start is compared, as the grade that follows is not this test's concern.
    EXPECT_TRUE(r.out.starts_with(good + ": one solution, grade")) << r.out;
    EXPECT_EQ(cli({"solve", "--count-only", good}).out, "solutions: 1\n");
    EXPECT_EQ(cli({"hints", "--summary", good}).status, 0);
    const std::string out = dir.filePath("out.futo").toStdString();
    // The import must come before show, which reads the file just written; the grid shown proves
    // that the puzzle went through the picture and the record unchanged.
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
    // toStdString goes by the array's length, so zero bytes inside the PNG don't cut the input
    // short.
    TRun r = cli({"read", "-"}, bytes.toStdString());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, formatGameId(puzzle) + "\nsolutions: one\n");
    // The same id that other commands take as a puzzle is refused here, and the error names the
    // input as "-".
    r = cli({"read", "-"}, id5);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "ordano-cli: -: not a picture\n");
}

// ordano-cli itself finds the reader program where the build put it, as
// the installation does; without it a picture gets a clear line.
TEST_F(readCommand, theProgramFindsItsReader) {
    QProcess run;
    // With two files the good one's output gets a heading line with its name, which a single file
    // doesn't get. The failed one appears on standard error only and still sets the status to 2.
    run.start(ORDANO_CLI, {"read", QString::fromStdString(good), QString::fromStdString(blank)});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 2);
    EXPECT_EQ(run.readAllStandardOutput().toStdString(),
              good + ":\n" + formatGameId(puzzle) + "\nsolutions: one\n");
    EXPECT_EQ(run.readAllStandardError().toStdString(),
              "ordano-cli: " + blank + ": no puzzle found in the picture\n");

    const QString alone = dir.filePath("bin/ordano-cli");
    // The folder must exist first, since QFile::copy doesn't create it.
    ASSERT_TRUE(QDir(dir.path()).mkpath("bin"));
    // Only the program is copied, so there is no reader near it. The error must then name a path
    // under the temporary folder, which shows that the search starts from where the program lies
    // and not from where it was built.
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
    // Three ways to fail: a program that ends with an error, one that ends well but prints
    // something else, and one that can't be started. Only the last names the reader's path.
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

// Two puzzles on one page: the larger is read and the reading is not sure;
// --all prints each grid with its place, the puzzle first.
TEST_F(readCommand, twoPuzzlesAreSaidAndAllListsEveryGrid) {
    const TPuzzle small = parseGameId("4:0,0,0L,0,0,0,3,0D,0U,0,0,0,0,0,0L,0,").puzzle;
    const QImage big = samples::ruledGrid(puzzle, "DejaVu Sans", 50);
    const QImage other = samples::ruledGrid(small, "DejaVu Sans", 40);
    // Three margins of 20 across (left, between, right) and two down. The larger puzzle stands on
    // the right, so being listed first can't come from its position.
    QImage page(big.width() + other.width() + 60, big.height() + 40, QImage::Format_Grayscale8);
    page.fill(255);
    {
        // The block ends the painter before the page is encoded below.
        QPainter p(&page);
        p.drawImage(20, 20, other);
        p.drawImage(other.width() + 40, 20, big);
    }
    const std::string file = write("two.png", samples::pngBytes(page));
    TRun r = cli({"read", file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, formatGameId(puzzle) +
                         "\nnote: two puzzles in the picture, read the larger\nsolutions: one\n");

    r = cli({"read", "--all", file});
    EXPECT_EQ(r.status, 1);
    // The boards' outlines: a cell and a half down each picture, a cell in.
    const auto place = [](int x, int y, int side) {
        return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(side) + " " +
               std::to_string(side);
    };
    // With the formula above, the 5x5 board is 5 * 50 = 250 a side. The small one starts at 20 +
    // 40 = 60 across and 20 + 60 = 80 down and is 4 * 40 = 160 a side, so its line is "place: 60
    // 80 160 160".
    const std::string first = "place: " + place(other.width() + 40 + 50, 20 + 75, 5 * 50) + "\n";
    const std::string second = "place: " + place(20 + 40, 20 + 60, 4 * 40) + "\n";
    // An empty line parts the grids. The first part keeps its own line end (blank + 1), and the
    // second starts after both line ends (blank + 2).
    const std::size_t blank = r.out.find("\n\n");
    ASSERT_NE(blank, std::string::npos) << r.out;
    const std::string one = r.out.substr(0, blank + 1), two = r.out.substr(blank + 2);
    // A pixel either way at the outline's lines.
    const auto near = [](const std::string& got, const std::string& want) {
        int a[4], b[4];
        // Each text must yield all four numbers; sscanf stops after them, so the lines that follow
        // the place don't matter.
        if (std::sscanf(got.c_str(), "place: %d %d %d %d", a, a + 1, a + 2, a + 3) != 4 ||
            std::sscanf(want.c_str(), "place: %d %d %d %d", b, b + 1, b + 2, b + 3) != 4)
            return false;
        // Each number is compared alone: 63 passes for 60, 64 doesn't.
        for (int k = 0; k < 4; ++k)
            if (std::abs(a[k] - b[k]) > 3) return false;
        return true;
    };
    EXPECT_TRUE(near(one, first)) << one;
    EXPECT_EQ(one.substr(one.find('\n') + 1),
              formatGameId(puzzle) +
                  "\nnote: two puzzles in the picture, read the larger\nsolutions: one\n");
    EXPECT_TRUE(near(two, second)) << two;
    // The second grid has no note, and its several solutions are printed as a plain result.
    EXPECT_EQ(two.substr(two.find('\n') + 1), formatGameId(small) + "\nsolutions: several\n");

    r = cli({"read", "--all", "--json", file});
    EXPECT_EQ(r.status, 1);
    // One object a line, so two line ends mean two grids.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out;
    EXPECT_NE(r.out.find("\"place\":["), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"two_puzzles\":true"), std::string::npos) << r.out;
    // One grid alone: --all prints it with its place, and nothing more.
    r = cli({"read", "--all", good});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("place: ")) << r.out;
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1), formatGameId(puzzle) + "\nsolutions: one\n");
}

// The reading as the reader program prints it comes back whole; anything
// else is no reading.
TEST(readingText, roundTripsAndRefusesTheRest) {
    TPictureReading r;
    r.status = TPictureStatus::read;
    r.puzzle = parseGameId(id5).puzzle;
    // The last row with a row below it is 4, so the sign under (5, 4) is at the edge of what a 5x5
    // grid allows.
    r.doubtful = {{TPlace::cell, {3, 1}}, {TPlace::downSign, {5, 4}}};
    r.solutions = vdSeveral;
    r.picked = "A3 read as empty, the one reading with one solution";
    r.turnDoubtful = true;
    r.twoPuzzles = true;
    r.place = {12, 34, 560, 578};
    TPictureReading other;
    other.status = TPictureStatus::read;
    other.puzzle = parseGameId("4:1,2,3,4,2,3,4,1,3,4,1,2,4,1,2,3,").puzzle;
    other.place = {700, 40, 200, 210};
    // The same grid twice: both entries must come back, not be merged into one.
    r.others = {other, other};
    r.handwritten = 3;
    r.pencil = true;
    TPictureReading back;
    ASSERT_TRUE(parseReading(formatReading(r), back));
    EXPECT_TRUE(back.twoPuzzles);
    EXPECT_EQ(back.place, r.place);
    ASSERT_EQ(back.others.size(), 2u);
    EXPECT_EQ(formatGameId(back.others[1].puzzle), formatGameId(other.puzzle));
    EXPECT_EQ(back.others[1].place, other.place);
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
    // back still holds the first reading here, so status and error must be replaced by the new
    // text.
    ASSERT_TRUE(parseReading(formatReading(none), back));
    EXPECT_EQ(back.status, TPictureStatus::noPuzzle);
    EXPECT_EQ(back.error, none.error);

    const std::string whole = formatReading(r);
    // The list takes a good text and breaks one thing at a time: cut short by its last line or
    // just its line end, text after the end, no solutions line, column 6 in a 5x5 grid, three
    // numbers for a place, a count of 0, unknown words. A braced list in a range for needs a
    // single element type, hence the std::string around the bare literals.
    for (const std::string& bad :
         {std::string(), whole.substr(0, whole.size() - 4), whole.substr(0, whole.size() - 1),
          whole + "id " + id5 + "\n", "status read\nid " + std::string(id5) + "\nend\n",
          "status read\nid " + std::string(id5) + "\ndoubtful cell 6 1\nsolutions one\nend\n",
          "status read\nid " + std::string(id5) + "\ndoubtful sign 1 1\nsolutions one\nend\n",
          "status read\nid " + std::string(id5) + "\nturn maybe\nsolutions one\nend\n",
          "status read\nid " + std::string(id5) + "\nplace 1 2 3\nsolutions one\nend\n",
          "status read\nid " + std::string(id5) + "\npuzzles three\nsolutions one\nend\n",
          whole + "status no-puzzle\nerror x\nend\n", std::string("status maybe\nerror x\nend\n"),
          std::string("status no-puzzle\nend\n"),
          "status read\nid " + std::string(id5) + "\nhandwritten 0\nsolutions one\nend\n",
          "status read\nid " + std::string(id5) + "\npencil maybe\nsolutions one\nend\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseReading(bad, back));
    }
}

} // namespace
} // namespace ordano
