#include "cli.h"

#include "diagnose.h"
#include "ladder.h"
#include "puzzle.h"
#include "record.h"
#include "search.h"
#include "textformat.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace ordano {
namespace {

constexpr int exitOk = 0;
constexpr int exitNone = 1; // no solution, or a puzzle left unsolved by hints
constexpr int exitBadInput = 2;

const char* const toolHelp = R"(usage: ordano-cli COMMAND [ARGS]

Futoshiki puzzles in batch, on the engine of the Ordano program.

commands:
  show FILE                 print the puzzle as a grid picture
  import SOURCE OUT.futo    turn a grid picture or a game id into a .futo file
  solve FILE [--max K]      print the first K solutions (default 2)
  hints FILE [--summary]    play the hints to the end and print every message
  rate FILE...              the grade of each puzzle and whether hints solve it
  --version                 print the version

FILE is a .futo file, a grid picture or a game id (recognised by content).
'ordano-cli COMMAND --help' tells more about a command.
Exit status: 0 success, 1 no solution (solve), 2 bad input or arguments.
)";

const char* const showHelp = R"(usage: ordano-cli show FILE

Prints the puzzle as a grid picture: 2N-1 lines, the cells at every second
character ('1'..'9', '.' for empty), '<' or '>' between cells of a row, and
'^' or 'v' under a cell whose lower neighbour is greater or smaller.
)";

const char* const importHelp = R"(usage: ordano-cli import SOURCE OUT.futo

SOURCE (a path, or - for standard input) holds one puzzle as a grid picture
or a game id ("N:" and N x N comma-separated cells, each a digit and any of
U, R, D, L). Writes OUT.futo as if the puzzle had been typed in: the digits
are given numbers, every other cell is empty with all its possible options.
)";

const char* const solveHelp = R"(usage: ordano-cli solve FILE [--max K]

Runs the computer search, as GO in mode "comp" does, from the puzzle's given
and player numbers, and prints the first K solutions (default 2) in the order
GO shows them: N lines of N digits each, a blank line between solutions.
The last line is "solutions: M" when there are exactly M, or
"solutions: K or more" when the search stopped at K.
Exit status 0 with at least one solution, 1 with none.
)";

const char* const hintsHelp = R"(usage: ordano-cli hints FILE [--summary]

Plays the hints from the puzzle's state with the options shown, as a player
who presses HINT again and again, and prints every message: each finding,
"options deleted" or "hints processed" when it is applied, a failing check,
and "no hints" at the end. Then places every empty cell with exactly one
option until none is left and prints "hints: H, solved: yes" or "no".
A finding of a rule behind the six first ones ends with its grade in
square brackets, e.g. [grade 3]. With --summary prints only one line
"rule: count" per rule used, then "grade: G NAME" and "solved: yes" or "no".
)";

const char* const rateHelp = R"(usage: ordano-cli rate FILE...

Plays the hints to the end on each puzzle and prints one line per FILE:
its name, its grade (the hardest rule its hints needed, 1 basic to
6 deep trial), the number of hints and "solved" or "not solved".
)";

int usageError(const TCliIo& io, const std::string& message) {
    io.err << "ordano-cli: " << message << "\n(see ordano-cli --help)\n";
    return exitBadInput;
}

bool wantsHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

// No puzzle text comes near this; the cap keeps an endless source such as a
// device from filling memory.
constexpr std::size_t maxInputBytes = 1 << 20;
const char* const tooLargeText = "not a puzzle: more than 1 MiB";

enum class TRead { ok, failed, tooLarge };

TRead readAll(std::istream& in, std::string& text) {
    text.clear();
    char buffer[4096];
    while (in) {
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxInputBytes) return TRead::tooLarge;
    }
    return in.bad() ? TRead::failed : TRead::ok;
}

// The one line for standard error when reading failed.
std::string readErrorText(TRead r) {
    return r == TRead::tooLarge ? tooLargeText : loadResultText(lrReadError);
}

