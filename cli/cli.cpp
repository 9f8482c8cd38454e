#include "cli.h"

#include "diagnose.h"
#include "generate.h"
#include "inputs.h"
#include "json.h"
#include "ladder.h"
#include "puzzle.h"
#include "read.h"
#include "record.h"
#include "search.h"
#include "textformat.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <dirent.h>
#include <iostream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace ordano {
namespace {

constexpr int exitOk = 0;
constexpr int exitNone = 1; // no solution, not exactly one (check), a generation that failed
constexpr int exitBadInput = 2;

const char* const toolHelp = R"txt(usage: ordano-cli COMMAND [ARGS]

Futoshiki puzzles in batch, on the engine of the Ordano program.

commands:
  show FILE...                  print each puzzle as a grid picture
  import SOURCE OUT.futo        turn a grid picture or a game id into a .futo file
  check FILE... [--json]        how many solutions each puzzle has, and its grade
  solve FILE... [--max K] [--count-only] [--json]
                                print the first K solutions (default 2) or their count
  hints FILE... [--summary [--json]]
                                play the hints to the end and print every message
  rate FILE... [--json]         the grade of each puzzle and whether hints solve it
  generate N GRADE [--count K] [--seed S] [--out DIR]
                                K new N x N puzzles of one grade, one solution each
  read PICTURE... [--json]      read the puzzle from a photo, a scan or a screenshot
  --version                     print the version

FILE is a .futo file, a picture of a puzzle (as read reads it), a text file
with a grid picture or a game id, or the
game id or grid picture itself when no file has that name; '-' reads the
puzzles of standard input one after another (game ids one a line, grid
pictures separated by a blank line). With several puzzles each answer names
its own: the FILE, or -:LINE for the line of standard input it starts on.
'ordano-cli COMMAND --help' tells more about a command.
Exit status: 0 success, 1 no solution (solve), not exactly one (check) or a
generation that failed, 2 bad input or arguments.
)txt";

const char* const showHelp = R"txt(usage: ordano-cli show FILE...

Prints the puzzle as a grid picture: 2N-1 lines, the cells at every second
character ('1'..'9', '.' for empty), '<' or '>' between cells of a row, and
'^' or 'v' under a cell whose lower neighbour is greater or smaller.
With several puzzles each picture follows a line "NAME:" and a blank line
separates them.
)txt";

const char* const importHelp = R"txt(usage: ordano-cli import SOURCE OUT.futo

SOURCE (a path, - for standard input, or the puzzle text itself) holds one
puzzle as a grid picture or a game id ("N:" and N x N comma-separated cells,
each a digit and any of U, R, D, L). Writes OUT.futo as if the puzzle had
been typed in: the digits are given numbers, every other cell is empty with
all its possible options.
)txt";

const char* const checkHelp = R"txt(usage: ordano-cli check FILE... [--json]

Tells for each puzzle, from its given numbers and marks, whether it has no
solution, exactly one or several, in one line "NAME: WORDS" with the words of
the program's diagnosis, e.g. "one solution, grade 3 (sets)",
"no solution: ..." or "more than one solution: A1, A2, C1 and C2 differ".
--json prints one JSON object a line instead (see the manual page).
Exit status 0 when every puzzle has exactly one solution, 1 when one has none
or several, 2 when one cannot be read.
)txt";

const char* const solveHelp =
    R"txt(usage: ordano-cli solve FILE... [--max K] [--count-only] [--json]

Runs the computer search, as GO in mode "comp" does, from the puzzle's given
and player numbers, and prints the first K solutions (default 2) in the order
GO shows them: N lines of N digits each, a blank line between solutions.
The last line is "solutions: M" when there are exactly M, or
"solutions: K or more" when the search stopped at K.
--count-only prints only that last line ("NAME: solutions: M" with several
puzzles). With several puzzles each answer follows a line "NAME:" and a
blank line separates them. --json prints one JSON object a line instead.
Exit status 0 when every puzzle has a solution, 1 when one has none.
)txt";

const char* const hintsHelp = R"txt(usage: ordano-cli hints FILE... [--summary [--json]]

Plays the hints from the puzzle's state with the options shown, as a player
who presses HINT again and again, and prints every message: each finding,
"options deleted" or "hints processed" when it is applied, a failing check,
and "no hints" at the end. Then places every empty cell with exactly one
option until none is left and prints "hints: H, solved: yes" or "no".
A finding of a rule behind the six first ones ends with its grade in
square brackets, e.g. [grade 3]. With --summary prints only one line
"rule: count" per rule used, then "grade: G NAME" and "solved: yes" or "no";
--json with --summary prints one JSON object a line instead.
With several puzzles each answer follows a line "NAME:" and a blank line
separates them.
)txt";

