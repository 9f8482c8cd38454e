// The parts of the game flow on their own: the undo history, the snapshots,
// the file session and the record of a puzzle's play.
#include "filesession.h"
#include "fixtures.h"
#include "importing.h"
#include "record.h"
#include "playrecord.h"
#include "snapshots.h"
#include "undohistory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <utility>
#include <vector>

namespace ordano {
namespace {

using test::setOf;

// ============================================================ undo history

// States told apart by their hint count.
TGameState stateWith(int mark) {
    TGameState s;
    s.puzzle = test::emptyPuzzle(4);
    // The hint count is one byte, so marks repeat after 255. Tests with more states than that have
    // to compare modulo 256.
    s.hintCount = static_cast<std::uint8_t>(mark);
    return s;
}

// The caller hands in the current state and gets the neighbouring one back; the history keeps what
// it was handed. With 1 and 2 pushed, undo(3) returns 2 and puts 3 on the redo stack, then redo(2)
// returns 3 and leaves nothing more to redo.
TEST(undoHistory, undoAndRedoTradePlaces) {
    TUndoHistory h;
    EXPECT_FALSE(h.undo(stateWith(0)));
    h.push(stateWith(1));
    h.push(stateWith(2));
    const auto back = h.undo(stateWith(3));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->hintCount, 2);
    EXPECT_EQ(h.redoStack().back().hintCount, 3);
    const auto forth = h.redo(stateWith(2));
    ASSERT_TRUE(forth);
    EXPECT_EQ(forth->hintCount, 3);
    EXPECT_FALSE(h.redo(stateWith(3)));

    // Fills the redo stack again, so that the push below has something to drop.
    h.undo(stateWith(3));
    h.push(stateWith(20)); // a new change: what was undone goes
    EXPECT_TRUE(h.redoStack().empty());
    h.clear();
    EXPECT_TRUE(h.undoStack().empty());
}

TEST(undoHistory, theOldestGoFirstBeyondTheCap) {
    TUndoHistory h;
    // The loop pushes one state more than the cap. State 0 falls off the front, so 1 is now the
    // oldest, and the newest carries maxUndo modulo 256.
    for (std::size_t i = 0; i <= maxUndo; ++i) h.push(stateWith(static_cast<int>(i % 256)));
    ASSERT_EQ(h.undoStack().size(), maxUndo);
    EXPECT_EQ(h.undoStack().front().hintCount, 1);
    EXPECT_EQ(h.undoStack().back().hintCount, maxUndo % 256);
}

// The nested recordChange runs its change but returns nothing; the outer one returns the state
// from before both. Here n goes from 0 to 2 and the one state to undo to has mark 0.
TEST(undoHistory, actionsInsideAnActionAreOneChange) {
    TUndoHistory h;
    int n = 0;
    auto state = [&] { return stateWith(n); };
    std::optional<TGameState> inner;
    const auto outer = h.recordChange(state, [&] {
        ++n;
        inner = h.recordChange(state, [&] { ++n; });
    });
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->hintCount, 0);
    EXPECT_FALSE(inner);
    // An empty change still yields a state, which shows that the nesting was closed again after
    // the outer call.
    EXPECT_TRUE(h.recordChange(state, [] {})); // the next is outermost again
}

// ============================================================ play record

const char* const solvedGrid = "4:1,2,3,4,3,4,1,2,2,1,4,3,4,3,2,1";

