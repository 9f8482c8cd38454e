/*
 * Turns text or raw file bytes into a puzzle, or into a message saying why there is none. Bytes
 * are classified first: text goes on to puzzleFromText, a record is unpacked here, and the other
 * kinds end in a message. Failures leave through failed, which starts a fresh result, so no
 * half-filled puzzle gets out.
 */
#include "puzzlesource.h"

#include "record.h"
#include "textformat.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ordano {
namespace {

bool notAPuzzle(const std::string& text) {
    if (looksLikeGameId(text)) return false;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        // Without this a blank line ending in CR LF would not count as blank and would decide the
        // result.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!isBlankLine(line)) return !looksLikePictureRow(line);
        start = end + 1;
    }
    return false; // blank: the parser says it is empty
}

} // namespace

bool isBlankLine(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

std::size_t lineWidth(const std::string& line) {
    const auto last = line.find_last_not_of(' ');
    return last == std::string::npos ? 0 : last + 1;
}

bool looksLikePictureRow(const std::string& line) {
    const std::size_t width = lineWidth(line);
    std::size_t cells = 0;
    // Cells stand at every second position, from 0; what lies between is not looked at. "1 . x ."
    // has 3 cells in 4 places and passes, "1 x" passes with exactly half, "hello" has none.
    for (std::size_t pos = 0; pos < width; pos += 2)
        if (line[pos] == '.' || (line[pos] >= '0' && line[pos] <= '9')) ++cells;
    return cells > 0 && 2 * cells >= (width + 1) / 2;
}

namespace {

TPuzzleSource failed(TMessage why) {
    TPuzzleSource out;
    // Has to come before why is moved from.
    out.error = why.english();
    out.why = std::move(why);
    return out;
}

} // namespace

TPuzzleSource puzzleFromText(const std::string& text) {
    if (notAPuzzle(text)) return failed(TMessage(mgNoPuzzle));
    TParseResult parsed = parsePuzzleText(text);
    if (!parsed.ok) return failed(parsed.why);
    TPuzzleSource out;
    out.ok = true;
    out.puzzle = parsed.puzzle;
    return out;
}

TPuzzleSource puzzleFromBytes(const std::string& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    switch (classifyBytes(data, bytes.size())) {
    case bkEmpty: return failed(TMessage(mgEmptyFileAlone));
    case bkShortRecord: return failed(TMessage(mgShortRecord, bytes.size()));
    case bkOtherId: return failed(loadResultMessage(lrWrongId));
    case bkNotPuzzle: return failed(TMessage(mgNoPuzzle));
    case bkText: return puzzleFromText(bytes);
    // Only a record goes on below the switch.
    case bkRecord: break;
    }
    TPuzzleSource out;
    TPuzzleRecord record{};
    TLoadResult result = recordFromBytes(data, bytes.size(), record);
    // Writes straight into out, which is dropped if unpacking fails.
    if (result == lrLoaded) result = unpackRecord(record, out.puzzle, out.hintCount);
    if (result != lrLoaded) return failed(loadResultMessage(result));
    out.ok = true;
    out.fromRecord = true;
    return out;
}

TMessage pathProblem(const std::string& path, TMessageId folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Every error other than a denied permission is told as not found.
    if (error)
        return error == std::errc::permission_denied ? TMessage(mgPermissionDenied)
                                                     : loadResultMessage(lrNotFound);
    if (std::filesystem::is_directory(status)) return TMessage(folder);
    // Nothing has been opened yet, so reading the file can still fail.
    return {};
}

} // namespace ordano
