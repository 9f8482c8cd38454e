// What a file or a text holds, in the words both programs use.
#include "puzzlesource.h"
#include "record.h"
#include "textformat.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace ordano {
namespace {

TEST(puzzleSource, textsAndTheirWords) {
    struct TCase {
        const char* text;
        const char* error; // empty: a puzzle
    };
    const TCase cases[] = {
        {"hello", "not a puzzle"},
        {"hello\nworld\n", "not a puzzle"},
        {"4:0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", ""},
        {". . . .\n\n. . . .\n\n. . . .\n\n. . . .\n", ""},
        // A grid picture with a row short: the parser's own words.
        {". . . .\n\n. . . .\n\n. . . .\n", "a 4 x 4 grid picture has 7 lines, found 5"},
        {"", "empty file"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.text);
        const TPuzzleSource read = puzzleFromBytes(k.text);
        // An empty expected error stands for success, so ok has to be true for exactly those
        // cases.
        EXPECT_EQ(read.ok, *k.error == '\0');
        if (*k.error) {
            // rfind from position 0 gives 0 only if the message starts with k.error, so details
            // may follow the expected words without breaking the test.
            EXPECT_EQ(read.error.rfind(k.error, 0), 0u) << read.error;
        }
    }
    // Binary bytes that are no record.
    EXPECT_EQ(puzzleFromBytes(std::string("\x01\x02\x03", 3)).error, "not a puzzle");
}

TEST(puzzleSource, aRecordKeepsItsHintCount) {
    // The hint count 3 is handed to buildRecord beside the puzzle, so finding it again below shows
    // that it came out of the record's header.
    const TPuzzle p = puzzleFromText("4:2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0").puzzle;
    const TRecordBytes packed = recordToBytes(buildRecord(p, 3));
    const std::string bytes(packed.begin(), packed.end());
    const TPuzzleSource read = puzzleFromBytes(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.fromRecord);
    EXPECT_EQ(read.hintCount, 3);
    EXPECT_EQ(read.puzzle.cell(1, 1).number, numToBit(2));
    // The first 20 bytes still begin with the file ID, which is why the message speaks of a short
    // record and not of something that is no puzzle.
    EXPECT_EQ(puzzleFromBytes(bytes.substr(0, 20)).error, "short record (20 bytes)");
}

TEST(puzzleSource, pathsThatHoldNoPuzzleFile) {
    // The process id keeps this folder apart from that of another run going on at the same time.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("ordano_puzzlesource_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.futo") << "x";
    EXPECT_EQ(pathProblem(dir.string()).english(), "a folder, not a puzzle file");
    EXPECT_EQ(pathProblem(dir.string(), mgFolderNotPicture).english(), "a folder, not a picture");
    EXPECT_EQ(pathProblem((dir / "none.futo").string()).english(), "file not found");
    EXPECT_EQ(pathProblem((dir / "a.futo").string()).id, mgNone);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace ordano
