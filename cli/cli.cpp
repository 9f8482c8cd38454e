/*
 * Turns one command line into a call of a command function. runCli takes the first argument as the
 * command's name, finds its TCommand row and hands the remaining arguments to the row's run
 * function. The functions for show, check, solve, hints and rate follow one path: parseFileOptions
 * fills a TOptions, then forEachInput is given a lambda that prints one puzzle's answer to io.out
 * and returns its status. import takes a single source instead and writes a file. Ctrl+C arrives
 * through io.stop; check, solve, hints and rate drop the answer under way when they see it, and
 * runCli then replaces their status.
 */
#include "cli.h"

#include "commands.h"
#include "common.h"
#include "diagnose.h"
#include "inputs.h"
#include "json.h"
#include "ladder.h"
#include "ordano_settings.h"
#include "puzzle.h"
#include "read.h"
#include "record.h"
#include "search.h"
#include "textformat.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace ordano {
namespace {

namespace fs = std::filesystem;

// Ends right after "commands:" and its line break, because toolHelp appends the lines of the
// command table there and toolNotes after them.
const char* const toolIntro = R"txt(usage: ordano-cli COMMAND [ARGS]

Futoshiki puzzles in batch, on the engine of the Ordano program.

commands:
)txt";

// The first line continues the command list and is padded by hand to the column where toolHelp
// starts the summaries, so the two have to change together.
const char* const toolNotes = R"txt(  --version                     print the version

FILE is a .futo file, a picture of a puzzle (as read reads it), a text file
with a grid picture or a game id, or the
game id or grid picture itself when no file has that name; '-' reads the
puzzles of standard input one after another (game ids one a line, grid
pictures separated by a blank line). With several puzzles each answer names
its own: the FILE, or -:LINE for the line of standard input it starts on.
'ordano-cli COMMAND --help' tells more about a command.
Exit status: 0 success, 1 no solution (solve), not exactly one (check) or a
generation that failed, 2 bad input or arguments, 130 stopped by Ctrl+C.
)txt";

// The line break after the opening bracket is printed too: usageLine has already ended its own
// line, so this one makes the blank line between usage and text. The other command help texts here
// begin the same way.
const char* const showHelp = R"txt(
Prints the puzzle as a grid picture: 2N-1 lines, the cells at every second
character ('1'..'9', '.' for empty), '<' or '>' between cells of a row, and
'^' or 'v' under a cell whose lower neighbour is greater or smaller.
--id prints its game id instead, as the program's copy (Ctrl+C) gives it:
the given numbers and marks, and for a puzzle file with numbers of the
player a second line with them too.
With several puzzles each answer follows a line "NAME:" and a blank line
separates them.
)txt";

const char* const importHelp = R"txt(
SOURCE (a path, - for standard input, or the puzzle text itself) holds one
puzzle as a grid picture or a game id ("N:" and N x N comma-separated cells,
each a digit and any of U, R, D, L). Writes OUT.futo as if the puzzle had
been typed in: the digits are given numbers, every other cell is empty with
all its possible options. An existing OUT.futo is replaced only with --force.
)txt";

const char* const checkHelp = R"txt(
Tells for each puzzle, from its given numbers and marks, whether it has no
solution, exactly one or several, in one line "NAME: WORDS" with the words of
the program's diagnosis, e.g. "one solution, grade 3 (sets)",
"no solution: ..." or "more than one solution: A1, A2, C1 and C2 differ".
--json prints one JSON object a line instead (see the manual page).
Exit status 0 when every puzzle has exactly one solution, 1 when one has none
or several, 2 when one cannot be read.
)txt";

const char* const solveHelp = R"txt(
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

const char* const hintsHelp = R"txt(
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

const char* const rateHelp = R"txt(
Plays the hints to the end on each puzzle and prints one line per puzzle:
its name, its grade (the hardest rule its hints needed, 1 basic to
6 deep trial), the number of hints and "solved" or "not solved".
--json prints one JSON object a line instead.
)txt";

