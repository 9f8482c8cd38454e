// ordano-cli: shows, imports, solves and hints puzzles in batch, on the same
// engine as the program.
#include "puzzle.h"
#include "record.h"
#include "textformat.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace ordano;

constexpr int exitOk = 0;
constexpr int exitNone = 1; // no solution, or a puzzle left unsolved by hints
constexpr int exitBadInput = 2;

const char* const toolHelp = R"(usage: ordano-cli COMMAND [ARGS]

Futoshiki puzzles in batch, on the engine of the Ordano program.

commands:
  show FILE                 print the puzzle as a grid picture
  import SOURCE OUT.futo    turn a grid picture or a game id into a .futo file
  solve FILE [--max K]      print the first K solutions (default 2)
  hints FILE                play the hints to the end and print every message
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

const char* const hintsHelp = R"(usage: ordano-cli hints FILE

Plays the hints from the puzzle's state with the options shown, as a player
who presses HINT again and again, and prints every message: each finding,
"options deleted" or "hints processed" when it is applied, a failing check,
and "no hints" at the end. Then places every empty cell with exactly one
option until none is left and prints "hints: H, solved: yes" or "no".
)";

int usageError(const std::string& message) {
    std::cerr << "ordano-cli: " << message << "\n(see ordano-cli --help)\n";
    return exitBadInput;
}

bool wantsHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

bool readAll(std::istream& in, std::string& text) {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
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
    if (!in || !readAll(in, bytes)) {
        error = loadResultText(lrReadError);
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
    TPuzzleRecord record{};
    TLoadResult result = readRecordFile(path, record);
    if (result == lrLoaded) result = unpackRecord(record, puzzle, hintCount);
    if (result != lrLoaded) {
        error = loadResultText(result);
        return false;
    }
    return true;
}

// Reads FILE, or reports on standard error; returns false then.
bool loadOrReport(const std::string& path, TPuzzle& puzzle, std::uint8_t& hintCount) {
    std::string error;
    if (loadPuzzleFrom(path, puzzle, hintCount, error)) return true;
    std::cerr << error << "\n";
    return false;
}

// ============================================================ commands

int cmdShow(const std::vector<std::string>& args) {
    if (wantsHelp(args)) {
        std::cout << showHelp;
        return exitOk;
    }
    if (args.size() != 1) return usageError("show takes one FILE");
    TPuzzle puzzle;
    std::uint8_t hintCount = 0;
    if (!loadOrReport(args[0], puzzle, hintCount)) return exitBadInput;
    std::cout << formatGridPicture(puzzle);
    return exitOk;
}

int cmdImport(const std::vector<std::string>& args) {
    if (wantsHelp(args)) {
        std::cout << importHelp;
        return exitOk;
    }
    if (args.size() != 2) return usageError("import takes SOURCE and OUT.futo");
    std::string text;
    if (args[0] == "-") {
        if (!readAll(std::cin, text)) {
            std::cerr << loadResultText(lrReadError) << "\n";
            return exitBadInput;
        }
    } else {
        struct stat st {};
        if (::stat(args[0].c_str(), &st) != 0) {
            std::cerr << loadResultText(lrNotFound) << "\n";
            return exitBadInput;
        }
        std::ifstream in(args[0], std::ios::binary);
        if (!in || !readAll(in, text)) {
            std::cerr << loadResultText(lrReadError) << "\n";
            return exitBadInput;
        }
    }
    const TParseResult parsed = parsePuzzleText(text);
    if (!parsed.ok) {
        std::cerr << parsed.message << "\n";
        return exitBadInput;
    }
    if (writeRecordFile(args[1], buildRecord(parsed.puzzle, 0)) != srSaved) {
        std::cerr << "write error\n";
        return exitBadInput;
    }
    return exitOk;
}

void printBoard(const TPuzzle& p) {
    for (int r = 1; r <= p.gridSize; ++r) {
        std::string line;
        for (int c = 1; c <= p.gridSize; ++c) {
            if (c > 1) line += ' ';
            line += static_cast<char>('0' + bitToNum(p.cell(c, r).number));
        }
        std::cout << line << "\n";
    }
}

bool parseCount(const std::string& s, long& k) {
    if (s.empty() || s.size() > 9) return false;
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    k = std::stol(s);
    return k >= 1;
}

int cmdSolve(const std::vector<std::string>& args) {
    if (wantsHelp(args)) {
        std::cout << solveHelp;
        return exitOk;
    }
    std::string path;
    long maxCount = 2;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--max") {
            if (i + 1 >= args.size() || !parseCount(args[i + 1], maxCount))
                return usageError("--max needs a whole number of at least 1");
            ++i;
        } else if (path.empty() && (args[i].empty() || args[i][0] != '-' || args[i] == "-")) {
            path = args[i];
        } else {
            return usageError("solve takes one FILE and --max K, not '" + args[i] + "'");
        }
    }
    if (path.empty()) return usageError("solve needs a FILE");
    TPuzzle puzzle;
    std::uint8_t hintCount = 0;
    if (!loadOrReport(path, puzzle, hintCount)) return exitBadInput;

    // GO starts from the given and player numbers only.
    for (int r = 1; r <= puzzle.gridSize; ++r)
        for (int c = 1; c <= puzzle.gridSize; ++c)
            if (puzzle.cell(c, r).source == csComputer) {
                puzzle.cell(c, r).number = emptyNumber;
                puzzle.cell(c, r).source = csPlayer;
            }
    puzzle.recalcAll();

    long found = 0;
    while (found < maxCount) {
        puzzle.solveStep();
        if (puzzle.solveState != 1) break;
        if (found > 0) std::cout << "\n";
        printBoard(puzzle);
        ++found;
    }
    if (found > 0) std::cout << "\n";
    if (puzzle.solveState == 2)
        std::cout << "solutions: " << found << "\n";
    else
        std::cout << "solutions: " << found << " or more\n";
    return found > 0 ? exitOk : exitNone;
}