const char* const rateHelp = R"txt(usage: ordano-cli rate FILE... [--json]

Plays the hints to the end on each puzzle and prints one line per puzzle:
its name, its grade (the hardest rule its hints needed, 1 basic to
6 deep trial), the number of hints and "solved" or "not solved".
--json prints one JSON object a line instead.
)txt";

const char* const generateHelp =
    R"txt(usage: ordano-cli generate N GRADE [--count K] [--seed S] [--out DIR]

Makes K new puzzles (default 1) of size N x N (4 to 9), each with exactly one
solution and the grade GRADE: basic, marks, sets, chains, trial, deep trial
(or deep-trial), or its number 1 to 6. Prints them as game ids one a line,
or with --out writes each into DIR (which must exist) as N-GRADE-S-I.futo,
I from 1 to K, and prints the file's path; an existing file is never
replaced. The same seed S gives the same puzzles on every machine; without
--seed one is taken from the clock and shown on standard error as
"ordano-cli: seed S".
Exit status 1 when a puzzle could not be made, 2 for bad arguments.
)txt";

void errorLine(const TCliIo& io, const std::string& message) {
    // A name may hold a line break (a file name, a picture given as an
    // argument): written out, so that the message stays one line.
    std::string line;
    for (const unsigned char ch : message) {
        if (ch == '\n')
            line += "\\n";
        else if (ch == '\r')
            line += "\\r";
        else if (ch < 0x20 || ch == 0x7f) {
            static const char hex[] = "0123456789abcdef";
            line += "\\x";
            line += hex[ch >> 4];
            line += hex[ch & 15];
        } else
            line += static_cast<char>(ch);
    }
    io.err << "ordano-cli: " << line << "\n";
}

int usageError(const TCliIo& io, const std::string& message) {
    errorLine(io, message);
    return exitBadInput;
}

bool wantsHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--") return false;
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

// The worst of two exit statuses: bad input over no solution over success.
int worse(int a, int b) {
    return std::max(a, b);
}

enum class TNumber { ok, bad, tooLarge };

// A whole number written in decimal digits only, up to limit.
TNumber parseNumber(const std::string& s, std::uint64_t limit, std::uint64_t& value) {
    if (s.empty()) return TNumber::bad;
    value = 0;
    bool large = false;
    for (char ch : s) {
        if (ch < '0' || ch > '9') return TNumber::bad;
        const auto digit = static_cast<std::uint64_t>(ch - '0');
        if (large || value > (limit - digit) / 10)
            large = true;
        else
            value = value * 10 + digit;
    }
    return large ? TNumber::tooLarge : TNumber::ok;
}

// K of --max and --count: 1 up to what an int holds. Empty on success,
// else the error line.
std::string parseCount(const std::string& option, const std::string& s, int& k) {
    std::uint64_t value = 0;
    switch (parseNumber(s, INT_MAX, value)) {
    case TNumber::tooLarge:
        return option + " " + s + ": too large (at most " + std::to_string(INT_MAX) + ")";
    case TNumber::bad: break;
    case TNumber::ok:
        if (value >= 1) {
            k = static_cast<int>(value);
            return "";
        }
        break;
    }
    return option + " needs a whole number of at least 1";
}

// The options of a command that reads puzzles, and its FILE arguments.
struct TOptions {
    std::vector<std::string> files;
    bool json = false;
    bool summary = false;
    bool countOnly = false;
    int maxCount = 2;
};

// Reads args against the options the command allows ("--json", "--max" ...);
// prints a usage error and returns false on anything else.
bool parseOptions(const TCliIo& io, const std::string& command,
                  const std::vector<std::string>& allowed, const std::vector<std::string>& args,
                  TOptions& options) {
    bool filesOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (filesOnly || a == "-" || !a.starts_with("-")) {
            options.files.push_back(a);
            continue;
        }
        if (a == "--") {
            filesOnly = true;
            continue;
        }
        if (std::find(allowed.begin(), allowed.end(), a) == allowed.end()) {
            usageError(io, command + ": unknown option '" + a + "'");
            return false;
        }
        if (a == "--json") options.json = true;
        if (a == "--summary") options.summary = true;
        if (a == "--count-only") options.countOnly = true;
        if (a == "--max") {
            const std::string error =
                parseCount("--max", i + 1 < args.size() ? args[i + 1] : "", options.maxCount);
            if (!error.empty()) {
                usageError(io, error);
                return false;
            }
            ++i;
        }
    }
    if (options.files.empty()) {
        usageError(io, command + " needs a FILE");
        return false;
    }
    return true;
}