bool looksLikeText(const std::string& bytes) {
    if (bytes.empty()) return false;
    for (unsigned char ch : bytes)
        if (ch < 0x20 && ch != '\n' && ch != '\r' && ch != '\t') return false;
    return true;
}

// Reads a puzzle from a .futo file, a grid picture or a game id. On failure
// prints the one line for standard error into error.
bool loadPuzzleFrom(const std::string& path, TPuzzle& puzzle, std::uint8_t& hintCount,
                    std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = loadResultText(lrNotFound);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    const TRead read = in ? readAll(in, bytes) : TRead::failed;
    if (read != TRead::ok) {
        error = readErrorText(read);
        return false;
    }
    if (bytes.compare(0, 4, fileID) != 0 && looksLikeText(bytes)) {
        TParseResult parsed = parsePuzzleText(bytes);
        if (!parsed.ok) {
            error = parsed.message;
            return false;
        }
        puzzle = parsed.puzzle;
        hintCount = 0;
        return true;
    }
    // From the bytes already read: a pipe cannot be read twice.
    TPuzzleRecord record{};
    TLoadResult result =
        recordFromBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), record);
    if (result == lrLoaded) result = unpackRecord(record, puzzle, hintCount);
    if (result != lrLoaded) {
        error = loadResultText(result);
        return false;
    }
    return true;
}

// Reads FILE, or reports on standard error; returns false then.
bool loadOrReport(const TCliIo& io, const std::string& path, TPuzzle& puzzle,
                  std::uint8_t& hintCount) {
    std::string error;
    if (loadPuzzleFrom(path, puzzle, hintCount, error)) return true;
    io.err << error << "\n";
    return false;
}

// ============================================================ commands

int cmdShow(const TCliIo& io, const std::vector<std::string>& args) {
    if (wantsHelp(args)) {
        io.out << showHelp;
        return exitOk;
    }
    if (args.size() != 1) return usageError(io, "show takes one FILE");
    TPuzzle puzzle;
    std::uint8_t hintCount = 0;
    if (!loadOrReport(io, args[0], puzzle, hintCount)) return exitBadInput;
    io.out << formatGridPicture(puzzle);
    return exitOk;
}

int cmdImport(const TCliIo& io, const std::vector<std::string>& args) {
    if (wantsHelp(args)) {
        io.out << importHelp;
        return exitOk;
    }
    if (args.size() != 2) return usageError(io, "import takes SOURCE and OUT.futo");
    std::string text;
    TRead read = TRead::ok;
    if (args[0] == "-") {
        read = readAll(io.in, text);
    } else {
        struct stat st {};
        if (::stat(args[0].c_str(), &st) != 0) {
            io.err << loadResultText(lrNotFound) << "\n";
            return exitBadInput;
        }
        std::ifstream in(args[0], std::ios::binary);
        read = in ? readAll(in, text) : TRead::failed;
    }
    if (read != TRead::ok) {
        io.err << readErrorText(read) << "\n";
        return exitBadInput;
    }
    const TParseResult parsed = parsePuzzleText(text);
    if (!parsed.ok) {
        io.err << parsed.message << "\n";
        return exitBadInput;
    }
    if (writeRecordFile(args[1], buildRecord(parsed.puzzle, 0)) != srSaved) {
        io.err << "write error\n";
        return exitBadInput;
    }
    return exitOk;
}

void printBoard(const TCliIo& io, const TPuzzle& p) {
    for (int r = 1; r <= p.gridSize; ++r) {
        std::string line;
        for (int c = 1; c <= p.gridSize; ++c) {
            if (c > 1) line += ' ';
            line += static_cast<char>('0' + bitToNum(p.cell(c, r).number));
        }
        io.out << line << "\n";
    }
}

bool parseCount(const std::string& s, long& k) {
    if (s.empty() || s.size() > 9) return false;
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    k = std::stol(s);
    return k >= 1;
}

