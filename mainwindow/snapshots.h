// The snapshots of the player's part of the board: a stack of at most ten,
// each with the first move made after it. Plain C++.
#pragma once

#include "backup.h"
#include "puzzle.h"

#include <array>
#include <cstdint>
#include <optional>

namespace ordano {

class TSnapshots {
  public:
    // Snapshots on the stack, 0..maxBackups.
    std::uint8_t backupLevel() const { return backupLevel_; }
    // The snapshots by level, 1..backupLevel (0 is not used).
    const std::array<TBackupRecord, maxBackups + 1>& backups() const { return backups_; }

    // Takes a snapshot of game; false when the stack is full.
    bool save(const TPuzzle& game);
    // A number was placed: the first since the newest snapshot is kept with it.
    void noteMove(int col, int row, int number);
    // Puts the newest snapshot that has a move after it back on game; the
    // snapshots without one go. The move, or nothing when none was left.
    std::optional<TBackupMove> restore(TPuzzle& game);
    void clear() { backupLevel_ = 0; }

  private:
    std::uint8_t backupLevel_ = 0;
    std::array<TBackupRecord, maxBackups + 1> backups_{}; // entries 1..10
};

} // namespace ordano
