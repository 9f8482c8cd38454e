// The picture reader on pictures the test makes itself: the print window's
// pages, the main window, the peer's printouts and photos simulated from
// them; and bad pictures.
#include "decode.h"
#include "invariants.h"
#include "picture.h"
#include "picture_samples.h"
#include "record.h"
#include "solutions.h"
#include "textformat.h"
#include "tform1.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace ordano {
namespace {

TPictureReading readBytes(const QByteArray& bytes) {
    return readPicture(reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<std::size_t>(bytes.size()));
}

// The first puzzles of the corpus's hardest files: marks of every kind.
std::vector<TPuzzle> corpusPuzzles(int perSize) {
    std::vector<TPuzzle> out;
    for (int n = 4; n <= 9; ++n) {
        std::ifstream in(std::string(ORDANO_CORPUS_DIR) + "/sgt-" + std::to_string(n) + "-x.ids");
        std::string line;
        for (int i = 0; i < perSize && std::getline(in, line); ++i) {
            const TParseResult r = parseGameId(line);
            if (r.ok) out.push_back(r.puzzle);
        }
    }
    return out;
}

// Exact and sure, or, for a photo, at least never wrong while called sure.
void expectRead(const TPictureReading& r, const TPuzzle& want, bool clean) {
    const std::string id = formatGameId(want);
    ASSERT_EQ(r.status, TPictureStatus::read) << r.error;
    if (clean) {
        EXPECT_EQ(formatGameId(r.puzzle), id);
        EXPECT_EQ(r.solutions, vdOneSolution);
    } else if (r.sure()) {
        EXPECT_EQ(formatGameId(r.puzzle), id) << "read wrong while called sure";
    }
}

class pictures : public testing::Test {
  protected:
    QTemporaryDir dir;
};

TEST_F(pictures, printedPagesAreReadExactlyAtEveryResolution) {
    for (const TPuzzle& p : corpusPuzzles(1))
        for (int dpi : {100, 150, 300}) {
            SCOPED_TRACE(formatGameId(p) + " at " + std::to_string(dpi) + " dpi");
            const QImage page = samples::printedPage(p, dpi, dir.path());
            if (page.isNull()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
            expectRead(readBytes(samples::pngBytes(page)), p, true);
        }
}

TEST_F(pictures, windowScreenshotsAreReadExactly) {
    for (const TPuzzle& p : corpusPuzzles(1)) {
        SCOPED_TRACE(formatGameId(p));
        expectRead(readBytes(samples::pngBytes(samples::windowShot(p, dir.path()))), p, true);
    }
}

TEST_F(pictures, thePeersPrintoutsAreReadExactly) {
    for (const TPuzzle& p : corpusPuzzles(1)) {
        SCOPED_TRACE(formatGameId(p));
        const QImage peer = samples::peerPrintout(p, 150, dir.path());
        if (peer.isNull()) GTEST_SKIP() << "sgt-unequal (sgt-puzzles) or gs is not installed";
        expectRead(readBytes(samples::pngBytes(peer)), p, true);
    }
}

// Photos: most read exactly, and none read wrong while called sure.
TEST_F(pictures, simulatedPhotosAreReadOrCalledDoubtful) {
    int exact = 0, all = 0;
    std::uint64_t seed = 1;
    for (const TPuzzle& p : corpusPuzzles(2)) {
        const QImage peer = samples::peerPrintout(p, 150, dir.path());
        for (const QImage& clean :
             {samples::printedPage(p, 150, dir.path()), samples::windowShot(p, dir.path()), peer}) {
            if (clean.isNull()) continue;
            SCOPED_TRACE(formatGameId(p) + ", seed " + std::to_string(seed));
            const TPictureReading r = readBytes(samples::simulatedPhoto(clean, seed++));
            if (r.status == TPictureStatus::read) expectRead(r, p, false);
            ++all;
            if (r.status == TPictureStatus::read && formatGameId(r.puzzle) == formatGameId(p))
                ++exact;
        }
    }
    EXPECT_GE(exact * 100, all * 85) << exact << " of " << all;
}

// Ordano's own window in each theme and at each zoom: light on dark too.
TEST_F(pictures, theWindowIsReadExactlyInEveryThemeAndZoom) {
    const QString file = QDir(dir.path()).filePath("looks.futo");
    const std::vector<TPuzzle> puzzles = corpusPuzzles(1);
    for (const TPuzzle& p : {puzzles.front(), puzzles.back()}) {
        ASSERT_EQ(writeRecordFile(file.toStdString(), buildRecord(p, 0)), srSaved);
        TForm1 form(QStringList{file});
        form.show();
        for (const TTheme theme : {thLight, thDark})
            for (const double zoom : {0.8, 1.0, 1.3}) {
                SCOPED_TRACE(formatGameId(p) + ", " + themeName(theme) + " at " +
                             std::to_string(zoom));
                form.setTheme(theme);
                form.scaled.setZoom(zoom);
                QApplication::processEvents();
                const TPictureReading r = readBytes(samples::pngBytes(form.grab().toImage()));
                expectRead(r, p, true);
                EXPECT_EQ(r.doubtfulText(), "");
            }
    }
}

// Newspaper style: a ruled grid with the signs on its lines, in common fonts.
TEST(ruledGrids, readExactlyInCommonFonts) {
    for (const TPuzzle& p : corpusPuzzles(1))
        for (const char* family : {"Liberation Serif", "DejaVu Sans", "Nimbus Sans"}) {
            SCOPED_TRACE(formatGameId(p) + " in " + family);
            expectRead(readBytes(samples::pngBytes(samples::ruledGrid(p, family, 60))), p, true);
        }
}

// A blotted sign is named, and the count picks the one reading of it that
// leaves exactly one solution, and says so.
TEST(ruledGrids, aBlottedSignIsNamedAndTheCountPicksItsReading) {
    for (const TPuzzle& p : corpusPuzzles(1)) {
        // The first sign the puzzle needs: without it there are several solutions.
        TCellPos at;
        bool down = false;
        for (const TCellPos c : p.cells())
            for (bool d : {false, true}) {
                TPuzzle without = p;
                TRelation& mark = d ? without.cell(c).downMark : without.cell(c).rightMark;
                if (at.col != 0 || mark == rlNone) continue;
                mark = rlNone;
                if (countSolutions(without, 2).count > 1) {
                    at = c;
                    down = d;
                }
            }
        ASSERT_NE(at.col, 0);
        const TPlace place{down ? TPlace::downSign : TPlace::rightSign, at};
        SCOPED_TRACE(formatGameId(p) + ", " + place.name());
        const TPictureReading r =
            readBytes(samples::pngBytes(samples::ruledGrid(p, "Liberation Sans", 60, at, down)));
        ASSERT_EQ(r.status, TPictureStatus::read);
        EXPECT_FALSE(r.sure());
        EXPECT_EQ(r.doubtful, std::vector<TPlace>{place});
        EXPECT_EQ(formatGameId(r.puzzle), formatGameId(p));
        EXPECT_EQ(r.solutions, vdOneSolution);
        const TRelation mark = down ? p.cell(at).downMark : p.cell(at).rightMark;
        const std::string sign = down ? (mark == rlLess ? "^" : "v") : (mark == rlLess ? "<" : ">");
        EXPECT_EQ(r.picked,
                  place.name() + " read as " + sign + ", the one reading with one solution");
    }
}

// A digit read twice in a row or a column (a print fault, or a misread
// digit): both cells are doubtful and at most one keeps it, so the puzzle
// stays one the model can hold.
TEST(ruledGrids, aDigitTwiceInALineIsDoubtfulAndKeptAtMostOnce) {
    const TPuzzle base = corpusPuzzles(1).front();
    const struct {
        const char* name;
        TCellPos a, b;
    } cases[] = {{"row", {1, 1}, {3, 1}}, {"column", {2, 1}, {2, 4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPuzzle p = base;
        for (const TCellPos at : {c.a, c.b}) {
            p.cell(at).number = numToBit(3);
            p.cell(at).source = csGiven;
        }
        const TPictureReading r =
            readBytes(samples::pngBytes(samples::ruledGrid(p, "DejaVu Sans", 60)));
        ASSERT_EQ(r.status, TPictureStatus::read);
        EXPECT_EQ(test::invariantViolation(r.puzzle), "");
        EXPECT_FALSE(r.sure());
        for (const TCellPos at : {c.a, c.b})
            EXPECT_NE(std::find(r.doubtful.begin(), r.doubtful.end(), TPlace{TPlace::cell, at}),
                      r.doubtful.end())
                << cellName(at.col, at.row);
        // The count may still empty the one kept, and says so.
        const int kept = int(r.puzzle.cell(c.a).number == numToBit(3)) +
                         int(r.puzzle.cell(c.b).number == numToBit(3));
        EXPECT_EQ(kept, r.picked.empty() ? 1 : 0) << r.picked;
    }
}

// How an app draws the signs.
enum class TSignStyle { filledTriangle, hollowTriangle, chevron, boxed };

// An app's screenshot of p: cells as coloured boxes with gaps between them,
// in a coloured frame, the signs in the gaps in the given style.
QImage appShot(const TPuzzle& p, TSignStyle style, int cell) {
    const int n = p.gridSize, gap = cell / 3, step = cell + gap, edge = cell;
    QImage image(n * step - gap + 2 * edge, n * step - gap + 2 * edge, QImage::Format_RGB32);
    image.fill(QColor(250, 246, 238));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(edge / 2, edge / 2, image.width() - edge, image.height() - edge),
                     QColor(70, 110, 160));
    painter.fillRect(QRect(edge * 3 / 4, edge * 3 / 4, image.width() - edge * 3 / 2,
                           image.height() - edge * 3 / 2),
                     QColor(250, 246, 238));
    QFont f("DejaVu Sans");
    f.setPixelSize(cell * 3 / 5);
    f.setBold(true);
    painter.setFont(f);
    const QColor ink(30, 30, 40);
    for (int row = 1; row <= n; ++row)
        for (int col = 1; col <= n; ++col) {
            const TCell& c = p.cell(col, row);
            const QRect box(edge + (col - 1) * step, edge + (row - 1) * step, cell, cell);
            painter.setPen(QPen(ink, std::max(2, cell / 20)));
            painter.setBrush(QColor(205, 225, 245));
            painter.drawRect(box);
            painter.setBrush(Qt::NoBrush);
            if (!c.isEmpty())
                painter.drawText(box, Qt::AlignCenter, QString::number(bitToNum(c.number)));
            for (bool down : {false, true}) {
                if ((down ? row : col) == n) continue;
                const TRelation mark = down ? c.downMark : c.rightMark;
                // The middle of the gap, and the tip's way: +1 to the right or down.
                const QPointF at =
                    down ? QPointF(box.center().x() + 0.5, box.bottom() + 1 + gap / 2.0)
                         : QPointF(box.right() + 1 + gap / 2.0, box.center().y() + 0.5);
                // A sign in a box is smaller, clear of the box's frame.
                const double s = gap * (style == TSignStyle::boxed ? 0.25 : 0.35);
                if (style == TSignStyle::boxed) {
                    painter.setPen(QPen(ink, 1));
                    painter.drawRect(
                        QRectF(at.x() - gap * 0.4, at.y() - gap * 0.4, gap * 0.8, gap * 0.8));
                }
                if (mark == rlNone) continue;
                // < and ^ have the tip at the low end: the first cell is the smaller.
                const double tip = mark == rlLess ? -1 : 1;
                const auto point = [&](double along, double across) {
                    return down ? at + QPointF(across, along) : at + QPointF(along, across);
                };
                const QPolygonF shape(
                    {point(tip * s, 0), point(-tip * s, -s * 1.1), point(-tip * s, s * 1.1)});
                painter.setPen(QPen(ink, std::max(2, cell / 20)));
                if (style == TSignStyle::filledTriangle) {
                    painter.setBrush(ink);
                    painter.drawPolygon(shape);
                    painter.setBrush(Qt::NoBrush);
                } else if (style == TSignStyle::hollowTriangle) {
                    painter.drawPolygon(shape);
                } else {
                    painter.drawPolyline(QPolygonF({shape[1], shape[0], shape[2]}));
                }
            }
        }
    return image;
}

// Signs drawn as triangles, chevrons or in boxes on every sign place (an
// empty box is no sign), on coloured cells in a coloured frame.
TEST(appScreenshots, everySignStyleIsReadExactly) {
    const struct {
        TSignStyle style;
        const char* name;
        int small, large; // pixels a cell
    } cases[] = {{TSignStyle::filledTriangle, "filled triangles", 36, 60},
                 {TSignStyle::hollowTriangle, "hollow triangles", 36, 60},
                 {TSignStyle::chevron, "chevrons", 36, 60},
                 {TSignStyle::boxed, "boxed", 36, 60}};
    for (const TPuzzle& p : corpusPuzzles(1))
        for (const auto& c : cases)
            for (const int cell : {c.small, c.large}) {
                SCOPED_TRACE(formatGameId(p) + ", " + c.name + ", " + std::to_string(cell));
                const TPictureReading r = readBytes(samples::pngBytes(appShot(p, c.style, cell)));
                expectRead(r, p, true);
                EXPECT_EQ(r.doubtfulText(), "") << r.picked;
            }
}

// What a player adds to a printed puzzle: the solution's digits in empty
// cells in another hand, or pencil marks in their corners.
enum class TAdded { pen, jitteredHand, pencil };

// ruledGrid's picture of p (cell pixels a cell) with digits added in the
// first `cells` empty cells; the number of cells written in.
int addWriting(QImage& image, const TPuzzle& p, int cell, TAdded how, int cells) {
    const TPuzzle solved = countSolutions(p, 1).first;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-1, 1);
    int written = 0;
    for (const TCellPos at : p.cells()) {
        if (!p.cell(at).isEmpty() || written == cells) continue;
        ++written;
        const QRect box(cell + (at.col - 1) * cell, cell + cell / 2 + (at.row - 1) * cell, cell,
                        cell);
        const int digit = bitToNum(solved.cell(at).number);
        if (how == TAdded::pencil) {
            // Two candidates, small and grey, in the top corners.
            QFont f("DejaVu Sans");
            f.setPixelSize(cell / 5);
            painter.setFont(f);
            painter.setPen(QColor(110, 110, 110));
            const int other = digit % p.gridSize + 1;
            painter.drawText(QRect(box.x() + cell / 12, box.y() + cell / 12, cell / 4, cell / 4),
                             Qt::AlignCenter, QString::number(std::min(digit, other)));
            painter.drawText(QRect(box.right() - cell / 3, box.y() + cell / 12, cell / 4, cell / 4),
                             Qt::AlignCenter, QString::number(std::max(digit, other)));
            continue;
        }
        // A calligraphic hand, a little off the middle, its outline shaken
        // for the jittered one; in a blue pen.
        QFont f("Z003");
        f.setPixelSize(cell * 3 / 4);
        QPainterPath path;
        path.addText(0, 0, f, QString::number(digit));
        const QRectF ink = path.boundingRect();
        path.translate(box.center() - ink.center() + QPointF(cell / 10.0, -cell / 16.0));
        if (how == TAdded::jitteredHand)
            for (int i = 0; i < path.elementCount(); ++i) {
                const QPainterPath::Element e = path.elementAt(i);
                path.setElementPositionAt(i, e.x + cell / 40.0 * jitter(rng),
                                          e.y + cell / 40.0 * jitter(rng));
            }
        painter.fillPath(path, QColor(30, 60, 200));
    }
    return written;
}

// Digits a player wrote in and pencil marks are no givens: left out, said so.
TEST(writtenIn, handwrittenDigitsAndPencilMarksAreLeftOut) {
    const struct {
        TAdded how;
        int cells;
    } cases[] = {{TAdded::pen, 3}, {TAdded::jitteredHand, 5}, {TAdded::pencil, 6}};
    int tried = 0;
    for (const TPuzzle& p : corpusPuzzles(1)) {
        // The print is told by most givens; a board without is another matter.
        int givens = 0;
        for (const TCellPos at : p.cells()) givens += !p.cell(at).isEmpty();
        if (givens < 3) continue;
        ++tried;
        for (const auto& c : cases) {
            SCOPED_TRACE(formatGameId(p) + ", case " + std::to_string(int(c.how)));
            const int cell = 60;
            QImage image = samples::ruledGrid(p, "Liberation Sans", cell)
                               .convertToFormat(QImage::Format_RGB32);
            const int written = addWriting(image, p, cell, c.how, c.cells);
            const TPictureReading r = readBytes(samples::pngBytes(image));
            expectRead(r, p, true);
            EXPECT_TRUE(r.sure()) << r.doubtfulText();
            // A shaken hand may leave a digit in specks, too small to count.
            if (c.how == TAdded::pencil) {
                EXPECT_EQ(r.handwritten, 0);
            } else {
                EXPECT_LE(r.handwritten, written);
                EXPECT_GE(r.handwritten, c.how == TAdded::pen ? written : written - 1);
            }
            if (c.how == TAdded::pencil) {
                EXPECT_TRUE(r.pencil);
            }
        }
    }
    EXPECT_GE(tried, 3);
}

// A given half under a blot of ink may read as another digit: it is named,
// and the reading is never called sure.
TEST(ruledGrids, aSmudgedGivenIsNamedDoubtful) {
    const struct {
        const char* name;
        double dx, dy, radius; // of the blot from the cell's middle, in cells
    } blots[] = {
        {"below", 0, 0.15, 0.14}, {"upper right", 0.1, -0.12, 0.12}, {"left", -0.1, 0, 0.1}};
    int named = 0, all = 0;
    for (const TPuzzle& p : corpusPuzzles(1)) {
        TCellPos given;
        for (const TCellPos at : p.cells())
            if (given.col == 0 && !p.cell(at).isEmpty()) given = at;
        if (given.col == 0) continue;
        for (const auto& b : blots) {
            SCOPED_TRACE(formatGameId(p) + ", blot " + b.name + " of " +
                         cellName(given.col, given.row));
            const int cell = 60;
            QImage image = samples::ruledGrid(p, "DejaVu Sans", cell);
            {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(Qt::black);
                const QPointF middle(cell + (given.col - 0.5) * cell,
                                     cell + cell / 2 + (given.row - 0.5) * cell);
                painter.drawEllipse(middle + QPointF(b.dx * cell, b.dy * cell), b.radius * cell,
                                    b.radius * cell * 0.8);
            }
            const TPictureReading r = readBytes(samples::pngBytes(image));
            ASSERT_EQ(r.status, TPictureStatus::read);
            ++all;
            const bool isNamed = std::find(r.doubtful.begin(), r.doubtful.end(),
                                           TPlace{TPlace::cell, given}) != r.doubtful.end();
            named += isNamed;
            EXPECT_TRUE(isNamed) << r.doubtfulText();
            EXPECT_FALSE(r.sure());
        }
    }
    EXPECT_GE(all, 12);
}

// The share of pixels of two grey pictures of one size far apart: a few at
// the edges for the same picture through JPEG, many more for one turned or
// mirrored otherwise.
double farApart(const cv::Mat& a, const QImage& b) {
    const QImage g = b.convertToFormat(QImage::Format_Grayscale8);
    if (a.cols != g.width() || a.rows != g.height()) return 1;
    long far = 0;
    for (int y = 0; y < a.rows; ++y)
        for (int x = 0; x < a.cols; ++x)
            far += std::abs(a.at<unsigned char>(y, x) - g.constScanLine(y)[x]) > 100;
    return double(far) / double(a.total());
}

// A camera held otherwise stores its pixels turned or mirrored and says so
// in an Exif tag, in either byte order: the picture is stood up again at
// once, exactly as Qt's reader does it for the window's formats.
TEST(turnedPictures, everyExifOrientationIsStoodUpAndReadSure) {
    const TPuzzle p = corpusPuzzles(1)[1];
    const QImage upright = samples::ruledGrid(p, "DejaVu Sans", 50);
    for (int orientation = 1; orientation <= 8; ++orientation)
        for (bool motorola : {false, true}) {
            SCOPED_TRACE("orientation " + std::to_string(orientation) +
                         (motorola ? ", MM" : ", II"));
            QByteArray bytes = samples::taggedJpeg(upright, orientation, motorola);
            const TDecoded d = decodeGray(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          std::size_t(bytes.size()));
            ASSERT_EQ(d.status, TPictureStatus::read);
            EXPECT_LT(farApart(d.gray, upright), 0.001);
            QBuffer buffer(&bytes);
            QImageReader qt(&buffer);
            qt.setAutoTransform(true);
            EXPECT_LT(farApart(d.gray, qt.read()), 0.001) << "not as Qt stands it up";
            const TPictureReading r = readBytes(bytes);
            EXPECT_EQ(formatGameId(r.puzzle), formatGameId(p));
            EXPECT_TRUE(r.sure()) << r.doubtfulText();
        }
}

// A picture beyond the pixel cap is decoded at a fraction of its size, and
// turned all the same.
TEST(turnedPictures, aLargePictureDecodedSmallerIsStoodUpToo) {
    QImage upright(10000, 6100, QImage::Format_Grayscale8);
    upright.fill(255);
    for (int y = 0; y < 400; ++y) std::fill_n(upright.scanLine(y), 400, 0);
    const QByteArray bytes = samples::taggedJpeg(upright, 6, true);
    const TDecoded d =
        decodeGray(reinterpret_cast<const unsigned char*>(bytes.data()), std::size_t(bytes.size()));
    ASSERT_EQ(d.status, TPictureStatus::read);
    EXPECT_EQ(d.gray.cols, 5000);
    EXPECT_EQ(d.gray.rows, 3050);
    EXPECT_LT(cv::mean(d.gray(cv::Rect(0, 0, 150, 150)))[0], 50)
        << "the dark corner stays top left";
}

// Exif blocks that hold no orientation to trust leave the pixels as stored.
TEST(turnedPictures, aDamagedExifBlockIsNoTurn) {
    QImage stored = samples::ruledGrid(corpusPuzzles(1)[1], "DejaVu Sans", 40);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPEG", 90);
    // II, 42, the first directory at 8, one entry: orientation 6.
    const QByteArray good("II\x2a\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0", 26);
    const struct {
        const char* name;
        QByteArray tiff;
    } cases[] = {
        {"directory past the end", QByteArray(good).replace(4, 1, "\xf0")},
        {"entries past the end", QByteArray(good).replace(8, 1, "\x09")},
        {"orientation 9", QByteArray(good).replace(18, 1, "\x09")},
        {"orientation as text", QByteArray(good).replace(12, 1, "\x02")},
        {"neither byte order", QByteArray(good).replace(0, 2, "IM")},
        {"cut short", good.left(20)},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = samples::withExif(jpeg, c.tiff);
        const TDecoded d = decodeGray(reinterpret_cast<const unsigned char*>(bytes.data()),
                                      std::size_t(bytes.size()));
        ASSERT_EQ(d.status, TPictureStatus::read);
        EXPECT_LT(farApart(d.gray, stored), 0.001);
    }
    const QByteArray turned = samples::withExif(jpeg, good);
    const TDecoded d = decodeGray(reinterpret_cast<const unsigned char*>(turned.data()),
                                  std::size_t(turned.size()));
    EXPECT_EQ(d.gray.cols, stored.height()) << "the good block turns it";
}

// A page photographed turned, with nothing to say so: the givens tell which
// way up it stands.
TEST(turnedPictures, aBoardTurnedWithoutATagIsStoodUpByItsGivens) {
    const std::vector<TPuzzle> puzzles = corpusPuzzles(1);
    for (const TPuzzle& p : {puzzles[1], puzzles[5]})
        for (const char* family : {"DejaVu Sans", "Liberation Serif"})
            for (int quarters = 1; quarters <= 3; ++quarters) {
                SCOPED_TRACE(formatGameId(p) + " in " + family + ", " + std::to_string(quarters) +
                             " quarter turns");
                const TPictureReading r = readBytes(samples::pngBytes(
                    samples::turned(samples::ruledGrid(p, family, 50), quarters)));
                EXPECT_EQ(formatGameId(r.puzzle), formatGameId(p));
                EXPECT_TRUE(r.sure()) << r.doubtfulText();
                // A1's corner, where the turn took it: top right, bottom
                // right, bottom left.
                const TPicturePoint a1 = r.corners[0];
                EXPECT_EQ(a1.x > r.pictureWidth / 2.0, quarters <= 2);
                EXPECT_EQ(a1.y > r.pictureHeight / 2.0, quarters >= 2);
            }
}

// Without givens, or with givens that read alike turned (a 6 is a 9 upside
// down on a board up to 9), nothing tells which way up the board stands: it
// is read as it stands and never called sure, upright or turned.
TEST(turnedPictures, withoutGivensThatTellTheWayUpTheReadingIsNotSure) {
    const struct {
        const char* name;
        TPuzzle puzzle;
    } cases[] = {
        {"no givens", corpusPuzzles(1)[0]},
        {"one 6 on a 9 x 9 board",
         parseGameId("9:0,0,0R,0R,0,0RL,0R,0,0,0,0,0RL,0,0D,0,0RL,0,0U,0R,0,0RL,0,0L,0,0L,0,0,0U,"
                     "0,0L,0L,0,0D,0,0,0D,0,0L,0,0,0L,0D,0,0L,0,0U,0U,0R,0,0,0,0,0U,0D,6,0L,0L,0U,"
                     "0D,0,0R,0U,0L,0,0U,0,0,0,0R,0,0,0L,0R,0R,0,0R,0,0U,0RL,0,0UL,")
             .puzzle},
    };
    for (const auto& c : cases)
        for (int quarters = 0; quarters <= 3; ++quarters) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(quarters) + " quarter turns");
            const TPictureReading r = readBytes(samples::pngBytes(
                samples::turned(samples::ruledGrid(c.puzzle, "DejaVu Sans", 50), quarters)));
            ASSERT_EQ(r.status, TPictureStatus::read);
            EXPECT_TRUE(r.turnDoubtful);
            EXPECT_FALSE(r.sure());
            if (quarters == 0) {
                EXPECT_EQ(formatGameId(r.puzzle), formatGameId(c.puzzle));
            }
        }
}

