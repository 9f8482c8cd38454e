#include "snapshots.h"

namespace ordano {

bool TSnapshots::save(const TPuzzle& game) {
    if (backupLevel_ >= maxBackups) return false;
    ++backupLevel_;
    TBackupRecord& rec = backups_[backupLevel_];
    rec[0] = 0;
    const int n = game.gridSize;
    for (const auto [c, r] : game.cells()) {
        const TCell& x = game.cell(c, r);
        std::uint16_t word = packBackupCell(btKeep, 0);
        // Every empty cell, also one whose given was taken back in mode
        // new: a number placed there later is the player's, and a reload
        // must take it away or it may stand twice in its line.
        if (x.isEmpty())
            word = packBackupCell(btOptions, x.options);
        else if (x.source == csPlayer)
            word = packBackupCell(btNumber, x.number);
        rec[backupCellIndex(n, c, r)] = word;
    }
    return true;
}

void TSnapshots::noteMove(int col, int row, int number) {
    if (backupLevel_ > 0 && backups_[backupLevel_][0] == 0)
        backups_[backupLevel_][0] = packBackupMove(col, row, number);
}

std::optional<TBackupMove> TSnapshots::restore(TPuzzle& game) {
    TBackupMove move;
    for (;;) {
        if (backupLevel_ == 0) return std::nullopt;
        const std::uint16_t m = backups_[backupLevel_][0];
        backups_[backupLevel_][0] = 0;
        if (m != 0) {
            move = unpackBackupMove(m);
            break;
        }
        --backupLevel_;
    }
    const TBackupRecord& rec = backups_[backupLevel_];
    const int n = game.gridSize;
    for (const auto [c, r] : game.cells()) {
        const std::uint16_t w = rec[backupCellIndex(n, c, r)];
        TCell& x = game.cell(c, r);
        switch (backupCellTag(w)) {
        case btOptions:
            x.number = emptyNumber;
            x.options = backupCellSet(w);
            break;
        case btNumber:
            x.number = backupCellSet(w);
            x.options = 0;
            break;
        default: break;
        }
    }
    game.calcFreeSets();
    return move;
}

} // namespace ordano
