/*
 * Checks the puzzle record from the word of one cell up to files on disk: how a TPuzzle is packed
 * and read back, which damaged records are refused, and what a failed or killed save leaves
 * behind. A game goes out through buildRecord and writeRecordFile. It comes back through
 * readRecordFile, which judges the file and its length, and then unpackRecord, which judges the
 * content and leaves its outputs alone on failure. Many tests start from gameInProgress, and the
 * corruption cases depend on where its numbers stand. The tests on disk share the recordFiles
 * fixture, which gives each a folder of its own.
 */
#include "child.h"
#include "fixtures.h"
#include "record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ordano {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// A fresh directory per test, removed afterwards.
class recordFiles : public ::testing::Test {
  protected:
    // The process id and the test's name keep folders of parallel runs apart. A leftover of the
    // same name is removed first, so entries() lists just what the test itself made.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("ordano-files-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // permissionsAreHonoured takes the write right off this folder. If it stopped before
        // putting the right back, remove_all could not empty the folder without this step.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    // A file that cannot be opened gives an empty vector and no error, so a missing file shows up
    // as a wrong length or content in the caller's check.
    static Bytes readBytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void writeBytes(const std::string& file, const Bytes& bytes) {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // Hidden files are listed too, so a temporary file left behind by a save would show. The order
    // is whatever the file system gives, so a test that expects several names sorts them.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        return names;
    }

    fs::path dir;
};

// A 5 x 5 game in progress with every kind of cell a save writes.
TPuzzle gameInProgress() {
    // The picture puts a 3 at column 1 of row 1 and a 5 at column 2 of row 3. The corruption cases
    // further down rely on these places, and on the 1 placed at (4, 2), to make repeated numbers
    // and clashing options; moving a number here means changing them as well.
    TPuzzle p = test::fromPicture(R"(
        3<. . . .
                v
        . . . . .

        . 5 . . .

        . . . .>.
          ^
        . . . . .
    )");
    test::place(p, 4, 2, 1, csPlayer);
    test::place(p, 5, 5, 2, csComputer);
    p.cell(5, 5).options = test::setOf({2, 4}); // the solver keeps the options it found
    // The complement is computed as an int, hence the cast back to the option type. Just the 4
    // goes; the other options of the cell stay.
    p.cell(3, 4).options &= static_cast<TOptionSet>(~test::setOf({4}));
    p.cell(2, 2).options = test::setOf({2});
    p.cell(3, 3).source = csGiven; // a given removed in mode new stays given while empty
    return p;
}

// ---- cell words and the record image

TEST(record, cellWordsOfTheExamples) {
    // The word is built from the low end: bits 0 to 11 hold the number (0x001 for empty), bits 12
    // to 23 the options (0x03E, the numbers 1 to 5), bits 24 and 25 the right mark, 26 and 27 the
    // down mark, 28 and 29 the source. csPlayer is 1 there, which gives 0x10000000.
    const TCell untouched{emptyNumber, csPlayer, 0x003E, rlNone, rlNone};
    EXPECT_EQ(packCell(untouched), 0x1003E001u);
    // csGiven and an empty option set leave their bits at 0. The 3 is bit 3, so 0x008, and rlLess
    // is 1 at bit 24, so 0x01000000.
    const TCell givenLess{numToBit(3), csGiven, 0, rlLess, rlNone};
    EXPECT_EQ(packCell(givenLess), 0x01000008u);

    const TCell cells[] = {
        untouched,
        givenLess,
        {numToBit(9), csComputer, 0x03FE, rlGreater, rlGreater},
        {numToBit(1), csPlayer, 0, rlNone, rlLess},
        {emptyNumber, csGiven, 0x0002, rlLess, rlGreater},
    };
    for (const TCell& c : cells) EXPECT_EQ(unpackCell(packCell(c)), c);
    // Each field in its own bits.
    EXPECT_EQ(unpackCell(0x3FFFFFFF),
              (TCell{0xFFF, TCellSource{3}, 0xFFF, TRelation{3}, TRelation{3}}));
    // Bits 30 and 31 belong to no field and unpackCell drops them, so it cannot tell this word
    // from a zero one. Refusing them is left to unpackRecord, as the cases "bit 30" and "bit 31"
    // below show.
    EXPECT_EQ(unpackCell(0xC0000000), TCell{});
}