// Reports an input that could not be read: a line on standard error, and
// with --json an object on standard output too, so that every input has its
// answer there.
int reportBadInput(const TCliIo& io, const TInput& input, bool json) {
    errorLine(io, input.name + ": " + input.error);
    if (json)
        io.out << TJsonObject().add("file", input.name).add("error", input.error).text() << "\n";
    return exitBadInput;
}

// Runs answer(input, several) on every input in turn; with several inputs
// and framed, each answer follows a line "NAME:" and a blank line separates
// them.
template <typename TAnswer>
int forEachInput(const TCliIo& io, const TOptions& options, bool framed, TAnswer answer) {
    TInputs inputs(options.files, io.in);
    // Knowing it reads one puzzle ahead; answers without names stream.
    const bool several = (framed || options.countOnly) && inputs.several();
    int status = exitOk;
    bool first = true;
    TInput input;
    while (inputs.next(input)) {
        if (!input.ok) {
            status = worse(status, reportBadInput(io, input, options.json));
            continue;
        }
        if (framed && several) {
            if (!first) io.out << "\n";
            io.out << input.name << ":\n";
        }
        first = false;
        status = worse(status, answer(input, several));
    }
    return status;
}

// ============================================================ commands

int cmdShow(const TCliIo& io, const std::vector<std::string>& args) {
    TOptions options;
    if (!parseOptions(io, "show", {}, args, options)) return exitBadInput;
    return forEachInput(io, options, true, [&](const TInput& input, bool) {
        io.out << formatGridPicture(input.puzzle);
        return exitOk;
    });
}

int cmdImport(const TCliIo& io, const std::vector<std::string>& args) {
    TOptions options;
    if (!parseOptions(io, "import", {}, args, options)) return exitBadInput;
    if (options.files.size() != 2) return usageError(io, "import takes SOURCE and OUT.futo");
    const std::string& out = options.files[1];
    TInputs inputs({options.files[0]}, io.in);
    TInput input;
    inputs.next(input);
    if (!input.ok) return reportBadInput(io, input, false);
    if (input.fromRecord) {
        errorLine(io, input.name + ": a .futo record already, not a grid picture or game id");
        return exitBadInput;
    }
    if (inputs.several()) {
        errorLine(io, "-: more than one puzzle (import takes one)");
        return exitBadInput;
    }
    const auto slash = out.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : out.substr(0, slash + 1);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        errorLine(io, out + ": folder not found");
        return exitBadInput;
    }
    if (::stat(out.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        errorLine(io, out + ": a folder, not a file");
        return exitBadInput;
    }
    if (writeRecordFile(out, buildRecord(input.puzzle, 0)) != srSaved) {
        errorLine(io, out + ": write error");
        return exitBadInput;
    }
    return exitOk;
}

std::string verdictKey(TVerdict v) {
    switch (v) {
    case vdNoSolution: return "none";
    case vdOneSolution: return "one";
    case vdSeveral: return "several";
    }
    return "";
}

int cmdCheck(const TCliIo& io, const std::vector<std::string>& args) {
    TOptions options;
    if (!parseOptions(io, "check", {"--json"}, args, options)) return exitBadInput;
    return forEachInput(io, options, false, [&](const TInput& input, bool) {
        const TDiagnosis d = diagnose(input.puzzle);
        if (options.json) {
            TJsonObject json;
            json.add("file", input.name).add("verdict", verdictKey(d.verdict)).add("text", d.text);
            if (d.verdict == vdOneSolution)
                d.grade > 0 ? json.add("grade", gradeName(d.grade)) : json.addRaw("grade", "null");
            if (d.verdict == vdNoSolution && !d.contradiction.empty())
                json.add("contradiction", d.contradiction);
            if (d.verdict == vdSeveral) {
                std::string cells = "[";
                for (const TCellPos& at : d.differing)
                    cells += (cells.size() > 1 ? "," : "") + jsonString(cellName(at.col, at.row));
                json.addRaw("differing", cells + "]");
            }
            io.out << json.text() << "\n";
        } else {
            io.out << input.name << ": " << d.text << "\n";
        }
        return d.verdict == vdOneSolution ? exitOk : exitNone;
    });
}

std::string boardRows(const TPuzzle& p, bool json) {
    std::string text;
    for (int r = 1; r <= p.gridSize; ++r) {
        if (json) text += r > 1 ? ",[" : "[";
        for (int c = 1; c <= p.gridSize; ++c) {
            if (c > 1) text += json ? ',' : ' ';
            text += static_cast<char>('0' + bitToNum(p.cell(c, r).number));
        }
        text += json ? "]" : "\n";
    }
    return text;
}