// Time is driven by hand through play.now. Running from 1000 to 61000 gives 60000 ms, the pause up
// to 500000 adds nothing, and 500000 to 505000 makes 65000.
TEST(playRecord, theClockRunsWhilePlayedAndARecordComesOncePerPuzzle) {
    TPlayRecord play;
    std::int64_t t = 0;
    play.now = [&] { return t; };
    std::vector<TSolvedRecord> records;
    play.onSolved = [&](const TSolvedRecord& r) { records.push_back(r); };
    const TPuzzle solved = test::fromGameId(solvedGrid);
    TPuzzle open = solved;
    open.clearNumbers({csGiven});
    TDiagnosis one;
    one.verdict = vdOneSolution;
    one.grade = 3;

    // Undos and compares are running totals of the flow, so the record holds differences: 6 - 5 =
    // 1 undo and 4 - 2 = 2 compares. The hint count goes into the record as passed.
    play.started(5, 2); // the flow's counts so far
    t = 1000;
    play.run(true);
    t = 61000;
    EXPECT_EQ(play.elapsed(), 60000);
    play.run(false); // the window left
    t = 500000;
    EXPECT_EQ(play.elapsed(), 60000);
    play.run(true);
    t = 505000;
    play.solved(solved, one, 1, 6, 4);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].milliseconds, 65000);
    EXPECT_EQ(records[0].size, 4);
    EXPECT_EQ(records[0].grade, 3);
    EXPECT_EQ(records[0].hints, 1);
    EXPECT_EQ(records[0].undos, 1);
    EXPECT_EQ(records[0].compares, 2);
    EXPECT_TRUE(play.clock().finished());
    t = 900000;
    play.run(true); // stands once solved
    EXPECT_EQ(play.elapsed(), 65000);
    // Changed and still solved: nothing; undone: on from where it stood,
    // and solved again: no second record.
    play.changed(solved);
    EXPECT_TRUE(play.clock().finished());
    // An unsolved board takes the finished mark off the clock but keeps its 65000 ms. Running from
    // 900000 to 910000 then gives 75000.
    play.changed(open);
    EXPECT_FALSE(play.clock().finished());
    play.run(true);
    t = 910000;
    play.solved(solved, one, 1, 7, 4);
    EXPECT_EQ(play.elapsed(), 75000);
    EXPECT_EQ(records.size(), 1U);
    // The next puzzle starts from zero and is recorded again.
    play.started(7, 4);
    EXPECT_EQ(play.elapsed(), 0);
    EXPECT_FALSE(play.clock().running());
    play.solved(solved, one, 0, 7, 4);
    EXPECT_EQ(records.size(), 2U);
}