TEST(record, buildRecordLayout) {
    TPuzzle p = test::emptyPuzzle(5);
    test::place(p, 3, 2, 4, csGiven);
    const TPuzzleRecord rec = buildRecord(p, 2);
    // Stored with the low byte first, this word is 66 74 73 6B, the letters "ftsk" that open a
    // file.
    EXPECT_EQ(rec[0], 0x6B737466u);
    // The low byte is the grid size 5 and the one above it the hint count 2.
    EXPECT_EQ(rec[1], 0x02000205u);
    // Row by row: B3 is word 2 + 5 + 2; A3 and B1 lost the 4 from their options.
    EXPECT_EQ(rec[9], 0x00000010u);
    EXPECT_EQ(rec[2], 0x1003E001u);
    // Placing the 4 cleared bit 4 in the options of its row and column: 0x03E becomes 0x02E.
    EXPECT_EQ(rec[4], 0x1002E001u);
    EXPECT_EQ(rec[7], 0x1002E001u);
    // The 25 cells end at word 26. The words after them have to be zero, because unpackRecord
    // refuses a record with anything there.
    for (int i = 2 + 25; i < recordWords; ++i) EXPECT_EQ(rec[i], 0u) << "word " << i;
}

TEST(record, bytesHoldTheWordsLittleEndian) {
    TPuzzleRecord rec{};
    rec[0] = 0x84030201u; // a high byte above 0x7F reads back unsigned
    rec[recordWords - 1] = 0xFFFFFFFEu;
    const TRecordBytes bytes = recordToBytes(rec);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0x01, 0x02, 0x03, 0x84}));
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));

    Bytes longer(bytes.begin(), bytes.end());
    longer.push_back(0x55); // bytes after the record do not matter
    TPuzzleRecord back{};
    ASSERT_EQ(recordFromBytes(longer.data(), longer.size(), back), lrLoaded);
    EXPECT_EQ(back, rec);
    // One byte too few is refused before anything is copied, so the target still equals a zeroed
    // record.
    TPuzzleRecord untouched{};
    EXPECT_EQ(recordFromBytes(bytes.data(), recordBytes - 1, untouched), lrReadError);
    EXPECT_EQ(untouched, TPuzzleRecord{});
}

TEST_F(recordFiles, savedBytesOfTheExamples) {
    TPuzzle p = test::emptyPuzzle(5);
    test::place(p, 1, 1, 3, csGiven);
    p.cell(1, 1).rightMark = rlLess;
    // Placing the 3 at (1, 1) took it from the options of this neighbour. With it back, the cell
    // packs to 0x1003E001, whose bytes are the last ones checked here.
    p.cell(2, 1).options = 0x003E; // A2 as if untouched
    ASSERT_EQ(writeRecordFile(path("x.futo"), buildRecord(p, 2)), srSaved);
    const Bytes b = readBytes(path("x.futo"));
    // 332 bytes are 83 words: two of header and 81 for the cells of a 9 x 9 grid. Smaller grids
    // fill the same length with zeros.
    ASSERT_EQ(b.size(), 332u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 8), (Bytes{0x66, 0x74, 0x73, 0x6B, 5, 2, 0, 2}));
    EXPECT_EQ(Bytes(b.begin() + 8, b.begin() + 12), (Bytes{0x08, 0x00, 0x00, 0x01}));
    EXPECT_EQ(Bytes(b.begin() + 12, b.begin() + 16), (Bytes{0x01, 0xE0, 0x03, 0x10}));
}

TEST_F(recordFiles, fourByFourFileLayout) {
    TPuzzle p = test::emptyPuzzle(4);
    ASSERT_EQ(writeRecordFile(path("small.futo"), buildRecord(p, 0)), srSaved);
    const Bytes b = readBytes(path("small.futo"));
    ASSERT_EQ(b.size(), 332u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 8), (Bytes{0x66, 0x74, 0x73, 0x6B, 4, 0, 0, 2}));
    // Sixteen cells of four bytes follow the 8 bytes of header, so they end at byte 72. Each is
    // 0x1001E001: empty, source csPlayer, options 1 to 4 as 0x01E.
    for (int i = 8; i < 72; i += 4)
        EXPECT_EQ(Bytes(b.begin() + i, b.begin() + i + 4), (Bytes{0x01, 0xE0, 0x01, 0x10}));
    // From byte 72 to the end there are 332 - 72 = 260 bytes, so this count means that none of
    // them is set.
    EXPECT_EQ(std::count(b.begin() + 72, b.end(), 0), 260);
}

