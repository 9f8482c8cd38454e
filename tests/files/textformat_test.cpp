/*
 * Tests the two text forms of a puzzle, game id and grid picture, in both directions. One 4 x 4
 * example, built by hand in examplePuzzle, is the yardstick: id, picture and tolerated variants
 * must parse to it, and it must print back as the expected strings. Malformed texts are rows in
 * two tables that feed one parameterised test, which compares the whole message, so a change of
 * wording in the parsers has to be repeated here. The last test takes the puzzles of a corpus
 * folder from id to puzzle, back to id, then through a picture and back.
 */
#include "fixtures.h"
#include "textformat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ordano {
namespace {

// Entries run row by row, so entry 8, the 3, is B4. A letter stands on the larger cell and points
// to the smaller: L on entry 3 (A3) says A2 < A3, and D on entry 10 (C2) says C2 > D2. This string
// and the ones below must stay above the tables of malformed input, which are built from them
// during static initialisation in order of definition.
const std::string exampleId = "4:0,0,0L,0,0R,0,0,3,0,0D,0,0,0,0,0,0";
// As printed in the corpus notes, trailing blanks included.
const std::string examplePicture = ". .<. .\n"
                                   "       \n"
                                   ".>. . 3\n"
                                   "       \n"
                                   ". . . .\n"
                                   "  v    \n"
                                   ". . . .\n";
// As formatted: trailing blanks removed.
const std::string exampleFormatted = ". .<. .\n\n.>. . 3\n\n. . . .\n  v\n. . . .\n";

// The example entered by hand in mode new.
TPuzzle examplePuzzle() {
    // Cells are addressed column first, then row: (4, 2) is column 4 of row B, which messages call
    // B4.
    TPuzzle p = test::emptyPuzzle(4);
    test::place(p, 4, 2, 3, csGiven);
    // A mark is stored once, on the left or upper cell of its pair, and read from that cell
    // outwards. The id's L on A3 therefore ends up as rlLess on A2, not as anything on A3.
    p.cell(2, 1).rightMark = rlLess;    // A2 < A3
    p.cell(1, 2).rightMark = rlGreater; // B1 > B2
    p.cell(2, 3).downMark = rlGreater;  // C2 > D2
    return p;
}

// Each direction is held against the hand-built puzzle and fixed strings. A round trip alone would
// miss an error that parser and formatter share, such as swapped rows and columns.
TEST(textformat, theExampleInBothForms) {
    const TParseResult fromId = parseGameId(exampleId);
    ASSERT_TRUE(fromId.ok) << fromId.message;
    EXPECT_EQ(fromId.puzzle, examplePuzzle());
    // The fields are number, source, options, right mark and down mark. A cell with a given has no
    // options left.
    EXPECT_EQ(fromId.puzzle.cell(4, 2), (TCell{numToBit(3), csGiven, 0, rlNone, rlNone}));
    // 0x0016 has bits 1, 2 and 4 set: the candidates of a 4 x 4 cell without 3. B1 loses the 3 to
    // B4 in its row, D4 on the next line loses it to B4 in its column, so parsing must have
    // updated the options and not just the numbers.
    EXPECT_EQ(fromId.puzzle.cell(1, 2), (TCell{emptyNumber, csPlayer, 0x0016, rlGreater, rlNone}));
    EXPECT_EQ(fromId.puzzle.cell(4, 4).options, 0x0016);

    const TParseResult fromPicture = parseGridPicture(examplePicture);
    ASSERT_TRUE(fromPicture.ok) << fromPicture.message;
    EXPECT_EQ(fromPicture.puzzle, examplePuzzle());

    EXPECT_EQ(formatGameId(examplePuzzle()), exampleId);
    EXPECT_EQ(formatGridPicture(examplePuzzle()), exampleFormatted);
}

TEST(textformat, theFormatIsRecognisedByContent) {
    const std::string inputs[] = {
        exampleId,
        " \n\t" + exampleId + ",\r\n",
        examplePicture,
        "\n\n" + exampleFormatted,
    };
    for (const std::string& text : inputs) {
        SCOPED_TRACE(text);
        const TParseResult r = parsePuzzleText(text);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.puzzle, examplePuzzle());
    }
    // Ids of other programs carry parameters after the size: a difficulty
    // ("d" and a letter) means nothing to the puzzle.
    for (const char* head : {"4de:", "4dt:", "4dr:", " 4dx:"}) {
        SCOPED_TRACE(head);
        // substr(2) drops the "4:" of the example, so the head supplies the size, the parameters
        // and the colon.
        const TParseResult r = parsePuzzleText(head + exampleId.substr(2));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.puzzle, examplePuzzle());
    }
    // A picture whose first cell holds a number is still a picture.
    const TParseResult r = parsePuzzleText("3 . . .\n\n. . . .\n\n. . . .\n\n. . . .");
    // The digit at the start could also be the size of an id. Comparing the printed id shows that
    // the 3 was read as the number in A1.
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(formatGameId(r.puzzle), "4:3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
}

