// A snapshot of the player's part of the board: word 0 is the first move
// made after it, then one word per cell in reading order. Plain C++.
#pragma once

#include "puzzle.h"

#include <array>
#include <cstdint>

namespace ordano {

constexpr int maxBackups = 10;
using TBackupRecord = std::array<std::uint16_t, 82>;

// A cell word keeps its kind in the top four bits and a set in the other twelve.
enum TBackupTag : std::uint8_t {
    btKeep = 0,    // not the player's: the restore leaves the cell alone
    btOptions = 1, // an empty cell with these options
    btNumber = 2,  // a player number
};

constexpr std::uint16_t packBackupCell(TBackupTag tag, TOptionSet set) {
    return static_cast<std::uint16_t>(tag << 12 | (set & 0x0FFF));
}
constexpr TBackupTag backupCellTag(std::uint16_t word) {
    return static_cast<TBackupTag>(word >> 12);
}
constexpr TOptionSet backupCellSet(std::uint16_t word) {
    return static_cast<TOptionSet>(word & 0x0FFF);
}

// The word of the cell in column col, row row of an n x n grid.
constexpr int backupCellIndex(int n, int col, int row) {
    return (row - 1) * n + col;
}

// Word 0: the column in bits 12-15, the row in bits 8-11, the number in bits
// 0-3; 0 while no move was made.
struct TBackupMove {
    int col = 0;
    int row = 0;
    int number = 0;
};

constexpr std::uint16_t packBackupMove(int col, int row, int number) {
    return static_cast<std::uint16_t>(col << 12 | row << 8 | number);
}
constexpr TBackupMove unpackBackupMove(std::uint16_t word) {
    return {word >> 12, (word >> 8) & 15, word & 15};
}

} // namespace ordano
