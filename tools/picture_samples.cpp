#include "picture_samples.h"

#include "printplatform.h"
#include "record.h"
#include "textformat.h"
#include "tform1.h"
#include "tprintform.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFontMetrics>
#include <QPainter>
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
    explicit TPdfPrinting(const QString& file) : file_(file) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setResolution(300);
        printer_.setPageSize(QPageSize(QPageSize::A4));
    }
    QPrinter& printer() override { return printer_; }
    bool printDialog(QWidget*) override { return true; }
    QString pdfFileName(QWidget*, const QString&) override { return file_; }

  private:
    QString file_;
    QPrinter printer_{QPrinter::HighResolution};
};

bool run(const QString& program, const QStringList& args, const QByteArray& input = {}) {
    const QString path = QStandardPaths::findExecutable(program, {"/usr/games", "/usr/bin"});
    if (path.isEmpty()) return false;
    QProcess p;
    p.start(path, args);
    if (!p.waitForStarted(10000)) return false;
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

cv::Mat toMat(const QImage& image) {
    const QImage g = image.convertToFormat(QImage::Format_Grayscale8);
    cv::Mat m(g.height(), g.width(), CV_8U);
    for (int y = 0; y < g.height(); ++y) std::copy_n(g.constScanLine(y), g.width(), m.ptr(y));
    return m;
}

QImage toImage(const cv::Mat& m) {
    QImage g(m.cols, m.rows, QImage::Format_Grayscale8);
    for (int y = 0; y < m.rows; ++y) std::copy_n(m.ptr(y), m.cols, g.scanLine(y));
    return g;
}

} // namespace