// ---- round trips

TEST_F(recordFiles, saveAndLoadRestoreTheGame) {
    for (int n : {4, 5, 9}) {
        SCOPED_TRACE(n);
        TPuzzle saved = n == 5 ? gameInProgress() : test::emptyPuzzle(n);
        if (n == 9) {
            test::place(saved, 9, 9, 9, csComputer);
            // (8, 9) is the last cell that can hold a right mark and (9, 8) the last that can hold
            // a down mark; unpackRecord refuses marks that point out of the grid.
            saved.cell(8, 9).rightMark = rlLess;
            saved.cell(9, 8).downMark = rlLess;
        }
        // The count has one byte in the header, so 255 is the largest value that can make the
        // trip.
        const std::uint8_t hints = n == 9 ? 255 : 17;
        ASSERT_EQ(writeRecordFile(path("game.futo"), buildRecord(saved, hints)), srSaved);

        TPuzzleRecord rec{};
        ASSERT_EQ(readRecordFile(path("game.futo"), rec), lrLoaded);
        // The target starts with another size, and the hint count with another value, so anything
        // unpackRecord failed to overwrite would show in the comparisons.
        TPuzzle loaded = test::emptyPuzzle(n == 4 ? 6 : 4);
        std::uint8_t hintCount = 3;
        ASSERT_EQ(unpackRecord(rec, loaded, hintCount), lrLoaded);
        EXPECT_EQ(hintCount, hints);
        EXPECT_EQ(loaded.gridSize, n);
        EXPECT_EQ(loaded.fullSet, fullSetFor(n));
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c) EXPECT_EQ(loaded.cell(c, r), saved.cell(c, r)) << c << r;
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(loaded.colFree[i], saved.colFree[i]) << "column " << i;
            EXPECT_EQ(loaded.rowFree[i], saved.rowFree[i]) << "row " << i;
        }
    }
}

TEST(record, loadingKeepsTheStoredOptions) {
    // Free sets come from the numbers; options are what the file says.
    TPuzzle saved = test::emptyPuzzle(4);
    test::place(saved, 1, 1, 2, csGiven);
    saved.cell(2, 1).options = test::setOf({4}); // 1 and 3 eliminated
    saved.cell(4, 4).options = 0x001E;           // stale: 2 is placed in neither its row nor column
    TPuzzle loaded;
    std::uint8_t hints = 0;
    ASSERT_EQ(unpackRecord(buildRecord(saved, 0), loaded, hints), lrLoaded);
    EXPECT_EQ(loaded.cell(2, 1).options, test::setOf({4}));
    // The full set of a 4 x 4 grid is 0x1E. The given 2 in column 1 and row 1 takes bit 2 out of
    // both free sets.
    EXPECT_EQ(loaded.colFree[1], test::setOf({1, 3, 4}));
    EXPECT_EQ(loaded.rowFree[1], test::setOf({1, 3, 4}));
    EXPECT_EQ(loaded.cell(3, 3).options, 0x001E);
}

// ---- reading

TEST_F(recordFiles, readResults) {
    const TPuzzleRecord good = buildRecord(gameInProgress(), 4);
    ASSERT_EQ(writeRecordFile(path("good.futo"), good), srSaved);
    Bytes bytes = readBytes(path("good.futo"));

    writeBytes(path("short.futo"), Bytes(bytes.begin(), bytes.end() - 1));
    Bytes longer = bytes;
    longer.insert(longer.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0x12});
    writeBytes(path("long.futo"), longer);
    writeBytes(path("empty.futo"), {});
    fs::create_directory(dir / "folder.futo");

    struct Case {
        const char* name;
        TLoadResult result;
    } cases[] = {
        {"good.futo", lrLoaded},          {"long.futo", lrLoaded},
        {"short.futo", lrReadError},      {"empty.futo", lrReadError},
        {"folder.futo", lrReadError},     {"missing.futo", lrNotFound},
        {"good.futo/x.futo", lrNotFound}, // a path through a file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPuzzleRecord rec{};
        // A pattern that is not in a good record's first word makes a partial write visible when
        // reading fails.
        rec.fill(0xA5A5A5A5);
        EXPECT_EQ(readRecordFile(path(c.name), rec), c.result);
        if (c.result == lrLoaded)
            EXPECT_EQ(rec, good);
        else
            EXPECT_EQ(rec[0], 0xA5A5A5A5u); // untouched on failure
    }
}