int cmdSolve(const TCliIo& io, const std::vector<std::string>& args) {
    TOptions options;
    if (!parseOptions(io, "solve", {"--max", "--count-only", "--json"}, args, options))
        return exitBadInput;
    const bool framed = !options.json && !options.countOnly;
    return forEachInput(io, options, framed, [&](const TInput& input, bool several) {
        TPuzzle puzzle = input.puzzle;
        // GO starts from the given and player numbers only.
        puzzle.clearNumbers({csComputer});
        int found = 0;
        std::string solutions;
        TSolver solver;
        while (found < options.maxCount) {
            puzzle.solveStep(solver);
            if (puzzle.solveState != ssSolution) break;
            if (!options.countOnly) {
                if (options.json)
                    solutions += (found > 0 ? ",[" : "[") + boardRows(puzzle, true) + "]";
                else
                    solutions += (found > 0 ? "\n" : "") + boardRows(puzzle, false);
            }
            ++found;
        }
        const bool complete = puzzle.solveState == ssExhausted;
        if (options.json) {
            TJsonObject json;
            json.add("file", input.name);
            if (!options.countOnly) json.addRaw("solutions", "[" + solutions + "]");
            json.add("count", found).add("complete", complete);
            io.out << json.text() << "\n";
        } else {
            if (found > 0 && !options.countOnly) io.out << solutions << "\n";
            if (options.countOnly && several) io.out << input.name << ": ";
            io.out << "solutions: " << found << (complete ? "" : " or more") << "\n";
        }
        return found > 0 ? exitOk : exitNone;
    });
}

int cmdHints(const TCliIo& io, const std::vector<std::string>& args) {
    TOptions options;
    if (!parseOptions(io, "hints", {"--summary", "--json"}, args, options)) return exitBadInput;
    if (options.json && !options.summary)
        return usageError(io, "hints: --json goes with --summary");
    return forEachInput(io, options, !options.json, [&](const TInput& input, bool) {
        const THintRun run = playHints(input.puzzle, !options.summary);
        if (options.json) {
            TJsonObject rules;
            for (const auto& [code, n] : run.uses) rules.add(ruleName(code), n);
            io.out << TJsonObject()
                          .add("file", input.name)
                          .addRaw("rules", rules.text())
                          .add("grade", gradeName(run.grade))
                          .add("solved", run.solved)
                          .text()
                   << "\n";
        } else if (options.summary) {
            for (const auto& [code, n] : run.uses) io.out << ruleName(code) << ": " << n << "\n";
            io.out << "grade: " << run.grade << " " << gradeName(run.grade) << "\n";
            io.out << "solved: " << (run.solved ? "yes" : "no") << "\n";
        } else {
            for (const std::string& line : run.lines) io.out << line << "\n";
            io.out << "hints: " << run.shown << ", solved: " << (run.solved ? "yes" : "no") << "\n";
        }
        return exitOk;
    });
}

int cmdRate(const TCliIo& io, const std::vector<std::string>& args) {
    TOptions options;
    if (!parseOptions(io, "rate", {"--json"}, args, options)) return exitBadInput;
    return forEachInput(io, options, false, [&](const TInput& input, bool) {
        const THintRun run = playHints(input.puzzle);
        if (options.json)
            io.out << TJsonObject()
                          .add("file", input.name)
                          .add("grade", gradeName(run.grade))
                          .add("grade_number", run.grade)
                          .add("hints", run.shown)
                          .add("solved", run.solved)
                          .text()
                   << "\n";
        else
            io.out << input.name << " " << run.grade << " " << gradeName(run.grade) << " "
                   << run.shown << " " << (run.solved ? "solved" : "not solved") << "\n";
        return exitOk;
    });
}

// The grade as a file name holds it: "deep-trial".
std::string gradeSlug(int grade) {
    std::string name = gradeName(grade);
    std::replace(name.begin(), name.end(), ' ', '-');
    return name;
}

// The lowest number I in 1..count for which folder holds PREFIX I.futo, 0 for
// none; one pass over the folder, however long the series.
int firstTaken(const std::string& folder, const std::string& prefix, int count) {
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr) return 0;
    int first = 0;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (!name.starts_with(prefix) || !name.ends_with(".futo")) continue;
        const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 5);
        if (digits.empty() || digits.size() > 10 || digits[0] == '0') continue;
        if (digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
        const long i = std::stol(std::string(digits));
        if (i <= count && (first == 0 || i < first)) first = static_cast<int>(i);
    }
    ::closedir(d);
    return first;
}