QImage printedPage(const TPuzzle& puzzle, int dpi, const QString& dir) {
    const QString pdf = QDir(dir).filePath("page.pdf");
    QFile::remove(pdf);
    TPdfPrinting printing(pdf);
    Tprintform form(nullptr, &printing);
    form.preparePrintWindow(puzzle);
    form.show();
    QApplication::processEvents();
    QTest::mouseClick(form.printbtn, Qt::LeftButton);
    form.accept();
    const QString base = QDir(dir).filePath("page");
    if (!run("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf, base}))
        return {};
    return QImage(base + ".png");
}

QImage windowShot(const TPuzzle& puzzle, const QString& dir) {
    const QString file = QDir(dir).filePath("shot.futo");
    if (writeRecordFile(file.toStdString(), buildRecord(puzzle, 0)) != srSaved) return {};
    TForm1 form(QStringList{file});
    form.show();
    QApplication::processEvents();
    return form.grab().toImage();
}

QImage peerPrintout(const TPuzzle& puzzle, int dpi, const QString& dir) {
    const QString ps = QDir(dir).filePath("peer.ps"), png = QDir(dir).filePath("peer.png");
    const QString unequal = QStandardPaths::findExecutable("sgt-unequal", {"/usr/games"});
    if (unequal.isEmpty()) return {};
    QProcess p;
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

QByteArray simulatedPhoto(const QImage& clean, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    cv::Mat page = toMat(clean);
    // The dark part: the board with what is drawn around it.
    cv::Mat dark = page < 128;
    cv::Rect box = cv::boundingRect(dark);
    if (box.area() == 0) box = cv::Rect(0, 0, page.cols, page.rows);
    const int extra = static_cast<int>(std::max(box.width, box.height) * uniform(0.1, 0.35));
    box = cv::Rect(box.x - extra, box.y - extra, box.width + 2 * extra, box.height + 2 * extra) &
          cv::Rect(0, 0, page.cols, page.rows);
    cv::Mat cut = page(box).clone();

    // Seen at an angle and turned: each corner moved, the whole turned.
    const float w = static_cast<float>(cut.cols), h = static_cast<float>(cut.rows);
    const double tilt = 0.07;
    const cv::Point2f from[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    cv::Point2f to[4];
    const double turn = uniform(-10, 10) * CV_PI / 180;
    const float cx = w / 2, cy = h / 2;
    for (int i = 0; i < 4; ++i) {
        const float x = from[i].x + static_cast<float>(uniform(-tilt, tilt) * w);
        const float y = from[i].y + static_cast<float>(uniform(-tilt, tilt) * h);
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
    for (cv::Point2f& p : to) p -= cv::Point2f(minX, minY);
    const cv::Mat m = cv::getPerspectiveTransform(from, to);
    cv::Mat photo;
    const int background = static_cast<int>(uniform(60, 200));
    cv::warpPerspective(cut, photo, m, cv::Size(int(maxX - minX) + 1, int(maxY - minY) + 1),
                        cv::INTER_AREA, cv::BORDER_CONSTANT, cv::Scalar(background));

    // Light falling off from one side, and dimmer paper.
    cv::Mat shade(photo.size(), CV_32F);
    const double angle = uniform(0, 2 * CV_PI), low = uniform(0.5, 0.8), high = uniform(0.85, 1.0);
    const double ux = std::cos(angle), uy = std::sin(angle);
    const double span = std::abs(ux) * photo.cols + std::abs(uy) * photo.rows;
    const double start = std::min(0.0, ux * photo.cols) + std::min(0.0, uy * photo.rows);
    for (int y = 0; y < photo.rows; ++y)
        for (int x = 0; x < photo.cols; ++x) {
            const double t = (ux * x + uy * y - start) / span;
            shade.at<float>(y, x) = static_cast<float>(low + (high - low) * t);
        }
    cv::Mat f;
    photo.convertTo(f, CV_32F);
    f = f.mul(shade);
    const double sigma = uniform(0.4, 1.6);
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

QImage turned(const QImage& image, int quarters) {
    return image.transformed(QTransform().rotate(90.0 * (quarters % 4)));
}

QByteArray withExif(const QByteArray& jpeg, const QByteArray& tiff) {
    const QByteArray block = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(block.size()) + 2;
    QByteArray segment("\xff\xe1", 2);
    segment.append(char(length >> 8)).append(char(length & 0xff)).append(block);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray taggedJpeg(const QImage& upright, int orientation, bool motorola) {
    // What the tag undoes: 2 and 4 mirror, 5 and 7 mirror about a diagonal,
    // 6 turns clockwise, 8 counterclockwise.
    QImage stored = upright;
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
    stored.save(&buffer, "JPEG", 90);
    // The first directory: the width, then the orientation.
    QByteArray tiff;
    const auto put = [&tiff, motorola](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            tiff.append(char(motorola ? v >> (8 * (bytes - 1 - i)) : v >> (8 * i)));
    };
    tiff.append(motorola ? "MM" : "II");
    put(42, 2);
    put(8, 4);
    put(2, 2);
    for (const auto& [tag, value] :
         {std::pair<std::uint32_t, std::uint32_t>{0x0100, std::uint32_t(stored.width())},
          {0x0112, std::uint32_t(orientation)}}) {
        put(tag, 2);
        put(3, 2);
        put(1, 4);
        put(value, 2);
        put(0, 2);
    }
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
                const QPoint at = down ? QPoint(box.center().x(), box.bottom() + 1)
                                       : QPoint(box.right() + 1, box.center().y());
                const QRect sign(at.x() - cell / 5, at.y() - cell / 5, 2 * cell / 5, 2 * cell / 5);
                if (smudge == TCellPos{col, row} && smudgeDown == down) {
                    p.setBrush(Qt::black);
                    p.drawEllipse(sign.center(), cell / 8, cell / 8);
                    p.setBrush(Qt::NoBrush);
                    continue;
                }
                if (mark == rlNone) continue;
                const QString text = down ? (mark == rlLess ? "^" : "v") : (mark == rlLess ? "<" : ">");
                if (down && mark == rlLess) {
                    // A caret is small in most fonts: a chevron of two strokes.
                    const int s = cell / 6;
                    p.setPen(QPen(Qt::black, std::max(2, cell / 20)));
                    p.drawPolyline(QPolygon({at + QPoint(-s, s / 2), at + QPoint(0, -s / 2),
                                             at + QPoint(s, s / 2)}));
                    p.setPen(QPen(Qt::black, std::max(1, cell / 25)));
                    continue;
                }
                // The glyph's ink centred on the line, about a third of a cell high.
                QFont f = signs;
                const QRect ink = QFontMetrics(f).tightBoundingRect(text);
                f.setPixelSize(std::max(6, f.pixelSize() * cell / 3 / std::max(1, ink.height())));
                const QRect fitted = QFontMetrics(f).tightBoundingRect(text);
                p.setFont(f);
                p.drawText(at - fitted.center(), text);
            }
        }
    return image;
}

} // namespace ordano::samples