// Accepted variations of the same puzzle.
TEST(textformat, toleratedLayout) {
    // Each text differs from the printed form in one respect and must still give a puzzle equal to
    // the example. A repeated letter such as LL states the same relation twice, so it is accepted,
    // unlike two letters that contradict each other.
    const std::pair<const char*, std::string> cases[] = {
        {"no final newline", ". .<. .\n\n.>. . 3\n\n. . . .\n  v\n. . . ."},
        {"crlf", ". .<. .\r\n\r\n.>. . 3\r\n\r\n. . . .\r\n  v\r\n. . . .\r\n"},
        {"blank lines after", exampleFormatted + "\n   \n\n"},
        {"blanks after the cells", ". .<. .   \n\n.>. . 3 \n\n. . . .\n  v      \n. . . .  \n"},
        {"id with a trailing comma", exampleId + ","},
        {"id in blanks", "  " + exampleId + "\n"},
        {"a mark given twice", "4:0,0,0LL,0,0RR,0,0,3,0,0DD,0,0,0,0,0,0"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        const TParseResult r = parsePuzzleText(text);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.puzzle, examplePuzzle());
    }
}

TEST(textformat, formatShowsEveryNumber) {
    // The three numbers have three different sources, yet both forms print them alike: the text
    // does not tell a given from a player's or the computer's number.
    TPuzzle p = test::emptyPuzzle(4);
    test::place(p, 1, 1, 1, csGiven);
    test::place(p, 2, 1, 2, csPlayer);
    test::place(p, 3, 1, 3, csComputer);
    p.cell(4, 4).downMark = rlLess; // not a place a mark can be: never shown
    // Column 4 has no right-hand neighbour, so this mark too must be absent from both outputs.
    p.cell(4, 3).rightMark = rlGreater;
    // C1 < D1 prints as '^' under C1 in the picture. In the id the larger cell carries the letter,
    // so it appears as U on entry 13, which is D1.
    p.cell(1, 3).downMark = rlLess;
    EXPECT_EQ(formatGridPicture(p), "1 2 3 .\n\n. . . .\n\n. . . .\n^\n. . . .\n");
    EXPECT_EQ(formatGameId(p), "4:1,2,3,0,0,0,0,0,0,0,0,0,0U,0,0,0");
}

// ---- malformed input