TEST_F(recordFiles, aHandMadeFileLoads) {
    // 4 x 4 after 3 hints: A1 a given 3 less than A2, every other cell untouched.
    Bytes bytes{0x66, 0x74, 0x73, 0x6B, 4, 3, 0, 2, 0x08, 0x00, 0x00, 0x01};
    // The other fifteen cells, each 0x1001E001 with its low byte first.
    for (int i = 1; i < 16; ++i) bytes.insert(bytes.end(), {0x01, 0xE0, 0x01, 0x10});
    bytes.resize(332, 0);
    writeBytes(path("hand.futo"), bytes);
    TPuzzleRecord rec{};
    ASSERT_EQ(readRecordFile(path("hand.futo"), rec), lrLoaded);
    TPuzzle p;
    std::uint8_t hints = 0;
    ASSERT_EQ(unpackRecord(rec, p, hints), lrLoaded);
    EXPECT_EQ(p.gridSize, 4);
    EXPECT_EQ(hints, 3);
    EXPECT_EQ(p.cell(1, 1), (TCell{numToBit(3), csGiven, 0, rlLess, rlNone}));
    EXPECT_EQ(p.cell(2, 1), (TCell{emptyNumber, csPlayer, 0x001E, rlNone, rlNone}));
    // Row 1 loses the placed 3, while the neighbour checked above still has 3 among its options:
    // loading does not prune options by the numbers around them.
    EXPECT_EQ(p.rowFree[1], test::setOf({1, 2, 4}));
    EXPECT_EQ(p.colFree[2], 0x001E);
}

TEST_F(recordFiles, wrongFileIdChangesNothing) {
    const TPuzzle before = gameInProgress();
    // Each literal has at least four characters before its closing NUL, so copying four bytes
    // stays inside it even where NUL bytes are part of the ID.
    for (const char* id : {"FTSK", "ftsK", "fts\0", "ksft", "\0\0\0\0"}) {
        SCOPED_TRACE(id);
        Bytes bytes(332, 0);
        const Bytes header{5, 1, 0, 2};
        std::copy(id, id + 4, bytes.begin());
        std::copy(header.begin(), header.end(), bytes.begin() + 4);
        writeBytes(path("id.futo"), bytes);
        TPuzzleRecord rec{};
        // readRecordFile does not look at the ID: 332 bytes of a regular file are enough for
        // lrLoaded. The refusal comes from unpackRecord.
        ASSERT_EQ(readRecordFile(path("id.futo"), rec), lrLoaded);
        TPuzzle p = before;
        std::uint8_t hints = 9;
        // The cells are zero words, which would be lrInvalid under the right ID. Getting lrWrongId
        // shows that the ID is judged before the content.
        EXPECT_EQ(unpackRecord(rec, p, hints), lrWrongId);
        EXPECT_EQ(p, before);
        EXPECT_EQ(hints, 9);
    }
}

TEST(record, loadResultTexts) {
    EXPECT_EQ(loadResultText(lrLoaded), "");
    EXPECT_EQ(loadResultText(lrReadError), "read error");
    EXPECT_EQ(loadResultText(lrNotFound), "file not found");
    EXPECT_EQ(loadResultText(lrWrongId), "wrong file ID");
    EXPECT_EQ(loadResultText(lrCancelled), "");
    EXPECT_EQ(loadResultText(lrInvalid), "invalid puzzle file");
}

TEST(record, bytesAreToldApart) {
    const TRecordBytes saved = recordToBytes(buildRecord(gameInProgress(), 0));
    const std::string record(saved.begin(), saved.end());
    // Only the four ID bytes change, so the header after them still looks like a record and the
    // answer is bkOtherId. Changing byte 7 as well takes that likeness away, and the same bytes
    // become bkNotPuzzle.
    std::string otherId = record;
    otherId.replace(0, 4, "FTSK");
    std::string otherFormat = otherId;
    otherFormat[7] = 9;
    const struct {
        const char* what;
        std::string bytes;
        TBytesKind kind;
    } cases[] = {
        {"nothing", "", bkEmpty},
        {"a record", record, bkRecord},
        {"a record and more", record + "x", bkRecord},
        {"the file ID alone", "ftsk", bkShortRecord},
        {"a record a byte short", record.substr(0, recordBytes - 1), bkShortRecord},
        {"another file ID", otherId, bkOtherId},
        {"another file ID, no record header", otherFormat, bkNotPuzzle},
        {"a game id", "4:0,0,0L,0,0R,0,0,3,0,0D,0,0,0,0,0,0\r\n", bkText},
        {"text in UTF-8", "\xC2\xB7\t.", bkText},
        {"a NUL byte", std::string("4:\0", 3), bkNotPuzzle},
        {"a short binary", "\x01\x02\xFF", bkNotPuzzle},
    };
    // The length goes along with the pointer because a NUL is content here: the case built with an
    // explicit length of 3 has to reach classifyBytes with its last byte.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
            classifyBytes(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()),
            c.kind);
    }
}

