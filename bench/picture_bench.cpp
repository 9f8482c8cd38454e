// Reading a puzzle from a picture, per kind of picture: the time from the
// file's bytes to the puzzle and its solution count (under 1 s is the aim).
// The pictures are made first, from 9 x 9 puzzles of the corpus.
#include "picture.h"
#include "picture_samples.h"
#include "textformat.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

using namespace ordano;

namespace {

// Takes only the first line of the corpus file for size n, so each run draws its pictures from the
// same puzzle as long as that file is unchanged.
TPuzzle corpusPuzzle(int n) {
    std::ifstream in(std::string(ORDANO_CORPUS_DIR) + "/sgt-" + std::to_string(n) + "-x.ids");
    std::string line;
    std::getline(in, line);
    return parseGameId(line).puzzle;
}

// Times only the reading: the bytes are finished before the benchmark is registered, and the
// registration keeps its own copy of the argument until the run. An empty array marks a picture
// that could not be made, and that row is skipped with a message while the others still run.
void readBench(benchmark::State& state, QByteArray bytes) {
    if (bytes.isEmpty()) {
        state.SkipWithError("no picture (pdftoppm, sgt-unequal or gs missing)");
        return;
    }
    for (auto _ : state) {
        const TPictureReading r = readPicture(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<std::size_t>(bytes.size()));
        benchmark::DoNotOptimize(r.status);
    }
    state.counters["kB"] = double(bytes.size()) / 1000;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, since Qt picks its platform there; "offscreen"
    // lets the pictures be drawn without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const TPuzzle p = corpusPuzzle(9);
    const QImage page150 = samples::printedPage(p, 150, dir.path());
    const QImage page300 = samples::printedPage(p, 300, dir.path());
    const QImage window = samples::windowShot(p, dir.path());
    const QImage peer = samples::peerPrintout(p, 150, dir.path());
    // A null image becomes an empty array here and in the photo helper, which is what readBench
    // tests for.
    auto png = [](const QImage& i) { return i.isNull() ? QByteArray() : samples::pngBytes(i); };
    auto photo = [](const QImage& i) { return i.isNull() ? QByteArray() : samples::simulatedPhoto(i, 7); };
    benchmark::RegisterBenchmark("read/page 150 dpi", readBench, png(page150))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("read/page 300 dpi", readBench, png(page300))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("read/window", readBench, png(window))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("read/peer 150 dpi", readBench, png(peer))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("read/photo of page", readBench, photo(page150))->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("read/photo of window", readBench, photo(window))->Unit(benchmark::kMillisecond);
    // Photographed on its side: the givens tell, and the board is read again turned.
    benchmark::RegisterBenchmark("read/photo of page, turned", readBench,
                                 photo(page150.isNull() ? page150 : samples::turned(page150, 1)))
        ->Unit(benchmark::kMillisecond);
    // A phone's 12-megapixel photo (4000 x 3000) of the page, turned and
    // slanted, as JPEG.
    const auto twelve = [](const QImage& page) {
        if (page.isNull()) return QByteArray();
        QImage photo(4000, 3000, QImage::Format_Grayscale8);
        photo.fill(70);
        QPainter paint(&photo);
        paint.setRenderHint(QPainter::SmoothPixmapTransform);
        // Painter transforms act on drawn points in reverse order of the calls: the page is
        // sheared, then rotated by 25 degrees, then moved to the middle of the 4000 x 3000 image.
        // Drawing it from minus half its width and height puts its centre on that middle.
        paint.translate(2000, 1500);
        paint.rotate(25);
        paint.shear(0.15, 0.05);
        const QImage shown = page.scaledToHeight(2800, Qt::SmoothTransformation);
        paint.drawImage(-shown.width() / 2, -shown.height() / 2, shown);
        // Painting has to be finished before the image is encoded below.
        paint.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "JPEG", 85);
        return bytes;
    };
    benchmark::RegisterBenchmark("read/12-megapixel photo of page", readBench, twelve(page300))
        ->Unit(benchmark::kMillisecond);
    // QApplication has already taken Qt's options out of argv, so the benchmark flags are parsed
    // from what remains. A filter given here only selects rows to run; all pictures have been made
    // by now.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
