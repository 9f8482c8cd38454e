#include "puzzlesource.h"

#include "record.h"
#include "textformat.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ordano {
namespace {

bool isBlank(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

std::size_t widthOf(const std::string& line) {
    const auto last = line.find_last_not_of(' ');
    return last == std::string::npos ? 0 : last + 1;
}

bool notAPuzzle(const std::string& text) {
    if (looksLikeGameId(text)) return false;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!isBlank(line)) return !looksLikePictureRow(line);
        start = end + 1;
    }
    return false; // blank: the parser says it is empty
}

} // namespace

bool looksLikePictureRow(const std::string& line) {
    const std::size_t width = widthOf(line);
    std::size_t cells = 0;
    for (std::size_t pos = 0; pos < width; pos += 2)
        if (line[pos] == '.' || (line[pos] >= '0' && line[pos] <= '9')) ++cells;
    return cells > 0 && 2 * cells >= (width + 1) / 2;
}

TPuzzleSource puzzleFromText(const std::string& text) {
    TPuzzleSource out;
    if (notAPuzzle(text)) {
        out.error = "not a puzzle";
        return out;
    }
    TParseResult parsed = parsePuzzleText(text);
    if (!parsed.ok) {
        out.error = parsed.message;
        return out;
    }
    out.ok = true;
    out.puzzle = parsed.puzzle;
    return out;
}

TPuzzleSource puzzleFromBytes(const std::string& bytes) {
    TPuzzleSource out;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    switch (classifyBytes(data, bytes.size())) {
    case bkEmpty: out.error = "empty file"; return out;
    case bkShortRecord:
        out.error = "short record (" + std::to_string(bytes.size()) + " bytes)";
        return out;
    case bkOtherId: out.error = loadResultText(lrWrongId); return out;
    case bkNotPuzzle: out.error = "not a puzzle"; return out;
    case bkText: return puzzleFromText(bytes);
    case bkRecord: break;
    }
    TPuzzleRecord record{};
    TLoadResult result = recordFromBytes(data, bytes.size(), record);
    if (result == lrLoaded) result = unpackRecord(record, out.puzzle, out.hintCount);
    if (result != lrLoaded) {
        out.error = loadResultText(result);
        return out;
    }
    out.ok = true;
    out.fromRecord = true;
    return out;
}

std::string pathProblem(const std::string& path, const char* folderText) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error)
        return error == std::errc::permission_denied ? "permission denied"
                                                     : loadResultText(lrNotFound);
    if (std::filesystem::is_directory(status)) return folderText;
    return {};
}

} // namespace ordano
