// Puzzle text formats: the grid picture and the game id.
#pragma once

#include "puzzle.h"

#include <string>
#include <string_view>

namespace ordano {

// A parsed puzzle: givens with source csGiven, every other cell empty with
// its natural options, free sets computed. message says what and where when
// ok is false: the English of why.
struct TParseResult {
    bool ok = false;
    std::string message;
    TMessage why;
    TPuzzle puzzle;
};

// Accepts CRLF line ends, trailing blanks present or missing, and blank lines
// before and after the picture; N comes from the number of lines.
TParseResult parseGridPicture(const std::string& text);
// Accepts blanks around the id and a trailing comma after the last cell, and
// parameters after the size as other programs write them ("5de:"); refuses
// the adjacent variant ("5a:") and a seed in place of the cells ("5de#...").
TParseResult parseGameId(const std::string& text);
// Digits, optional lower-case parameters and ':' or '#' after optional blanks.
bool looksLikeGameId(std::string_view text);
// Recognises the format by content: a game id as above; anything else is read
// as a grid picture.
TParseResult parsePuzzleText(const std::string& text);

// Grid picture: 2N-1 lines, each ending in '\n', trailing blanks removed.
std::string formatGridPicture(const TPuzzle& p);
std::string formatGameId(const TPuzzle& p);

} // namespace ordano