struct TBadText {
    // Also becomes the test's name through caseName, so labels within one table must remain
    // different after every character that is not a letter or digit has turned into '_'.
    const char* what;
    // The entry point under test. It is a plain function pointer so that the test can compare it
    // with parseGridPicture.
    TParseResult (*parse)(const std::string&);
    std::string text;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes.
void PrintTo(const TBadText& c, std::ostream* os) {
    *os << c.what;
}

std::string exampleWithLine(int number, const std::string& line) {
    std::string out;
    std::size_t start = 0;
    for (int i = 1; i <= 7; ++i) {
        // Relies on exampleFormatted having exactly seven lines, each ended by a newline. Without
        // the last one, find would return npos and end + 1 would wrap to 0.
        const auto end = exampleFormatted.find('\n', start);
        out += (i == number ? line : exampleFormatted.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return out;
}

// Despite the name, the other 15 cells are plain zeros, not the example's entries, so the entry
// under test is the only one that can cause a refusal. The index counts from 1 along the rows: 8
// is B4, 13 is D1.
std::string exampleWithCell(int index, const std::string& entry) {
    std::string out = "4:";
    for (int i = 1; i <= 16; ++i) {
        if (i > 1) out += ',';
        out += i == index ? entry : "0";
    }
    return out;
}

// Builds an n x n id of zeros with the listed entries put in by index, counted from 1. If an index
// is listed twice, the later entry wins.
std::string idWithCells(int n, const std::vector<std::pair<int, std::string>>& cells) {
    std::string out = std::to_string(n) + ":";
    for (int i = 1; i <= n * n; ++i) {
        if (i > 1) out += ',';
        std::string entry = "0";
        for (const auto& [index, e] : cells)
            if (index == i) entry = e;
        out += entry;
    }
    return out;
}

class malformed : public ::testing::TestWithParam<TBadText> {};

TEST_P(malformed, isRejectedSayingWhatAndWhere) {
    const TBadText& c = GetParam();
    const TParseResult r = c.parse(c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, c.message);
    // The recognising entry point gives the same answer for a picture.
    if (c.parse == parseGridPicture) {
        EXPECT_EQ(parsePuzzleText(c.text).message, c.message);
    }
}

// Columns count from 1 in bytes: the cell of column c is at 2c-1 and the mark to its right at 2c.
// In a 4 x 4 picture a missing A4 is thus reported at column 7 and a mark behind it at column 8. A
// character of several bytes is reported by its first byte.
const TBadText badPictures[] = {
    {"empty", parseGridPicture, "", "no grid picture: the text is empty"},
    {"only blanks", parseGridPicture, " \n \r\n", "no grid picture: the text is empty"},
    {"a line short", parseGridPicture, ". .<. .\n\n.>. . 3\n\n. . . .\n  v\n",
     "a 4 x 4 grid picture has 7 lines, found 6"},
    {"three lines", parsePuzzleText, "x\ny\nz\n",
     "a grid picture has 2N-1 lines for N from 4 to 9, found 3"},
    {"bad cell", parsePuzzleText, exampleWithLine(3, "x>. . 3"),
     "line 3, column 1: bad character 'x' (a cell is '1' to '4' or '.')"},
    {"zero cell", parsePuzzleText, exampleWithLine(5, ". 0 . ."),
     "line 5, column 3: bad character '0' (a cell is '1' to '4' or '.')"},
    {"digit above N", parsePuzzleText, exampleWithLine(5, ". . 5 ."),
     "line 5, column 5: 5 is too large for a 4 x 4 grid"},
    {"cell missing", parsePuzzleText, exampleWithLine(1, ". .<."),
     "line 1, column 7: cell A4 missing"},
    {"mark after the last column", parsePuzzleText, exampleWithLine(1, ". .<. .>"),
     "line 1, column 8: mark '>' after the last column"},
    {"text after the last cell", parsePuzzleText, exampleWithLine(7, ". . . .  x"),
     "line 7, column 10: 'x' after the last cell"},
    {"bad mark between cells", parsePuzzleText, exampleWithLine(3, ".=. . 3"),
     "line 3, column 2: bad character '=' (between cells: ' ', '<' or '>')"},
    {"tab", parsePuzzleText, exampleWithLine(1, ".\t.<. ."),
     "line 1, column 2: bad character tab (between cells: ' ', '<' or '>')"},
    {"bad mark under a cell", parsePuzzleText, exampleWithLine(6, "  V"),
     "line 6, column 3: bad character 'V' (a mark is '^' or 'v')"},
    {"mark between columns", parsePuzzleText, exampleWithLine(6, " v"),
     "line 6, column 2: bad character 'v' (blank between marks)"},
    {"mark off the grid", parsePuzzleText, exampleWithLine(6, "        ^"),
     "line 6, column 9: '^' after the last column"},
    {"non-ascii", parsePuzzleText, exampleWithLine(5, ". \xC2\xB7 ."),
     "line 5, column 3: bad character byte 0xC2 (a cell is '1' to '4' or '.')"},
    {"number twice in a row", parsePuzzleText, exampleWithLine(3, ".>. 3 3"),
     "line 3, column 7: 3 twice in row B (B3 and B4)"},
    {"number twice in a column", parsePuzzleText, exampleWithLine(7, ". . . 3"),
     "line 7, column 7: 3 twice in column 4 (B4 and D4)"},
    {"line numbers count leading blank lines", parsePuzzleText,
     "\n\n" + exampleWithLine(1, ". .<. 9"), "line 3, column 7: 9 is too large for a 4 x 4 grid"},
};

// Cell k of an N x N id is in row (k-1)/N and column (k-1)%N, both from 0: cell 12 of a 5 x 5 is
// row 2, column 1, so C2. Conflicts between two cells are reported at the later one and name the
// earlier. One trailing comma is tolerated, a second counts as one more, empty, cell: 17 in place
// of 16.
const TBadText badIds[] = {
    {"empty", parseGameId, "", "game id: size expected at the start, as in 5:"},
    {"no colon", parseGameId, "4;0,0", "game id: ':' expected after the size"},
    {"size 3", parsePuzzleText, "3:0,0,0,0,0,0,0,0,0", "game id: size 3 is not 4 to 9"},
    {"size 10", parsePuzzleText, "10:0", "game id: size 10 is not 4 to 9"},
    {"no cells", parsePuzzleText, "4:", "a 4 x 4 game id has 16 cells, found 0"},
    {"a seed in place of the cells", parsePuzzleText, "5de#123456789",
     "game id: '5de#' starts a random seed, not a puzzle; give the game id ('5de:' and the cells)"},
    {"a seed without parameters", parsePuzzleText, "5#1",
     "game id: '5#' starts a random seed, not a puzzle; give the game id ('5:' and the cells)"},
    {"the adjacent variant", parsePuzzleText, "4a:" + exampleId.substr(2),
     "game id: '4a' is the adjacent variant, another puzzle (its marks are not < or >)"},
    {"the adjacent variant with a difficulty", parsePuzzleText, "4dka:" + exampleId.substr(2),
     "game id: '4dka' is the adjacent variant, another puzzle (its marks are not < or >)"},
    {"an unknown difficulty", parsePuzzleText, "4dq:" + exampleId.substr(2),
     "game id: '4dq' is not a size with parameters (as in 5de:)"},
    {"a difficulty twice", parsePuzzleText, "4dede:" + exampleId.substr(2),
     "game id: '4dede' is not a size with parameters (as in 5de:)"},
    {"a difficulty without its letter", parsePuzzleText, "4d:" + exampleId.substr(2),
     "game id: '4d' is not a size with parameters (as in 5de:)"},
    {"parameters without a colon", parseGameId, "4de;0", "game id: ':' expected after the size"},
    {"a cell short", parsePuzzleText, "4:0,0,0L,0,0R,0,0,3,0,0D,0,0,0,0,0",
     "a 4 x 4 game id has 16 cells, found 15"},
    {"a cell too many", parsePuzzleText, exampleId + ",0",
     "a 4 x 4 game id has 16 cells, found 17"},
    {"two trailing commas", parsePuzzleText, exampleId + ",,",
     "a 4 x 4 game id has 16 cells, found 17"},
    {"empty entry", parsePuzzleText, exampleWithCell(2, ""), "cell 2 (A2): number missing"},
    {"letter first", parsePuzzleText, exampleWithCell(3, "L"),
     "cell 3 (A3): number expected, found 'L'"},
    {"blank inside", parsePuzzleText, exampleWithCell(6, " 0"),
     "cell 6 (B2): number expected, found ' '"},
    {"digit above N", parsePuzzleText, exampleWithCell(8, "5"),
     "cell 8 (B4): 5 is too large for a 4 x 4 grid"},
    {"two digits", parsePuzzleText, exampleWithCell(7, "12"),
     "cell 7 (B3): bad character '2' (marks are U, R, D and L)"},
    {"lower-case letter", parsePuzzleText, exampleWithCell(1, "0r"),
     "cell 1 (A1): bad character 'r' (marks are U, R, D and L)"},
    {"U off the grid", parsePuzzleText, exampleWithCell(2, "0U"),
     "cell 2 (A2): U points off the grid"},
    {"R off the grid", parsePuzzleText, exampleWithCell(8, "3R"),
     "cell 8 (B4): R points off the grid"},
    {"D off the grid", parsePuzzleText, exampleWithCell(13, "0D"),
     "cell 13 (D1): D points off the grid"},
    {"L off the grid", parsePuzzleText, exampleWithCell(5, "0L"),
     "cell 5 (B1): L points off the grid"},
    {"R off the last 9 x 9 cell", parsePuzzleText, idWithCells(9, {{81, "0R"}}),
     "cell 81 (I9): R points off the grid"},
    {"R against L", parsePuzzleText, idWithCells(4, {{5, "0R"}, {6, "0L"}}),
     "cell 6 (B2): L contradicts R of B1"},
    {"D against U", parsePuzzleText, idWithCells(5, {{7, "0D"}, {12, "0U"}}),
     "cell 12 (C2): U contradicts D of B2"},
    {"number twice in a row", parsePuzzleText, idWithCells(4, {{1, "1"}, {4, "1"}}),
     "cell 4 (A4): 1 twice in row A (A1 and A4)"},
    {"number twice in a column", parsePuzzleText, idWithCells(6, {{1, "2R"}, {25, "2"}}),
     "cell 25 (E1): 2 twice in column 1 (A1 and E1)"},
};

std::string caseName(const ::testing::TestParamInfo<TBadText>& info) {
    std::string name;
    // The cast in the loop matters because std::isalnum is undefined for negative values, which a
    // plain char may hold.
    for (const char ch : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

// Some labels, such as "digit above N", occur in both tables. The prefixes picture and gameId keep
// the resulting test names apart.
INSTANTIATE_TEST_SUITE_P(picture, malformed, ::testing::ValuesIn(badPictures), caseName);
INSTANTIATE_TEST_SUITE_P(gameId, malformed, ::testing::ValuesIn(badIds), caseName);

// ---- the corpus

TEST(textformat, corpusRoundTrips) {
    namespace fs = std::filesystem;
    // Counted so that a folder without any .ids puzzles fails at the end and does not pass for
    // want of work.
    int puzzles = 0;
    for (const auto& entry : fs::directory_iterator(ORDANO_CORPUS_DIR)) {
        if (entry.path().extension() != ".ids") continue;
        const std::string file = entry.path().filename();
        // Takes the single digit after the first '-', so the source part of a file name must not
        // contain a '-' itself.
        const int n = file[file.find('-') + 1] - '0'; // named <source>-N-<difficulty>.ids
        std::ifstream in(entry.path());
        std::string line;
        int lineNumber = 0;
        while (std::getline(in, line)) {
            ++lineNumber;
            SCOPED_TRACE(file + ":" + std::to_string(lineNumber));
            // Every line has to be a puzzle: a blank one would be refused as an empty text and end
            // the test.
            const TParseResult r = parsePuzzleText(line);
            ASSERT_TRUE(r.ok) << r.message;
            EXPECT_EQ(r.puzzle.gridSize, n);
            std::string expected = line;
            // formatGameId writes no trailing comma, so one is taken off the line. Otherwise the
            // line must already be in printed form: difficulty parameters after the size or a
            // doubled mark would parse but not compare equal.
            if (!expected.empty() && expected.back() == ',') expected.pop_back();
            EXPECT_EQ(formatGameId(r.puzzle), expected);

            const std::string picture = formatGridPicture(r.puzzle);
            const TParseResult back = parseGridPicture(picture);
            ASSERT_TRUE(back.ok) << back.message << "\n" << picture;
            // Compares whole puzzles, so marks and options must survive the picture as well as the
            // numbers.
            EXPECT_EQ(back.puzzle, r.puzzle);
            ++puzzles;
        }
    }
    EXPECT_GT(puzzles, 0);
}

} // namespace
} // namespace ordano
