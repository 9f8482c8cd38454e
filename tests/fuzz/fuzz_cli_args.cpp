// ordano-cli's command lines, arguments separated by NUL bytes, run in a
// folder with a few puzzles: every run ends with a status and, when it
// fails, one message and no file written.
#include "cli.h"
#include "fuzz_check.h"
#include "textformat.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

using namespace ordano;
namespace fs = std::filesystem;

namespace {

// One solution only, so that no --max can make a run long.
const char* const uniqueId = "5:3,0,0,0D,0,0D,0U,0,0,0,0D,0U,0D,0,0,0,0,0,0L,5,0U,2,0L,0U,0,";

fs::path workDir;

void writeFixtures() {
    // The folder stays: it is the working folder of the run.
    fs::create_directories(workDir);
    for (const auto& e : fs::directory_iterator(workDir)) fs::remove_all(e.path());
    std::ofstream(workDir / "p.txt") << uniqueId << "\n";
    const TParseResult parsed = parseGameId(uniqueId);
    fuzz::check(writeRecordFile((workDir / "p.futo").string(), buildRecord(parsed.puzzle, 3)) ==
                    srSaved,
                "fixture not written");
    std::ofstream(workDir / "bad.futo") << "ftsk but nothing more";
    std::ofstream(workDir / "ids.txt") << uniqueId << "\n\n" << parsed.puzzle.gridSize << "\n";
}

std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    workDir = fs::temp_directory_path() / ("ordano-fuzz-cli-" + std::to_string(::getpid()));
    writeFixtures();
    fuzz::check(::chdir(workDir.c_str()) == 0, "no work folder");
    // The replay tests start a run at every test run: leave no folders behind.
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(workDir, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char ch = static_cast<char>(data[i]);
        if (ch == '\0')
            args.emplace_back();
        else
            args.back() += ch;
    }
    // Paths stay inside the work folder.
    if (args.size() > 8) return 0;
    for (const std::string& a : args)
        if (a.find('/') != std::string::npos) return 0;
    // Making puzzles takes seconds; its argument errors are in the table
    // tests.
    if (args[0] == "generate" && args.size() >= 3) return 0;

    const std::set<std::string> before = filesIn(workDir);
    std::istringstream in(std::string(uniqueId) + "\n");
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCli(args, {in, out, err});
    fuzz::check(status >= 0 && status <= 2, "status " + std::to_string(status));
    const std::string e = err.str();
    if (status == 2) {
        fuzz::check(!e.empty() && e.back() == '\n', "a failure without a message");
        fuzz::check(filesIn(workDir) == before, "a failed command left a file");
    } else {
        fuzz::check(e.empty(), "a message on success: " + e);
    }
    std::istringstream lines(e);
    for (std::string line; std::getline(lines, line);)
        fuzz::check(line.starts_with("ordano-cli: "),
                    "a message without the program's name: " + line);
    if (status != 2 && !args.empty() && args[0] == "solve") {
        const std::string o = out.str();
        // A count in words, or the JSON object's.
        fuzz::check(o.find("solutions: ") != std::string::npos ||
                        o.find("\"count\":") != std::string::npos,
                    "solve without a count");
    }
    writeFixtures();
    return 0;
}
