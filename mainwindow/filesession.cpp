/*
 * Remembers the board and hint count as last saved, to tell whether the game has changed since,
 * and runs the dialogs of load and save through the platform.
 */
#include "filesession.h"

namespace ordano {

void TFileSession::markSaved(const TPuzzle& game, std::uint8_t hintCount) {
    savedPuzzle_ = game;
    savedHintCount_ = hintCount;
}

bool TFileSession::hasUnsavedChanges(const TPuzzle& game, std::uint8_t hintCount) const {
    return !game.sameBoard(savedPuzzle_) || hintCount != savedHintCount_;
}

// The path and the saved state change only after a successful write, so a cancelled or failed save
// leaves the game counted as unsaved as before, and name empty.
TSaveResult TFileSession::save(const TPuzzle& game, std::uint8_t hintCount, std::string& name) {
    name.clear();
    const TPuzzleRecord record = buildRecord(game, hintCount);
    const std::string path = platform_.saveFileName(filePath_);
    if (path.empty()) return srCancelled;
    if (writeRecordFile(path, record) != srSaved) return srWriteError;
    name = puzzleFileName(path);
    filePath_ = path;
    markSaved(game, hintCount);
    return srSaved;
}

TLoadResult TFileSession::open(TPuzzleRecord& record, std::string& path) {
    path = platform_.openFileName();
    if (path.empty()) return lrCancelled;
    return readRecordFile(path, record);
}

TSaveAnswer TFileSession::askSaveChanges() {
    return platform_.askSaveChanges(filePath_.empty()
                                        ? TMessage(mgTheNewPuzzle)
                                        : TMessage::verbatim(puzzleFileName(filePath_)));
}

} // namespace ordano
