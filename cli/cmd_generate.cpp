// ordano-cli generate: a series of new puzzles, made on several threads and
// written in the order of the series, so that the output is the same for
// any number of jobs.
#include "commands.h"
#include "common.h"
#include "generate.h"
#include "ladder.h"
#include "record.h"
#include "series.h"
#include "textformat.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

namespace ordano {
namespace {

namespace fs = std::filesystem;

// Far above what any size and grade needs (a few hundred at most), low
// enough that a series which cannot be made ends with a word.
constexpr int defaultAttempts = 10000;

const char* const generateHelp = R"txt(
Makes K new puzzles (default 1) of size N x N (4 to 9), each with exactly one
solution and the grade GRADE: basic, marks, sets, chains, trial, deep trial
(or deep-trial), or its number 1 to 6. Prints them as game ids one a line,
or with --out writes each into DIR (which must exist) as N-GRADE-S-I.futo,
I from 1 to K, and prints the file's path; an existing file is never
replaced. The same seed S gives the same puzzles on every machine; without
--seed one is taken from the clock and shown on standard error as
"ordano-cli: seed S".
--jobs J makes up to J puzzles at a time (default: one a processor core),
and fewer puzzles than J share the threads (up to one a core); the output
is the same for every J. A puzzle that A attempts (default 10000)
do not make ends the series with an error; so does Ctrl+C (status 130).
Every file written is complete, and none is left half-made.
Exit status 1 when a puzzle could not be made, 2 for bad arguments.
)txt";

struct TRequest {
    int size = 0;
    int grade = 0;
    std::uint64_t seed = 0;
    std::string outDir; // empty: game ids on standard output
};

// The grade as a file name holds it: "deep-trial".
std::string gradeSlug(int grade) {
    std::string name = gradeName(grade);
    std::replace(name.begin(), name.end(), ' ', '-');
    return name;
}

// The lowest number I in 1..count for which folder holds PREFIX I.futo, 0 for
// none; one pass over the folder, however long the series.
int firstTaken(const std::string& folder, const std::string& prefix, int count) {
    std::error_code error;
    int first = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, error)) {
        const std::string file = e.path().filename().string();
        const std::string_view name = file;
        if (!name.starts_with(prefix) || !name.ends_with(".futo")) continue;
        const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 5);
        if (digits.empty() || digits.size() > 10 || digits[0] == '0') continue;
        if (digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
        const long i = std::stol(std::string(digits));
        if (i <= count && (first == 0 || i < first)) first = static_cast<int>(i);
    }
    return first;
}

// N and GRADE; false after a usage error.
bool readSizeAndGrade(const TCliIo& io, const TOptions& options, TRequest& request) {
    if (options.files.size() != 2) {
        usageError(io, "generate takes N and GRADE");
        return false;
    }
    const std::string& sizeArg = options.files[0];
    if (sizeArg.size() != 1 || sizeArg[0] < '0' + minSize || sizeArg[0] > '0' + maxSize) {
        usageError(io, "generate: size '" + shownName(sizeArg) + "' is not 4 to 9");
        return false;
    }
    request.size = sizeArg[0] - '0';
    request.grade = gradeFromName(options.files[1]);
    if (request.grade == 0) {
        usageError(io, "generate: unknown grade '" + shownName(options.files[1]) +
                           "' (basic, marks, sets, chains, trial, deep trial or 1 to 6)");
        return false;
    }
    return true;
}

// The folder of --out exists and is one; false after the error line.
bool outFolderReady(const TCliIo& io, const std::string& dir) {
    std::error_code error;
    const fs::file_status status = fs::status(dir, error);
    if (error || !fs::exists(status)) {
        errorLine(io, shownName(dir) + ": folder not found");
        return false;
    }
    if (!fs::is_directory(status)) {
        errorLine(io, shownName(dir) + ": not a folder");
        return false;
    }
    return true;
}