// The diagnosis carries grade 4 in all four cases. The record may repeat it only with the verdict
// of one solution from a diagnosis that ran to its end; otherwise it says 0.
TEST(playRecord, aGradeOnlyWhereTheDiagnosisFoundOneSolution) {
    const struct {
        const char* what;
        TVerdict verdict;
        bool stopped;
        int grade;
    } cases[] = {
        {"one solution", vdOneSolution, false, 4},
        {"one solution, diagnosis cancelled", vdOneSolution, true, 0},
        {"several solutions", vdSeveral, false, 0},
        {"not diagnosed", vdNoSolution, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TPlayRecord play;
        play.now = [] { return 0; };
        // Starts at a value no case expects, so a callback that never came is not taken for grade
        // 0.
        int grade = -1;
        play.onSolved = [&](const TSolvedRecord& r) { grade = r.grade; };
        TDiagnosis d;
        d.verdict = c.verdict;
        d.stopped = c.stopped;
        d.grade = 4;
        play.started(0, 0);
        play.solved(test::fromGameId(solvedGrid), d, 0, 0, 0);
        EXPECT_EQ(grade, c.grade);
    }
}

// The second grid has an empty A1. The third is full and its row A still holds four different
// numbers, but with 2 and 1 swapped column 1 reads 2, 3, 2, 4, so columns have to be checked as
// well.
TEST(playRecord, solvedIsFullAndUnbroken) {
    EXPECT_TRUE(isSolved(test::fromGameId(solvedGrid)));
    EXPECT_FALSE(isSolved(test::fromGameId("4:0,2,3,4,3,4,1,2,2,1,4,3,4,3,2,1")));
    EXPECT_FALSE(isSolved(test::fromGameId("4:2,1,3,4,3,4,1,2,2,1,4,3,4,3,2,1")));
}

// ============================================================ snapshots

TEST(snapshots, aReloadGivesBackThePlayersPartAndSaysTheFirstMove) {
    TPuzzle p = test::emptyPuzzle(4);
    test::place(p, 1, 1, 1, csGiven);
    p.cell(4, 4).options = setOf({2, 3});
    TSnapshots s;
    ASSERT_TRUE(s.save(p));
    // A copy taken at the moment of the snapshot; the reload has to bring the board back to
    // exactly this, the shortened options of D4 included.
    const TPuzzle saved = p;
    s.noteMove(2, 2, 3);
    s.noteMove(3, 3, 4); // only the first move counts
    // Snapshots are counted from 1, and word 0 of each holds the first move after it. The later
    // move to C3 must not overwrite it.
    EXPECT_EQ(s.backups()[1][0], packBackupMove(2, 2, 3));
    EXPECT_EQ(backupCellTag(s.backups()[1][backupCellIndex(4, 1, 1)]), btKeep); // a given
    test::place(p, 2, 2, 3);
    test::place(p, 3, 3, 4);
    p.cell(4, 4).options = setOf({2});

    const auto move = s.restore(p);
    ASSERT_TRUE(move);
    EXPECT_EQ((std::vector<int>{move->col, move->row, move->number}), (std::vector<int>{2, 2, 3}));
    EXPECT_TRUE(p.sameBoard(saved));
    EXPECT_EQ(p.rowFree, saved.rowFree);
    // A reload that found a move keeps its snapshot, so the player can try again from the same
    // place. The next reload finds no move noted and drops it.
    EXPECT_EQ(s.backupLevel(), 1);
    // No move since: that snapshot goes, and the stack is empty.
    EXPECT_FALSE(s.restore(p));
    EXPECT_EQ(s.backupLevel(), 0);
}

TEST(snapshots, tenAtMost) {
    TPuzzle p = test::emptyPuzzle(5);
    TSnapshots s;
    // Exactly maxBackups saves succeed; the one after them is refused and must leave the level
    // alone.
    for (int i = 1; i <= maxBackups; ++i) EXPECT_TRUE(s.save(p));
    EXPECT_FALSE(s.save(p));
    EXPECT_EQ(s.backupLevel(), maxBackups);
    s.clear();
    EXPECT_EQ(s.backupLevel(), 0);
    s.noteMove(1, 1, 1); // no snapshot: nothing to note it in
    EXPECT_FALSE(s.restore(p));
}

// ============================================================ file session

class TDialogs : public TPlatform {
  public:
    // Both paths start empty, which the session takes as a cancelled dialog.
    std::string openPath, savePath;
    std::vector<std::string> asked, suggested;
    std::string openFileName() override { return openPath; }
    std::string saveFileName(const std::string& s) override {
        // Keeps the path the dialog was opened with, so the test can tell where a later save
        // starts.
        suggested.push_back(s);
        return savePath;
    }
    TSaveAnswer askSaveChanges(const TMessage& name) override {
        asked.push_back(name.english());
        return saCancel;
    }
    bool openAddress(const std::string&) override { return true; }
};

TEST(fileSession, saveOpenAndTheQuestion) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / "ordano-session";
    fs::remove_all(dir);
    fs::create_directories(dir);
    TDialogs dialogs;
    TFileSession session(dialogs);
    TPuzzle game = test::emptyPuzzle(5);
    // Sets the board and hint count that later states are compared with. A different hint count
    // alone is already an unsaved change, as is a placed number with the count unchanged.
    session.markSaved(game, 0);
    EXPECT_FALSE(session.hasUnsavedChanges(game, 0));
    EXPECT_TRUE(session.hasUnsavedChanges(game, 1));
    test::place(game, 2, 2, 2);
    EXPECT_TRUE(session.hasUnsavedChanges(game, 0));
    // Asked before any file exists, so the question has to name the game without a file name.
    session.askSaveChanges();

    std::string name;
    // A cancelled save must not leave a file path behind, or the next save would start at a file
    // that was never written.
    EXPECT_EQ(session.save(game, 3, name), srCancelled);
    EXPECT_TRUE(session.filePath().empty());
    dialogs.savePath = (dir / "mine.futo").string();
    EXPECT_EQ(session.save(game, 3, name), srSaved);
    EXPECT_EQ(name, "mine");
    EXPECT_EQ(session.filePath(), dialogs.savePath);
    EXPECT_FALSE(session.hasUnsavedChanges(game, 3));
    session.save(game, 3, name); // the dialog starts at the file
    EXPECT_EQ(dialogs.suggested, (std::vector<std::string>{"", "", dialogs.savePath}));
    session.askSaveChanges();
    EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"the new puzzle", "mine"}));

    TPuzzleRecord record{};
    std::string path;
    EXPECT_EQ(session.open(record, path), lrCancelled);
    dialogs.openPath = dialogs.savePath;
    // Opening hands back the raw record; the puzzle and the hint count come out of it in a second
    // step, which can fail on its own.
    ASSERT_EQ(session.open(record, path), lrLoaded);
    EXPECT_EQ(path, dialogs.savePath);
    TPuzzle loaded;
    std::uint8_t hints = 0;
    ASSERT_EQ(unpackRecord(record, loaded, hints), lrLoaded);
    EXPECT_TRUE(loaded.sameBoard(game));
    EXPECT_EQ(hints, 3);
    session.forgetFile();
    EXPECT_TRUE(session.filePath().empty());
    fs::remove_all(dir);
}

