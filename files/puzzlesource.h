// A puzzle from the bytes of a file, from text or from a path, read the same
// way by the window and by ordano-cli, with the same words when it fails.
#pragma once

#include "message.h"
#include "puzzle.h"

#include <cstdint>
#include <string>

namespace ordano {

struct TPuzzleSource {
    bool ok = false;
    // Why not, when !ok: "empty file", "not a puzzle", a parser's message ...
    TMessage why;
    std::string error; // why, in English
    TPuzzle puzzle;
    std::uint8_t hintCount = 0;
    bool fromRecord = false; // a .futo record, not puzzle text
};

// A game id or a grid picture. Text that is neither is "not a puzzle": the
// parser's words about lines and columns would only puzzle.
TPuzzleSource puzzleFromText(const std::string& text);
// A line of nothing but blanks and tabs.
bool isBlankLine(const std::string& line);
// A line's width without its trailing blanks.
std::size_t lineWidth(const std::string& line);
// A line that may start a grid picture: a cell ('.' or a digit) at half of
// its cell places or more, so that a typo still gets the parser's message.
bool looksLikePictureRow(const std::string& line);
// A .futo record, or text as puzzleFromText reads it.
TPuzzleSource puzzleFromBytes(const std::string& bytes);

// Why path cannot be opened as a puzzle file ("file not found", "permission
// denied", "a folder, not a puzzle file"); mgNone when it can be tried.
TMessage pathProblem(const std::string& path, TMessageId folder = mgFolderNotPuzzleFile);

} // namespace ordano
