// Draws a hint of each rule behind the six as the player sees it: the main
// window offscreen, a corpus puzzle loaded in mode play with the options
// shown, the hints before it applied with the HINT button, then the hint
// requested. Writes OUT/hint-<rule>.png and, for a look at the running
// program, FILES/hint-<rule>.futo: the game just before that hint.
//
//   QT_QPA_PLATFORM=offscreen hint_pictures CORPUS_DIR OUT_DIR [FILES_DIR]
#include "ladder.h"
#include "record.h"
#include "textformat.h"
#include "tform1.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace ordano;

namespace {

struct TPick {
    std::string name; // e.g. sgt-6-x:12
    TPuzzle puzzle;
    int before = 0; // hints applied before the one shown
};

// The first request in the puzzle's hint trace that the rule answers, as the
// HINT button plays it; -1 when none does.
int firstRequest(TPuzzle p, THintCode code) {
    for (int k = 0; k < 2000; ++k) {
        if (!p.checkOptions().valid) return -1;
        const THintFinding f = p.searchHint();
        if (f.code == code) return k;
        if (f.code == hkNone || !p.applyHint(f)) return -1;
    }
    return -1;
}

// The smallest puzzle of the corpus where the rule comes up: the options are
// easiest to read there.
bool pick(const std::string& dir, THintCode code, TPick& out) {
    for (int n = 4; n <= 9; ++n)
        for (char d : std::string("tekxr")) {
            std::ifstream in(dir + "/sgt-" + std::to_string(n) + "-" + d + ".ids");
            std::string line;
            for (int i = 1; std::getline(in, line); ++i) {
                const TParseResult r = parseGameId(line);
                if (!r.ok) continue;
                const int k = firstRequest(r.puzzle, code);
                if (k < 0) continue;
                out = {"sgt-" + std::to_string(n) + "-" + d + ":" + std::to_string(i), r.puzzle, k};
                return true;
            }
        }
    return false;
}

std::string fileName(THintCode code) {
    std::string s = ruleName(code);
    for (char& c : s)
        if (c == ' ') c = '-';
    return "hint-" + s;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: hint_pictures CORPUS_DIR OUT_DIR [FILES_DIR]\n");
        return 2;
    }
    const std::string corpus = argv[1], outDir = argv[2];
    const std::string filesDir =
        argc > 3 ? argv[3] : (std::filesystem::temp_directory_path() / "hint-pictures").string();
    std::filesystem::create_directories(outDir);
    std::filesystem::create_directories(filesDir);
    int status = 0;
    for (THintCode code : {hkLineMarks, hkNumberMarks, hkPositionalSet, hkForcingChain, hkChainEnds,
                           hkTrial, hkDeepTrial}) {
        TPick p;
        if (!pick(corpus, code, p)) {
            std::fprintf(stderr, "%s: no puzzle\n", ruleName(code).c_str());
            status = 1;
            continue;
        }
        const std::string base = fileName(code);
        const std::string givens = filesDir + "/" + base + "-givens.futo";
        if (writeRecordFile(givens, buildRecord(p.puzzle, 0)) != srSaved) {
            std::fprintf(stderr, "%s: cannot write\n", givens.c_str());
            return 1;
        }
        // Loading puts the window in mode play.
        TForm1 form(QStringList{QString::fromStdString(givens)});
        form.show();
        QApplication::processEvents();
        form.optionBtn->PressBtn(oiShowOptions);
        form.flow.optionBtnBtnChange(oiShowOptions, true);
        // Each hint takes two presses: one shows it, the next applies it.
        for (int k = 0; k < 2 * p.before; ++k) form.flow.optionBtnBtnChange(oiHint, true);
        writeRecordFile(filesDir + "/" + base + ".futo",
                        buildRecord(form.flow.puzzle(), form.flow.hintCount()));
        form.flow.optionBtnBtnChange(oiHint, true);
        QApplication::processEvents();
        if (form.flow.pendingHint() != code) {
            std::fprintf(stderr, "%s: the window shows another hint\n", ruleName(code).c_str());
            status = 1;
            continue;
        }
        const std::string png = outDir + "/" + base + ".png";
        form.gamebox->Canvas().image().save(QString::fromStdString(png));
        std::printf("%s: %s after %d hints\n  %s\n", png.c_str(), p.name.c_str(), p.before,
                    form.flow.message().c_str());
    }
    return status;
}