const char* const id5 = "5:4,0,0,0,0L,0,0U,0,0,0,0D,0,2L,0,0,0,0,0,0,0,0,0U,0,0UL,0L,";

// Pictures side by side on a page, tops aligned, a cell apart.
QImage sideBySide(const std::vector<QImage>& parts) {
    int width = 40, height = 0;
    for (const QImage& p : parts) {
        width += p.width() + 40;
        height = std::max(height, p.height());
    }
    QImage page(width, height + 80, QImage::Format_Grayscale8);
    page.fill(255);
    QPainter paint(&page);
    int x = 40;
    for (const QImage& p : parts) {
        paint.drawImage(x, 40, p);
        x += p.width() + 40;
    }
    return page;
}

// Last week's solution: every cell given, no signs.
TPuzzle solutionGrid(int n) {
    TPuzzle p;
    p.setGridSize(n);
    for (int row = 1; row <= n; ++row)
        for (int col = 1; col <= n; ++col) {
            p.cell(col, row).number = numToBit((col + row) % n + 1);
            p.cell(col, row).source = csGiven;
        }
    return p;
}

// Another kind of puzzle: a ruled grid of cages (thick outlines around
// pairs of cells) with a small sum in a cage's corner, and no signs.
QImage cageGrid(int n, int cell) {
    QImage image(n * cell + 2 * cell, n * cell + 2 * cell, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int edge = cell;
    p.setPen(QPen(Qt::black, std::max(1, cell / 25)));
    for (int k = 0; k <= n; ++k) {
        p.drawLine(edge + k * cell, edge, edge + k * cell, edge + n * cell);
        p.drawLine(edge, edge + k * cell, edge + n * cell, edge + k * cell);
    }
    QFont sums("DejaVu Sans");
    sums.setPixelSize(cell / 4);
    p.setFont(sums);
    p.setPen(QPen(Qt::black, std::max(3, cell / 10)));
    for (int row = 0; row < n; ++row)
        for (int col = 0; col + 1 < n; col += 2) {
            const int c = col + (row % 2 == 1 && col + 2 < n ? 1 : 0);
            p.drawRect(edge + c * cell, edge + row * cell, 2 * cell, cell);
            p.drawText(edge + c * cell + cell / 10, edge + row * cell + cell / 3,
                       QString::number(3 + (row + c) % 12));
        }
    return image;
}

// A page with more grids than the puzzle: the puzzle is read, the others
// come along with their places, and two puzzles alike are said to be two.
TEST(pagesOfGrids, thePuzzleIsReadAndTheOthersFound) {
    const TPuzzle puzzle = parseGameId(id5).puzzle;
    const TPuzzle small = parseGameId("4:0,0,0L,0,0,0,3,0D,0U,0,0,0,0,0,0L,0,").puzzle;
    const struct {
        const char* name;
        QImage beside;
        bool two;
    } cases[] = {
        {"last week's solution", samples::ruledGrid(solutionGrid(6), "DejaVu Sans", 30), false},
        {"a cage puzzle", cageGrid(6, 45), false},
        {"a smaller puzzle", samples::ruledGrid(small, "DejaVu Sans", 40), true},
    };
    for (const auto& c : cases)
        for (bool left : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (left ? " on the left" : " on the right"));
            const QImage grid = samples::ruledGrid(puzzle, "DejaVu Sans", 60);
            const QImage page = left ? sideBySide({c.beside, grid}) : sideBySide({grid, c.beside});
            const TPictureReading r = readBytes(samples::pngBytes(page));
            ASSERT_EQ(r.status, TPictureStatus::read) << r.error;
            EXPECT_EQ(formatGameId(r.puzzle), formatGameId(puzzle));
            EXPECT_EQ(r.twoPuzzles, c.two);
            EXPECT_EQ(r.sure(), !c.two);
            ASSERT_EQ(r.others.size(), 1u);
            // Each found where it was drawn: the puzzle's cells start a cell
            // and a half down its picture, the other's lie within its own.
            const int puzzleLeft = 40 + (left ? c.beside.width() + 40 : 0) + 60;
            EXPECT_NEAR(r.place.x, puzzleLeft, 4);
            EXPECT_NEAR(r.place.y, 40 + 90, 4);
            EXPECT_NEAR(r.place.width, 5 * 60, 6);
            EXPECT_NEAR(r.place.height, 5 * 60, 6);
            const TPictureBox& o = r.others.front().place;
            const int otherLeft = 40 + (left ? 0 : grid.width() + 40);
            EXPECT_GE(o.x, otherLeft);
            EXPECT_LE(o.x + o.width, otherLeft + c.beside.width());
            EXPECT_GT(o.width, c.beside.width() / 2);
        }
}

