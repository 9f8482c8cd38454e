// Measures the picture reader on pictures the tests never see: corpus
// puzzles from a given line on, and photo seeds from a given number on.
// Prints per kind of picture how many were read exactly, called doubtful,
// or read wrong while called sure (and of the exact ones how many were not
// sure, and how many had their way up in doubt), and the time per picture.
//
//   QT_QPA_PLATFORM=offscreen picture_trial CORPUS_DIR FIRST_LINE COUNT SEED [KEEP_DIR]
#include "picture.h"
#include "picture_samples.h"
#include "textformat.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace ordano;

namespace {

struct TTally {
    int exact = 0, doubtful = 0, wrong = 0, unsureExact = 0, turnDoubtful = 0;
    double seconds = 0;
};

std::vector<TPuzzle> corpusPuzzles(const std::string& dir, int first, int count) {
    std::vector<TPuzzle> out;
    for (int n = 4; n <= 9; ++n)
        for (char grade : std::string("ekrtx")) {
        std::ifstream in(dir + "/sgt-" + std::to_string(n) + "-" + grade + ".ids");
        std::string line;
        for (int i = 1; std::getline(in, line); ++i) {
            if (i < first) continue;
            if (i >= first + count) break;
            const TParseResult r = parseGameId(line);
            if (r.ok) out.push_back(r.puzzle);
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--example") {
        // The manual's example: a newspaper puzzle with one sign blotted,
        // photographed.
        const TPuzzle p = parseGameId("6:0R,3,0,0R,0,0,3,0R,0R,0,0,0U,0,0,0,0,0,0,0U,0RL,0U,0,0,0U,"
                                      "0,0,0L,0R,0,0,0,0,0U,0L,0,0L").puzzle;
        QFile f(argv[2]);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(samples::simulatedPhoto(samples::ruledGrid(p, "Liberation Serif", 70, {1, 1}), 11));
        return 0;
    }
    if (argc < 5) {
        std::fprintf(stderr, "usage: picture_trial CORPUS_DIR FIRST_LINE COUNT SEED [KEEP_DIR]\n");
        return 2;
    }
    const std::vector<TPuzzle> puzzles =
        corpusPuzzles(argv[1], std::atoi(argv[2]), std::atoi(argv[3]));
    std::uint64_t seed = std::strtoull(argv[4], nullptr, 10);
    const QString keep = argc > 5 ? QString(argv[5]) : QString();
    QTemporaryDir dir;
    std::map<std::string, TTally> tally;
    int kept = 0;
    auto judge = [&](const std::string& kind, const QByteArray& bytes, const TPuzzle& p) {
        const auto t0 = std::chrono::steady_clock::now();
        const TPictureReading r =
            readPicture(reinterpret_cast<const unsigned char*>(bytes.data()), std::size_t(bytes.size()));
        TTally& t = tally[kind];
        t.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const bool exact = r.status == TPictureStatus::read && formatGameId(r.puzzle) == formatGameId(p);
        if (r.turnDoubtful) ++t.turnDoubtful;
        if (exact) {
            ++t.exact;
            if (!r.sure()) ++t.unsureExact;
        } else if (r.sure()) {
            ++t.wrong;
        } else {
            ++t.doubtful;
        }
        if (!keep.isEmpty() && std::getenv("ORDANO_TRIAL_ALL")) {
            QDir().mkpath(keep);
            const QString name = QString("%1/%2-%3.%4")
                                     .arg(keep)
                                     .arg(QString::fromStdString(kind).replace(' ', '-'))
                                     .arg(++kept)
                                     .arg(bytes.startsWith("\x89PNG") ? "png" : "jpg");
            QFile f(name);
            if (f.open(QIODevice::WriteOnly)) f.write(bytes);
            std::ofstream(keep.toStdString() + "/expected.txt", std::ios::app)
                << name.toStdString() << " " << formatGameId(p) << "\n";
        } else if (!keep.isEmpty() && (!exact || !r.sure())) {
            QDir().mkpath(keep);
            const QString name = QString("%1/%2-%3.%4")
                                     .arg(keep)
                                     .arg(QString::fromStdString(kind))
                                     .arg(++kept)
                                     .arg(bytes.startsWith("\x89PNG") ? "png" : "jpg");
            QFile f(name);
            if (f.open(QIODevice::WriteOnly)) f.write(bytes);
            std::printf("%s: %s\n  want %s\n  read %s\n  check: %s\n", name.toUtf8().constData(),
                        r.error.c_str(), formatGameId(p).c_str(), formatGameId(r.puzzle).c_str(),
                        r.doubtfulText().c_str());
        }
    };
    for (const TPuzzle& p : puzzles) {
        std::vector<std::pair<std::string, QImage>> clean;
        for (int dpi : {100, 150, 300}) {
            const QImage page = samples::printedPage(p, dpi, dir.path());
            if (!page.isNull()) clean.push_back({"page-" + std::to_string(dpi), page});
        }
        clean.push_back({"window", samples::windowShot(p, dir.path())});
        static const char* const families[] = {"Liberation Serif", "DejaVu Sans", "Nimbus Sans",
                                               "FreeSerif", "URW Bookman", "Noto Sans"};
        clean.push_back({"ruled", samples::ruledGrid(p, families[seed % 6], 40 + int(seed % 5) * 8)});
        const QImage peer = samples::peerPrintout(p, 150, dir.path());
        if (!peer.isNull()) clean.push_back({"peer", peer});
        for (const auto& [kind, image] : clean) {
            judge(kind, samples::pngBytes(image), p);
            if (kind == "page-300") continue;
            judge("photo of " + kind, samples::simulatedPhoto(image, seed++), p);
            // Turned a quarter, a half or three quarters with nothing to say
            // so, and a camera's Exif turn of any kind.
            const int quarters = 1 + int(seed % 3);
            judge("turned", samples::pngBytes(samples::turned(image, quarters)), p);
            judge("photo turned", samples::simulatedPhoto(samples::turned(image, quarters), seed++),
                  p);
            const QImage photo = QImage::fromData(samples::simulatedPhoto(image, seed));
            judge("photo exif", samples::taggedJpeg(photo, 1 + int(seed % 8), seed % 2 == 0), p);
            ++seed;
        }
    }
    std::printf("%-18s %6s %8s %6s %8s %8s %10s\n", "kind", "exact", "doubtful", "wrong",
                "(unsure)", "(way up)", "s/picture");
    for (const auto& [kind, t] : tally) {
        const int all = t.exact + t.doubtful + t.wrong;
        std::printf("%-18s %6d %8d %6d %8d %8d %10.3f\n", kind.c_str(), t.exact, t.doubtful,
                    t.wrong, t.unsureExact, t.turnDoubtful, all ? t.seconds / all : 0.0);
    }
    return 0;
}
