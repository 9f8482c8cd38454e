// What the commands of ordano-cli share: exit statuses, error lines, the
// option parser and the walk over the inputs.
#pragma once

#include "cli.h"
#include "inputs.h"
#include "json.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace ordano {

constexpr int exitOk = 0;
constexpr int exitNone = 1; // no solution, not exactly one (check), a generation that failed
constexpr int exitBadInput = 2;
constexpr int exitInterrupted = 130; // as a shell reports a program ended by Ctrl+C

// A name or argument as messages show it: longer ones keep their start and
// their end, so that a line stays readable whatever was given.
std::string shownName(std::string_view name);

// "ordano-cli: MESSAGE" on standard error, always one line.
void errorLine(const TCliIo& io, const std::string& message);
// errorLine, and the status of bad arguments.
int usageError(const TCliIo& io, const std::string& message);

bool interrupted(const TCliIo& io);

// The worst of two exit statuses: bad input over no solution over success.
inline int worse(int a, int b) {
    return a > b ? a : b;
}

// The options of every command, and the arguments that are no options.
struct TOptions {
    std::vector<std::string> files; // FILE, SOURCE, N, GRADE ... in their order
    bool json = false;
    bool summary = false;
    bool countOnly = false;
    bool force = false;
    bool id = false;
    bool all = false;
    int maxCount = 2;
    int count = 1;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> out;
    int jobs = 0; // 0: one a core
    int attempts = 0;
    bool picturesOnly = false; // set by a command, not an option: see TInputRules
};

// Reads args against the options the command allows ("--json", "--max" ...);
// prints a usage error and returns false on anything else. An option that
// takes a value takes the next argument, whatever it is.
bool parseOptions(const TCliIo& io, const std::string& command,
                  const std::vector<std::string_view>& allowed,
                  const std::vector<std::string>& args, TOptions& options);
// The same for a command that reads FILE arguments (what names them in the
// usage line): at least one is needed.
bool parseFileOptions(const TCliIo& io, const std::string& command,
                      const std::vector<std::string_view>& allowed,
                      const std::vector<std::string>& args, TOptions& options,
                      std::string_view what = "FILE");

// Reports an input that could not be read: a line on standard error, and
// with --json an object on standard output too, so that every input has its
// answer there.
int reportBadInput(const TCliIo& io, const TInput& input, bool json);

// Runs answer(input, several) on every input in turn; with several inputs
// and framed, each answer follows a line "NAME:" and a blank line separates
// them. Stops before the next input once interrupted.
template <typename TAnswer>
int forEachInput(const TCliIo& io, const TOptions& options, bool framed, TAnswer answer) {
    TInputs inputs(options.files, io.in, {io.pictureProgram, options.picturesOnly});
    // Knowing it reads one puzzle ahead; answers without names stream.
    const bool several = (framed || options.countOnly) && inputs.several();
    int status = exitOk;
    bool first = true;
    TInput input;
    while (!interrupted(io) && inputs.next(input)) {
        if (!input.ok) {
            status = worse(status, reportBadInput(io, input, options.json));
            continue;
        }
        if (framed && several) {
            if (!first) io.out << "\n";
            io.out << shownName(input.name) << ":\n";
        }
        first = false;
        status = worse(status, answer(input, several));
    }
    return status;
}

} // namespace ordano