int cmdSolve(const TCliIo& io, const std::vector<std::string>& args) {
    if (wantsHelp(args)) {
        io.out << solveHelp;
        return exitOk;
    }
    std::string path;
    long maxCount = 2;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--max") {
            if (i + 1 >= args.size() || !parseCount(args[i + 1], maxCount))
                return usageError(io, "--max needs a whole number of at least 1");
            ++i;
        } else if (path.empty() && (args[i].empty() || args[i][0] != '-' || args[i] == "-")) {
            path = args[i];
        } else {
            return usageError(io, "solve takes one FILE and --max K, not '" + args[i] + "'");
        }
    }
    if (path.empty()) return usageError(io, "solve needs a FILE");
    TPuzzle puzzle;
    std::uint8_t hintCount = 0;
    if (!loadOrReport(io, path, puzzle, hintCount)) return exitBadInput;

    // GO starts from the given and player numbers only.
    puzzle.clearNumbers({csComputer});

    long found = 0;
    TSolver solver;
    while (found < maxCount) {
        puzzle.solveStep(solver);
        if (puzzle.solveState != ssSolution) break;
        if (found > 0) io.out << "\n";
        printBoard(io, puzzle);
        ++found;
    }
    if (found > 0) io.out << "\n";
    if (puzzle.solveState == ssExhausted)
        io.out << "solutions: " << found << "\n";
    else
        io.out << "solutions: " << found << " or more\n";
    return found > 0 ? exitOk : exitNone;
}

int cmdHints(const TCliIo& io, const std::vector<std::string>& args) {
    if (wantsHelp(args)) {
        io.out << hintsHelp;
        return exitOk;
    }
    std::string path;
    bool summary = false;
    for (const std::string& a : args) {
        if (a == "--summary")
            summary = true;
        else if (path.empty())
            path = a;
        else
            return usageError(io, "hints takes one FILE");
    }
    if (path.empty()) return usageError(io, "hints takes one FILE");
    TPuzzle puzzle;
    std::uint8_t hintCount = 0;
    if (!loadOrReport(io, path, puzzle, hintCount)) return exitBadInput;

    const THintRun run = playHints(puzzle, !summary);
    if (summary) {
        for (const auto& [code, n] : run.uses) io.out << ruleName(code) << ": " << n << "\n";
        io.out << "grade: " << run.grade << " " << gradeName(run.grade) << "\n";
        io.out << "solved: " << (run.solved ? "yes" : "no") << "\n";
        return exitOk;
    }
    for (const std::string& line : run.lines) io.out << line << "\n";
    io.out << "hints: " << run.shown << ", solved: " << (run.solved ? "yes" : "no") << "\n";
    return exitOk;
}

int cmdRate(const TCliIo& io, const std::vector<std::string>& args) {
    if (wantsHelp(args)) {
        io.out << rateHelp;
        return exitOk;
    }
    if (args.empty()) return usageError(io, "rate needs a FILE");
    int status = exitOk;
    for (const std::string& path : args) {
        TPuzzle puzzle;
        std::uint8_t hintCount = 0;
        std::string error;
        if (!loadPuzzleFrom(path, puzzle, hintCount, error)) {
            io.err << path << ": " << error << "\n";
            status = exitBadInput;
            continue;
        }
        const THintRun run = playHints(puzzle);
        io.out << path << " " << run.grade << " " << gradeName(run.grade) << " " << run.shown << " "
               << (run.solved ? "solved" : "not solved") << "\n";
    }
    return status;
}

} // namespace

int runCli(const std::vector<std::string>& argv, const TCliIo& io) {
    std::vector<std::string> args = argv;
    if (args.empty()) return usageError(io, "a COMMAND is missing");
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--version") {
        io.out << "ordano-cli " << ORDANO_VERSION << "\n";
        return exitOk;
    }
    if (command == "--help" || command == "-h" || command == "help") {
        io.out << toolHelp;
        return exitOk;
    }
    if (command == "show") return cmdShow(io, args);
    if (command == "import") return cmdImport(io, args);
    if (command == "solve") return cmdSolve(io, args);
    if (command == "hints") return cmdHints(io, args);
    if (command == "rate") return cmdRate(io, args);
    return usageError(io, "unknown command '" + command + "'");
}

} // namespace ordano