int cmdHints(const std::vector<std::string>& args) {
    if (wantsHelp(args)) {
        std::cout << hintsHelp;
        return exitOk;
    }
    if (args.size() != 1) return usageError("hints takes one FILE");
    TPuzzle puzzle;
    std::uint8_t hintCount = 0;
    if (!loadOrReport(args[0], puzzle, hintCount)) return exitBadInput;

    int shown = 0;
    for (;;) {
        // The HINT button checks the options before every request.
        const TCheckResult check = puzzle.checkOptions();
        if (!check.valid) {
            std::cout << check.message << "\n";
            break;
        }
        const THintFinding finding = puzzle.searchHint();
        std::cout << finding.text << "\n";
        if (finding.code == hkNone) break;
        ++shown;
        const bool changed = puzzle.applyHint(finding.code);
        std::cout << (finding.code <= hkColCompare2 ? "options deleted" : "hints processed")
                  << "\n";
        if (!changed) break; // the same finding would come back forever
    }

    const int n = puzzle.gridSize;
    for (bool placed = true; placed;) {
        placed = false;
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c) {
                TCell& x = puzzle.cell(c, r);
                if (!x.isEmpty() || puzzle.bitCount(x.options) != 1) continue;
                const TOptionSet bit = x.options & puzzle.fullSet;
                x.number = bit;
                x.options = 0;
                x.source = csPlayer;
                puzzle.strikeNumber(c, r, bit);
                placed = true;
            }
    }
    std::cout << "hints: " << shown << ", solved: " << (puzzle.isSolved() ? "yes" : "no") << "\n";
    return exitOk;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usageError("a COMMAND is missing");
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--version") {
        std::cout << "ordano-cli " << ORDANO_VERSION << "\n";
        return exitOk;
    }
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << toolHelp;
        return exitOk;
    }
    if (command == "show") return cmdShow(args);
    if (command == "import") return cmdImport(args);
    if (command == "solve") return cmdSolve(args);
    if (command == "hints") return cmdHints(args);
    return usageError("unknown command '" + command + "'");
}
