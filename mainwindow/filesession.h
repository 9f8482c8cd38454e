// The file behind the game: where it was loaded from or saved to, what the
// file holds, the question before unsaved changes go, and the dialogs of
// load and save. Plain C++.
#pragma once

#include "platform.h"
#include "puzzle.h"
#include "record.h"

#include <cstdint>
#include <string>

namespace ordano {

class TFileSession {
  public:
    explicit TFileSession(TPlatform& platform) : platform_(platform) {}

    // The file the game was loaded from or saved to last; empty for none.
    const std::string& filePath() const { return filePath_; }
    void setFilePath(const std::string& path) { filePath_ = path; }
    // The game is no file's (a new size, a new puzzle).
    void forgetFile() { filePath_.clear(); }

    // game with hintCount is what a file now holds (or the start of a game).
    void markSaved(const TPuzzle& game, std::uint8_t hintCount);
    bool hasUnsavedChanges(const TPuzzle& game, std::uint8_t hintCount) const;

    // Asks where, starting at the file, and writes game there; name is the
    // file's name when it was saved.
    TSaveResult save(const TPuzzle& game, std::uint8_t hintCount, std::string& name);
    // Asks which file and reads its record; path is the file chosen.
    TLoadResult open(TPuzzleRecord& record, std::string& path);
    // "Save changes to NAME?", for the file's name or "the new puzzle".
    TSaveAnswer askSaveChanges();

  private:
    TPlatform& platform_;
    std::string filePath_;
    TPuzzle savedPuzzle_;
    std::uint8_t savedHintCount_ = 0;
};

} // namespace ordano
