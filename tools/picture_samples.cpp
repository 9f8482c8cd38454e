/*
 * Makes pictures of puzzles in many looks: printed pages, window shots, drawn grids, newspaper
 * pages and app screens, along with photo-like distortions of such pictures. The renderers come in
 * two kinds. Some drive the program's own forms or outside tools and give a null image when a step
 * they check fails, others paint a board directly. The two photo makers take a finished picture
 * and bend, light, blur and grain it before packing it as JPEG. The seeded functions each draw
 * from one generator in the order of the code, so a draw added or moved changes the later choices
 * for the same seed.
 */
#include "picture_samples.h"

#include "printplatform.h"
#include "record.h"
#include "textformat.h"
#include "tform1.h"
#include "tprintform.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTransform>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <random>

namespace ordano::samples {
namespace {

// A printer that writes the PDF file it is given, without questions.
class TPdfPrinting : public TPrintPlatform {
  public:
    // Resolution and paper are fixed here, so a printed page has the same geometry on each run.
    // The file name is only kept; the print code asks for it through pdfFileName.
    explicit TPdfPrinting(const QString& file) : file_(file) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setResolution(300);
        printer_.setPageSize(QPageSize(QPageSize::A4));
    }
    QPrinter& printer() override { return printer_; }
    // Answers as if the user had accepted the dialog, so that a run without a person does not stop
    // here.
    bool printDialog(QWidget*) override { return true; }
    QString pdfFileName(QWidget*, const QString&) override { return file_; }