// Runs before any option is parsed, so --help wins even beside arguments that parseOptions would
// refuse. The scan does not know which options take a value: in "--max --help" the second word
// still asks for help. It ends at "--", since what follows are file names, even one called --help.
bool wantsHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--") return false;
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

// ============================================================ commands

// The game id as the program's copy gives it: the given numbers and marks,
// then, when the player has placed numbers, a second line with them.
std::string gameIdLines(const TPuzzle& puzzle) {
    // Both ids are made from copies, so the caller's puzzle keeps its numbers.
    TPuzzle givens = puzzle;
    givens.clearNumbers({csPlayer, csComputer});
    TPuzzle board = puzzle;
    board.clearNumbers({csComputer});
    const std::string first = formatGameId(givens);
    const std::string second = formatGameId(board);
    // Comparing the two texts is the test for player numbers: equal ids mean that board adds
    // nothing to the givens, and one line is enough.
    return first + "\n" + (second != first ? second + "\n" : "");
}

int cmdShow(const TCliIo& io, const std::vector<std::string>& args) {
    TOptions options;
    if (!parseFileOptions(io, "show", {"--id"}, args, options)) return exitBadInput;
    // The true asks for the frame of name line and blank line that the help text describes; check
    // and rate pass false, because their answers carry the puzzle's name themselves.
    return forEachInput(io, options, true, [&](const TInput& input, bool) {
        io.out << (options.id ? gameIdLines(input.puzzle) : formatGridPicture(input.puzzle));
        return exitOk;
    });
}

// Empty when OUT may be written, else the error line.
std::string importTargetError(const std::string& out, bool force) {
    const fs::path path(out);
    // A plain name such as x.futo has an empty parent path, which is no directory, so the current
    // folder is tested in its place.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // With an error_code these calls return false instead of throwing, so a folder that cannot be
    // examined is reported as not found.
    std::error_code error;
    if (!fs::is_directory(folder, error)) return shownName(out) + ": folder not found";
    // Tested ahead of the force check, so --force does not get past a directory standing where OUT
    // should go.
    if (fs::is_directory(path, error)) return shownName(out) + ": a folder, not a file";
    // symlink_status does not follow links, so a symbolic link whose target is gone still counts
    // as existing and needs --force.
    if (!force && fs::exists(fs::symlink_status(path, error)))
        return shownName(out) + ": exists, not replaced (--force replaces it)";
    return "";
}

int cmdImport(const TCliIo& io, const std::vector<std::string>& args) {
    TOptions options;
    if (!parseOptions(io, "import", {"--force"}, args, options)) return exitBadInput;
    if (options.files.size() != 2) return usageError(io, "import takes SOURCE and OUT.futo");
    const std::string& out = options.files[1];
    // Only the first argument goes in as a source; OUT must not be read as a puzzle.
    TInputs inputs({options.files[0]}, io.in, {io.pictureProgram});
    TInput input;
    inputs.next(input);
    if (!input.ok) return reportBadInput(io, input, false);
    if (input.fromRecord)
        return usageError(io, shownName(input.name) +
                                  ": a .futo record already, not a grid picture or game id");
    // Asked once the first puzzle has been read and accepted. The message names "-" because
    // standard input is where one SOURCE can bring several puzzles.
    if (inputs.several()) return usageError(io, "-: more than one puzzle (import takes one)");
    // The target is looked at last, so a bad source is reported first and nothing is written until
    // both have passed.
    const std::string error = importTargetError(out, options.force);
    if (!error.empty()) return usageError(io, error);
    if (writeRecordFile(out, buildRecord(input.puzzle, 0)) != srSaved)
        return usageError(io, shownName(out) + ": write error");
    return exitOk;
}

// These words are the values of "verdict" in the JSON output, so changing one changes the format
// that scripts read.
std::string verdictKey(TVerdict v) {
    switch (v) {
    case vdNoSolution: return "none";
    case vdOneSolution: return "one";
    case vdSeveral: return "several";
    }
    return "";
}