// ---- records no save could write

// Word index of the cell at (col, row) in a 5 x 5 record.
constexpr int at5(int col, int row) {
    // Columns and rows count from 1, and two header words come first. For (2, 3) this is 2 + 2 * 5
    // + 1 = 13.
    return 2 + (row - 1) * 5 + (col - 1);
}

// One named change to a good record. std::function is needed because some of the lambdas capture
// setNumber, which a plain function pointer could not hold.
struct TCorruption {
    const char* what;
    std::function<void(TPuzzleRecord&)> apply;
};

TEST(record, invalidRecordsAreRejectedWhole) {
    const TPuzzleRecord good = buildRecord(gameInProgress(), 7);
    // Replaces the 12 number bits and leaves options, marks and source as they were. The value is
    // a raw bit set, not a number, so 0x0C means 2 and 3 at once.
    auto setNumber = [](TPuzzleRecord& r, int w, std::uint32_t number) {
        r[w] = (r[w] & ~0xFFFu) | number;
    };
    // The clashes build on the sample game: a second 3 at (4, 1) meets the one at (1, 1) in row 1,
    // and a second 5 at (2, 5) meets the one at (2, 3) in column 2. Changes made with |= add to
    // bits already there, so they suit fields that are 0 in the sample or values with both bits
    // set.
    const TCorruption cases[] = {
        {"size 3", [](TPuzzleRecord& r) { r[1] = (r[1] & ~0xFFu) | 3; }},
        {"size 10", [](TPuzzleRecord& r) { r[1] = (r[1] & ~0xFFu) | 10; }},
        {"size 0", [](TPuzzleRecord& r) { r[1] &= ~0xFFu; }},
        {"number 0", [&](TPuzzleRecord& r) { setNumber(r, at5(2, 2), 0); }},
        {"two number bits", [&](TPuzzleRecord& r) { setNumber(r, at5(2, 2), 0x0C); }},
        {"empty bit and a number", [&](TPuzzleRecord& r) { setNumber(r, at5(2, 2), 0x09); }},
        {"number above N", [&](TPuzzleRecord& r) { setNumber(r, at5(2, 2), numToBit(6)); }},
        {"number bit 11", [&](TPuzzleRecord& r) { setNumber(r, at5(2, 2), 0x800); }},
        {"option bit 0", [](TPuzzleRecord& r) { r[at5(3, 3)] |= 1u << 12; }},
        {"option above N", [](TPuzzleRecord& r) { r[at5(3, 3)] |= 1u << (12 + 6); }},
        {"option bit 11", [](TPuzzleRecord& r) { r[at5(3, 3)] |= 1u << 23; }},
        {"right mark 3", [](TPuzzleRecord& r) { r[at5(1, 2)] |= 3u << 24; }},
        {"down mark 3", [](TPuzzleRecord& r) { r[at5(1, 2)] |= 3u << 26; }},
        {"source 3", [](TPuzzleRecord& r) { r[at5(1, 2)] |= 3u << 28; }},
        {"right mark in the last column", [](TPuzzleRecord& r) { r[at5(5, 3)] |= 1u << 24; }},
        {"down mark in the last row", [](TPuzzleRecord& r) { r[at5(2, 5)] |= 2u << 26; }},
        {"option of a given number", [](TPuzzleRecord& r) { r[at5(2, 3)] |= 1u << (12 + 3); }},
        {"option of a player number", [](TPuzzleRecord& r) { r[at5(4, 2)] |= 1u << (12 + 1); }},
        {"number twice in a row", [&](TPuzzleRecord& r) { setNumber(r, at5(4, 1), 1u << 3); }},
        {"number twice in a column", [&](TPuzzleRecord& r) { setNumber(r, at5(2, 5), 1u << 5); }},
        {"bit 30", [](TPuzzleRecord& r) { r[at5(4, 4)] |= 1u << 30; }},
        {"bit 31", [](TPuzzleRecord& r) { r[at5(1, 1)] |= 1u << 31; }},
        {"word after the last cell", [](TPuzzleRecord& r) { r[2 + 25] = 1; }},
        {"last word", [](TPuzzleRecord& r) { r[recordWords - 1] = 0x80000000; }},
        // A 4 x 4 reading of the 5 x 5 cells: the fifth word spills into row 1.
        {"size 4 over 5 x 5 cells", [](TPuzzleRecord& r) { r[1] = (r[1] & ~0xFFu) | 4; }},
    };
    // A 6 x 6 puzzle differs from the 5 x 5 record in size, so even a load that stopped after the
    // header would be noticed.
    const TPuzzle before = test::emptyPuzzle(6);
    for (const TCorruption& c : cases) {
        SCOPED_TRACE(c.what);
        TPuzzleRecord rec = good;
        c.apply(rec);
        // A change that sets bits already set would leave a good record, and the case would then
        // test nothing.
        ASSERT_NE(rec, good);
        TPuzzle p = before;
        std::uint8_t hints = 200;
        EXPECT_EQ(unpackRecord(rec, p, hints), lrInvalid);
        EXPECT_EQ(p, before);
        EXPECT_EQ(hints, 200);
    }
}

