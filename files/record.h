// The .futo record: 332 bytes, 83 little-endian 32-bit words.
#pragma once

#include "puzzle.h"

#include <array>
#include <cstdint>
#include <string>

namespace ordano {

constexpr int recordWords = 83;
constexpr int recordBytes = recordWords * 4;
using TPuzzleRecord = std::array<std::uint32_t, recordWords>;

inline constexpr char fileID[] = "ftsk";

// Load results; 5 is a record that no save could have written.
enum TLoadResult : std::uint8_t {
    lrLoaded = 0,
    lrReadError = 1,
    lrNotFound = 2,
    lrWrongId = 3,
    lrCancelled = 4,
    lrInvalid = 5,
};

enum TSaveResult : std::uint8_t { srSaved = 0, srWriteError = 1, srCancelled = 2 };

// Message line text of a failed load ("read error", ..., "invalid puzzle
// file"); empty for lrLoaded and lrCancelled. The text is its English.
TMessage loadResultMessage(TLoadResult r);
std::string loadResultText(TLoadResult r);

std::uint32_t packCell(const TCell& c);
TCell unpackCell(std::uint32_t word);

// The record of a game: header, then one packed cell per cell in reading order.
TPuzzleRecord buildRecord(const TPuzzle& p, std::uint8_t hintCount);

// Restores the game from a record: size, cells, free sets; options as stored.
// lrWrongId for another file ID; lrInvalid for a record no save could write
// (size outside 4..9, a field out of range, a mark off the grid, a number twice
// in a line, options in a cell with a given or player number, bits 30-31 or
// words after the last cell set). On anything but
// lrLoaded, p and hintCount are untouched.
TLoadResult unpackRecord(const TPuzzleRecord& rec, TPuzzle& p, std::uint8_t& hintCount);

// The record as a file holds it: each word little-endian.
using TRecordBytes = std::array<unsigned char, recordBytes>;
TRecordBytes recordToBytes(const TPuzzleRecord& rec);
// The record in the first 332 bytes; lrReadError when there are fewer.
TLoadResult recordFromBytes(const unsigned char* bytes, std::size_t size, TPuzzleRecord& rec);
// Reads the first 332 bytes of a regular file (lrLoaded, lrNotFound,
// lrReadError); rec is written only on lrLoaded.
TLoadResult readRecordFile(const std::string& path, TPuzzleRecord& rec);
// Writes the record beside path and renames it over path only when complete:
// on srWriteError an existing file is untouched and nothing is left behind.
// Keeps the mode of the file it replaces and follows a symbolic link; refuses
// to replace a file that may not be written to.
TSaveResult writeRecordFile(const std::string& path, const TPuzzleRecord& rec);

// What a file's bytes are, finer than a TLoadResult, so that a message can
// name the fault: an empty file, a record cut short, a record of another
// file ID, puzzle text, or bytes that are none of these.
enum TBytesKind : std::uint8_t {
    bkEmpty,
    bkRecord,      // starts with the file ID and holds a whole record
    bkShortRecord, // starts with the file ID, fewer than recordBytes
    bkOtherId,     // a whole record's header under another file ID
    bkText,        // no control bytes but tab, CR and LF: a grid picture or game id
    bkNotPuzzle,
};
TBytesKind classifyBytes(const unsigned char* bytes, std::size_t size);

// The name shown for a file: without directory, last five characters removed.
std::string puzzleFileName(const std::string& path);

} // namespace ordano