// file, verdict and text are in every object; the other keys depend on the verdict. "one" brings
// grade, "several" brings differing, and "none" brings contradiction if there is a text for it.
std::string diagnosisJson(const std::string& name, const TDiagnosis& d) {
    TJsonObject json;
    json.add("file", name).add("verdict", verdictKey(d.verdict)).add("text", d.text);
    // A single solution without a grade above 0 gets null instead of no key, so a reader finds
    // "grade" with every "one".
    if (d.verdict == vdOneSolution)
        d.grade > 0 ? json.add("grade", gradeName(d.grade)) : json.addRaw("grade", "null");
    if (d.verdict == vdNoSolution && !d.contradiction.empty())
        json.add("contradiction", d.contradiction);
    if (d.verdict == vdSeveral) {
        // The text starts as "[", so a size above 1 means that a cell is already in it and the
        // next one needs a comma in front.
        std::string cells = "[";
        for (const TCellPos& at : d.differing)
            cells += (cells.size() > 1 ? "," : "") + jsonString(cellName(at.col, at.row));
        json.addRaw("differing", cells + "]");
    }
    return json.text();
}

int cmdCheck(const TCliIo& io, const std::vector<std::string>& args) {
    TOptions options;
    if (!parseFileOptions(io, "check", {"--json"}, args, options)) return exitBadInput;
    return forEachInput(io, options, false, [&](const TInput& input, bool) {
        const TDiagnosis d = diagnose(input.puzzle, io.stop);
        // A stopped diagnosis prints nothing. The status given back here does not matter, because
        // runCli sees io.stop set and returns exitInterrupted in its place.
        if (d.stopped) return exitOk;
        if (options.json)
            io.out << diagnosisJson(input.name, d) << "\n";
        else
            io.out << shownName(input.name) << ": " << d.text << "\n";
        // Several solutions count as a failure just as none does: both give exitNone.
        return d.verdict == vdOneSolution ? exitOk : exitNone;
    });
}

// Rows and columns count from 1, and cell takes the column first. A row 1 2 3 4 becomes "1 2 3 4"
// and a line break, or [1,2,3,4] in JSON with a comma before each later row. The brackets around
// the whole board are left to the caller.
std::string boardRows(const TPuzzle& p, bool json) {
    std::string text;
    for (int r = 1; r <= p.gridSize; ++r) {
        if (json) text += r > 1 ? ",[" : "[";
        for (int c = 1; c <= p.gridSize; ++c) {
            if (c > 1) text += json ? ',' : ' ';
            // The cell holds its number as a bit, which bitToNum turns back into 1 to N. Adding it
            // to '0' gives one character, which is enough because N does not go beyond 9.
            text += static_cast<char>('0' + bitToNum(p.cell(c, r).number));
        }
        text += json ? "]" : "\n";
    }
    return text;
}