TEST(record, unusualButWritableRecordsLoad) {
    const TPuzzleRecord good = buildRecord(gameInProgress(), 7);
    // These states are odd but keep the rules of the format. Loading does not check the upper half
    // of word 1, whether the numbers obey the marks, or whether an empty cell has options left.
    // The empty computer cell offers a 1 although row 2 already has one, and that is accepted too.
    const TCorruption cases[] = {
        {"bytes 2 and 3 of word 1", [](TPuzzleRecord& r) { r[1] |= 0xFFFF0000u; }},
        {"hint count 255", [](TPuzzleRecord& r) { r[1] |= 0xFF00u; }},
        {"empty computer cell", [](TPuzzleRecord& r) { r[at5(3, 2)] = 0x20002001; }},
        {"numbers breaking a mark", // A1 = 3 > A2 = 4
         [](TPuzzleRecord& r) {
             // 0x10000010 is a 4 set by the player without options. The next line swaps the right
             // mark of A1 from 1 (less) to 2 (greater), leaving its 3 alone.
             r[at5(2, 1)] = 0x10000010;
             r[at5(1, 1)] = (r[at5(1, 1)] & ~(3u << 24)) | (2u << 24);
         }},
        {"no options left", [](TPuzzleRecord& r) { r[at5(4, 5)] &= ~0xFFF000u; }},
    };
    for (const TCorruption& c : cases) {
        SCOPED_TRACE(c.what);
        TPuzzleRecord rec = good;
        c.apply(rec);
        TPuzzle p;
        std::uint8_t hints = 0;
        EXPECT_EQ(unpackRecord(rec, p, hints), lrLoaded);
    }
}

// ---- atomic saving

TEST_F(recordFiles, savingReplacesAnExistingFileKeepingItsMode) {
    const std::string file = path("game.futo");
    // The old file is longer than a record, so the size check below would catch a save that wrote
    // over its start and left the tail.
    writeBytes(file, Bytes(1000, 0x55));
    ::chmod(file.c_str(), 0600);
    const TPuzzleRecord rec = buildRecord(gameInProgress(), 1);
    ASSERT_EQ(writeRecordFile(file, rec), srSaved);
    TPuzzleRecord back{};
    ASSERT_EQ(readRecordFile(file, back), lrLoaded);
    EXPECT_EQ(back, rec);
    EXPECT_EQ(fs::file_size(file), 332u);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask 07777 drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(entries(), std::vector<std::string>{"game.futo"});
}

