// Puzzles that come in other than as a .futo record: a picture of one (a
// photo, a scan, a screenshot), a text file or the clipboard's text with a
// game id or grid picture. They open in mode new as if typed in; like a load,
// that cannot be undone.
#include "gameflow.h"

#include "picture.h"
#include "puzzlesource.h"
#include "record.h"
#include "textformat.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace ordano {

namespace {

// Larger than any photo; keeps a device or a huge file from filling memory.
constexpr std::size_t maxImportBytes = std::size_t(64) << 20;

std::string shownName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace

bool TGameFlow::isRecordFile(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".futo") return true;
    std::ifstream in(path, std::ios::binary);
    char head[sizeof fileID - 1] = {};
    in.read(head, sizeof head);
    return in.gcount() == sizeof head && std::equal(head, head + sizeof head, fileID);
}

// What a file holds, read away from the window.
struct TGameFlow::TImport {
    bool failed = false, tooLarge = false;
    std::string bytes;
    std::optional<TPictureReading> reading;
};

void TGameFlow::importFile(const std::string& path, bool askFirst) {
    if (gameMode_ == gmComp) {
        showMessage(TMessage(mgSelectNewOrPlay));
        return;
    }
    const std::string name = shownName(path);
    // The words ordano-cli has for what no file of a puzzle is.
    if (const TMessage problem = pathProblem(path); problem.id != mgNone) {
        showMessage(TMessage(mgColon, name, problem));
        return;
    }
    // A photo may take a second to read: the window stays with the player.
    stopBackgroundWork();
    showMessage(TMessage(mgReading, name));
    auto read = std::make_shared<TImport>();
    TGameScreen* screen = &screen_;
    jobs_.read(
        [path, read, screen] {
            std::ifstream in(path, std::ios::binary);
            char buffer[1 << 16];
            while (in && read->bytes.size() <= maxImportBytes) {
                in.read(buffer, sizeof buffer);
                read->bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
            }
            if (!in.eof() || in.bad()) {
                read->tooLarge = read->bytes.size() > maxImportBytes;
                read->failed = true;
                return;
            }
            const auto* data = reinterpret_cast<const unsigned char*>(read->bytes.data());
            const std::size_t size = read->bytes.size();
            if (looksLikePicture(data, size)) {
                read->reading = readPicture(data, size);
                return;
            }
            const TBytesKind kind = classifyBytes(data, size);
            if (kind == bkRecord || kind == bkText) return;
            // Other picture formats, as the window's toolkit reads them (it
            // decodes on any thread).
            std::vector<unsigned char> gray;
            int width = 0, height = 0;
            if (screen->decodePicture(read->bytes, gray, width, height))
                read->reading =
                    readPicture(TGrayPicture{width, height, std::size_t(width), gray.data()});
        },
        [this, path, askFirst, read] { importDone(path, askFirst, *read); });
}

void TGameFlow::importDone(const std::string& path, bool askFirst, const TImport& read) {
    const std::string name = shownName(path);
    if (read.failed) {
        showMessage(read.tooLarge ? TMessage(mgFileTooLarge, name)
                                  : TMessage(mgColon, TMessage(mgReadError), name));
        return;
    }
    if (read.reading) {
        openReading(*read.reading, TMessage::verbatim(name), askFirst);
        return;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(read.bytes.data());
    switch (classifyBytes(data, read.bytes.size())) {
    case bkRecord:
        if (askFirst && !mayDiscardGame()) return;
        openPuzzleFile(path);
        return;
    case bkText: openText(read.bytes, name, askFirst); return;
    default: showMessage(TMessage(mgColon, name, puzzleFromBytes(read.bytes).why));
    }
}

void TGameFlow::pasteText(const std::string& text) {
    if (gameMode_ == gmComp) {
        showMessage(TMessage(mgSelectNewOrPlay));
        return;
    }
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        showMessage(TMessage(mgPasteNothing));
        return;
    }
    openText(text, "", true);
}

