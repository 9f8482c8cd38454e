// Measures the picture reader on pictures the tests never see: corpus
// puzzles from a given line on, and photo seeds from a given number on.
// Prints per kind of picture how many were read exactly, called doubtful,
// read wrong while called sure, or showed no puzzle; of the doubtful ones how
// many misread a place they did not name; of the exact ones how many were
// not sure; how many had their way up in doubt; and the time per picture.
// Pen entries and pencil marks are no givens: the true puzzle is the print.
//
//   QT_QPA_PLATFORM=offscreen picture_trial [--kinds K1,K2] [--count N] CORPUS_DIR FIRST_LINE COUNT
//   SEED [KEEP_DIR]
//
// --kinds makes only the kinds that start with one of the names given
// (page, window, ruled, peer, photo, turned, news, pen, app, web); --count
// takes at most N of the puzzles, spread over the files.
#include "picture.h"
#include "picture_samples.h"
#include "textformat.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace ordano;

namespace {

struct TTally {
    int pictures = 0, exact = 0, doubtful = 0, wrong = 0, unnamed = 0, noPuzzle = 0,
        unsureExact = 0, turnDoubtful = 0;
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

// A place read otherwise than printed that the reading does not name as
// doubtful; a board of another size misreads every place.
bool misreadUnnamed(const TPictureReading& r, const TPuzzle& want) {
    if (r.puzzle.gridSize != want.gridSize) return true;
    const auto named = [&r](TPlace::TKind kind, int col, int row) {
        return std::find(r.doubtful.begin(), r.doubtful.end(), TPlace{kind, {col, row}}) !=
               r.doubtful.end();
    };
    for (int row = 1; row <= want.gridSize; ++row)
        for (int col = 1; col <= want.gridSize; ++col) {
            const TCell &a = r.puzzle.cell(col, row), &b = want.cell(col, row);
            if (a.number != b.number && !named(TPlace::cell, col, row)) return true;
            if (a.rightMark != b.rightMark && !named(TPlace::rightSign, col, row)) return true;
            if (a.downMark != b.downMark && !named(TPlace::downSign, col, row)) return true;
        }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--example") {
        // The manual's example: a newspaper puzzle with one sign blotted,
        // photographed.
        const TPuzzle p = parseGameId("6:0R,3,0,0R,0,0,3,0R,0R,0,0,0U,0,0,0,0,0,0,0U,0RL,0U,0,0,0U,"
                                      "0,0,0L,0R,0,0,0,0,0U,0L,0,0L")
                              .puzzle;
        QFile f(argv[2]);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(samples::simulatedPhoto(samples::ruledGrid(p, "Liberation Serif", 70, {1, 1}), 11));
        return 0;
    }
    std::vector<std::string> args, kinds;
    int most = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--count" && i + 1 < argc) {
            most = std::atoi(argv[++i]);
        } else if (std::string(argv[i]) == "--kinds" && i + 1 < argc) {
            for (const QString& k : QString(argv[++i]).split(',', Qt::SkipEmptyParts))
                kinds.push_back(k.toStdString());
        } else {
            args.emplace_back(argv[i]);
        }
    }
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: picture_trial [--kinds K1,K2] [--count N] CORPUS_DIR "
                             "FIRST_LINE COUNT SEED [KEEP_DIR]\n");
        return 2;
    }
    const auto wanted = [&kinds](const std::string& kind) {
        return kinds.empty() ||
               std::any_of(kinds.begin(), kinds.end(),
                           [&kind](const std::string& k) { return kind.rfind(k, 0) == 0; });
    };
    // Some kind of the group is wanted: worth making its pictures.
    const auto group = [&kinds](const std::string& name) {
        return kinds.empty() ||
               std::any_of(kinds.begin(), kinds.end(), [&name](const std::string& k) {
                   return name.rfind(k, 0) == 0 || k.rfind(name, 0) == 0;
               });
    };
    std::vector<TPuzzle> puzzles =
        corpusPuzzles(args[0], std::atoi(args[1].c_str()), std::atoi(args[2].c_str()));
    if (most > 0 && std::size_t(most) < puzzles.size()) {
        // Spread over the sizes and grades, not the first few.
        std::vector<TPuzzle> some;
        for (int i = 0; i < most; ++i)
            some.push_back(puzzles[i * puzzles.size() / std::size_t(most)]);
        puzzles = some;
    }
    std::uint64_t seed = std::strtoull(args[3].c_str(), nullptr, 10);
    const QString keep = args.size() > 4 ? QString::fromStdString(args[4]) : QString();
    if (group("pen") && samples::handwritingFamily().isEmpty())
        std::printf("no handwriting font installed (fonts-dkg-handwriting): the pen kinds have "
                    "pencil marks only\n");
    QTemporaryDir dir;
    std::map<std::string, TTally> tally;
    int kept = 0;
    auto judge = [&](const std::string& kind, const QByteArray& bytes, const TPuzzle& p) {
        const auto t0 = std::chrono::steady_clock::now();
        const TPictureReading r = readPicture(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              std::size_t(bytes.size()));
        TTally& t = tally[kind];
        t.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++t.pictures;
        const bool exact =
            r.status == TPictureStatus::read && formatGameId(r.puzzle) == formatGameId(p);
        if (r.turnDoubtful) ++t.turnDoubtful;
        if (r.status != TPictureStatus::read) {
            ++t.noPuzzle;
        } else if (exact) {
            ++t.exact;
            if (!r.sure()) ++t.unsureExact;
        } else if (r.sure()) {
            ++t.wrong;
        } else {
            ++t.doubtful;
            if (misreadUnnamed(r, p)) ++t.unnamed;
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
    const bool older = group("page") || group("window") || group("ruled") || group("peer") ||
                       group("photo") || group("turned");
    for (const TPuzzle& p : puzzles) {
        std::vector<std::pair<std::string, QImage>> clean;
        if (older) {
            for (int dpi : {100, 150, 300}) {
                const QImage page = samples::printedPage(p, dpi, dir.path());
                if (!page.isNull()) clean.push_back({"page-" + std::to_string(dpi), page});
            }
            clean.push_back({"window", samples::windowShot(p, dir.path())});
            static const char* const families[] = {"Liberation Serif", "DejaVu Sans", "Nimbus Sans",
                                                   "FreeSerif",        "URW Bookman", "Noto Sans"};
            clean.push_back(
                {"ruled", samples::ruledGrid(p, families[seed % 6], 40 + int(seed % 5) * 8)});
            const QImage peer = samples::peerPrintout(p, 150, dir.path());
            if (!peer.isNull()) clean.push_back({"peer", peer});
        }
        for (const auto& [kind, image] : clean) {
            if (wanted(kind)) judge(kind, samples::pngBytes(image), p);
            if (kind == "page-300") continue;
            if (wanted("photo of " + kind))
                judge("photo of " + kind, samples::simulatedPhoto(image, seed), p);
            ++seed;
            // Turned a quarter, a half or three quarters with nothing to say
            // so, and a camera's Exif turn of any kind.
            const int quarters = 1 + int(seed % 3);
            if (wanted("turned"))
                judge("turned", samples::pngBytes(samples::turned(image, quarters)), p);
            if (wanted("photo turned"))
                judge("photo turned",
                      samples::simulatedPhoto(samples::turned(image, quarters), seed), p);
            ++seed;
            if (wanted("photo exif")) {
                const QImage photo = QImage::fromData(samples::simulatedPhoto(image, seed));
                judge("photo exif", samples::taggedJpeg(photo, 1 + int(seed % 8), seed % 2 == 0),
                      p);
            }
            ++seed;
        }
        // A newspaper page, clean and photographed: held at an angle with a
        // camera's Exif turn, or turned any way with none.
        if (group("news")) {
            const samples::TNewspaperPage page = samples::newspaperPage(p, seed);
            // Aimed at the puzzle, or at all three grids.
            const QRect focus = seed % 3 ? page.puzzle.united(page.solution)
                                         : page.puzzle.united(page.solution).united(page.cages);
            if (wanted("news-page")) judge("news-page", samples::pngBytes(page.image), p);
            if (wanted("news-photo"))
                judge("news-photo",
                      samples::photographed(page.image, seed, {45, 30, true, focus}).jpeg, p);
            if (wanted("news-turned"))
                judge("news-turned",
                      samples::photographed(page.image, seed + 1, {45, 180, false, focus}).jpeg, p);
        }
        seed += 2;
        // A player's pen entries and pencil marks on the page and on a ruled grid.
        if (group("pen")) {
            const samples::TNewspaperPage page = samples::newspaperPage(p, seed, true);
            if (wanted("pen-scan")) judge("pen-scan", samples::pngBytes(page.image), p);
            if (wanted("pen-photo"))
                judge("pen-photo",
                      samples::photographed(page.image, seed,
                                            {45, 30, true, page.puzzle.united(page.solution)})
                          .jpeg,
                      p);
            if (wanted("pen-ruled")) {
                const int cell = 40 + int(seed % 5) * 8;
                QImage ruled =
                    samples::ruledGrid(p, seed % 2 ? "Liberation Serif" : "DejaVu Sans", cell)
                        .convertToFormat(QImage::Format_RGB32);
                samples::drawPenWork(ruled, p, samples::ruledGridBoard(p.gridSize, cell), seed);
                judge("pen-ruled", samples::pngBytes(ruled), p);
            }
        }
        seed += 2;
        // Screenshots: apps with triangles or boxes for signs and sometimes
        // the player's work; web pages with any signs.
        using samples::TScreenTheme;
        using samples::TSignDrawing;
        for (const auto& [name, theme] : {std::pair{"light", TScreenTheme::light},
                                          {"dark", TScreenTheme::dark},
                                          {"coloured", TScreenTheme::coloured}}) {
            const TSignDrawing boxed = seed % 2 ? TSignDrawing::boxes : TSignDrawing::triangles;
            if (wanted(std::string("app-") + name))
                judge(std::string("app-") + name,
                      samples::pngBytes(
                          samples::screenshot(p, {theme, boxed, false, seed % 3 == 0}, seed)),
                      p);
            const TSignDrawing any = TSignDrawing(seed % 4);
            if (wanted(std::string("web-") + name))
                judge(
                    std::string("web-") + name,
                    samples::pngBytes(samples::screenshot(p, {theme, any, true, false}, seed + 1)),
                    p);
            seed += 2;
        }
    }
    // unnamed: doubtful readings with a misread place they do not name;
    // sure-wrong: read wrong while called sure.
    std::printf("%-18s %8s %6s %8s %10s %8s %9s %8s %8s %10s\n", "kind", "pictures", "exact",
                "doubtful", "sure-wrong", "unnamed", "no-puzzle", "(unsure)", "(way up)",
                "s/picture");
    for (const auto& [kind, t] : tally)
        std::printf("%-18s %8d %6d %8d %10d %8d %9d %8d %8d %10.3f\n", kind.c_str(), t.pictures,
                    t.exact, t.doubtful, t.wrong, t.unnamed, t.noPuzzle, t.unsureExact,
                    t.turnDoubtful, t.pictures ? t.seconds / t.pictures : 0.0);
    return 0;
}
