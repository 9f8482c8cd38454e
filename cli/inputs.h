// The puzzles a command is given: files, puzzle text as an argument, and
// "-", standard input, which may hold many puzzles one after another.
#pragma once

#include "picture.h"
#include "puzzle.h"

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace ordano {

struct TInput {
    std::string
        name; // the argument, "-:LINE" for a puzzle of standard input, "-" for a record there
    bool ok = false;
    std::string error; // why not, when !ok: "file not found", "empty file", a parser's message ...
    TPuzzle puzzle;
    std::uint8_t hintCount = 0;
    bool fromRecord = false; // a .futo record, not puzzle text
    // A picture's reading, with the places the reader was unsure of.
    std::optional<TPictureReading> reading;
};

// How inputs are read: pictures through the picture reader program
// (pictureProgram; null for the one installed with the running program),
// and with picturesOnly nothing else, "-" being a picture on standard input.
struct TInputRules {
    const char* pictureProgram = nullptr;
    bool picturesOnly = false;
};

// Reads one puzzle from a path, or from the argument itself when it is no
// file but looks like a game id or a grid picture (it holds a line break).
TInput loadInput(const std::string& arg, const TInputRules& rules = {});

// Standard input as a stream of puzzles: game ids one a line, grid pictures
// with blank lines between them; a record (or any binary bytes) is read
// whole as one input named "-".
class TStdinPuzzles {
  public:
    explicit TStdinPuzzles(std::istream& in) : in_(in) {}
    // False when no puzzle is left.
    bool next(TInput& input);

  private:
    enum class TLine { ok, end, tooLong };
    TLine readLine(std::string& line, bool& newline);
    TInput parsed(const std::string& text, int firstLine);

    std::istream& in_;
    int lineNo_ = 0;
    bool held_ = false; // line_ is read but belongs to the next puzzle
    std::string line_;
    bool started_ = false;
    bool done_ = false;
    bool any_ = false;
};

// The FILE arguments of a command, read in turn; "-" yields the puzzles of
// standard input one by one.
class TInputs {
  public:
    TInputs(std::vector<std::string> args, std::istream& in, TInputRules rules = {});
    bool next(TInput& input);
    // More than one input in all; reads one input ahead to know.
    bool several();

  private:
    bool fill();

    std::vector<std::string> args_;
    std::istream& in_;
    TInputRules rules_;
    std::size_t at_ = 0;
    TStdinPuzzles stdin_;
    bool inStdin_ = false;
    std::deque<TInput> ahead_;
    int taken_ = 0;
};

// No puzzle text comes near this; the cap keeps an endless source such as a
// device from filling memory.
constexpr std::size_t maxInputBytes = 1 << 20;
inline constexpr char tooLargeText[] = "not a puzzle: more than 1 MiB";

// The whole stream up to the cap; false when it is larger or reading failed.
enum class TRead { ok, failed, tooLarge };
TRead readAll(std::istream& in, std::string& text);

} // namespace ordano