int cmdSolve(const TCliIo& io, const std::vector<std::string>& args) {
    TOptions options;
    if (!parseFileOptions(io, "solve", {"--max", "--count-only", "--json"}, args, options))
        return exitBadInput;
    // The answers of --json and --count-only are single lines that can carry the name themselves,
    // so only the printed boards need the frame.
    const bool framed = !options.json && !options.countOnly;
    return forEachInput(io, options, framed, [&](const TInput& input, bool several) {
        // solveStep works on the board itself and input is const, so the search gets its own copy.
        TPuzzle puzzle = input.puzzle;
        // GO starts from the given and player numbers only.
        puzzle.clearNumbers({csComputer});
        int found = 0;
        std::string solutions;
        // Lives outside the loop, together with puzzle, because each solveStep goes on from where
        // the one before stopped; a fresh solver in every round would lose that place.
        TSolver solver;
        while (found < options.maxCount && !interrupted(io)) {
            puzzle.solveStep(solver);
            if (puzzle.solveState != ssSolution) break;
            if (!options.countOnly) {
                // The separator goes in front of every solution but the first. In the plain form
                // boardRows has already ended its last row, so one more line break gives the blank
                // line between solutions.
                if (options.json)
                    solutions += (found > 0 ? ",[" : "[") + boardRows(puzzle, true) + "]";
                else
                    solutions += (found > 0 ? "\n" : "") + boardRows(puzzle, false);
            }
            ++found;
        }
        // The flag may be what ended the loop, so the count cannot be relied on; solutions already
        // found are dropped and nothing is printed.
        if (interrupted(io)) return exitOk;
        // Only a search that ran dry proves the count. With --max 2, a puzzle with one solution
        // needs a second step that finds nothing, and prints "solutions: 1". A puzzle with exactly
        // two leaves the loop after the second, still in ssSolution, and prints "solutions: 2 or
        // more".
        const bool complete = puzzle.solveState == ssExhausted;
        if (options.json) {
            TJsonObject json;
            json.add("file", input.name);
            if (!options.countOnly) json.addRaw("solutions", "[" + solutions + "]");
            json.add("count", found).add("complete", complete);
            io.out << json.text() << "\n";
        } else {
            // solutions already ends with a line break, so the added one sets the count apart by a
            // blank line.
            if (found > 0 && !options.countOnly) io.out << solutions << "\n";
            // This form is printed without a frame, so the name goes on the line itself, but only
            // when there are several puzzles to tell apart.
            if (options.countOnly && several) io.out << shownName(input.name) << ": ";
            io.out << "solutions: " << found << (complete ? "" : " or more") << "\n";
        }
        return found > 0 ? exitOk : exitNone;
    });
}

// A message of the hints as the window shows it, with the grade of a rule
// behind the six.
std::string hintLine(const THintLine& line) {
    // A line without a rule code is a plain message and goes out unchanged. One with a code gets
    // the prompt, and with grade 3, for example, " [grade 3]" after it.
    if (line.code == hkNone) return line.text;
    const int grade = hintGrade(line.code);
    return line.text + ".....press HINT or ENTER to eliminate red options" +
           (grade > 1 ? " [grade " + std::to_string(grade) + "]" : "");
}

void printHintRun(const TCliIo& io, const std::string& name, const THintRun& run,
                  const TOptions& options) {
    // Has to be tested before summary: cmdHints accepts --json only together with --summary, so
    // both flags are set here and the other order would print plain text.
    if (options.json) {
        TJsonObject rules;
        for (const auto& [code, n] : run.uses) rules.add(ruleName(code), n);
        // The counts per rule are a JSON object already, so they go in through addRaw as they
        // stand.
        io.out << TJsonObject()
                      .add("file", name)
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
        for (const THintLine& line : run.lines) io.out << hintLine(line) << "\n";
        io.out << "hints: " << run.shown << ", solved: " << (run.solved ? "yes" : "no") << "\n";
    }
}

int cmdHints(const TCliIo& io, const std::vector<std::string>& args) {
    TOptions options;
    if (!parseFileOptions(io, "hints", {"--summary", "--json"}, args, options)) return exitBadInput;
    // The single messages have no JSON form; the JSON branch of printHintRun writes the summary
    // alone.
    if (options.json && !options.summary)
        return usageError(io, "hints: --json goes with --summary");
    return forEachInput(io, options, !options.json, [&](const TInput& input, bool) {
        // The message lines are asked for only when they will be printed; uses, grade and solved
        // are enough for a summary.
        const THintRun run = playHints(input.puzzle, !options.summary, io.stop);
        if (!run.stopped) printHintRun(io, input.name, run, options);
        // A puzzle that the hints do not solve still gives exitOk: the "solved" part of the answer
        // tells it, not the status.
        return exitOk;
    });
}