// The names of the series' files up to the number: "9-chains-42-".
std::string seriesPrefix(const TRequest& request) {
    return std::to_string(request.size) + "-" + gradeSlug(request.grade) + "-" +
           std::to_string(request.seed) + "-";
}

// The path of the index-th puzzle (from 0) of the series in --out.
std::string pathOf(const TRequest& request, int index) {
    const std::string folder =
        request.outDir.ends_with("/") ? request.outDir : request.outDir + "/";
    return folder + seriesPrefix(request) + std::to_string(index + 1) + ".futo";
}

// --seed, or one from the clock, which is shown so that the run can be
// repeated.
std::uint64_t seedOf(const TCliIo& io, const TOptions& options) {
    if (options.seed) return *options.seed;
    const auto seed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    errorLine(io, "seed " + std::to_string(seed));
    return seed;
}

// No file of the series is in --out yet; false after the error line. Every
// name is looked for before the first puzzle is made, so that a refusal
// costs no time.
bool seriesFree(const TCliIo& io, const TRequest& request, int count) {
    if (request.outDir.empty()) return true;
    const int taken = firstTaken(request.outDir, seriesPrefix(request), count);
    if (taken == 0) return true;
    errorLine(io, shownName(pathOf(request, taken - 1)) + ": exists, not replaced");
    return false;
}

// Writes or prints one puzzle made; the status, exitOk to go on.
int deliver(const TCliIo& io, const TRequest& request, int index, const TPuzzle& puzzle) {
    if (request.outDir.empty()) {
        io.out << formatGameId(puzzle) << std::endl;
        return exitOk;
    }
    const std::string path = pathOf(request, index);
    std::error_code error;
    if (fs::exists(fs::symlink_status(path, error)))
        return usageError(io, shownName(path) + ": exists, not replaced");
    // Written to a temporary file and renamed: complete or not there.
    if (writeRecordFile(path, buildRecord(puzzle, 0)) != srSaved)
        return usageError(io, shownName(path) + ": write error");
    io.out << shownName(path) << std::endl;
    return exitOk;
}

TSeriesPlan planOf(const TCliIo& io, const TRequest& request, const TOptions& options) {
    TSeriesPlan plan;
    plan.size = request.size;
    plan.grade = request.grade;
    plan.seed = request.seed;
    plan.count = options.count;
    plan.jobs = options.jobs > 0 ? options.jobs : coreCount();
    plan.attempts = options.attempts;
    plan.stop = io.stop;
    return plan;
}

int cmdGenerate(const TCliIo& io, const std::vector<std::string>& args) {
    TOptions options;
    options.attempts = defaultAttempts;
    if (!parseOptions(io, "generate", {"--count", "--seed", "--out", "--jobs", "--attempts"}, args,
                      options))
        return exitBadInput;
    TRequest request;
    if (!readSizeAndGrade(io, options, request)) return exitBadInput;
    if (options.out && !outFolderReady(io, *options.out)) return exitBadInput;
    request.outDir = options.out.value_or("");
    request.seed = seedOf(io, options);
    if (!seriesFree(io, request, options.count)) return exitBadInput;

    int status = exitOk;
    makeSeries(planOf(io, request, options), [&](int index, const TSeriesResult& made) {
        if (!made.ok) {
            // Every puzzle of the series fails alike unless one ran out of
            // attempts.
            const std::string which = made.capped && options.count > 1
                                          ? "puzzle " + std::to_string(index + 1) + ": "
                                          : "";
            errorLine(io, "generate: " + which + made.message);
            status = exitNone;
            return false;
        }
        status = deliver(io, request, index, made.puzzle);
        return status == exitOk;
    });
    return status;
}

} // namespace

const TCommand generateCommand{"generate",
                               "N GRADE [--count K] [--seed S] [--out DIR] [--jobs J] "
                               "[--attempts A]",
                               "K new N x N puzzles of one grade, one solution each", cmdGenerate,
                               generateHelp};

} // namespace ordano