TEST_F(recordFiles, newFileModeFollowsTheUmask) {
    // The umask belongs to the whole process, so it is put back before the first assertion, which
    // could leave the test early.
    const mode_t old = ::umask(027);
    const TSaveResult result =
        writeRecordFile(path("new.futo"), buildRecord(test::emptyPuzzle(5), 0));
    ::umask(old);
    ASSERT_EQ(result, srSaved);
    struct stat st {};
    ASSERT_EQ(::stat(path("new.futo").c_str(), &st), 0);
    // 0666 without the bits of 027 is 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(recordFiles, savingThroughALinkUpdatesItsTarget) {
    writeBytes(path("real.futo"), Bytes(332, 0));
    // The target is a relative name, which the system resolves from the link's own folder and not
    // from the working directory.
    fs::create_symlink("real.futo", dir / "link.futo");
    const TPuzzleRecord rec = buildRecord(gameInProgress(), 3);
    ASSERT_EQ(writeRecordFile(path("link.futo"), rec), srSaved);
    // A rename onto the link's own path would put a plain file in its place, so the save has to
    // find the target first.
    EXPECT_TRUE(fs::is_symlink(dir / "link.futo"));
    TPuzzleRecord back{};
    ASSERT_EQ(readRecordFile(path("real.futo"), back), lrLoaded);
    EXPECT_EQ(back, rec);
}

TEST_F(recordFiles, failedSavesLeaveNoTrace) {
    const TPuzzleRecord rec = buildRecord(gameInProgress(), 3);
    const Bytes old(332, 0x77);
    writeBytes(path("old.futo"), old);
    fs::create_directory(dir / "taken.futo");

    // The failures come at different points: no such folder, a file used as a folder, a folder
    // where the file should go, and a path without a file name. The third can fail as late as the
    // rename, when a temporary file already exists and has to be removed.
    EXPECT_EQ(writeRecordFile(path("missing/x.futo"), rec), srWriteError);
    EXPECT_EQ(writeRecordFile(path("old.futo/x.futo"), rec), srWriteError);
    EXPECT_EQ(writeRecordFile(path("taken.futo"), rec), srWriteError); // rename over a folder
    EXPECT_EQ(writeRecordFile(dir.string() + "/", rec), srWriteError);
    EXPECT_TRUE(fs::is_directory(dir / "taken.futo"));
    EXPECT_EQ(readBytes(path("old.futo")), old);
    auto names = entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"old.futo", "taken.futo"}));
}

TEST_F(recordFiles, aWriteFailingHalfwayKeepsTheOldFile) {
    const Bytes old(332, 0x77);
    writeBytes(path("old.futo"), old);
    // A file size limit makes the write itself fail, even for root.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error that writeRecordFile can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 100 is less than the 332 bytes of a record, so the write breaks off inside it. Only the soft
    // limit is lowered; the hard one stays, so the old value can be restored without special
    // rights.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const TSaveResult result = writeRecordFile(path("old.futo"), buildRecord(gameInProgress(), 3));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler are process-wide and go back before the checks, so that a test report
    // written to a file is not cut off.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, srWriteError);
    EXPECT_EQ(readBytes(path("old.futo")), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"old.futo"});
}

// Only a regular file is read: a folder, a device or a named pipe is a read
// error at once, and a pipe with no writer does not block the program.
TEST_F(recordFiles, onlyRegularFilesAreRead) {
    ASSERT_EQ(::mkfifo(path("pipe.futo").c_str(), 0600), 0);
    // Opening a pipe for reading normally waits for a writer, and /dev/zero would deliver 332
    // bytes without complaint. Both have to be turned away by their file type, not by their
    // length.
    for (const std::string& p : {path("pipe.futo"), dir.string(), std::string("/dev/zero")}) {
        TPuzzleRecord rec{};
        rec[0] = 42;
        EXPECT_EQ(readRecordFile(p, rec), lrReadError) << p;
        EXPECT_EQ(rec[0], 42u) << p;
    }
}

// Root writes anywhere, so the saves run as an unprivileged user.
TEST_F(recordFiles, permissionsAreHonoured) {
    const Bytes old(332, 0x77);
    writeBytes(path("old.futo"), old);
    const TPuzzleRecord rec = buildRecord(gameInProgress(), 3);
    // The save runs in a child process that gives up its rights, so the test itself keeps them for
    // the chmod calls and the clean-up. The result travels back as the exit code and is cast to
    // TSaveResult again.
    auto saveAs = [&](const std::string& name) {
        const test::TChildEnd end = test::runInChild(
            {.unprivileged = true}, [&] { return int{writeRecordFile(path(name), rec)}; });
        EXPECT_TRUE(end.exited);
        return static_cast<TSaveResult>(end.code);
    };
    ::chmod(path("old.futo").c_str(), 0444);
    ::chmod(dir.c_str(), 0777);
    // The folder is open to everyone here, and a rename needs rights on the folder alone. The
    // refusal therefore has to come from the mode of the old file itself.
    EXPECT_EQ(saveAs("old.futo"), srWriteError) << "a read-only file";
    // A read-only folder, even with a writable file in it: the complete new
    // file cannot be put beside the old one, and the old one stays whole.
    ::chmod(path("old.futo").c_str(), 0666);
    ::chmod(dir.c_str(), 0555);
    EXPECT_EQ(saveAs("old.futo"), srWriteError) << "a read-only folder";
    EXPECT_EQ(saveAs("new.futo"), srWriteError) << "a new file in a read-only folder";
    ::chmod(dir.c_str(), 0755);
    EXPECT_EQ(readBytes(path("old.futo")), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"old.futo"});
}