int cmdGenerate(const TCliIo& io, const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    int count = 1;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string outDir;
    bool outGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        const std::string value = hasValue ? args[i + 1] : "";
        if (a == "--count") {
            const std::string error = parseCount("--count", value, count);
            if (!error.empty()) return usageError(io, error);
            ++i;
        } else if (a == "--seed") {
            switch (parseNumber(value, UINT64_MAX, seed)) {
            case TNumber::tooLarge:
                return usageError(io, "--seed " + value + ": too large (at most " +
                                          std::to_string(UINT64_MAX) + ")");
            case TNumber::bad: return usageError(io, "--seed needs a whole number");
            case TNumber::ok: break;
            }
            seedGiven = true;
            ++i;
        } else if (a == "--out") {
            if (!hasValue || value.empty()) return usageError(io, "--out needs a folder");
            outDir = value;
            outGiven = true;
            ++i;
        } else if (a.starts_with("-")) {
            return usageError(io, "generate: unknown option '" + a + "'");
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) return usageError(io, "generate takes N and GRADE");
    const std::string& sizeArg = positional[0];
    if (sizeArg.size() != 1 || sizeArg[0] < '0' + minSize || sizeArg[0] > '0' + maxSize)
        return usageError(io, "generate: size '" + sizeArg + "' is not 4 to 9");
    const int size = sizeArg[0] - '0';
    const int grade = gradeFromName(positional[1]);
    if (grade == 0)
        return usageError(io, "generate: unknown grade '" + positional[1] +
                                  "' (basic, marks, sets, chains, trial, deep trial or 1 to 6)");

    if (outGiven) {
        struct stat st {};
        if (::stat(outDir.c_str(), &st) != 0) {
            errorLine(io, outDir + ": folder not found");
            return exitBadInput;
        }
        if (!S_ISDIR(st.st_mode)) {
            errorLine(io, outDir + ": not a folder");
            return exitBadInput;
        }
    }
    if (!seedGiven) {
        seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        errorLine(io, "seed " + std::to_string(seed));
    }
    const std::string folder = outDir.ends_with("/") ? outDir : outDir + "/";
    const std::string prefix =
        std::to_string(size) + "-" + gradeSlug(grade) + "-" + std::to_string(seed) + "-";
    const auto pathOf = [&](int i) { return folder + prefix + std::to_string(i + 1) + ".futo"; };
    if (outGiven) {
        // Every name of the series is looked for before the first puzzle is
        // made, so that a refusal costs no time.
        const int taken = firstTaken(outDir, prefix, count);
        if (taken > 0) {
            errorLine(io, pathOf(taken - 1) + ": exists, not replaced");
            return exitBadInput;
        }
    }
    for (int i = 0; i < count; ++i) {
        const TGenerated made = generatePuzzle(size, grade, seriesSeed(seed, i));
        if (!made.ok) {
            errorLine(io, "generate: " + made.message);
            return exitNone;
        }
        if (!outGiven) {
            io.out << formatGameId(made.puzzle) << std::endl;
            continue;
        }
        const std::string path = pathOf(i);
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) {
            errorLine(io, path + ": exists, not replaced");
            return exitBadInput;
        }
        if (writeRecordFile(path, buildRecord(made.puzzle, 0)) != srSaved) {
            errorLine(io, path + ": write error");
            return exitBadInput;
        }
        io.out << path << std::endl;
    }
    return exitOk;
}

} // namespace

int runCli(const std::vector<std::string>& argv, const TCliIo& io) {
    std::vector<std::string> args = argv;
    if (args.empty()) return usageError(io, "a COMMAND is missing (ordano-cli --help lists them)");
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
    struct TCommand {
        const char* name;
        int (*run)(const TCliIo&, const std::vector<std::string>&);
        const char* help;
    };
    static const TCommand commands[] = {
        {"show", cmdShow, showHelp},
        {"import", cmdImport, importHelp},
        {"check", cmdCheck, checkHelp},
        {"solve", cmdSolve, solveHelp},
        {"hints", cmdHints, hintsHelp},
        {"rate", cmdRate, rateHelp},
        {"generate", cmdGenerate, generateHelp},
        {"read", cmdRead, readHelp},
    };
    for (const TCommand& c : commands) {
        if (command != c.name) continue;
        if (wantsHelp(args)) {
            io.out << c.help;
            return exitOk;
        }
        return c.run(io, args);
    }
    return usageError(io, "unknown command '" + command + "' (ordano-cli --help lists them)");
}

} // namespace ordano