// ============================================================ import

TEST(importing, whatAFileOrTextHolds) {
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("ordano_importing_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string id = "4:0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    // The stream is a temporary, so the file is flushed and closed at the end of the statement and
    // complete before it is read.
    std::ofstream(dir / "puzzle.txt") << id << "\n";
    std::ofstream(dir / "garbage.txt") << "hello\n";
    // Builds a saved game from the same empty 4 x 4 text, so the file is recognised by its bytes
    // and not by its name.
    const TRecordBytes record = recordToBytes(buildRecord(readImportText(id, "x").puzzle, 0));
    std::ofstream(dir / "saved.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(record.data()), record.size());
    const struct {
        std::string path;
        TImported::TKind kind;
        std::string said;
    } files[] = {
        {(dir / "puzzle.txt").string(), TImported::ikPuzzle, "loaded: puzzle.txt"},
        {(dir / "garbage.txt").string(), TImported::ikNothing, "garbage.txt: not a puzzle"},
        {(dir / "saved.bin").string(), TImported::ikRecord, ""},
        {dir.string(), TImported::ikNothing, "ordano_importing_test_" + std::to_string(::getpid()) +
                                                 ": a folder, not a puzzle file"},
        {(dir / "none.png").string(), TImported::ikNothing, "none.png: file not found"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.path);
        // A text puzzle, a saved record and a refusal differ in kind. The record comes with an
        // empty message, while each refusal names the file without its folder.
        const TImported found = readImportFile(f.path, {});
        EXPECT_EQ(found.kind, f.kind);
        EXPECT_EQ(found.said.english(), f.said);
    }
    std::filesystem::remove_all(dir);

    // With no name given, the refusals speak of a paste. Blank text counts as an empty clipboard,
    // not as a bad puzzle.
    EXPECT_EQ(readImportText("hello", "").said.english(), "paste: not a puzzle");
    EXPECT_EQ(readImportText(" \n", "").said.english(), "paste: the clipboard holds no puzzle");
    const TImported pasted = readImportText(id, "");
    EXPECT_EQ(pasted.kind, TImported::ikPuzzle);
    EXPECT_EQ(pasted.said.english(), "pasted");
    EXPECT_TRUE(pasted.diagnose);

    // The reading is filled in by hand, so the wording of the refusal is tested without any
    // picture.
    TPictureReading blank;
    blank.status = TPictureStatus::noPuzzle;
    blank.error = "no puzzle found in the picture";
    EXPECT_EQ(readImportPicture(blank, TMessage::verbatim("photo.png")).said.english(),
              "no puzzle found in the picture: photo.png");
}

} // namespace
} // namespace ordano