void TGameFlow::pastePicture(const TGrayPicture& picture) {
    if (gameMode_ == gmComp) {
        showMessage(TMessage(mgSelectNewOrPlay));
        return;
    }
    // The picture is the clipboard's: a copy goes to the reader's thread.
    auto pixels = std::make_shared<std::vector<unsigned char>>();
    for (int y = 0; y < picture.height; ++y) {
        const unsigned char* row = picture.pixels + std::size_t(y) * picture.stride;
        pixels->insert(pixels->end(), row, row + picture.width);
    }
    auto reading = std::make_shared<TPictureReading>();
    stopBackgroundWork();
    showMessage(TMessage(mgReading, TMessage(mgPastedPicture)));
    jobs_.read(
        [pixels, reading, width = picture.width, height = picture.height] {
            *reading = readPicture(TGrayPicture{width, height, std::size_t(width), pixels->data()});
        },
        [this, reading] { openReading(*reading, TMessage(mgPastedPicture), true); });
}

void TGameFlow::openText(const std::string& text, const std::string& name, bool askFirst) {
    const TPuzzleSource parsed = puzzleFromText(text);
    if (!parsed.ok) {
        showMessage(name.empty() ? TMessage(mgPaste, parsed.why)
                                 : TMessage(mgColon, name, parsed.why));
        return;
    }
    if (askFirst && !mayDiscardGame()) return;
    openReadPuzzle(parsed.puzzle,
                   name.empty() ? TMessage(mgPastedPuzzle) : TMessage::verbatim(name));
    showMessage(name.empty() ? TMessage(mgPasted) : TMessage(mgLoaded, name));
    startDiagnosis();
}

void TGameFlow::openReading(const TPictureReading& reading, const TMessage& name, bool askFirst) {
    if (reading.status != TPictureStatus::read) {
        showMessage(TMessage(mgColon, reading.why.empty() ? TMessage::verbatim(reading.error)
                                                          : reading.why,
                             name));
        return;
    }
    if (askFirst && !mayDiscardGame()) return;
    openReadPuzzle(reading.puzzle, name);
    const TMessage read(mgRead, name);
    if (reading.doubtful.empty()) {
        showMessage(read);
        startDiagnosis();
        return;
    }
    std::vector<TMessage> places;
    for (const TPlace& p : reading.doubtful) places.push_back(p.message());
    TMessage check(mgCheckPlaces, commaList(places));
    // The choice of the count, short when it is the one doubtful place.
    TMessage picked = reading.pickedMessage;
    if (reading.doubtful.size() == 1 && picked.id == mgReadAs && picked.args.size() == 2 &&
        picked.args[0] == places.front())
        picked = TMessage(mgOneReading, picked.args[1]);
    if (!picked.empty()) check = TMessage(mgInParentheses, check, picked);
    showMessage(TMessage(mgWithDiagnosis, read, check));
    std::vector<TCellPos> cells;
    for (const TPlace& p : reading.doubtful) {
        if (p.kind == TPlace::cell) cells.push_back(p.at);
        if (p.kind != TPlace::cell) screen_.markSign(p.at.col, p.at.row, p.kind == TPlace::downSign);
    }
    if (!cells.empty()) screen_.markCells(cells);
}

void TGameFlow::openReadPuzzle(const TPuzzle& read, const TMessage& name) {
    const int oldSize = puzzle_.gridSize;
    puzzle_ = read;
    hintCount_ = 0;
    session_.forgetFile();
    placeBoard(oldSize);
    setGameMode(gmNew);
    screen_.pressButton(pnModeBtn, gmNew);
    screen_.pressButton(pnSizeBtn, sizeBtnNr(puzzle_.gridSize));
    markSaved();
    screen_.setCaption(TMessage(mgCaptionFile, name));
    screen_.repaintWindow();
}

} // namespace ordano
