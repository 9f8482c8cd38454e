// ordano-cli's command lines, arguments separated by NUL bytes, run in a
// folder with a few puzzles: every run ends with a status and, when it
// fails, one message and no file written.
#include "cli.h"
#include "fuzz_check.h"
#include "textformat.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <unistd.h>

using namespace ordano;
namespace fs = std::filesystem;

namespace {

// One solution only, so that no --max can make a run long.
const char* const uniqueId = "5:3,0,0,0D,0,0D,0U,0,0,0,0D,0U,0D,0,0,0,0,0,0L,5,0U,2,0L,0U,0,";

fs::path workDir;
// The folder's files as a run must find them, name and bytes.
std::map<std::string, std::string> fixtures;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::map<std::string, std::string> folderNow() {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(workDir))
        files[e.path().filename().string()] = e.is_regular_file() ? bytesOf(e.path()) : "";
    return files;
}

// Puts the fixtures back when a run changed the folder. Written plainly:
// the record file's safe save syncs to disk, which would cost a run its
// speed, and only the bytes matter here.
void restoreFixtures() {
    if (folderNow() == fixtures) return;
    for (const auto& e : fs::directory_iterator(workDir)) fs::remove_all(e.path());
    for (const auto& [name, bytes] : fixtures)
        std::ofstream(workDir / name, std::ios::binary) << bytes;
}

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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    workDir = fs::temp_directory_path() / ("ordano-fuzz-cli-" + std::to_string(::getpid()));
    writeFixtures();
    fixtures = folderNow();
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

    const std::map<std::string, std::string> before = folderNow();
    std::istringstream in(std::string(uniqueId) + "\n");
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCli(args, {in, out, err});
    fuzz::check(status >= 0 && status <= 2, "status " + std::to_string(status));
    const std::string e = err.str();
    if (status == 2) {
        fuzz::check(!e.empty() && e.back() == '\n', "a failure without a message");
        fuzz::check(folderNow() == before, "a failed command left or changed a file");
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
    restoreFixtures();
    return 0;
}
