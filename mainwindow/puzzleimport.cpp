// Puzzles that come in other than as a .futo record: a picture of one (a
// photo, a scan, a screenshot), a text file or the clipboard's text with a
// game id or grid picture, as the import part (importing.h) finds them. They
// open in mode new as if typed in; like a load, that cannot be undone.
#include "gameflow.h"

#include "importing.h"
#include "picture.h"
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

void TGameFlow::importFile(const std::string& path, bool askFirst) {
    if (gameMode_ == gmComp) {
        showMessage(TMessage(mgSelectNewOrPlay));
        return;
    }
    // A photo may take a second to read: the window stays with the player.
    stopBackgroundWork();
    showMessage(TMessage(mgReading, std::filesystem::path(path).filename().string()));
    auto found = std::make_shared<TImported>();
    TGameScreen* screen = &screen_;
    jobs_.read(
        [path, found, screen] {
            // The window's toolkit decodes on any thread.
            *found = readImportFile(path, [screen](const std::string& bytes,
                                                   std::vector<unsigned char>& gray, int& width,
                                                   int& height) {
                return screen->decodePicture(bytes, gray, width, height);
            });
        },
        [this, path, askFirst, found] { openImported(*found, path, askFirst); });
}

void TGameFlow::pasteText(const std::string& text) {
    if (gameMode_ == gmComp) {
        showMessage(TMessage(mgSelectNewOrPlay));
        return;
    }
    openImported(readImportText(text, ""), "", true);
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
    auto found = std::make_shared<TImported>();
    stopBackgroundWork();
    showMessage(TMessage(mgReading, TMessage(mgPastedPicture)));
    jobs_.read(
        [pixels, found, width = picture.width, height = picture.height] {
            const TPictureReading reading =
                readPicture(TGrayPicture{width, height, std::size_t(width), pixels->data()});
            *found = readImportPicture(reading, TMessage(mgPastedPicture), {}, std::move(*pixels));
        },
        [this, found] { openImported(*found, "", true); });
}

void TGameFlow::openImported(const TImported& found, const std::string& path, bool askFirst) {
    if (found.kind == TImported::ikNothing) {
        showMessage(found.said);
        return;
    }
    if (askFirst && !mayDiscardGame()) return;
    if (found.kind == TImported::ikRecord) {
        openPuzzleFile(path);
        return;
    }
    openReadPuzzle(found.puzzle, found.name);
    // After the board is placed: placing closes the picture of the puzzle before.
    if (found.picture) screen_.showPictureRead(found.picture.get());
    showMessage(found.said);
    if (found.diagnose) startDiagnosis();
    for (const TPlace& p : found.doubtful)
        if (p.kind == TPlace::cell)
            framedCells_.push_back(p.at);
        else
            framedSigns_.push_back(p);
    showBoard();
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
    boardRedrawn();
}

} // namespace ordano