  private:
    QString file_;
    QPrinter printer_{QPrinter::HighResolution};
};

// Runs a program to its end with input on its standard input. With directories given,
// findExecutable looks in those two only and not in PATH. True means a normal exit with code 0; a
// missing program, ten seconds without a start or sixty without an end all give false.
bool run(const QString& program, const QStringList& args, const QByteArray& input = {}) {
    const QString path = QStandardPaths::findExecutable(program, {"/usr/games", "/usr/bin"});
    if (path.isEmpty()) return false;
    QProcess p;
    p.start(path, args);
    if (!p.waitForStarted(10000)) return false;
    if (!input.isEmpty()) p.write(input);
    // Ends the program's input. One that reads to the end of its input would otherwise wait until
    // the timeout.
    p.closeWriteChannel();
    // The exit code means something only after a normal exit, so the exit status is asked first.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Copied row by row because the two strides differ: QImage pads a row to a multiple of four bytes,
// so ten grey pixels take twelve. The result owns its pixels and outlives the image.
cv::Mat toMat(const QImage& image) {
    const QImage g = image.convertToFormat(QImage::Format_Grayscale8);
    cv::Mat m(g.height(), g.width(), CV_8U);
    for (int y = 0; y < g.height(); ++y) std::copy_n(g.constScanLine(y), g.width(), m.ptr(y));
    return m;
}

// The way back from toMat, for a matrix of one 8 bit channel. The pixels are copied, so the matrix
// may go away afterwards.
QImage toImage(const cv::Mat& m) {
    QImage g(m.cols, m.rows, QImage::Format_Grayscale8);
    for (int y = 0; y < m.rows; ++y) std::copy_n(m.ptr(y), m.cols, g.scanLine(y));
    return g;
}

} // namespace

// Takes the way a player takes: the print form is filled and shown, its button is clicked, and the
// PDF it wrote is turned into pixels at dpi. Gives a null image when pdftoppm is missing or fails.
QImage printedPage(const TPuzzle& puzzle, int dpi, const QString& dir) {
    const QString pdf = QDir(dir).filePath("page.pdf");
    // Without this a page left by an earlier call in the same directory could be taken for the new
    // one.
    QFile::remove(pdf);
    TPdfPrinting printing(pdf);
    Tprintform form(nullptr, &printing);
    form.preparePrintWindow(puzzle);
    form.show();
    QApplication::processEvents();
    QTest::mouseClick(form.printbtn, Qt::LeftButton);
    form.accept();
    const QString base = QDir(dir).filePath("page");
    // With -singlefile the tool adds no page number to the name, so the result is base.png, the
    // file loaded next.
    if (!run("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf, base})) return {};
    return QImage(base + ".png");
}

// The window takes its puzzle from a file, so the puzzle goes through a record written into dir.
// Gives a null image when that record cannot be saved.
QImage windowShot(const TPuzzle& puzzle, const QString& dir) {
    const QString file = QDir(dir).filePath("shot.futo");
    if (writeRecordFile(file.toStdString(), buildRecord(puzzle, 0)) != srSaved) return {};
    TForm1 form(QStringList{file});
    form.show();
    QApplication::processEvents();
    return form.grab().toImage();
}

// Sends the puzzle as a game id to sgt-unequal, which prints it as PostScript, and lets
// Ghostscript draw that at dpi. Each step needs the file of the one before, so the first failure
// ends with a null image.
QImage peerPrintout(const TPuzzle& puzzle, int dpi, const QString& dir) {
    const QString ps = QDir(dir).filePath("peer.ps"), png = QDir(dir).filePath("peer.png");
    const QString unequal = QStandardPaths::findExecutable("sgt-unequal", {"/usr/games"});
    if (unequal.isEmpty()) return {};
    QProcess p;
    // The PostScript comes on standard output and must land in a file, which run() does not offer;
    // hence the process is handled here. The redirection has to be set before the start.
    p.setStandardOutputFile(ps);
    p.start(unequal, {"--print", "1x1"});
    if (!p.waitForStarted(10000)) return {};
    p.write(QByteArray::fromStdString(formatGameId(puzzle) + "\n"));
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    if (!run("gs", {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=png16m",
                    "-r" + QString::number(dpi), "-sOutputFile=" + png, ps}))
        return {};
    return QImage(png);
}

// Crops the page to its board, warps it, dims it from one side, blurs it, adds grain and saves it
// as JPEG. The order follows a camera: the light falls on the paper before the lens blurs it, and
// the grain comes after the lens.
QByteArray simulatedPhoto(const QImage& clean, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(rng);
    };
    cv::Mat page = toMat(clean);
    // The dark part: the board with what is drawn around it.
    cv::Mat dark = page < 128;
    // The comparison gives a mask with 255 at dark pixels, and boundingRect covers its nonzero
    // ones. A page with no dark pixel yields an empty box, and the whole page is then used.
    cv::Rect box = cv::boundingRect(dark);
    if (box.area() == 0) box = cv::Rect(0, 0, page.cols, page.rows);
    const int extra = static_cast<int>(std::max(box.width, box.height) * uniform(0.1, 0.35));
    // The margin is added on every side and then cut to the page by the intersection. A box of 400
    // by 300 with a draw of 0.2 gets 80 pixels a side and becomes 560 by 460, or less near the
    // page's border.
    box = cv::Rect(box.x - extra, box.y - extra, box.width + 2 * extra, box.height + 2 * extra) &
          cv::Rect(0, 0, page.cols, page.rows);
    cv::Mat cut = page(box).clone();

    // Seen at an angle and turned: each corner moved, the whole turned.
    const float w = static_cast<float>(cut.cols), h = static_cast<float>(cut.rows);
    // Each corner moves on its own by up to 7 percent of the width and height, so a crop 500
    // pixels wide shifts a corner by at most 35 pixels sideways. Unequal shifts are what makes the
    // perspective.
    const double tilt = 0.07;
    const cv::Point2f from[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    cv::Point2f to[4];
    const double turn = uniform(-10, 10) * CV_PI / 180;
    const float cx = w / 2, cy = h / 2;
    for (int i = 0; i < 4; ++i) {
        const float x = from[i].x + static_cast<float>(uniform(-tilt, tilt) * w);
        const float y = from[i].y + static_cast<float>(uniform(-tilt, tilt) * h);
        // A turn about the middle of the crop. As y grows downwards, a positive angle turns
        // clockwise on the screen.
        to[i] = {cx + static_cast<float>((x - cx) * std::cos(turn) - (y - cy) * std::sin(turn)),
                 cy + static_cast<float>((x - cx) * std::sin(turn) + (y - cy) * std::cos(turn))};
    }
    // Room for the turn, and a photo of about phone size.
    const double scale = uniform(900, 1800) / std::max(w, h);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (cv::Point2f& p : to) {
        p *= static_cast<float>(scale);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // Shifts the shape so that its bounding box starts at 0, 0. The output size below is taken
    // from that box, and without the shift parts of the page would fall outside it.
    for (cv::Point2f& p : to) p -= cv::Point2f(minX, minY);
    // The corners pair up by index, so both arrays must keep one order: top left, top right,
    // bottom right, bottom left.
    const cv::Mat m = cv::getPerspectiveTransform(from, to);
    cv::Mat photo;
    const int background = static_cast<int>(uniform(60, 200));
    cv::warpPerspective(cut, photo, m, cv::Size(int(maxX - minX) + 1, int(maxY - minY) + 1),
                        cv::INTER_AREA, cv::BORDER_CONSTANT, cv::Scalar(background));

    // Light falling off from one side, and dimmer paper.
    cv::Mat shade(photo.size(), CV_32F);
    const double angle = uniform(0, 2 * CV_PI), low = uniform(0.5, 0.8), high = uniform(0.85, 1.0);
    const double ux = std::cos(angle), uy = std::sin(angle);
    // start is the least value of ux * x + uy * y over the corners and span its range, so t below
    // runs from 0 to 1 whichever way the light comes from. With ux -1, uy 0 and 1000 columns,
    // start is -1000 and span 1000: x 0 gives t 1, and t falls towards 0 at the right.
    const double span = std::abs(ux) * photo.cols + std::abs(uy) * photo.rows;
    const double start = std::min(0.0, ux * photo.cols) + std::min(0.0, uy * photo.rows);
    for (int y = 0; y < photo.rows; ++y)
        for (int x = 0; x < photo.cols; ++x) {
            const double t = (ux * x + uy * y - start) / span;
            shade.at<float>(y, x) = static_cast<float>(low + (high - low) * t);
        }
    // Shade, blur and grain are worked out in floats, so nothing is rounded or clipped between the
    // steps. The conversion back to bytes at the end clips to 0 to 255.
    cv::Mat f;
    photo.convertTo(f, CV_32F);
    f = f.mul(shade);
    const double sigma = uniform(0.4, 1.6);
    // The empty size lets OpenCV choose the kernel from sigma. The grain is added afterwards;
    // blurred along with the picture it would mostly average out.
    cv::GaussianBlur(f, f, cv::Size(0, 0), sigma);
    std::normal_distribution<float> grain(0, static_cast<float>(uniform(3, 8)));
    for (int y = 0; y < f.rows; ++y)
        for (int x = 0; x < f.cols; ++x) f.at<float>(y, x) += grain(rng);
    f.convertTo(photo, CV_8U);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    toImage(photo).save(&buffer, "JPEG", 60);
    return bytes;
}

// Turns clockwise by quarters. The remainder makes four quarters the same as none.
QImage turned(const QImage& image, int quarters) {
    return image.transformed(QTransform().rotate(90.0 * (quarters % 4)));
}

// Puts an Exif segment right behind the first two bytes, the start marker, so jpeg has to begin
// with that marker. The tiff data must be at most 65527 bytes, as the segment's length field has
// only two bytes.
QByteArray withExif(const QByteArray& jpeg, const QByteArray& tiff) {
    const QByteArray block = QByteArray("Exif\0\0", 6) + tiff;
    // The length counts its own two bytes but not the marker's, and is written high byte first.
    // The 38 bytes that taggedJpeg builds give 6 + 38 + 2 = 46, written as 00 2E.
    const int length = int(block.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(block);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// Saves the picture moved the opposite way to what the orientation tag asks, so a reader that
// obeys the tag sees it upright and one that ignores it does not. An orientation outside 2 to 8
// leaves the pixels alone but is still written into the tag.
QByteArray taggedJpeg(const QImage& upright, int orientation, bool motorola, int quality) {
    // What the tag undoes: 2 and 4 mirror, 5 and 7 mirror about a diagonal,
    // 6 turns clockwise, 8 counterclockwise.
    QImage stored = upright;
    // Each case is the inverse of its tag: tag 6 asks for one clockwise quarter, so three are
    // applied here. For 5, a clockwise turn takes pixel x, y to h - 1 - y, x and the mirror takes
    // it on to y, x; that swap of the axes undoes itself, as does the one for 7.
    switch (orientation) {
    case 2: stored = upright.mirrored(true, false); break;
    case 3: stored = turned(upright, 2); break;
    case 4: stored = upright.mirrored(false, true); break;
    case 5: stored = turned(upright, 1).mirrored(true, false); break;
    case 6: stored = turned(upright, 3); break;
    case 7: stored = turned(upright, 1).mirrored(false, true); break;
    case 8: stored = turned(upright, 1); break;
    default: break;
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "JPEG", quality);
    // The first directory: the width, then the orientation.
    QByteArray tiff;
    // Appends the low bytes of v in the chosen byte order: 42 in two bytes becomes 00 2A for
    // motorola and 2A 00 otherwise.
    const auto put = [&tiff, motorola](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            tiff.append(char(motorola ? v >> (8 * (bytes - 1 - i)) : v >> (8 * i)));
    };
    // The mark names the byte order to the reader, so it must agree with the order put uses for
    // each number after it.
    tiff.append(motorola ? "MM" : "II");
    // The TIFF header ends with the fixed number 42 and the offset of the first directory. That is
    // 8, right after these eight bytes; the directory opens with its count of two entries.
    put(42, 2);
    put(8, 4);
    put(2, 2);
    for (const auto& [tag, value] :
         {std::pair<std::uint32_t, std::uint32_t>{0x0100, std::uint32_t(stored.width())},
          {0x0112, std::uint32_t(orientation)}}) {
        // An entry is twelve bytes: tag, type 3 for a 16 bit number, count 1, then a value field
        // of four bytes. A short value sits in the first two bytes of that field in either byte
        // order, so it is put as two bytes and two zeros; written as four, it would be misread in
        // motorola order. Entries must stand in rising order of tag.
        put(tag, 2);
        put(3, 2);
        put(1, 4);
        put(value, 2);
        put(0, 2);
    }
    // A next-directory offset of zero ends the chain.
    put(0, 4);
    return withExif(jpeg, tiff);
}

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace ordano::samples

namespace ordano::samples {

// Draws the puzzle with ruled lines under a title line, one cell of margin around it. In place of
// the sign on the right side of the smudge cell, or on its lower side with smudgeDown, it draws a
// black blot. A smudge position outside the grid draws none.
QImage ruledGrid(const TPuzzle& puzzle, const QString& family, int cell, TCellPos smudge,
                 bool smudgeDown) {
    const int n = puzzle.gridSize, edge = cell;
    QImage image(n * cell + 2 * edge, n * cell + 2 * edge + cell, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont title(family);
    title.setPixelSize(cell / 3);
    p.setFont(title);
    p.drawText(QRect(edge, edge / 4, n * cell, edge / 2), Qt::AlignLeft, "Futoshiki No. 42");
    // The board starts at cell, cell + cell / 2. ruledGridBoard states the same place, and
    // drawPencilTwos uses it with numbers for cells of 50, so the three must change together.
    const int top = edge + cell / 2;
    p.setPen(QPen(Qt::black, std::max(1, cell / 25)));
    for (int k = 0; k <= n; ++k) {
        p.drawLine(edge + k * cell, top, edge + k * cell, top + n * cell);
        p.drawLine(edge, top + k * cell, edge + n * cell, top + k * cell);
    }
    QFont digits(family);
    digits.setPixelSize(cell * 11 / 20);
    QFont signs(family);
    signs.setPixelSize(cell * 2 / 5);
    signs.setBold(true);
    for (int row = 1; row <= n; ++row)
        for (int col = 1; col <= n; ++col) {
            const TCell& c = puzzle.cell(col, row);
            const QRect box(edge + (col - 1) * cell, top + (row - 1) * cell, cell, cell);
            if (!c.isEmpty()) {
                p.setFont(digits);
                p.drawText(box, Qt::AlignCenter, QString::number(bitToNum(c.number)));
            }
            for (bool down : {false, true}) {
                const TRelation mark = down ? c.downMark : c.rightMark;
                // QRect::right() is the last pixel inside, so one more lands on the ruled line:
                // with cells of 50 the first box runs from 50 to 99 and its right line is at 100.
                const QPoint at = down ? QPoint(box.center().x(), box.bottom() + 1)
                                       : QPoint(box.right() + 1, box.center().y());
                const QRect sign(at.x() - cell / 5, at.y() - cell / 5, 2 * cell / 5, 2 * cell / 5);
                // Tested before the missing sign is skipped, so a blot can also stand between
                // cells that have no sign.
                if (smudge == TCellPos{col, row} && smudgeDown == down) {
                    p.setBrush(Qt::black);
                    p.drawEllipse(sign.center(), cell / 8, cell / 8);
                    p.setBrush(Qt::NoBrush);
                    continue;
                }
                if (mark == rlNone) continue;
                const QString text =
                    down ? (mark == rlLess ? "^" : "v") : (mark == rlLess ? "<" : ">");
                if (down && mark == rlLess) {
                    // A caret is small in most fonts: a chevron of two strokes.
                    const int s = cell / 6;
                    p.setPen(QPen(Qt::black, std::max(2, cell / 20)));
                    p.drawPolyline(QPolygon(
                        {at + QPoint(-s, s / 2), at + QPoint(0, -s / 2), at + QPoint(s, s / 2)}));
                    p.setPen(QPen(Qt::black, std::max(1, cell / 25)));
                    continue;
                }
                // The glyph's ink centred on the line, about a third of a cell high.
                QFont f = signs;
                const QRect ink = QFontMetrics(f).tightBoundingRect(text);
                // Scales the font by wanted ink height over measured ink height. With cell 60 the
                // font starts at 24; if its ink is 12 high, 24 * 60 / 3 / 12 gives 40. The maxima
                // guard against dividing by zero and against a font too small to draw.
                f.setPixelSize(std::max(6, f.pixelSize() * cell / 3 / std::max(1, ink.height())));
                // Measured again at the final size, because the ink's offset from the baseline
                // changes with it. Subtracting its centre below puts the ink, not the text box, on
                // the line.
                const QRect fitted = QFontMetrics(f).tightBoundingRect(text);
                p.setFont(f);
                p.drawText(at - fitted.center(), text);
            }
        }
    return image;
}

} // namespace ordano::samples

namespace ordano::samples {
namespace {

using TRng = std::mt19937_64;

double uniform(TRng& rng, double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(rng);
}
// An index from 0 to count - 1, so count must be at least 1. Callers pass the length of the table
// they index.
int pick(TRng& rng, int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(rng);
}
bool chance(TRng& rng, double p) {
    return uniform(rng, 0, 1) < p;
}

// What a board shows: digits (0 for none) and signs, row by row.
struct TBoard {
    int n = 0;
    std::vector<int> digits;
    // The relation of a cell to its right and lower neighbour, in the same order as digits. All
    // three vectors hold n * n entries.
    std::vector<TRelation> right, down;
    // Turns a column and row counted from 1 into an index counted from 0: in a board of 5, column
    // 2 of row 3 is 2 * 5 + 1 = 11.
    int at(int col, int row) const { return (row - 1) * n + (col - 1); }
};

// Copies what is drawn and nothing else, so options and sources play no part. Rows form the outer
// loop because at() expects that order.
TBoard boardOf(const TPuzzle& puzzle) {
    TBoard b;
    b.n = puzzle.gridSize;
    for (int row = 1; row <= b.n; ++row)
        for (int col = 1; col <= b.n; ++col) {
            const TCell& c = puzzle.cell(col, row);
            b.digits.push_back(c.isEmpty() ? 0 : bitToNum(c.number));
            b.right.push_back(c.rightMark);
            b.down.push_back(c.downMark);
        }
    return b;
}

// A solved board: a Latin square shuffled, with signs between some
// neighbours as they compare.
TBoard solvedBoard(int n, TRng& rng) {
    // Within a row the shuffled column values run through all remainders of n, so each symbol
    // comes once; the same holds down a column. With n 4, a row value of 2 and columns 1, 3, 0, 2,
    // the sums leave 3, 1, 2, 0.
    std::vector<int> rows(n), cols(n), symbols(n);
    for (int i = 0; i < n; ++i) rows[i] = cols[i] = symbols[i] = i;
    std::shuffle(rows.begin(), rows.end(), rng);
    std::shuffle(cols.begin(), cols.end(), rng);
    std::shuffle(symbols.begin(), symbols.end(), rng);
    TBoard b;
    b.n = n;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col)
            b.digits.push_back(1 + symbols[(rows[row] + cols[col]) % n]);
    // Starting from no sign anywhere leaves the last column and the last row without signs towards
    // the outside, as the loop below sets inner edges only.
    b.right.assign(n * n, rlNone);
    b.down.assign(n * n, rlNone);
    for (int row = 1; row <= n; ++row)
        for (int col = 1; col <= n; ++col) {
            const int d = b.digits[b.at(col, row)];
            // About three in ten inner edges get a sign. It is read off the two digits, so the
            // signs agree with the solution.
            if (col < n && chance(rng, 0.3))
                b.right[b.at(col, row)] = d < b.digits[b.at(col + 1, row)] ? rlLess : rlGreater;
            if (row < n && chance(rng, 0.3))
                b.down[b.at(col, row)] = d < b.digits[b.at(col, row + 1)] ? rlLess : rlGreater;
        }
    return b;
}

// How a board is drawn.
struct TBoardLook {
    QString family = "DejaVu Sans";
    bool boldDigits = false;
    QColor ink = Qt::black;   // digits and signs
    QColor lines = Qt::black; // cell outlines
    // A fill with alpha 0 means no fill; drawBoard and drawSign test for that and let the
    // background show.
    QColor cellFill = Qt::transparent;
    double digitSize = 0.55; // of a cell
    double lineWidth = 0.04; // of a cell
    int gap = 0;             // between cells, 0 for ruled lines
    int radius = 0;          // of a cell's corners when gapped
    TSignDrawing signs = TSignDrawing::characters;
};

// A chevron or triangle pointing to the smaller neighbour: dir is the way
// the point looks (-1, 0) left, (1, 0) right, (0, -1) up, (0, 1) down.
void drawPointer(QPainter& p, QPointF at, QPointF dir, double s, const QColor& ink, bool filled) {
    // across is dir turned by a quarter. The tip lies s / 2 ahead of the centre and the two ends s
    // / 2 behind it and s / 2 to either side. At 100, 50 with dir -1, 0 and s 20 the tip is at 90,
    // 50 and the ends at 110, 40 and 110, 60, which reads as a less sign.
    const QPointF across(-dir.y(), dir.x());
    const QPointF tip = at + dir * (s / 2), a = at - dir * (s / 2) + across * (s / 2),
                  b = at - dir * (s / 2) - across * (s / 2);
    p.save();
    if (filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({a, tip, b}));
    } else {
        p.setPen(QPen(ink, std::max(1.5, s / 6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({a, tip, b}));
    }
    p.restore();
}

void drawSign(QPainter& p, QPointF at, bool down, TRelation mark, double s,
              const TBoardLook& look) {
    // In this style every inner edge has its box, with or without a sign, so the box comes before
    // the return for a missing sign.
    if (look.signs == TSignDrawing::boxes) {
        p.save();
        p.setPen(QPen(look.lines, std::max(1.0, s / 14)));
        p.setBrush(look.cellFill.alpha() ? look.cellFill : QColor(Qt::transparent));
        p.drawRect(QRectF(at.x() - s * 0.55, at.y() - s * 0.55, s * 1.1, s * 1.1));
        p.restore();
    }
    if (mark == rlNone) return;
    // rlLess: the cell before is smaller, so the point looks back at it.
    const double sign = mark == rlLess ? -1 : 1;
    const QPointF dir = down ? QPointF(0, sign) : QPointF(sign, 0);
    switch (look.signs) {
    case TSignDrawing::characters: {
        // A caret is a small accent in most fonts: printers draw a chevron.
        if (down && mark == rlLess) {
            drawPointer(p, at, dir, s * 0.8, look.ink, false);
            break;
        }
        const QString text = down ? (mark == rlLess ? "^" : "v") : (mark == rlLess ? "<" : ">");
        QFont f(look.family);
        f.setBold(true);
        // A trial size at which the ink is measured. If s is 30 and the ink 50 high at 100 pixels,
        // the factor is 0.6 and the font is set to 60.
        f.setPixelSize(100);
        const QRect ink = QFontMetrics(f).tightBoundingRect(text);
        const double fit = s / std::max(1, down ? ink.height() : ink.height());
        f.setPixelSize(std::max(6, int(100 * fit)));
        const QRect fitted = QFontMetrics(f).tightBoundingRect(text);
        p.save();
        p.setFont(f);
        p.setPen(look.ink);
        p.drawText(at - QPointF(fitted.center()), text);
        p.restore();
        break;
    }
    case TSignDrawing::chevrons: drawPointer(p, at, dir, s * 0.8, look.ink, false); break;
    case TSignDrawing::triangles: drawPointer(p, at, dir, s * 0.8, look.ink, true); break;
    // Smaller than in the other styles, to leave room inside the box, whose side is 1.1 times s.
    case TSignDrawing::boxes: drawPointer(p, at, dir, s * 0.6, look.ink, false); break;
    }
}

// Draws the board with its top left outer corner at origin and returns the
// cells, row by row.
std::vector<QRect> drawBoard(QPainter& p, const TBoard& b, QPoint origin, int cell,
                             const TBoardLook& look) {
    // pitch is the step from one cell to the next and side the whole board without an outer gap:
    // five cells of 60 with gaps of 16 have a pitch of 76 and a side of 5 * 60 + 4 * 16 = 364.
    const int n = b.n, pitch = cell + look.gap, side = n * cell + (n - 1) * look.gap;
    std::vector<QRect> cells;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col)
            cells.emplace_back(origin.x() + col * pitch, origin.y() + row * pitch, cell, cell);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const double width = std::max(1.0, cell * look.lineWidth);
    // Without a gap the neighbours share one line and the outer frame is drawn at double width.
    // With a gap each cell is a rounded box of its own.
    if (look.gap == 0) {
        if (look.cellFill.alpha()) p.fillRect(QRect(origin, QSize(side, side)), look.cellFill);
        p.setPen(QPen(look.lines, width, Qt::SolidLine, Qt::SquareCap));
        for (int k = 0; k <= n; ++k) {
            p.drawLine(QPointF(origin.x() + k * cell, origin.y()),
                       QPointF(origin.x() + k * cell, origin.y() + side));
            p.drawLine(QPointF(origin.x(), origin.y() + k * cell),
                       QPointF(origin.x() + side, origin.y() + k * cell));
        }
        p.setPen(QPen(look.lines, width * 2));
        p.drawRect(QRect(origin, QSize(side, side)));
    } else {
        p.setPen(QPen(look.lines, width));
        p.setBrush(look.cellFill.alpha() ? look.cellFill : QColor(Qt::transparent));
        for (const QRect& c : cells) p.drawRoundedRect(c, look.radius, look.radius);
    }
    QFont digits(look.family);
    digits.setPixelSize(std::max(6, int(cell * look.digitSize)));
    digits.setBold(look.boldDigits);
    p.setFont(digits);
    p.setPen(look.ink);
    for (int i = 0; i < n * n; ++i)
        if (b.digits[i]) p.drawText(cells[i], Qt::AlignCenter, QString::number(b.digits[i]));
    // Signs must fit between the cells when there is a gap: gap 16 and cell 60 give the lesser of
    // 12.8 and 21. On ruled lines they sit on the line and may reach into the cells.
    const double s = look.gap ? std::min(look.gap * 0.8, cell * 0.35) : cell * 0.3;
    for (int row = 1; row <= n; ++row)
        for (int col = 1; col <= n; ++col) {
            // The sign belongs in the middle of the gap. A cell from 10 with width 60 has right()
            // 69, so 69 + 1 + 8 puts it at 78 for a gap of 16, halfway between the edges at 70 and
            // 86.
            const QRect c = cells[b.at(col, row)];
            if (col < n)
                drawSign(p, QPointF(c.right() + 1 + look.gap / 2.0, c.center().y() + 0.5), false,
                         b.right[b.at(col, row)], s, look);
            if (row < n)
                drawSign(p, QPointF(c.center().x() + 0.5, c.bottom() + 1 + look.gap / 2.0), true,
                         b.down[b.at(col, row)], s, look);
        }
    p.restore();
    return cells;
}

// fillerText draws an index below 41, the number of words here. Change both together, or it reads
// past the end or leaves words unused.
const char* const fillerWords[] = {
    "council",   "the",    "weather", "market", "of",      "and",    "a",      "harbour", "said",
    "on",        "new",    "road",    "school", "plans",   "for",    "week",   "after",   "local",
    "residents", "will",   "be",      "open",   "train",   "season", "with",   "team",    "from",
    "mayor",     "bridge", "at",      "rain",   "in",      "their",  "garden", "club",    "price",
    "year",      "board",  "meeting", "by",     "festival"};

// Strings random words together as sentences. After each word there is an 8 percent chance of a
// full stop, which also makes the next word start with a capital; about one word in 25 is a number
// below 2000 instead.
QString fillerText(TRng& rng, int words) {
    QString text;
    bool start = true;
    for (int i = 0; i < words; ++i) {
        QString w = chance(rng, 0.04) ? QString::number(pick(rng, 2000))
                                      : QString(fillerWords[pick(rng, 41)]);
        if (start) w[0] = w[0].toUpper();
        start = chance(rng, 0.08);
        text += w + (start ? ". " : " ");
    }
    return text;
}

// A cage puzzle's grid: thin lines, dashed cage outlines inside the cells, a
// small sum in each cage's first cell.
void drawCageGrid(QPainter& p, QRect box, int m, TRng& rng, const QString& family) {
    // Works on whole pixels, so the grid covers m * cell, which can be less than the box unless
    // its width is a multiple of m. box is taken to be square, as only its width is used.
    const int cell = box.width() / m;
    std::vector<int> cage(m * m, -1);
    int cages = 0;
    // Each cell not yet in a cage starts a new one, in reading order. Growth never goes upwards
    // and the cells before i are taken, so i stays the first cell of its cage, where the total is
    // written later.
    for (int i = 0; i < m * m; ++i) {
        if (cage[i] >= 0) continue;
        cage[i] = cages;
        // Follows the cell added last, so a cage is a path that does not branch. It has one to
        // four cells and ends early when the path has no free neighbour to the right, below or to
        // the left.
        int at = i;
        for (int size = 1 + pick(rng, 4); size > 1; --size) {
            std::vector<int> free;
            const int r = at / m, c = at % m;
            if (c + 1 < m && cage[at + 1] < 0) free.push_back(at + 1);
            if (r + 1 < m && cage[at + m] < 0) free.push_back(at + m);
            if (c > 0 && cage[at - 1] < 0) free.push_back(at - 1);
            if (free.empty()) break;
            at = free[pick(rng, int(free.size()))];
            cage[at] = cages;
        }
        ++cages;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 110, 110), std::max(1, cell / 40)));
    for (int k = 1; k < m; ++k) {
        p.drawLine(box.left() + k * cell, box.top(), box.left() + k * cell, box.top() + m * cell);
        p.drawLine(box.left(), box.top() + k * cell, box.left() + m * cell, box.top() + k * cell);
    }
    p.setPen(QPen(Qt::black, std::max(2, cell / 15)));
    p.drawRect(QRect(box.topLeft(), QSize(m * cell, m * cell)));
    p.setPen(QPen(Qt::black, std::max(1, cell / 35), Qt::DashLine));
    // Keeps the dashes off the thin grid lines: 6 pixels inside a cell of 60.
    const int in = std::max(2, cell / 10);
    for (int i = 0; i < m * m; ++i) {
        const int r = i / m, c = i % m, x = box.left() + c * cell, y = box.top() + r * cell;
        // A place outside the grid counts as another cage, so cages at the border get their outer
        // side drawn too.
        const auto same = [&](int rr, int cc) {
            return rr >= 0 && cc >= 0 && rr < m && cc < m && cage[rr * m + cc] == cage[i];
        };
        if (!same(r - 1, c)) p.drawLine(x + in, y + in, x + cell - in, y + in);
        if (!same(r + 1, c)) p.drawLine(x + in, y + cell - in, x + cell - in, y + cell - in);
        if (!same(r, c - 1)) p.drawLine(x + in, y + in, x + in, y + cell - in);
        if (!same(r, c + 1)) p.drawLine(x + cell - in, y + in, x + cell - in, y + cell - in);
    }
    QFont f(family);
    f.setPixelSize(std::max(6, cell / 4));
    p.setFont(f);
    p.setPen(Qt::black);
    // Marks the cages that have their total, so only the first cell of each gets one. The totals
    // are random numbers from 3 to 27 and come from no solution.
    std::vector<bool> labelled(cages, false);
    for (int i = 0; i < m * m; ++i)
        if (!labelled[cage[i]]) {
            labelled[cage[i]] = true;
            p.drawText(QPoint(box.left() + (i % m) * cell + in + 1,
                              box.top() + (i / m) * cell + in + cell / 4),
                       QString::number(3 + pick(rng, 25)));
        }
    p.restore();
}

// A glyph's outline with every point moved a little, smoothly along the
// stroke: a hand's wobble.
QPainterPath jittered(const QPainterPath& path, double amount, TRng& rng) {
    // Shifts each outline point by a sine of its index, by at most amount along each axis. The
    // phase moves 0.05 to 0.2 radians a point, so neighbours shift almost alike and the stroke
    // bends instead of fraying; at 0.1 a full wave takes about 63 points.
    QPainterPath out;
    for (const QPolygonF& poly : path.toSubpathPolygons()) {
        if (poly.isEmpty()) continue;
        const double fx = uniform(rng, 0.05, 0.2), fy = uniform(rng, 0.05, 0.2),
                     px = uniform(rng, 0, 6.3), py = uniform(rng, 0, 6.3);
        QPolygonF moved;
        for (int i = 0; i < poly.size(); ++i)
            moved << poly[i] +
                         QPointF(amount * std::sin(px + fx * i), amount * std::sin(py + fy * i));
        out.addPolygon(moved);
        out.closeSubpath();
    }
    // With the winding rule, outline parts that run the same way and overlap stay filled instead
    // of cancelling each other.
    out.setFillRule(Qt::WindingFill);
    return out;
}

// OpenCV's colour order is blue, green, red and Format_RGB888 stores red first, so the outer
// channels change places. A grey picture comes out with three equal channels.
cv::Mat toBgr(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    cv::Mat m(rgb.height(), rgb.width(), CV_8UC3);
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* s = rgb.constScanLine(y);
        uchar* d = m.ptr(y);
        for (int x = 0; x < rgb.width(); ++x) {
            d[3 * x] = s[3 * x + 2];
            d[3 * x + 1] = s[3 * x + 1];
            d[3 * x + 2] = s[3 * x];
        }
    }
    return m;
}

// The reverse of toBgr, for a matrix of three 8 bit channels; the image gets its own copy of the
// pixels.
QImage fromBgr(const cv::Mat& m) {
    QImage rgb(m.cols, m.rows, QImage::Format_RGB888);
    for (int y = 0; y < m.rows; ++y) {
        const uchar* s = m.ptr(y);
        uchar* d = rgb.scanLine(y);
        for (int x = 0; x < m.cols; ++x) {
            d[3 * x] = s[3 * x + 2];
            d[3 * x + 1] = s[3 * x + 1];
            d[3 * x + 2] = s[3 * x];
        }
    }
    return rgb;
}

// A field of smooth random values in [0, 1] the size given.
cv::Mat smoothNoise(cv::Size size, int cells, TRng& rng) {
    // A coarse square of random values stretched to the full size, so more cells give a finer
    // texture. Cubic interpolation can run slightly past the drawn values, which is why callers
    // clip when they turn the result into bytes.
    cv::Mat small(cells, cells, CV_32F);
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) small.at<float>(y, x) = float(uniform(rng, 0, 1));
    cv::Mat out;
    cv::resize(small, out, size, 0, 0, cv::INTER_CUBIC);
    return out;
}

} // namespace

// The first installed family in order of preference, or an empty name, on which drawPenWork draws
// nothing.
QString handwritingFamily() {
    const QStringList installed = QFontDatabase::families();
    for (const QString& f :
         {QString("DkgHandwriting"), QString("Humor Sans"), QString("Comic Neue")})
        if (installed.contains(f)) return f;
    return {};
}

// Where ruledGrid puts its board: size 5 with cells of 50 gives a square of 250 at 50, 75.
QRect ruledGridBoard(int size, int cell) {
    return QRect(cell, cell + cell / 2, size * cell, size * cell);
}

// Fills empty cells as a player with a pen or pencil might and returns how many pen entries it
// drew; pencil marks are not counted. The digits are random and need not obey the puzzle. Without
// a handwriting font the image stays as it is and the result is 0.
int drawPenWork(QImage& image, const TPuzzle& puzzle, QRect board, std::uint64_t seed) {
    const QString family = handwritingFamily();
    if (family.isEmpty()) return 0;
    TRng rng(seed);
    const int n = puzzle.gridSize;
    const double cell = double(board.width()) / n;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = chance(rng, 0.5) ? QColor(20, 40, 150) : QColor(25, 25, 30);
    int entries = 0;
    for (int row = 1; row <= n; ++row)
        for (int col = 1; col <= n; ++col) {
            if (!puzzle.cell(col, row).isEmpty()) continue;
            const QPointF corner(board.left() + (col - 1) * cell, board.top() + (row - 1) * cell);
            // One draw decides for the cell: a third get a pen entry, a third pencil marks, and
            // the rest stay empty.
            const double roll = uniform(rng, 0, 1);
            if (roll < 0.33) {
                // A pen entry: a bit off centre, leaning, uneven in size.
                QFont f(family);
                f.setPixelSize(std::max(8, int(cell * uniform(rng, 0.45, 0.65))));
                QPainterPath path;
                path.addText(0, 0, f, QString::number(1 + pick(rng, n)));
                const QRectF ink0 = path.boundingRect();
                // The calls act on the glyph in reverse: its ink centre is moved to the origin,
                // then it leans, then it goes to its place near the middle of the cell. Without
                // the last translate it would swing about the start of its baseline and land off
                // the spot.
                QTransform t;
                t.translate(corner.x() + cell * uniform(rng, 0.44, 0.56),
                            corner.y() + cell * uniform(rng, 0.44, 0.56));
                t.rotate(uniform(rng, -14, 14));
                t.translate(-ink0.center().x(), -ink0.center().y());
                // The wobble is 1.2 percent of a cell, about one pixel for a cell of 80.
                const QPainterPath shaped = t.map(jittered(path, cell * 0.012, rng));
                p.setPen(QPen(ink, std::max(1.0, cell * uniform(rng, 0.0, 0.03))));
                p.setBrush(ink);
                p.drawPath(shaped);
                ++entries;
            } else if (roll < 0.66) {
                // Pencil marks: two to four candidates, small and grey, in
                // the top corners.
                QFont f(chance(rng, 0.5) ? family : QString("DejaVu Sans"));
                f.setPixelSize(std::max(5, int(cell * uniform(rng, 0.16, 0.24))));
                p.setFont(f);
                p.setPen(QColor(95, 95, 100, 220));
                // Shuffling and cutting picks two to four different digits; sorting then puts them
                // in rising order. The fourth starts at 0.7 of the cell's width, so the row stays
                // inside the cell.
                std::vector<int> candidates(n);
                for (int d = 0; d < n; ++d) candidates[d] = d + 1;
                std::shuffle(candidates.begin(), candidates.end(), rng);
                candidates.resize(std::min(n, 2 + pick(rng, 3)));
                std::sort(candidates.begin(), candidates.end());
                for (std::size_t k = 0; k < candidates.size(); ++k)
                    p.drawText(QPointF(corner.x() + cell * (0.1 + 0.2 * double(k)),
                                       corner.y() + cell * 0.28),
                               QString::number(candidates[k]));
            }
        }
    return entries;
}

// Lays out a grey page with Qt, turns it into newsprint with OpenCV and adds the pen last. The
// rectangles of the puzzle, the solution and the cage grid come back in pixels of the finished
// page, which keeps its size throughout.
TNewspaperPage newspaperPage(const TPuzzle& puzzle, std::uint64_t seed, bool penWork) {
    TRng rng(seed);
    // The draws from both tables use 5, the length of each.
    static const char* const serifs[] = {"Liberation Serif", "FreeSerif", "URW Bookman",
                                         "Nimbus Roman", "DejaVu Serif"};
    static const char* const sans[] = {"Liberation Sans", "DejaVu Sans", "Nimbus Sans", "Noto Sans",
                                       "FreeSans"};
    const bool serif = chance(rng, 0.5);
    const QString text = serif ? serifs[pick(rng, 5)] : sans[pick(rng, 5)];
    const QString digits =
        chance(rng, 0.5) ? QString(serifs[pick(rng, 5)]) : QString(sans[pick(rng, 5)]);
    const int width = 1600, height = 2100, margin = 80, gutter = 30;
    QImage page(width, height, QImage::Format_Grayscale8);
    page.fill(255);
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The head of the page.
    QFont head(serifs[pick(rng, 5)]);
    head.setPixelSize(64);
    head.setBold(true);
    p.setFont(head);
    p.drawText(QRect(margin, 40, width - 2 * margin, 80), Qt::AlignCenter, "The Weekly Courier");
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(margin, 130, width - margin, 130);
    QFont small(text);
    small.setPixelSize(18);
    p.setFont(small);
    p.drawText(QRect(margin, 136, width - 2 * margin, 24), Qt::AlignLeft,
               "Friday 18 December   Puzzles & Games   Page 27");
    // Collects the grey areas as they are painted; only these are broken into dots later.
    std::vector<QRect> shaded;

    // Three columns; the puzzle spans two of them, on the left or the right.
    const int column = (width - 2 * margin - 2 * gutter) / 3, top = 180;
    const bool puzzleLeft = chance(rng, 0.5);
    const int textX = puzzleLeft ? margin + 2 * (column + gutter) : margin;
    const int wideX = puzzleLeft ? margin : margin + column + gutter, wide = 2 * column + gutter;
    QFont body(text);
    body.setPixelSize(19);
    p.setFont(body);
    p.setPen(Qt::black);
    QFont headline(text);
    headline.setPixelSize(34);
    headline.setBold(true);
    p.setFont(headline);
    p.drawText(QRect(textX, top, column, 90), Qt::TextWordWrap, "Harbour plans meet the council");
    // A grey picture block, halftoned later.
    const QRect photo(textX, top + 100, column, 260);
    QLinearGradient g(photo.topLeft(), photo.bottomRight());
    g.setColorAt(0, QColor(90, 90, 90));
    g.setColorAt(1, QColor(215, 215, 215));
    p.fillRect(photo, g);
    p.setBrush(QColor(60, 60, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(photo.center(), photo.width() / 5, photo.height() / 4);
    p.setBrush(Qt::NoBrush);
    shaded.push_back(photo);
    p.setPen(Qt::black);
    p.setFont(body);
    p.drawText(QRect(textX, photo.bottom() + 20, column, height - photo.bottom() - 100),
               Qt::TextWordWrap, fillerText(rng, 420));

    // The puzzle: a shaded title band, the instructions, the grid, and last
    // week's solution beside it.
    int y = top;
    const QRect band(wideX, y, wide, 56);
    p.fillRect(band, QColor(205, 205, 205));
    shaded.push_back(band);
    QFont title(text);
    title.setPixelSize(38);
    title.setBold(true);
    p.setFont(title);
    p.drawText(band.adjusted(14, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               "FUTOSHIKI  No. " + QString::number(100 + pick(rng, 800)));
    y += 66;
    p.setFont(body);
    const QRect instructions(wideX, y, wide, 70);
    p.drawText(
        instructions, Qt::TextWordWrap,
        "Place the numbers 1 to " + QString::number(puzzle.gridSize) +
            " once in every row and column. The signs between squares show which number is larger "
            "or smaller. Difficulty: " +
            QString(chance(rng, 0.5) ? "moderate" : "tough") + ".");
    y += 86;
    const int n = puzzle.gridSize;
    const int solutionCell = int(uniform(rng, 18, 26));
    // Puzzle and solution share the wide part, and 60 pixels are kept for the indent and the space
    // between them. For n 9 with solution cells of 25, (950 - 225 - 60) / 9 limits the cell to 73
    // even if 90 was drawn.
    const int cell = std::min(int(uniform(rng, 58, 92)), (wide - n * solutionCell - 60) / n);
    TBoardLook look;
    look.family = digits;
    look.digitSize = uniform(rng, 0.5, 0.65);
    look.boldDigits = chance(rng, 0.3);
    look.lineWidth = uniform(rng, 0.02, 0.05);
    look.signs = chance(rng, 0.5) ? TSignDrawing::characters : TSignDrawing::chevrons;
    const QPoint origin(wideX + 10, y);
    drawBoard(p, boardOf(puzzle), origin, cell, look);
    TNewspaperPage out;
    // The look has no gap here, so n * cell is exactly the side that drawBoard used.
    out.puzzle = QRect(origin, QSize(n * cell, n * cell));
    const int sx = out.puzzle.right() + 40;
    QFont caption(text);
    caption.setPixelSize(17);
    caption.setItalic(true);
    p.setFont(caption);
    p.drawText(QRect(sx, y, wide - (sx - wideX), 24), Qt::AlignLeft, "Last week's solution");
    TBoardLook solved = look;
    solved.lineWidth = 0.05;
    const QPoint solutionAt(sx, y + 30);
    drawBoard(p, solvedBoard(n, rng), solutionAt, solutionCell, solved);
    out.solution = QRect(solutionAt, QSize(n * solutionCell, n * solutionCell));
    y = out.puzzle.bottom() + 50;

    // A cage puzzle below, its own title and instructions.
    p.setFont(title);
    p.drawText(QRect(wideX, y, wide, 46), Qt::AlignLeft, "KILLER SUMS");
    y += 52;
    p.setFont(body);
    p.drawText(QRect(wideX, y, wide, 50), Qt::TextWordWrap,
               "The numbers in each dashed cage add up to the small total in its corner.");
    y += 60;
    const int m = chance(rng, 0.5) ? 6 : 9;
    const int cageCell = std::min((height - 60 - y) / m, int(uniform(rng, 44, 70)));
    // An exact multiple of the cell, so the division in drawCageGrid gives cageCell back and the
    // rectangle matches the drawn grid.
    out.cages = QRect(wideX + 10, y, m * cageCell, m * cageCell);
    drawCageGrid(p, out.cages, m, rng, text);
    // Text beside the cage grid, where there is room, and below it.
    const int restX = out.cages.right() + 30;
    p.setFont(body);
    if (wideX + wide - restX > 150)
        p.drawText(QRect(restX, y, wideX + wide - restX, out.cages.height()), Qt::TextWordWrap,
                   fillerText(rng, 200));
    if (height - margin - out.cages.bottom() > 60)
        p.drawText(
            QRect(wideX, out.cages.bottom() + 30, wide, height - margin - out.cages.bottom() - 30),
            Qt::TextWordWrap, fillerText(rng, 400));
    // The painter has to be finished before the page's pixels are read below.
    p.end();

    // Newsprint: halftone dots in the shaded parts, ink spreading into the
    // paper, a greyish paper with fibres.
    cv::Mat grey = toMat(page);
    const double pitch = uniform(rng, 5, 8);
    for (const QRect& r : shaded)
        for (int yy = std::max(0, r.top()); yy <= std::min(grey.rows - 1, r.bottom()); ++yy)
            for (int xx = std::max(0, r.left()); xx <= std::min(grey.cols - 1, r.right()); ++xx) {
                // u and v run along the two diagonals, so the dots stand at 45 degrees as in a
                // printed screen. pitch sets how far apart they are.
                const double u = (xx + yy) / pitch * CV_PI / std::sqrt(2.0),
                             v = (xx - yy) / pitch * CV_PI / std::sqrt(2.0);
                const double screen = 127.5 + 127.5 * std::cos(u) * std::cos(v);
                uchar& px = grey.at<uchar>(yy, xx);
                // A grey pixel turns dark where the screen is above it and light elsewhere, so
                // darker greys get larger dots. The light band at 205 is inked only where the
                // product of the cosines passes about 0.61. Pixels up to 20 are left alone, which
                // keeps the band's title solid.
                if (px > 20) px = px < screen ? 30 : 245;
            }
    cv::Mat spread;
    // Erosion takes the darkest neighbour and so thickens the ink. Mixing it half and half with
    // the page makes the gain a soft edge instead of a full pixel.
    cv::erode(grey, spread, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2, 2)));
    cv::addWeighted(grey, 0.5, spread, 0.5, 0, grey);
    cv::GaussianBlur(grey, grey, cv::Size(0, 0), uniform(rng, 0.5, 0.9));
    cv::Mat fibres = smoothNoise(grey.size(), 60, rng);
    cv::Mat bgr(grey.size(), CV_8UC3);
    // In blue, green, red order: blue is drawn lowest, which tints the paper yellowish.
    const cv::Vec3f paper(uniform(rng, 205, 225), uniform(rng, 225, 238), uniform(rng, 230, 242));
    const cv::Vec3f inkColour(35, 30, 30);
    for (int yy = 0; yy < grey.rows; ++yy)
        for (int xx = 0; xx < grey.cols; ++xx) {
            // t is 0 for full ink and 1 for bare paper and mixes the two colours; f dims the
            // result by up to about 4 percent, following the fibres.
            const float t = grey.at<uchar>(yy, xx) / 255.0f,
                        f = 0.96f + 0.04f * fibres.at<float>(yy, xx);
            const cv::Vec3f c = (paper * t + inkColour * (1 - t)) * f;
            bgr.at<cv::Vec3b>(yy, xx) =
                cv::Vec3b(cv::saturate_cast<uchar>(c[0]), cv::saturate_cast<uchar>(c[1]),
                          cv::saturate_cast<uchar>(c[2]));
        }
    // The page is complete before the pen touches it, so handwriting is neither broken into dots
    // nor blurred with the print.
    out.image = fromBgr(bgr);
    // The player's pen on the printed page, in its own colour.
    if (penWork) out.penEntries = drawPenWork(out.image, puzzle, out.puzzle, rng());
    return out;
}

// Works backwards from the photo: the corners of the aimed area are projected and fitted into the
// frame, and from them comes the map that tells each photo pixel its place on the page. Curl is
// added to that map, then background, hand, light, blur and noise go on in turn. The result is a
// JPEG with its orientation tag.
TPhoto photographed(const QImage& pageImage, std::uint64_t seed, const TPhotoLook& look) {
    TRng rng(seed);
    const cv::Mat page = toBgr(pageImage);
    const double w = page.cols, h = page.rows;

    // The photo's size: a 12, 8 or 2 megapixel camera, held either way.
    static const cv::Size sizes[] = {{4000, 3000}, {3264, 2448}, {1600, 1200}};
    cv::Size size = sizes[pick(rng, 3)];
    // With no focus the camera is held to suit the page, upright for a tall one; with a focus
    // either way is equally likely.
    if (look.focus.isNull() ? h > w : chance(rng, 0.5)) std::swap(size.width, size.height);
    const double W = size.width, H = size.height;

    // The camera: tilted about an axis in the page's plane, turned in the
    // plane, at a distance that shows the whole page.
    const double tilt = uniform(rng, 0, look.maxTilt) * CV_PI / 180,
                 axis = uniform(rng, 0, 2 * CV_PI);
    const double turn = uniform(rng, -look.maxTurn, look.maxTurn) * CV_PI / 180;
    const double ax = std::cos(axis), ay = std::sin(axis), ct = std::cos(tilt), st = std::sin(tilt);
    // Rodrigues for the tilt about (ax, ay, 0), then the turn about z.
    const cv::Matx33d tiltM(ct + ax * ax * (1 - ct), ax * ay * (1 - ct), ay * st,
                            ax * ay * (1 - ct), ct + ay * ay * (1 - ct), -ax * st, -ay * st,
                            ax * st, ct);
    const cv::Matx33d turnM(std::cos(turn), -std::sin(turn), 0, std::sin(turn), std::cos(turn), 0,
                            0, 0, 1);
    // The tilt acts first, then the turn. As the turn is about the viewing axis, it leaves the
    // depth that the tilt gave each point unchanged.
    const cv::Matx33d R = turnM * tiltM;
    const double distance = std::max(w, h) * uniform(rng, 1.1, 1.8);
    // Takes a page point relative to the page's middle, rotates it and shrinks it with depth: at
    // distance 2000 a point 500 further away is drawn at 0.8 of its offset. A point on the page is
    // at most about 0.71 of the longer side nearer, and distance is at least 1.1 of it, so the
    // divisor stays positive.
    const auto project = [&](double x, double y) {
        const cv::Vec3d q = R * cv::Vec3d(x - w / 2, y - h / 2, 0);
        return cv::Point2d(q[0] * distance / (distance + q[2]),
                           q[1] * distance / (distance + q[2]));
    };
    // What the camera aims at: the focus and some page around it.
    QRectF aim(0, 0, w, h);
    if (!look.focus.isNull()) {
        const double grow = uniform(rng, 1.25, 2.2);
        const QPointF c = QRectF(look.focus).center();
        // Grown about the focus's centre and cut to the page, so a puzzle at the page's edge is
        // not framed with area beyond it.
        aim = QRectF(c.x() - look.focus.width() * grow / 2, c.y() - look.focus.height() * grow / 2,
                     look.focus.width() * grow, look.focus.height() * grow)
                  .intersected(QRectF(0, 0, w, h));
    }
    const cv::Point2d aimed[] = {{aim.left(), aim.top()},
                                 {aim.right(), aim.top()},
                                 {aim.right(), aim.bottom()},
                                 {aim.left(), aim.bottom()}};
    cv::Point2f seen[4];
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    for (int i = 0; i < 4; ++i) {
        const cv::Point2d q = project(aimed[i].x, aimed[i].y);
        seen[i] = cv::Point2f(float(q.x), float(q.y));
        minX = std::min(minX, q.x), maxX = std::max(maxX, q.x), minY = std::min(minY, q.y),
        maxY = std::max(maxY, q.y);
    }
    // The page fills most of the frame, somewhere in it.
    const double fill = uniform(rng, 0.7, 1.0),
                 scale = fill * std::min(W / (maxX - minX), H / (maxY - minY));
    const double offX = uniform(rng, 0, W - scale * (maxX - minX)),
                 offY = uniform(rng, 0, H - scale * (maxY - minY));
    for (cv::Point2f& q : seen)
        q = cv::Point2f(float((q.x - minX) * scale + offX), float((q.y - minY) * scale + offY));
    const cv::Point2f aimCorners[] = {cv::Point2f(aimed[0]), cv::Point2f(aimed[1]),
                                      cv::Point2f(aimed[2]), cv::Point2f(aimed[3])};
    // Goes from photo to page because remap asks where each output pixel comes from. Four corners
    // fix the whole perspective, so it also holds for the page outside the aimed area.
    const cv::Matx33d toPage = cv::Matx33d(cv::getPerspectiveTransform(seen, aimCorners));

    // The curl: the page bent about an upright axis, its lines bowed; given
    // as where each point of the flat page takes its ink from.
    const double bow = uniform(rng, -0.03, 0.03) * h, sag = uniform(rng, -0.025, 0.025) * h;
    const double squeeze = uniform(rng, -0.015, 0.015) * w, lean = uniform(rng, -0.012, 0.012) * w;
    // Smooth, so worked out at every fourth pixel and spread between.
    const int step = 4;
    const cv::Size coarse((size.width + step - 1) / step, (size.height + step - 1) / step);
    cv::Mat mapX(coarse, CV_32F), mapY(coarse, CV_32F);
    for (int y = 0; y < coarse.height; ++y) {
        float* mx = mapX.ptr<float>(y);
        float* my = mapY.ptr<float>(y);
        for (int x = 0; x < coarse.width; ++x) {
            // The middle of a block of four pixels, 1.5 for the first, which is where resize takes
            // a coarse sample to lie when it enlarges the maps.
            const cv::Vec3d q =
                toPage * cv::Vec3d((x + 0.5) * step - 0.5, (y + 0.5) * step - 0.5, 1);
            // The division by q[2] completes the perspective. s is 0 at the page's left and right
            // edges and 1 halfway, so the bend grows towards the middle and leaves those edges in
            // place.
            const double u = q[0] / q[2], v = q[1] / q[2], s = std::sin(CV_PI * u / w);
            mx[x] = float(u + squeeze * std::sin(2 * CV_PI * u / w) +
                          lean * std::sin(CV_PI * v / h) * s);
            // bow moves the top and the bottom in opposite directions, while sag moves all lines
            // the same way.
            my[x] = float(v - (bow * (2 * v / h - 1) + sag) * s);
        }
    }
    cv::resize(mapX, mapX, size, 0, 0, cv::INTER_LINEAR);
    cv::resize(mapY, mapY, size, 0, 0, cv::INTER_LINEAR);
    // Shrunk a lot, the page is smoothed first so its lines do not break up.
    cv::Mat source = page;
    // The scale at the far side of the tilted page, where the print gets smallest. At 0.5 the page
    // is blurred with a sigma of 0.8 before sampling.
    const double shrink = scale * distance / (distance + std::max(w, h) * st / 2);
    if (shrink < 0.7) cv::GaussianBlur(page, source, cv::Size(0, 0), 0.4 / shrink);
    cv::Mat photo, mask;
    cv::remap(source, photo, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
              cv::Scalar(0, 0, 0));
    // A white page sent through the same maps shows which photo pixels lie on paper; the rest are
    // replaced by the background below.
    cv::remap(cv::Mat(page.size(), CV_8U, cv::Scalar(255)), mask, mapX, mapY, cv::INTER_LINEAR,
              cv::BORDER_CONSTANT, cv::Scalar(0));
    // At 4000 by 3000 each map takes 48 million bytes, so both are dropped before the next
    // full-size buffers are made.
    mapX.release();
    mapY.release();

    // Around the page: a dark table, or a lighter room and a hand holding it.
    const bool hand = chance(rng, 0.5);
    cv::Mat back(size, CV_8UC3);
    {
        const cv::Mat grain = smoothNoise(size, 24, rng);
        const cv::Vec3f base =
            hand ? cv::Vec3f(float(uniform(rng, 90, 170)), float(uniform(rng, 100, 170)),
                             float(uniform(rng, 100, 180)))
                 : cv::Vec3f(float(uniform(rng, 15, 45)), float(uniform(rng, 20, 55)),
                             float(uniform(rng, 25, 70)));
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                const float g = 0.7f + 0.6f * grain.at<float>(y, x);
                const cv::Vec3f c = base * g;
                back.at<cv::Vec3b>(y, x) =
                    cv::Vec3b(cv::saturate_cast<uchar>(c[0]), cv::saturate_cast<uchar>(c[1]),
                              cv::saturate_cast<uchar>(c[2]));
            }
    }
    // Pixels covered less than half by paper take the background.
    back.copyTo(photo, mask < 128);
    back.release();
    if (hand) {
        // A thumb over the page's left or right edge and the fingers behind
        // it, away from the middle where the puzzles are.
        const bool left = chance(rng, 0.5);
        const double t = uniform(rng, 0.25, 0.75);
        // The edge point and one 5 percent of the page's width further in are projected like the
        // page, so the hand follows its tilt and turn. The distance between them, len below, sets
        // the size of everything drawn for the hand.
        const cv::Point2d edge = project(left ? 0 : w, t * h),
                          inward = project(left ? 0.05 * w : 0.95 * w, t * h);
        const cv::Point2d e((edge.x - minX) * scale + offX, (edge.y - minY) * scale + offY);
        const cv::Point2d in((inward.x - minX) * scale + offX, (inward.y - minY) * scale + offY);
        const cv::Point2d dir = in - e;
        const cv::Scalar skin(uniform(rng, 110, 150), uniform(rng, 140, 175),
                              uniform(rng, 190, 230));
        const double len = std::hypot(dir.x, dir.y);
        const double angle = std::atan2(dir.y, dir.x) * 180 / CV_PI;
        // Painted from back to front, each ellipse over the last. The large one is centred 1.2
        // steps outside the edge with a half axis of 2.2, so it reaches one step into the page;
        // the thumb on it reaches 0.95, and its lighter nail comes last.
        cv::ellipse(photo, e - dir * 1.2, cv::Size(int(len * 2.2), int(len * 1.6)), angle, 0, 360,
                    skin, cv::FILLED, cv::LINE_AA);
        cv::ellipse(photo, e + dir * 0.2, cv::Size(int(len * 0.75), int(len * 0.45)), angle, 0, 360,
                    skin * 0.95, cv::FILLED, cv::LINE_AA);
        cv::ellipse(photo, e + dir * 0.6, cv::Size(int(len * 0.25), int(len * 0.3)), angle, 0, 360,
                    skin * 1.08, cv::FILLED, cv::LINE_AA);
    }

    // Light: falling off across the frame, a dim corner, a shadow with a
    // soft edge across the page, a colour cast.
    cv::Mat light(size / 8, CV_32F);
    {
        const double a = uniform(rng, 0, 2 * CV_PI), low = uniform(rng, 0.55, 0.85);
        const double lx = std::cos(a), ly = std::sin(a);
        const double b = uniform(rng, 0, 2 * CV_PI), shade = uniform(rng, 0.45, 0.8);
        const double sx = std::cos(b), sy = std::sin(b), cut = uniform(rng, -0.3, 0.3),
                     soft = uniform(rng, 0.01, 0.08);
        const bool shadow = chance(rng, 0.7);
        for (int y = 0; y < light.rows; ++y)
            for (int x = 0; x < light.cols; ++x) {
                const double u = double(x) / light.cols - 0.5, v = double(y) / light.rows - 0.5;
                double f = low + (1 - low) * (0.5 + lx * u + ly * v);
                // Dims towards the corners, by at most 17.5 percent, where u and v are both half.
                f *= 1 - 0.35 * (u * u + v * v);
                if (shadow) {
                    // Distance from the shadow's edge in units of its softness. Far on one side
                    // the factor is 1 and far on the other it is shade, with a smooth change
                    // between: for shade 0.6 it is 0.8 right on the edge.
                    const double d = (sx * u + sy * v - cut) / soft;
                    f *= 1 - (1 - shade) / (1 + std::exp(-d));
                }
                light.at<float>(y, x) = float(std::clamp(f, 0.2, 1.1));
            }
    }
    cv::resize(light, light, size, 0, 0, cv::INTER_LINEAR);
    const cv::Vec3f cast(float(uniform(rng, 0.8, 1.05)), float(uniform(rng, 0.9, 1.05)),
                         float(uniform(rng, 0.9, 1.15)));
    // Scaled with the frame, so a small photo is not softer relative to its content than a large
    // one.
    const double sigma = uniform(rng, 0.5, 2.2) * std::max(W, H) / 2000;
    cv::GaussianBlur(photo, photo, cv::Size(0, 0), sigma);
    cv::Mat noise(size, CV_8UC3);
    // Seeded from the same generator, so the noise follows the seed of the photo too.
    cv::RNG cvRng(rng());
    const double grain = uniform(rng, 2, 7);
    // Bytes cannot be negative, so the noise is stored around 128, which the loop below takes off
    // again. A pixel of 200 under light 0.8 and cast 1 with noise 131 becomes 160 + 131 - 128 =
    // 163.
    cvRng.fill(noise, cv::RNG::NORMAL, cv::Scalar::all(128), cv::Scalar::all(grain));
    for (int y = 0; y < size.height; ++y) {
        cv::Vec3b* px = photo.ptr<cv::Vec3b>(y);
        const cv::Vec3b* nz = noise.ptr<cv::Vec3b>(y);
        const float* l = light.ptr<float>(y);
        for (int x = 0; x < size.width; ++x)
            for (int c = 0; c < 3; ++c)
                px[x][c] = cv::saturate_cast<uchar>(px[x][c] * l[x] * cast[c] + nz[x][c] - 128);
    }

    TPhoto out;
    // One of the eight orientations of the tag, or 1, which leaves the picture as it is.
    out.orientation = look.exif ? 1 + pick(rng, 8) : 1;
    const int quality = 70 + pick(rng, 21);
    const QImage upright = fromBgr(photo);
    // The size as seen upright. For orientations 5 to 8 the stored JPEG has its sides swapped.
    out.size = upright.size();
    out.jpeg = taggedJpeg(upright, out.orientation, chance(rng, 0.5), quality);
    return out;
}

// Paints a browser page or a phone app around the board. drawBoard returns the cells, and the
// player's entries are placed by these, so they fit with or without gaps. The picture gets no blur
// or noise.
QImage screenshot(const TPuzzle& puzzle, const TScreenLook& look, std::uint64_t seed) {
    TRng rng(seed);
    const int n = puzzle.gridSize;
    QColor back, text, cellFill, lines, given, accent;
    // Every theme has to set all six colours, as a QColor left unset is invalid.
    switch (look.theme) {
    case TScreenTheme::light:
        back = QColor(250, 250, 250), text = QColor(30, 30, 30), cellFill = Qt::white,
        lines = QColor(60, 60, 60);
        given = Qt::black, accent = QColor(40, 110, 220);
        break;
    case TScreenTheme::dark:
        back = QColor(18, 18, 22), text = QColor(220, 220, 220), cellFill = QColor(40, 42, 48),
        lines = QColor(110, 110, 120), given = QColor(235, 235, 235),
        accent = QColor(120, 170, 255);
        break;
    case TScreenTheme::coloured: {
        // One hue serves the whole screen and the accent takes the opposite one; the remainder
        // keeps it below 360, so 300 becomes 120.
        const int hue = pick(rng, 360);
        back = QColor::fromHsv(hue, 90, 235), text = QColor::fromHsv(hue, 200, 60);
        cellFill = QColor::fromHsv((hue + 30) % 360, 40, 252),
        lines = QColor::fromHsv(hue, 220, 120);
        given = QColor::fromHsv(hue, 230, 50),
        accent = QColor::fromHsv((hue + 180) % 360, 200, 200);
        break;
    }
    }
    static const char* const families[] = {"DejaVu Sans", "Noto Sans", "Liberation Sans",
                                           "Nimbus Sans"};
    const QString family = families[pick(rng, 4)];
    const QSize size = look.web ? QSize(1366, 768) : QSize(720, 1480);
    QImage image(size, QImage::Format_RGB32);
    image.fill(back);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(family);
    const int boardSide = look.web ? 560 : 660;
    // Signs drawn as characters sit on ruled lines, so they need no gap. Otherwise, for n 5 on a
    // side of 560 and a draw of 0.25, the gap is 28 and the cell (560 - 4 * 28) / 5 = 89; rounding
    // leaves the board 3 pixels short of 560.
    const int gap =
        look.signs == TSignDrawing::characters ? 0 : int(boardSide / n * uniform(rng, 0.22, 0.32));
    const int cell = (boardSide - (n - 1) * gap) / n;
    QPoint origin;
    if (look.web) {
        // A browser: the address bar, the site's bar, text beside the board.
        p.fillRect(QRect(0, 0, size.width(), 70),
                   look.theme == TScreenTheme::dark ? QColor(40, 40, 44) : QColor(222, 222, 226));
        p.setPen(text);
        f.setPixelSize(16);
        p.setFont(f);
        p.drawText(QRect(200, 20, 800, 30), Qt::AlignVCenter,
                   QString("https://puzzles.example.org/daily/inequality-%1x%1").arg(n));
        p.fillRect(QRect(0, 70, size.width(), 60), accent);
        f.setPixelSize(28);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(40, 70, 900, 60), Qt::AlignVCenter, "Daily Logic Puzzles");
        f.setBold(false);
        f.setPixelSize(17);
        p.setFont(f);
        p.setPen(text);
        p.drawText(QRect(40, 160, 560, 560), Qt::TextWordWrap,
                   "Fill the grid so that every row and column holds each number once. "
                   "The signs between neighbouring cells must hold.\n\n" +
                       fillerText(rng, 90));
        origin = QPoint(size.width() - boardSide - 100, 170);
    } else {
        // A phone app: the status bar, a title, a timer, the board, a row of
        // number keys and buttons.
        f.setPixelSize(22);
        p.setFont(f);
        p.setPen(text);
        p.drawText(QRect(30, 10, 660, 40), Qt::AlignVCenter, "9:41");
        p.drawText(QRect(30, 10, 660, 40), Qt::AlignVCenter | Qt::AlignRight, "87%");
        f.setPixelSize(40);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(30, 80, 660, 60), Qt::AlignVCenter, "Inequality");
        f.setBold(false);
        f.setPixelSize(26);
        p.setFont(f);
        p.drawText(QRect(30, 150, 660, 40), Qt::AlignVCenter,
                   "Level " + QString::number(1 + pick(rng, 300)) +
                       "   03:" + QString::number(10 + pick(rng, 50)));
        origin = QPoint(30, 230);
        // The keys share the board's width of 660, each drawn 8 pixels narrower than its share to
        // leave a space between them.
        const int key = 660 / n;
        for (int k = 0; k < n; ++k) {
            const QRect r(30 + k * key + 4, 230 + boardSide + 80, key - 8, 90);
            p.setPen(Qt::NoPen);
            p.setBrush(look.theme == TScreenTheme::dark ? QColor(55, 55, 62) : accent.lighter(160));
            p.drawRoundedRect(r, 12, 12);
            f.setPixelSize(44);
            p.setFont(f);
            p.setPen(look.theme == TScreenTheme::dark ? text : accent.darker(150));
            p.drawText(r, Qt::AlignCenter, QString::number(k + 1));
        }
        f.setPixelSize(24);
        p.setFont(f);
        p.setPen(text);
        int x = 30;
        for (const char* b : {"Undo", "Erase", "Notes", "Hint"}) {
            p.drawText(QRect(x, 230 + boardSide + 220, 165, 50), Qt::AlignCenter, b);
            x += 165;
        }
    }
    TBoardLook board;
    board.family = family;
    board.boldDigits = chance(rng, 0.6);
    board.ink = given;
    board.lines = lines;
    board.cellFill = cellFill;
    board.gap = gap;
    board.radius = gap ? int(cell * uniform(rng, 0, 0.15)) : 0;
    board.lineWidth = uniform(rng, 0.02, 0.05);
    board.digitSize = uniform(rng, 0.5, 0.65);
    board.signs = look.signs;
    const std::vector<QRect> cells = drawBoard(p, boardOf(puzzle), origin, cell, board);
    if (look.playerWork) {
        // The player's entries in the accent colour, their notes small and grey.
        QFont entry(family);
        entry.setPixelSize(int(cell * board.digitSize));
        QFont note(family);
        note.setPixelSize(std::max(8, cell / 5));
        for (int row = 1; row <= n; ++row)
            for (int col = 1; col <= n; ++col) {
                if (!puzzle.cell(col, row).isEmpty()) continue;
                const QRect c = cells[(row - 1) * n + (col - 1)];
                // As in drawPenWork, one draw decides: an entry below 0.3, notes below 0.6,
                // otherwise an empty cell. The entries are random and need not fit the puzzle.
                const double roll = uniform(rng, 0, 1);
                if (roll < 0.3) {
                    p.setFont(entry);
                    p.setPen(accent);
                    p.drawText(c, Qt::AlignCenter, QString::number(1 + pick(rng, n)));
                } else if (roll < 0.6) {
                    p.setFont(note);
                    p.setPen(look.theme == TScreenTheme::dark ? QColor(150, 150, 150)
                                                              : QColor(120, 120, 120));
                    // Notes have fixed places in a 3 by 3 raster, so 6 stands in the third column
                    // of the second row. Nine places are enough for the largest grid.
                    const int third = c.width() / 3;
                    for (int d = 1; d <= n; ++d)
                        if (chance(rng, 0.35))
                            p.drawText(QRect(c.left() + ((d - 1) % 3) * third,
                                             c.top() + ((d - 1) / 3) * third, third, third),
                                       Qt::AlignCenter, QString::number(d));
                }
            }
    }
    return image;
}

// Writes a small grey 2 in the top left corner of every empty cell. The numbers fit only a page
// from ruledGrid with cells of 50, whose board starts at 50, 75; the first cell's mark then goes
// into a box at 55, 79.
void drawPencilTwos(QImage& page, const TPuzzle& puzzle) {
    QPainter painter(&page);
    QFont f("DejaVu Sans");
    f.setPixelSize(12);
    painter.setFont(f);
    painter.setPen(QColor(110, 110, 110));
    for (const TCellPos at : puzzle.cells())
        if (puzzle.cell(at).isEmpty())
            painter.drawText(QRect(50 + (at.col - 1) * 50 + 5, 75 + (at.row - 1) * 50 + 4, 14, 12),
                             Qt::AlignCenter, "2");
}

} // namespace ordano::samples