int cmdRate(const TCliIo& io, const std::vector<std::string>& args) {
    TOptions options;
    if (!parseFileOptions(io, "rate", {"--json"}, args, options)) return exitBadInput;
    return forEachInput(io, options, false, [&](const TInput& input, bool) {
        // No message lines are needed, since only grade, shown and solved are printed. A puzzle of
        // grade 3 solved with 12 hints gives "NAME 3 sets 12 solved".
        const THintRun run = playHints(input.puzzle, false, io.stop);
        if (run.stopped) return exitOk;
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
            io.out << shownName(input.name) << " " << run.grade << " " << gradeName(run.grade)
                   << " " << run.shown << " " << (run.solved ? "solved" : "not solved") << "\n";
        return exitOk;
    });
}

std::string usageLine(const TCommand& c) {
    return std::string("usage: ordano-cli ") + c.name + " " + c.synopsis + "\n";
}

// The top-level help: one line a command, from the table.
std::string toolHelp(const std::vector<const TCommand*>& commands) {
    constexpr std::size_t column = 32; // where the summaries start
    std::string text = toolIntro;
    for (const TCommand* c : commands) {
        std::string line = std::string("  ") + c->name + " " + c->synopsis;
        // "  show FILE... [--id]" has 21 characters and gets 11 blanks, so its summary starts at
        // column 32. The line of solve has 49, so its summary moves to a line of its own, indented
        // by 32. A line of exactly 32 moves as well, since no blank would be left between the two.
        line += line.size() < column ? std::string(column - line.size(), ' ')
                                     : "\n" + std::string(column, ' ');
        text += line + c->summary + "\n";
    }
    return text + toolNotes;
}

} // namespace

// The rows stand outside the unnamed namespace because commands.h declares them extern. That
// declaration also gives these const objects external linkage; without it they would be local to
// this file.
const TCommand showCommand{"show", "FILE... [--id]",
                           "print each puzzle as a grid picture, or its game id", cmdShow,
                           showHelp};
const TCommand importCommand{"import", "SOURCE OUT.futo [--force]",
                             "turn a grid picture or a game id into a .futo file", cmdImport,
                             importHelp};
const TCommand checkCommand{"check", "FILE... [--json]",
                            "how many solutions each puzzle has, and its grade", cmdCheck,
                            checkHelp};
const TCommand solveCommand{"solve", "FILE... [--max K] [--count-only] [--json]",
                            "print the first K solutions (default 2) or their count", cmdSolve,
                            solveHelp};
const TCommand hintsCommand{"hints", "FILE... [--summary [--json]]",
                            "play the hints to the end and print every message", cmdHints,
                            hintsHelp};
const TCommand rateCommand{"rate", "FILE... [--json]",
                           "the grade of each puzzle and whether hints solve it", cmdRate,
                           rateHelp};

int runCli(const std::vector<std::string>& argv, const TCliIo& io) {
    // In the order ordano-cli --help lists them; a new command is one row.
    const std::vector<const TCommand*> commands = {
        &showCommand,  &importCommand, &checkCommand,    &solveCommand,
        &hintsCommand, &rateCommand,   &generateCommand, &dailyCommand, &readCommand,
    };
    std::vector<std::string> args = argv;
    if (args.empty()) return usageError(io, "a COMMAND is missing (ordano-cli --help lists them)");
    // A copy, not a reference: the erase below moves the next argument into this place.
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--version") {
        io.out << "ordano-cli " << settings::version << "\n";
        return exitOk;
    }
    if (command == "--help" || command == "-h" || command == "help") {
        io.out << toolHelp(commands);
        return exitOk;
    }
    for (const TCommand* c : commands) {
        // command is a std::string, so this compares the text and not the pointers.
        if (command != c->name) continue;
        // Answered before run is called, so asking for help reads no puzzle and writes no file.
        if (wantsHelp(args)) {
            io.out << usageLine(*c) << c->help;
            return exitOk;
        }
        const int status = c->run(io, args);
        // Looked at after the command has returned, whatever status it gave, so a stop that comes
        // after the last answer still ends with exitInterrupted.
        if (!interrupted(io)) return status;
        errorLine(io, "interrupted");
        return exitInterrupted;
    }
    return usageError(io, "unknown command '" + shownName(command) +
                              "' (ordano-cli --help lists them)");
}

} // namespace ordano