// A save killed in the middle of writing leaves the old file whole: by the
// file size limit after part of the record, and by SIGKILL at any moment.
TEST_F(recordFiles, interruptedSavesLeaveACompleteFile) {
    const Bytes old(332, 0x77);
    writeBytes(path("old.futo"), old);
    const TPuzzleRecord rec = buildRecord(gameInProgress(), 3);
    // The limits stop the write before its first byte, after one byte, in the middle and one byte
    // before the end. Dying by SIGXFSZ each time shows that the write was really cut short.
    for (long limit : {0L, 1L, 200L, 331L}) {
        const test::TChildEnd end =
            test::runInChild({.fileSizeLimit = limit, .dieAtLimit = true},
                             [&] { return int{writeRecordFile(path("old.futo"), rec)}; });
        EXPECT_EQ(end.signal, SIGXFSZ) << limit;
        EXPECT_EQ(readBytes(path("old.futo")), old) << limit;
    }

    // Two records saved in turn, killed after a varying time: the file is
    // always one of them, complete.
    const TPuzzleRecord other = buildRecord(test::emptyPuzzle(9), 0);
    ASSERT_EQ(writeRecordFile(path("old.futo"), rec), srSaved);
    // Saves the record under another name to learn its exact bytes, then removes that file so the
    // list of names at the end is not disturbed.
    auto bytesOf = [&](const TPuzzleRecord& r) {
        EXPECT_EQ(writeRecordFile(path("probe.futo"), r), srSaved);
        const Bytes b = readBytes(path("probe.futo"));
        fs::remove(path("probe.futo"));
        return b;
    };
    const Bytes a = bytesOf(rec);
    const Bytes b = bytesOf(other);
    // The delay grows from 200 to 200 + 450 * 19 = 8750 microseconds, so the kills land at
    // different points of the saving loop.
    for (int round = 0; round < 20; ++round) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The loop has no end, so the child cannot fall through into the parent's checks.
            // Alternating the records makes each completed save change the content.
            for (int i = 0;; ++i) writeRecordFile(path("old.futo"), i % 2 == 0 ? other : rec);
        }
        ::usleep(static_cast<useconds_t>(200 + 450 * round));
        ::kill(pid, SIGKILL);
        EXPECT_EQ(test::waitChild(pid).signal, SIGKILL);
        const Bytes now = readBytes(path("old.futo"));
        // The killed child may have finished any number of saves, so either record is right; a
        // mixture or a shorter file is not.
        EXPECT_TRUE(now == a || now == b) << "round " << round;
    }
    // A later save still works; a killed save may leave only its hidden
    // temporary file behind, never a damaged puzzle.
    EXPECT_EQ(writeRecordFile(path("old.futo"), rec), srSaved);
    EXPECT_EQ(readBytes(path("old.futo")), a);
    for (const std::string& name : entries())
        EXPECT_TRUE(name == "old.futo" || name.rfind(".old.futo.", 0) == 0) << name;
}

// ---- names

TEST(record, puzzleFileNames) {
    // The folder goes first, then the last five characters of the name, whatever they are:
    // "notes.txt1" loses ".txt1" just as "x.futo" loses ".futo". A name of five characters or
    // fewer leaves nothing, as with "a.b" and ".futo".
    const std::pair<const char*, const char*> cases[] = {
        {"dir/puzzle1.futo", "puzzle1"},
        {"puzzle1.futo", "puzzle1"},
        {"/home/a.b/x/long name.futo", "long name"},
        {"a.b", ""},
        {".futo", ""},
        {"x.futo", "x"},
        {"dir.futo/", ""},
        {"notes.txt1", "notes"},
        {"", ""},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(puzzleFileName(path), name) << path;
}

} // namespace
} // namespace ordano