// A board photographed at a slant: the camera tilted 40 degrees away from
// the page, and turned in the page's plane any way. The four corners of a
// page seen so, through a pinhole camera as wide as a phone's.
cv::Mat slanted(const cv::Mat& page, double tiltDegrees, double turnDegrees, int background) {
    const double w = page.cols, h = page.rows, tilt = tiltDegrees * CV_PI / 180,
                 turn = turnDegrees * CV_PI / 180;
    const double f = 1.2 * std::max(w, h), distance = 1.6 * std::max(w, h);
    std::vector<cv::Point2f> from{{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}}, to;
    for (const cv::Point2f& c : from) {
        // Turned in the page, then the page tilted about its across axis.
        const double x0 = c.x - w / 2, y0 = c.y - h / 2;
        const double x = x0 * std::cos(turn) - y0 * std::sin(turn);
        const double y = x0 * std::sin(turn) + y0 * std::cos(turn);
        const double depth = distance + y * std::sin(tilt);
        to.push_back({float(f * x / depth), float(f * y * std::cos(tilt) / depth)});
    }
    const cv::Rect2f box = cv::boundingRect(to);
    for (cv::Point2f& p : to) p += cv::Point2f(60 - box.x, 60 - box.y);
    cv::Mat out;
    cv::warpPerspective(page, out, cv::getPerspectiveTransform(from, to),
                        cv::Size(int(box.width) + 120, int(box.height) + 120), cv::INTER_AREA,
                        cv::BORDER_CONSTANT, cv::Scalar(background));
    return out;
}

// A page curved like a held newspaper: its middle bulges towards the camera,
// so that lines across it bow by half a cell and columns crowd at the sides.
cv::Mat curved(const cv::Mat& page, double bow) {
    cv::Mat mapX(page.size(), CV_32F), mapY(page.size(), CV_32F);
    const double half = page.cols / 2.0;
    for (int y = 0; y < page.rows; ++y)
        for (int x = 0; x < page.cols; ++x) {
            const double s = (x - half) / half;
            // The page as a cylinder: seen from the front its columns crowd
            // towards the edges, its rows bend.
            mapX.at<float>(y, x) =
                float(half + half * std::asin(std::clamp(s, -1.0, 1.0)) / (CV_PI / 2));
            mapY.at<float>(y, x) = float(y - bow * (1 - s * s) + bow / 2);
        }
    cv::Mat out;
    cv::remap(page, out, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(255));
    return out;
}

QByteArray pngOf(const cv::Mat& m) {
    QImage g(m.cols, m.rows, QImage::Format_Grayscale8);
    for (int y = 0; y < m.rows; ++y) std::copy_n(m.ptr(y), m.cols, g.scanLine(y));
    return samples::pngBytes(g);
}

cv::Mat matOf(const QImage& image) {
    const QImage g = image.convertToFormat(QImage::Format_Grayscale8);
    cv::Mat m(g.height(), g.width(), CV_8U);
    for (int y = 0; y < g.height(); ++y) std::copy_n(g.constScanLine(y), g.width(), m.ptr(y));
    return m;
}

TEST(slantedPhotos, strongPerspectiveAnyTurnAndACurvedPageReadExactly) {
    const TPuzzle five = parseGameId(id5).puzzle;
    const TPuzzle seven = corpusPuzzles(1)[3];
    const struct {
        const char* name;
        const TPuzzle& puzzle;
        std::function<cv::Mat(const cv::Mat&)> photo;
    } cases[] = {
        {"tilted 40, turned 30", five, [](const cv::Mat& m) { return slanted(m, 40, 30, 40); }},
        {"tilted 40, turned -125", five,
         [](const cv::Mat& m) { return slanted(m, 40, -125, 200); }},
        {"tilted 40, turned 70", seven, [](const cv::Mat& m) { return slanted(m, 40, 70, 90); }},
        {"curved", seven, [](const cv::Mat& m) { return curved(m, 30); }},
        {"curved, tilted 30, turned 15", five,
         [](const cv::Mat& m) { return slanted(curved(m, 30), 30, 15, 60); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cv::Mat page = matOf(samples::ruledGrid(c.puzzle, "DejaVu Sans", 60));
        const TPictureReading r = readBytes(pngOf(c.photo(page)));
        ASSERT_EQ(r.status, TPictureStatus::read) << r.error;
        EXPECT_EQ(formatGameId(r.puzzle), formatGameId(c.puzzle));
    }
}

TEST(placeNames, cellsAndSignsByName) {
    EXPECT_EQ((TPlace{TPlace::cell, {3, 1}}.name()), "A3");
    EXPECT_EQ((TPlace{TPlace::rightSign, {4, 3}}.name()), "the sign between C4 and C5");
    EXPECT_EQ((TPlace{TPlace::downSign, {2, 2}}.name()), "the sign between B2 and C2");
    TPictureReading r;
    r.doubtful = {{TPlace::cell, {3, 1}}, {TPlace::rightSign, {4, 3}}};
    EXPECT_EQ(r.doubtfulText(), "A3, the sign between C4 and C5");
}

// Places map into the picture through the board's corners as a projective
// map does: lines stay lines, so the board's middle is where its diagonals cross.
TEST(placeOutlines, mappedThroughTheBoardsCorners) {
    TPictureReading r;
    r.puzzle.setGridSize(4);
    r.corners = {{{100, 50}, {500, 80}, {460, 400}, {60, 360}}};
    const auto near = [](TPicturePoint a, TPicturePoint b) {
        return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6;
    };
    EXPECT_TRUE(near(r.at(0, 0), r.corners[0]));
    EXPECT_TRUE(near(r.at(4, 0), r.corners[1]));
    EXPECT_TRUE(near(r.at(4, 4), r.corners[2]));
    EXPECT_TRUE(near(r.at(0, 4), r.corners[3]));
    // The diagonals 0-2 and 1-3 cross where both have the same point.
    const auto [p0, p1, p2, p3] = r.corners;
    const double t = ((p1.x - p0.x) * (p3.y - p1.y) - (p1.y - p0.y) * (p3.x - p1.x)) /
                     ((p2.x - p0.x) * (p3.y - p1.y) - (p2.y - p0.y) * (p3.x - p1.x));
    EXPECT_TRUE(near(r.at(2, 2), {p0.x + t * (p2.x - p0.x), p0.y + t * (p2.y - p0.y)}));
    // A cell's box inside its square; a sign's across the line between its cells.
    const auto cell = r.outline({TPlace::cell, {2, 1}});
    EXPECT_GT(cell[0].x, r.at(1, 0).x);
    EXPECT_LT(cell[1].x, r.at(2, 0).x);
    const auto sign = r.outline({TPlace::rightSign, {2, 1}});
    EXPECT_LT(sign[0].x, r.at(2, 0.5).x);
    EXPECT_GT(sign[1].x, r.at(2, 0.5).x);
    const auto down = r.outline({TPlace::downSign, {2, 1}});
    EXPECT_LT(down[0].y, r.at(1.5, 1).y);
    EXPECT_GT(down[3].y, r.at(1.5, 1).y);
}

TEST(badPictures, clearErrorsAndNothingRead) {
    const QImage white = [] {
        QImage i(400, 300, QImage::Format_Grayscale8);
        i.fill(255);
        return i;
    }();
    const QByteArray png = samples::pngBytes(white);
    QByteArray jpeg = samples::simulatedPhoto(white, 1);
    // A PNG header that claims 20,000 x 20,000 pixels.
    QByteArray huge = png;
    for (int k : {16, 20}) {
        huge[k] = 0;
        huge[k + 1] = 0;
        huge[k + 2] = char(0x4e);
        huge[k + 3] = char(0x20);
    }
    // A JPEG whose header claims far more rows than its data holds: refused
    // at the first warning, not decoded to grey to the end.
    QByteArray tall = jpeg;
    const int frame = int(tall.indexOf(QByteArray("\xff\xc0", 2)));
    ASSERT_GE(frame, 0) << "a baseline JPEG";
    tall[frame + 5] = char(0xea); // 60,000 rows
    tall[frame + 6] = char(0x60);
    // Sides no PNG may have, whose product overflows.
    QByteArray endless = png;
    for (int k = 16; k < 24; ++k) endless[k] = char(0xff);
    const struct {
        const char* name;
        QByteArray bytes;
        TPictureStatus status;
        const char* error;
    } cases[] = {
        {"empty", {}, TPictureStatus::notPicture, "not a picture"},
        {"text", "5:0,0,0", TPictureStatus::notPicture, "not a picture"},
        {"truncated JPEG", jpeg.left(jpeg.size() / 2), TPictureStatus::notPicture,
         "not a picture: cut short"},
        {"truncated PNG", png.left(png.size() - 20), TPictureStatus::notPicture,
         "not a picture: cut short"},
        {"no puzzle", png, TPictureStatus::noPuzzle, "no puzzle found in the picture"},
        {"no puzzle, photo", jpeg, TPictureStatus::noPuzzle, "no puzzle found in the picture"},
        {"huge", huge, TPictureStatus::tooLarge, "picture too large: 20000 x 20000 pixels"},
        {"JPEG shorter than its header says", tall, TPictureStatus::notPicture, "not a picture"},
        {"sides beyond a PNG's", endless, TPictureStatus::notPicture, "not a picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TPictureReading r = readBytes(c.bytes);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.error, c.error);
        EXPECT_FALSE(r.sure());
    }
}

} // namespace
} // namespace ordano
