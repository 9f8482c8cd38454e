// A seeded random player: thousands of real mouse and key events on the main
// window, in every mode and size, with the game's invariants, the panel's
// enabling and its latched buttons checked after each one. It undoes and
// redoes, looks for mistakes, and closes the window, answering the question
// about unsaved changes at random: nothing may be lost without that question.
//
// Replay one run: ORDANO_RANDOM_SEED=<seed> [ORDANO_RANDOM_EVENTS=<count>]
// ./random_player_test
#include "fixtures.h"
#include "invariants.h"
#include "ladder.h"
#include "plain_search.h"
#include "search.h"
#include "tform1.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace ordano {
namespace {

constexpr std::uint32_t defaultSeeds[] = {1, 2, 3, 4, 5};
constexpr int defaultEvents = 3000;

// Answers the file dialogs and the question about unsaved changes as the
// player scripts them; records addresses.
class TScriptedDesk : public TPlatform {
  public:
    std::function<std::string()> answerOpen;
    std::function<std::string()> answerSave;
    std::function<TSaveAnswer()> answerAsk;
    int opens = 0;
    int saves = 0;
    int asks = 0;
    std::string askedName;
    std::vector<std::string> addresses;

    std::string openFileName() override {
        ++opens;
        return answerOpen();
    }
    std::string saveFileName(const std::string&) override {
        ++saves;
        return answerSave();
    }
    bool openAddress(const std::string& address) override {
        addresses.push_back(address);
        return true;
    }
    TSaveAnswer askSaveChanges(const TMessage& name) override {
        ++asks;
        askedName = name.english();
        return answerAsk();
    }
};

// What the open dialog handed out, and what the load must then report.
enum TFileKind : std::uint8_t {
    fkCancel,
    fkSaved,       // a file this player saved: must load as it was saved
    fkMissing,     // "file not found"
    fkShortFile,   // "read error"
    fkWrongId,     // a sound record behind another ID: "wrong file ID"
    fkRandomBytes, // "wrong file ID"
    fkRandomBody,  // the right ID before random words: refused
    fkFlipped,     // a saved file with one byte changed: loads or is refused
    fkCorpus,      // a puzzle with exactly one solution: loads as written
    fkSaveTo,      // the save dialog: a file name in the folder
    fkSaveCancel,  // "file not saved"
    fkSaveBroken,  // a path that cannot be written: "write error"
};

const char* kindName(TFileKind k) {
    switch (k) {
    case fkCancel: return "cancel";
    case fkSaved: return "saved file";
    case fkMissing: return "missing file";
    case fkShortFile: return "short file";
    case fkWrongId: return "wrong ID";
    case fkRandomBytes: return "random bytes";
    case fkRandomBody: return "random body";
    case fkFlipped: return "flipped byte";
    case fkCorpus: return "corpus puzzle";
    case fkSaveTo: return "save to";
    case fkSaveCancel: return "save cancelled";
    case fkSaveBroken: return "unwritable path";
    }
    return "?";
}

// The answers to "Save changes to NAME?"; the last three answer "save" and
// then the save dialog.
enum TAnswer : std::uint8_t { anCancel, anDiscard, anSave, anSaveCancelled, anSaveUnwritable };

const char* answerName(TAnswer a) {
    switch (a) {
    case anCancel: return "cancel";
    case anDiscard: return "discard";
    case anSave: return "save";
    case anSaveCancelled: return "save, dialog cancelled";
    case anSaveUnwritable: return "save to an unwritable path";
    }
    return "?";
}

// The game may go after this answer.
bool goesOn(TAnswer a) {
    return a == anDiscard || a == anSave;
}

// What a click or key may throw the game away for: each asks first.
enum TAttempt : std::uint8_t { atNone, atLoad, atSize, atClose, atNewPuzzle };

struct TSavedGame {
    TPuzzle puzzle;
    std::uint8_t hintCount = 0;
};

// The game as the player made it: the computer's numbers of a search under
// way are no part of it.
TPuzzle playersGame(const TPuzzle& p) {
    TPuzzle q = p;
    if (q.solveState != ssIdle) q.takeOffComputerNumbers();
    return q;
}

// The puzzles of the corpus, each with exactly one solution.
const std::vector<test::TCorpusPuzzle>& corpus() {
    static const std::vector<test::TCorpusPuzzle> all =
        test::loadCorpus(ORDANO_CORPUS_DIR, minSize, maxSize);
    return all;
}

// The state a refused load or a save must leave alone.
struct TBefore {
    TPuzzle puzzle;
    std::uint8_t gameMode = gmNew;
    std::uint8_t hintCount = 0;
    QString caption;
    int opens = 0;
    int saves = 0;
    int prints = 0;
    std::size_t addresses = 0;
    int asks = 0;
    std::string message;
    // The game differs from the one last loaded, saved or started, and the
    // player would lose something: a puzzle played to its end holds nothing more.
    bool unsaved = false;
    // The name the question about unsaved changes must give.
    std::string cleanName;
};

class TRandomPlayer {
  public:
    TRandomPlayer(std::uint32_t seed, const QString& dir) : rng(seed), folder(dir) {
        desk.answerOpen = [this] { return openAnswer(); };
        desk.answerSave = [this] { return saveAnswer(); };
        desk.answerAsk = [this] { return askAnswer(); };
        form.onShowPrintWindow = [this] { ++printWindows; };
        // Grade 1 comes quickly at every size; seeds of its own keep a replay the same.
        form.flow.setGenerator([this](int size, int, std::uint64_t, const std::atomic<bool>* stop,
                                      const TGenerateProgress& progress, int) {
            return generatePuzzle(size, 1, ++generatorSeed, stop, progress);
        });
        form.show();
        clean = {form.flow.puzzle(), form.flow.hintCount()};
    }

    bool exposed() { return QTest::qWaitForWindowExposed(&form); }

    // One event; returns what it was, to be printed when a check fails.
    std::string step() {
        // What the last event started in the background lands before the next one.
        const bool making = form.flow.generating();
        if (!QTest::qWaitFor([this] { return !form.flow.backgroundBusy(); }, 60000))
            ADD_FAILURE() << "the work in the background never ended";
        if (making && form.flow.gameMode() == gmPlay) {
            // A new puzzle came: nothing of the player's on it yet, no history.
            ++newPuzzles;
            clean = {playersGame(form.flow.puzzle()), form.flow.hintCount()};
            cleanName = "the new puzzle";
            loadedGame.reset();
        }
        before = {form.flow.puzzle(),
                  form.flow.gameMode(),
                  form.flow.hintCount(),
                  form.windowTitle(),
                  desk.opens,
                  desk.saves,
                  printWindows,
                  desk.addresses.size(),
                  desk.asks,
                  message(),
                  !sameAsClean() &&
                      !(form.flow.gameMode() == gmPlay && form.flow.puzzle().isSolved()),
                  cleanName};
        const bool afterDialog = !dialog.empty();
        dialog.clear();
        stepFailure.clear();
        attempt = atNone;
        compared = false;
        closedNow = false;
        savedNow.reset();
        if (afterDialog && pick(2) == 0) return clickUnmoved();
        if (streak > 0) return finishGame();
        if (pick(100) == 0) streak = 2 * size() * size();
        const unsigned k = pick(100);
        if (k < 30) return clickBoard();
        if (k < 34) return hoverBoard();
        if (k < 36) return dragOnBoard();
        if (k < 58) return clickPanel();
        if (k < 59) return clickLogo();
        if (k < 60) return letItPaint();
        if (k < 74) return pressKey();
        if (k < 80) return useHistory();
        if (k < 81) return closeWindow();
        return typeCharacter();
    }

    // Empty when everything holds; otherwise what broke.
    std::string check() {
        const TGameFlow& f = form.flow;
        if (!stepFailure.empty()) return stepFailure;
        const std::string broken = test::invariantViolation(f.puzzle());
        if (!broken.empty()) return "invariant: " + broken;
        if (std::string e = checkPanels(); !e.empty()) return e;

        const int n = f.puzzle().gridSize;
        if (form.gamebox->geometry() !=
            QRect(boardLeft(n), boardTop, boardExtent(n), boardExtent(n)))
            return "board not placed for size " + std::to_string(n);
        if (form.gamebox->Canvas().image().size() != QSize(boardExtent(n), boardExtent(n)))
            return "board canvas not sized for size " + std::to_string(n);
        const bool noCursor = f.cursorCol() == 0 && f.cursorRow() == 0;
        const bool onGrid =
            f.cursorCol() >= 1 && f.cursorCol() <= n && f.cursorRow() >= 1 && f.cursorRow() <= n;
        if (!noCursor && !onGrid) return "cursor off the grid";
        for (const TBoardTarget& t : {f.pointerTarget(), f.lastPointerTarget()})
            if (t.col > n || t.row > n || (t.kind == tkOption && t.item > n))
                return "pointer target off the grid";
        if (f.gameMode() != gmComp && f.puzzle().solveState != 0)
            return "search state left behind in another mode";
        if (f.backupLevel() > maxBackups) return "backup level " + std::to_string(f.backupLevel());
        if (f.solveCount() > 200) return "solve count above 200";
        if (f.pendingHint() != hkNone && hintGrade(f.pendingHint()) == 0)
            return "pending hint code";

        const bool asked = desk.asks != before.asks;
        if (desk.opens != before.opens && before.gameMode == gmComp)
            return "open dialog shown in mode comp";
        if (desk.saves != before.saves && before.gameMode != gmPlay && !asked)
            return "save dialog shown outside mode play";
        if (printWindows != before.prints && before.gameMode != gmPlay)
            return "print window shown outside mode play";
        if (desk.addresses.size() > before.addresses + 1) return "two addresses opened at once";
        if (desk.addresses.size() > before.addresses && desk.addresses.back() != f.helpAddress() &&
            desk.addresses.back() != f.siteAddress())
            return "opened " + desk.addresses.back();
        if (std::string e = checkAsking(); !e.empty()) return e;
        if (desk.saves != before.saves)
            if (std::string e = checkSave(asked); !e.empty()) return e;
        loadedThisEvent = false;
        if (desk.opens != before.opens)
            if (std::string e = checkLoad(); !e.empty()) return e;
        if (std::string e = checkFrameGone(); !e.empty()) return e;
        if (compared)
            if (std::string e = checkComparison(); !e.empty()) return e;
        followHistory();
        return "";
    }

    void tally() {
        modes.insert(form.flow.gameMode());
        sizes.insert(form.flow.puzzle().gridSize);
        const std::string m = message();
        if (m.rfind("solved (", 0) == 0) ++solutions;
        if (m.find("Puzzle is solved.") != std::string::npos) ++solvedGames;
        if (form.flow.pendingHint() != 0) ++hintsShown;
        if (m.rfind("last action:", 0) == 0) ++reloads;
    }

    // Coverage, so that a quieter player cannot pass unnoticed.
    std::set<int> modes, sizes;
    std::map<TFileKind, int> dialogs;
    std::map<TAnswer, int> answers;
    int loaded = 0, solutions = 0, solvedGames = 0, hintsShown = 0, reloads = 0;
    int printWindows = 0;
    int undos = 0, redos = 0, closes = 0, closePrompts = 0;
    // F6 answers with one solution to compare with: no mistake, and mistakes.
    int rightSoFar = 0, mistakesFound = 0;
    // Undo back to a loaded game, checked against it.
    int undoneToLoad = 0;
    // New puzzles that came and were played.
    int newPuzzles = 0;

  private:
    // ---- random choices: plain remainders, the same with every library
    unsigned pick(unsigned k) { return static_cast<unsigned>(rng() % k); }
    int between(int lo, int hi) { return lo + static_cast<int>(pick(hi - lo + 1)); }

    // One entry of a table by its weights, which add up to 100.
    template <typename T, std::size_t N> const T& weighted(const T (&table)[N]) {
        unsigned k = pick(100);
        for (const T& e : table) {
            if (k < e.weight) return e;
            k -= e.weight;
        }
        return table[N - 1];
    }

    int size() const { return form.flow.puzzle().gridSize; }

    // The cell's number in a solution of the board as it stands, or 0: lets
    // the player finish games now and then. A solution stays good while the
    // marks stay and every number on the board agrees with it.
    int solutionDigit(int col, int row) {
        const TPuzzle& p = form.flow.puzzle();
        if (p.solveState != 0) return 0;
        bool fits = oracle.has_value() && oracle->board.gridSize == p.gridSize;
        for (int r = 1; fits && r <= p.gridSize; ++r)
            for (int c = 1; fits && c <= p.gridSize; ++c) {
                const TCell& x = p.cell(c, r);
                const TCell& y =
                    oracle->solved ? oracle->solution.cell(c, r) : oracle->board.cell(c, r);
                const TCell& marks = oracle->board.cell(c, r);
                fits =
                    x.rightMark == marks.rightMark && x.downMark == marks.downMark &&
                    (oracle->solved ? x.isEmpty() || x.number == y.number : x.number == y.number);
            }
        if (!fits) {
            oracle = TOracle{p, p, false};
            oracle->solution.solveStep(oracleSolver);
            oracle->solved = oracle->solution.solveState == 1;
        }
        return oracle->solved ? bitToNum(oracle->solution.cell(col, row).number) : 0;
    }

    std::string message() const { return form.msglabel->text().toStdString(); }
    static std::string at(QPoint p) {
        return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
    }

    // ---- mouse: every click goes to the widget under the point, as the
    // window system would deliver it (disabled ones pass it to the window)

    Qt::MouseButton anyButton() {
        const unsigned k = pick(20);
        return k < 14 ? Qt::LeftButton : k < 19 ? Qt::RightButton : Qt::MiddleButton;
    }
    static const char* buttonName(Qt::MouseButton b) {
        return b == Qt::LeftButton ? "left" : b == Qt::RightButton ? "right" : "middle";
    }

    void clickInWindow(QPoint p, Qt::MouseButton b) {
        QWidget* target = form.childAt(p);
        if (target == nullptr) target = &form;
        const QPoint local = target->mapFrom(&form, p);
        QTest::mouseMove(target, local);
        QTest::mousePress(target, b, Qt::NoModifier, local);
        QTest::mouseRelease(target, b, Qt::NoModifier, local);
    }

    // A board point at one of the targets of the hit test, or anywhere.
    QPoint boardPoint(std::string& what) {
        const int n = size();
        const int col = between(1, n), row = between(1, n);
        const TCell& x = form.flow.puzzle().cell(col, row);
        const unsigned k = pick(20);
        if (k < 10) {
            int digit = between(1, n);
            std::vector<int> options;
            for (int d = 1; d <= n; ++d)
                if (x.options & numToBit(d)) options.push_back(d);
            if (!options.empty() && pick(4) != 0) digit = options[pick(options.size())];
            if (x.isEmpty() && pick(4) == 0) digit = std::max(1, solutionDigit(col, row));
            const TPoint o = optionOrigin(col, row, digit);
            what = "option " + std::to_string(digit) + " of " + cellName(col, row);
            return {o.x + between(1, optionBoxWidth - 1), o.y + between(1, optionBoxHeight - 1)};
        }
        if (k < 14) {
            // Mark places, also those of the last column and row, which take nothing.
            if (pick(2) == 0) {
                const TPoint o = rightMarkOrigin(col, row);
                what = "right mark place of " + cellName(col, row);
                return {o.x + between(1, 9), o.y + between(1, 24)};
            }
            const TPoint o = downMarkOrigin(col, row);
            what = "down mark place of " + cellName(col, row);
            return {o.x + between(1, 24), o.y + between(1, 9)};
        }
        if (k < 16) {
            const TPoint o = cellOrigin(col, row);
            what = "inside " + cellName(col, row);
            return {o.x + between(1, cellSide - 1), o.y + between(1, cellSide - 1)};
        }
        const int e = boardExtent(n);
        if (k < 19) {
            what = "anywhere on the board";
            return {between(0, e - 1), between(0, e - 1)};
        }
        what = "just outside the board";
        switch (pick(4)) {
        case 0: return {between(-12, -1), between(0, e - 1)};
        case 1: return {between(e, e + 12), between(0, e - 1)};
        case 2: return {between(0, e - 1), between(-12, -1)};
        default: return {between(0, e - 1), between(e, e + 12)};
        }
    }

    std::string clickBoard() {
        std::string what;
        const QPoint p = boardPoint(what);
        const Qt::MouseButton b = anyButton();
        clickInWindow(form.gamebox->pos() + p, b);
        return std::string(buttonName(b)) + " click on the board at " + at(p) + ", " + what;
    }

    std::string hoverBoard() {
        std::string what;
        const QPoint p = boardPoint(what);
        const QPoint w = form.gamebox->pos() + p;
        QWidget* target = form.childAt(w);
        if (target == nullptr) target = &form;
        QTest::mouseMove(target, target->mapFrom(&form, w));
        return "pointer over the board at " + at(p) + ", " + what;
    }

    // With a button held the board keeps the pointer, also off its edges.
    std::string dragOnBoard() {
        std::string what;
        const QPoint from = boardPoint(what);
        const Qt::MouseButton b = anyButton();
        QTest::mouseMove(form.gamebox, from);
        QTest::mousePress(form.gamebox, b, Qt::NoModifier, from);
        std::string path = at(from);
        QPoint to = from;
        for (int i = between(1, 4); i > 0; --i) {
            const int e = boardExtent(size());
            to = {between(-40, e + 40), between(-40, e + 40)};
            QTest::mouseMove(form.gamebox, to);
            path += " " + at(to);
        }
        QTest::mouseRelease(form.gamebox, b, Qt::NoModifier, to);
        return std::string(buttonName(b)) + " drag on the board " + path + ", from " + what;
    }

    // A click with no pointer move before it: a file dialog that closed
    // over the board left the pointer there. It acts on the last target.
    std::string clickUnmoved() {
        const Qt::MouseButton b = anyButton();
        const TBoardTarget t = form.flow.pointerTarget();
        QTest::mousePress(form.gamebox, b, Qt::NoModifier, QPoint(1, 1));
        QTest::mouseRelease(form.gamebox, b, Qt::NoModifier, QPoint(1, 1));
        return std::string(buttonName(b)) + " click on the board without a move, target kind " +
               std::to_string(t.kind) + " col " + std::to_string(t.col) + " row " +
               std::to_string(t.row) + " item " + std::to_string(t.item);
    }

    std::string clickPanel() {
        struct TChoice {
            TPanel panel;
            const char* name;
            unsigned weight;
        };
        static const TChoice choices[] = {
            {pnModeBtn, "modeBtn", 17},     {pnSizeBtn, "sizeBtn", 11},
            {pnOptionBtn, "optionBtn", 16}, {pnBacktrackBtn, "backtrackBtn", 12},
            {pnClearBtn, "clearBtn", 6},    {pnGoSolveBtn, "goSolveBtn", 11},
            {pnMenuBtn, "menuBtn", 15},     {pnHistoryBtn, "historyBtn", 5},
            {pnCheckBtn, "checkBtn", 4},    {pnNewPuzzleBtn, "newPuzzleBtn", 3},
        };
        const TChoice& c = weighted(choices);
        TBtnArray* const a = form.panel(c.panel);
        int nr = static_cast<int>(pick(a->Rows() * a->Columns()));
        // Play mode has the most to do, and its options are best shown.
        if (a == form.modeBtn) nr = pick(20) < 6 ? 0 : pick(3) < 2 ? 1 : 2;
        if (a == form.optionBtn && pick(2) == 0) nr = 0;
        if (a == form.menuBtn) nr = pick(20) < 8 ? 0 : pick(3) < 2 ? 1 : 2 + pick(2);
        const QRect r = toQRect(a->GetBtnRect(static_cast<std::uint8_t>(nr)));
        QPoint p = r.center();
        std::string how;
        if (pick(10) == 0) {
            // Anywhere in the array: on a button, its edge, the spacing or the border.
            p = {between(0, a->width() - 1), between(0, a->height() - 1)};
            how = " at " + at(p);
        }
        const Qt::MouseButton b = pick(8) == 0 ? Qt::RightButton : Qt::LeftButton;
        // The menu's load and a size button may throw the game away.
        if (a == form.menuBtn) attempt = atLoad;
        if (a == form.sizeBtn && a->isEnabled()) attempt = atSize;
        if (a == form.newPuzzleBtn && a->isEnabled()) attempt = atNewPuzzle;
        compared = a == form.checkBtn && onButton(a, p);
        const std::string what = std::string(buttonName(b)) + " click on " + c.name +
                                 (how.empty() ? " " + std::to_string(nr) : how) +
                                 (a->isEnabled() ? "" : " (disabled)");
        if (pick(12) == 0 && a->isEnabled()) {
            // Pressed, then the pointer slides off before the release.
            QTest::mouseMove(a, p);
            QTest::mousePress(a, b, Qt::NoModifier, p);
            const QPoint off(between(-30, a->width() + 30), a->height() + between(1, 30));
            QTest::mouseMove(a, off);
            QTest::mouseRelease(a, b, Qt::NoModifier, off);
            // And on: otherwise Qt takes a later move back to p for no move at all.
            QTest::mouseMove(a, off + QPoint(1, 0));
            return what + ", released off it at " + at(off);
        }
        clickInWindow(a->pos() + p, b);
        return what;
    }

    // Whether a press at p pushes a button: inside it, off its edge.
    static bool onButton(const TBtnArray* a, QPoint p) {
        const int e = a->BtnEdge() + 1;
        for (int i = 0; i < a->Rows() * a->Columns(); ++i) {
            const QRect r = toQRect(a->GetBtnRect(static_cast<std::uint8_t>(i)));
            if (p.x() >= r.left() + e && p.x() <= r.right() + 1 - e && p.y() >= r.top() + e &&
                p.y() <= r.bottom() + 1 - e)
                return true;
        }
        return false;
    }

    std::string clickLogo() {
        clickInWindow(form.Image1->geometry().center(), Qt::LeftButton);
        return "click on the logo";
    }

    std::string letItPaint() {
        QCoreApplication::processEvents();
        return "pending events handled";
    }

    // ---- keys, all sent to the window, which sees them before its controls

    std::string pressKey() {
        struct TKeyStroke {
            Qt::Key key;
            const char* name;
        };
        static const TKeyStroke keys[] = {
            {Qt::Key_Right, "Right"},   {Qt::Key_Left, "Left"},
            {Qt::Key_Up, "Up"},         {Qt::Key_Down, "Down"},
            {Qt::Key_Space, "Space"},   {Qt::Key_Backspace, "Backspace"},
            {Qt::Key_Delete, "Delete"}, {Qt::Key_Delete, "Delete"},
            {Qt::Key_Return, "Return"}, {Qt::Key_Return, "Return"},
            {Qt::Key_Enter, "Enter"},   {Qt::Key_Escape, "Escape"},
            {Qt::Key_Home, "Home"},     {Qt::Key_End, "End"},
            {Qt::Key_PageUp, "PageUp"}, {Qt::Key_Tab, "Tab"},
            {Qt::Key_F1, "F1"},         {Qt::Key_Insert, "Insert"},
            {Qt::Key_F6, "F6"},         {Qt::Key_F6, "F6"},
        };
        const TKeyStroke& k = keys[pick(std::size(keys))];
        compared = k.key == Qt::Key_F6;
        QTest::keyClick(&form, k.key);
        return std::string("key ") + k.name;
    }

    std::string typeCharacter() {
        static const char others[] = "0123456789axZ+ur";
        char ch = others[pick(sizeof others - 1)];
        const TGameFlow& f = form.flow;
        if (f.cursorRow() != 0 && pick(2) == 0) {
            // Mostly a digit that the cursor cell can still take.
            const TOptionSet options = f.puzzle().cell(f.cursorCol(), f.cursorRow()).options;
            std::vector<char> digits;
            for (int d = 1; d <= size(); ++d)
                if (options & numToBit(d)) digits.push_back(static_cast<char>('0' + d));
            if (!digits.empty()) ch = digits[pick(digits.size())];
            if (const int d = pick(2) == 0 ? solutionDigit(f.cursorCol(), f.cursorRow()) : 0)
                ch = static_cast<char>('0' + d);
        }
        QTest::keyClick(&form, ch);
        return std::string("typed '") + ch + "'";
    }

    // A run of keys that types a solution into the grid, cell by cell, to
    // reach full grids and the solved message.
    std::string finishGame() {
        --streak;
        const TGameFlow& f = form.flow;
        if (f.cursorRow() == 0 || !f.puzzle().cell(f.cursorCol(), f.cursorRow()).isEmpty()) {
            QTest::keyClick(&form, Qt::Key_Right);
            return "key Right, finishing the game";
        }
        const int d = solutionDigit(f.cursorCol(), f.cursorRow());
        if (d == 0) {
            streak = 0;
            return letItPaint();
        }
        const char ch = static_cast<char>('0' + d);
        QTest::keyClick(&form, ch);
        return std::string("typed '") + ch + "', finishing the game";
    }

    // ---- undo and redo, in every way there is to ask for them

    TGameState game() const { return form.flow.gameState(); }

    std::string pressUndo() {
        switch (pick(4)) {
        case 0:
        case 1: QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier); return "Ctrl+Z";
        case 2: QTest::keyClick(&form, 'u'); return "u";
        default:
            clickInWindow(form.historyBtn->pos() +
                              toQRect(form.historyBtn->GetBtnRect(hiUndo)).center(),
                          Qt::LeftButton);
            return "undo button";
        }
    }

    std::string pressRedo() {
        switch (pick(4)) {
        case 0: QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier); return "Ctrl+Y";
        case 1:
            QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            return "Ctrl+Shift+Z";
        case 2: QTest::keyClick(&form, 'r'); return "r";
        default:
            clickInWindow(form.historyBtn->pos() +
                              toQRect(form.historyBtn->GetBtnRect(hiRedo)).center(),
                          Qt::LeftButton);
            return "redo button";
        }
    }

    // One undo or redo; false when it changed nothing, which it then says.
    bool historyStep(bool isUndo, std::string& how) {
        const TGameState was = game();
        how += (how.empty() ? "" : ", ") + (isUndo ? pressUndo() : pressRedo());
        if (!game().sameGame(was)) {
            ++(isUndo ? undos : redos);
            // It says what it undid, never a line of an earlier moment.
            if (message().rfind(isUndo ? "undone: " : "redone: ", 0) != 0 && stepFailure.empty())
                stepFailure = how + " said \"" + message() + "\"";
            return true;
        }
        const std::string want = form.flow.gameMode() == gmComp ? before.message
                                 : isUndo                       ? "nothing to undo"
                                                                : "nothing to redo";
        if (message() != want && stepFailure.empty())
            stepFailure =
                how + " changed nothing and said \"" + message() + "\", not \"" + want + "\"";
        return false;
    }

    std::string useHistory() {
        // Back to a loaded game is the check that needs a load before it.
        const unsigned k = loadedGame && pick(4) == 0 ? 9 : pick(10);
        std::string how;
        if (k < 4) {
            historyStep(true, how);
            return how;
        }
        if (k < 6) {
            historyStep(false, how);
            return how;
        }
        const TGameState start = game();
        if (k < 9) {
            // After an undo, a redo gives back the game as it was.
            if (historyStep(true, how)) {
                historyStep(false, how);
                if (!game().sameGame(start) || message().rfind("redone: ", 0) != 0)
                    stepFailure = "a redo after an undo did not give back the game";
            }
            return how + ", undone and redone";
        }
        // Undo until there is nothing left to undo, then redo it all.
        int steps = 0;
        while (historyStep(true, how))
            if (++steps > static_cast<int>(maxUndo)) {
                stepFailure = "undo never ran out";
                return how;
            }
        if (loadedGame) {
            ++undoneToLoad;
            if (!form.flow.puzzle().sameBoard(loadedGame->puzzle) ||
                form.flow.hintCount() != loadedGame->hintCount)
                stepFailure =
                    "undo of all changes since the load did not give back the loaded game";
        }
        std::string redone;
        for (int i = 0; i < steps; ++i)
            if (!historyStep(false, redone) && stepFailure.empty())
                stepFailure = "ran out of redo after " + std::to_string(i) + " of " +
                              std::to_string(steps) + " undos";
        // The last redo says what it redid.
        if (stepFailure.empty() &&
            (!game().sameGame(start) || (steps > 0 && message().rfind("redone: ", 0) != 0)))
            stepFailure = "redo of all that was undone did not give back the game";
        return std::to_string(steps) + " undos (" + how + "), then redo (" + redone + ")" +
               (loadedGame ? ", back to the loaded game between" : "");
    }

    // ---- closing the window

    std::string closeWindow() {
        attempt = atClose;
        const bool byKey = pick(2) == 0;
        if (byKey)
            QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
        else
            form.close();
        closedNow = !form.isVisible();
        if (closedNow) {
            // The program would end here; the player opens it again.
            ++closes;
            form.show();
            if (!exposed()) stepFailure = "the window did not come back";
        }
        return std::string(byKey ? "Ctrl+Q" : "close box") + (closedNow ? ", closed" : ", stayed");
    }

    // ---- the scripted dialogs

    std::string freshPath(const char* stem) {
        return (folder + "/" + stem + QString::number(++files) + ".futo").toStdString();
    }

    static void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    static std::vector<unsigned char> readBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The file of the game on the board, as a save would write it.
    std::vector<unsigned char> currentRecord() const {
        const TRecordBytes bytes =
            recordToBytes(buildRecord(form.flow.puzzle(), form.flow.hintCount()));
        return {bytes.begin(), bytes.end()};
    }

    std::string savedPath() {
        auto it = saved.begin();
        std::advance(it, pick(saved.size()));
        return it->first;
    }

    std::string openAnswer() {
        struct TChoice {
            TFileKind kind;
            unsigned weight;
        };
        static const TChoice choices[] = {
            {fkCancel, 7},     {fkSaved, 20},   {fkMissing, 7},
            {fkShortFile, 9},  {fkWrongId, 9},  {fkRandomBytes, 7},
            {fkRandomBody, 9}, {fkFlipped, 16}, {fkCorpus, 16},
        };
        TFileKind kind = weighted(choices).kind;
        if ((kind == fkSaved || kind == fkFlipped) && saved.empty()) kind = fkShortFile;
        std::string path;
        std::string detail;
        switch (kind) {
        case fkCancel: break;
        case fkSaved: path = savedPath(); break;
        case fkCorpus: {
            const test::TCorpusPuzzle& c = corpus()[pick(corpus().size())];
            const TRecordBytes bytes = recordToBytes(buildRecord(c.puzzle, 0));
            detail = c.name;
            path = freshPath("corpus");
            writeBytes(path, {bytes.begin(), bytes.end()});
            saved[path] = {c.puzzle, 0};
            break;
        }
        case fkMissing: path = freshPath("missing"); break;
        case fkShortFile: {
            std::vector<unsigned char> bytes = currentRecord();
            bytes.resize(pick(recordBytes));
            detail = std::to_string(bytes.size()) + " bytes";
            path = freshPath("short");
            writeBytes(path, bytes);
            break;
        }
        case fkWrongId: {
            static const char* const ids[] = {"FTSK", "ftsK", "ksft", "fts "};
            std::vector<unsigned char> bytes = currentRecord();
            const char* id = ids[pick(std::size(ids))];
            for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(id[i]);
            detail = id;
            path = freshPath("wrongid");
            writeBytes(path, bytes);
            break;
        }
        case fkRandomBytes:
        case fkRandomBody: {
            std::vector<unsigned char> bytes(recordBytes);
            for (unsigned char& b : bytes) b = static_cast<unsigned char>(pick(256));
            if (kind == fkRandomBody)
                for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(fileID[i]);
            else if (bytes[0] == 'f')
                bytes[0] = 'g';
            path = freshPath("random");
            writeBytes(path, bytes);
            break;
        }
        case fkFlipped: {
            const std::string from = savedPath();
            std::vector<unsigned char> bytes = readBytes(from);
            // Mostly within the header and the cells, where a flip can go
            // unnoticed, and often in a cell's marks and source.
            const int n = bytes.size() > 4 ? bytes[4] : 0;
            const unsigned used = n >= minSize && n <= maxSize ? 8 + 4 * n * n : recordBytes;
            unsigned where = pick(4) == 0 ? pick(bytes.size()) : pick(used);
            if (where >= 8 && where < used && pick(2) == 0) where |= 3;
            // One bit, or any change of the byte.
            bytes[where] ^= static_cast<unsigned char>(pick(2) == 0 ? 1 << pick(8) : 1 + pick(255));
            detail = "byte " + std::to_string(where) + " of " + from;
            path = freshPath("flipped");
            writeBytes(path, bytes);
            break;
        }
        default: break;
        }
        dialog += std::string(dialog.empty() ? "" : ", ") + "open: " + kindName(kind) +
                  (detail.empty() ? "" : " " + detail) + (path.empty() ? "" : " -> " + path);
        openKind = kind;
        openPath = path;
        ++dialogs[kind];
        return path;
    }

    std::string saveAnswer() {
        const unsigned k = pick(10);
        TFileKind kind = k < 7 ? fkSaveTo : k < 9 ? fkSaveCancel : fkSaveBroken;
        // After "save" to the question, the kind of save that answer chose.
        if (askedSave) kind = *askedSave;
        askedSave.reset();
        std::string path;
        if (kind == fkSaveTo) {
            path = saved.empty() || pick(7) < 5 ? freshPath("g") : savedPath(); // or replaces it
        } else if (kind == fkSaveBroken) {
            path = pick(2) == 0 ? (folder + "/no such folder/x.futo").toStdString()
                                : folder.toStdString();
        }
        dialog += std::string(dialog.empty() ? "" : ", ") + "save: " + kindName(kind) +
                  (path.empty() ? "" : " -> " + path);
        saveKind = kind;
        savePath = path;
        ++dialogs[kind];
        if (kind == fkSaveTo) {
            // The game as it is now goes into the file, whatever follows.
            clean = {playersGame(form.flow.puzzle()), form.flow.hintCount()};
            saved[path] = clean;
            cleanName = puzzleFileName(path);
            savedNow = path;
        }
        return path;
    }

    TSaveAnswer askAnswer() {
        struct TChoice {
            TAnswer answer;
            unsigned weight;
        };
        static const TChoice choices[] = {
            {anCancel, 15},        {anDiscard, 40},        {anSave, 21},
            {anSaveCancelled, 12}, {anSaveUnwritable, 12},
        };
        const TAnswer a = weighted(choices).answer;
        dialog += std::string(dialog.empty() ? "" : ", ") + "asked about \"" + desk.askedName +
                  "\": " + answerName(a);
        askKind = a;
        ++answers[a];
        switch (a) {
        case anCancel: return saCancel;
        case anDiscard: return saDiscard;
        case anSave: askedSave = fkSaveTo; break;
        case anSaveCancelled: askedSave = fkSaveCancel; break;
        case anSaveUnwritable: askedSave = fkSaveBroken; break;
        }
        return saSave;
    }

    // ---- checks

    std::string checkPanels() {
        const std::uint8_t mode = form.flow.gameMode();
        struct TEnabling {
            QWidget* widget;
            const char* name;
            bool enabled;
        };
        const TEnabling table[] = {
            {form.menuBtn, "menuBtn", true},
            {form.modeBtn, "modeBtn", true},
            {form.clearBtn, "clearBtn", true},
            {form.sizeBtn, "sizeBtn", mode == gmNew},
            {form.optionBtn, "optionBtn", mode == gmPlay},
            {form.backtrackBtn, "backtrackBtn", mode == gmPlay},
            {form.goSolveBtn, "goSolveBtn", mode == gmComp},
            {form.historyBtn, "historyBtn", mode == gmNew || mode == gmPlay},
            {form.checkBtn, "checkBtn", mode == gmPlay},
        };
        for (const TEnabling& e : table)
            if (e.widget->isEnabled() != e.enabled)
                return std::string(e.name) + (e.enabled ? " disabled" : " enabled") + " in mode " +
                       std::to_string(mode);

        // The radio groups show the mode and the size; the push buttons are up.
        auto downOnly = [](const TBtnArray* a, int down) {
            for (int i = 0; i < a->Rows() * a->Columns(); ++i)
                if (a->GetBtnStatus(static_cast<std::uint8_t>(i)) != (i == down ? stDown : stFlat))
                    return false;
            return true;
        };
        if (!downOnly(form.modeBtn, mode))
            return "mode buttons do not show mode " + std::to_string(mode);
        if (!downOnly(form.sizeBtn, size() - 4))
            return "size buttons do not show size " + std::to_string(size());
        for (TPanel p :
             {pnMenuBtn, pnBacktrackBtn, pnClearBtn, pnGoSolveBtn, pnHistoryBtn, pnCheckBtn})
            if (!downOnly(form.panel(p), -1)) return "a push button stayed down";
        const bool shown = form.optionBtn->GetBtnStatus(0) == stDown;
        if (shown != form.flow.showOptions()) return "\"show options\" button and flag disagree";
        if (form.optionBtn->GetBtnStatus(1) != stFlat || form.optionBtn->GetBtnStatus(2) != stFlat)
            return "an option push button stayed down";
        if (form.flow.showOptions() && mode != gmPlay) return "options shown outside mode play";
        return "";
    }

    bool sameAsClean() const {
        return test::sameGame(playersGame(form.flow.puzzle()), clean.puzzle) &&
               form.flow.hintCount() == clean.hintCount;
    }

    // The caption a save in this event left, if any.
    QString captionBefore() const {
        return savedNow ? QString::fromStdString("Ordano: " + puzzleFileName(*savedNow))
                        : before.caption;
    }

    bool unchanged() const {
        return test::sameGame(before.puzzle, form.flow.puzzle()) &&
               before.gameMode == form.flow.gameMode() &&
               before.hintCount == form.flow.hintCount() && captionBefore() == form.windowTitle();
    }

    // Nothing is thrown away without the question, the question comes only
    // over unsaved changes, and its answer is obeyed.
    std::string checkAsking() {
        const bool asked = desk.asks != before.asks;
        if (desk.asks > before.asks + 1) return "asked twice";
        if (asked && attempt == atNone) return "asked to save changes out of the blue";
        if (asked && !before.unsaved) return "asked to save changes that were saved";
        if (asked && desk.askedName != before.cleanName)
            return "asked about \"" + desk.askedName + "\", not \"" + before.cleanName + "\"";
        const bool mayGo = !asked || goesOn(askKind);
        const bool stays = test::sameGame(before.puzzle, form.flow.puzzle());
        switch (attempt) {
        case atClose:
            if (before.unsaved && !asked) return "closed over unsaved changes without asking";
            if (asked) ++closePrompts;
            if (closedNow != mayGo)
                return closedNow ? "the window closed after all" : "the window stayed open";
            if (!stays) return "closing changed the game";
            break;
        case atLoad:
            if (asked && before.gameMode == gmComp) return "asked before a load in mode comp";
            if (desk.opens != before.opens) {
                if (!mayGo) return "the open dialog came after all";
                if (before.unsaved && !asked) return "a load went ahead over unsaved changes";
            } else if (asked && mayGo) {
                return "the load did not go on";
            } else if (asked && !unchanged()) {
                return "a load given up changed the game";
            }
            break;
        case atSize:
            if (size() != before.puzzle.gridSize) {
                if (!mayGo) return "the size changed after all";
                if (before.unsaved && !asked) return "a new size threw unsaved changes away";
                const TPuzzle empty = test::emptyPuzzle(size());
                if (!form.flow.puzzle().sameBoard(empty)) return "a new size left a game behind";
                if (form.windowTitle() != "Ordano") return "a new size kept the caption";
                clean = {form.flow.puzzle(), form.flow.hintCount()};
                cleanName = "the new puzzle";
            } else if (asked && mayGo) {
                return "the size did not change";
            } else if (asked && !stays) {
                return "a size change given up changed the game";
            }
            break;
        case atNewPuzzle:
            if (form.flow.generating()) {
                if (!mayGo) return "the new puzzle was made after all";
                if (before.unsaved && !asked) return "a new puzzle went ahead over unsaved changes";
            } else if (asked && mayGo) {
                return "the new puzzle was not made";
            }
            if (!stays) return "making a new puzzle changed the game at once";
            break;
        case atNone: break;
        }
        return "";
    }

    std::string checkSave(bool asked) {
        // A save itself never changes the game; after the question the game
        // may go on to be replaced.
        if (!asked &&
            (!test::sameGame(before.puzzle, form.flow.puzzle()) || form.flow.gameMode() != gmPlay))
            return "a save changed the game";
        // A load after the question writes its own message.
        if (desk.opens != before.opens) return "";
        std::string want;
        switch (saveKind) {
        case fkSaveTo: want = "saved: " + puzzleFileName(savePath); break;
        case fkSaveCancel: want = "file not saved"; break;
        default: want = "write error"; break;
        }
        // So does a new puzzle in the making.
        if (message() != want && !form.flow.generating())
            return "save reported \"" + message() + "\", not \"" + want + "\"";
        // A new size after the save empties the grid, which is no file's.
        const bool resized = attempt == atSize && size() != before.puzzle.gridSize;
        if (saveKind == fkSaveTo) {
            if (form.windowTitle().toStdString() !=
                (resized ? std::string("Ordano") : "Ordano: " + puzzleFileName(savePath)))
                return "caption after a save";
            if (form.flow.hasUnsavedChanges() && form.flow.puzzle().sameBoard(before.puzzle))
                return "unsaved changes right after a save";
        } else if (form.windowTitle() != before.caption) {
            return "a failed save changed the caption";
        }
        return "";
    }

    std::string checkLoad() {
        // What the loaded puzzle is may follow after a dash.
        std::string m = message();
        m = m.substr(0, m.find(" \u2014 "));
        const bool loadedNow = m.rfind("loaded: ", 0) == 0;
        std::string want;
        switch (openKind) {
        case fkCancel: want = ""; break;
        case fkMissing: want = "file not found"; break;
        case fkShortFile: want = "read error"; break;
        case fkWrongId:
        case fkRandomBytes: want = "wrong file ID"; break;
        case fkSaved:
        case fkCorpus: want = "loaded: " + puzzleFileName(openPath); break;
        default: break; // refused with a reason, or, after a flip, maybe loaded
        }
        const bool sound = openKind == fkSaved || openKind == fkCorpus;
        const bool mayLoad = sound || openKind == fkFlipped;
        if (!mayLoad || (openKind == fkFlipped && !loadedNow)) {
            if (loadedNow) return "a damaged file was loaded";
            if (openKind != fkRandomBody && openKind != fkFlipped && m != want)
                return "load reported \"" + m + "\", not \"" + want + "\"";
            if (!unchanged()) return "a refused load changed the game";
            return "";
        }
        if (!loadedNow) return "load of a sound file reported \"" + m + "\"";
        if (m != "loaded: " + puzzleFileName(openPath)) return "load named the file wrongly";
        if (form.windowTitle().toStdString() != "Ordano: " + puzzleFileName(openPath))
            return "caption after a load";
        if (form.flow.gameMode() != gmPlay) return "a load did not end in mode play";
        if (form.flow.backupLevel() != 0) return "a load kept the backups";
        if (sound) {
            const TSavedGame& s = saved.at(openPath);
            if (!test::sameGame(s.puzzle, form.flow.puzzle()) ||
                s.hintCount != form.flow.hintCount())
                return "a saved game came back different";
        }
        ++loaded;
        loadedThisEvent = true;
        clean = {playersGame(form.flow.puzzle()), form.flow.hintCount()};
        cleanName = puzzleFileName(openPath);
        return "";
    }

    // F6 and "mistakes?": in mode play an answer that the givens' own
    // solutions bear out, with the first mistake framed red; nothing elsewhere.
    std::string checkComparison() {
        const std::string m = message();
        if (!test::sameGame(before.puzzle, form.flow.puzzle()) ||
            form.flow.hintCount() != before.hintCount)
            return "looking for mistakes changed the game";
        if (before.gameMode != gmPlay)
            return m == before.message
                       ? ""
                       : "looking for mistakes outside mode play said \"" + m + "\"";
        const TPuzzle& p = form.flow.puzzle();
        const int n = p.gridSize;
        // The givens and the marks alone, solved by the plain search.
        TPuzzle q = test::emptyPuzzle(n);
        for (const auto [c, r] : p.cells()) {
            const TCell& x = p.cell(c, r);
            q.cell(c, r).rightMark = x.rightMark;
            q.cell(c, r).downMark = x.downMark;
            if (!x.isEmpty() && x.source == csGiven)
                test::place(q, c, r, bitToNum(x.number), csGiven);
        }
        const test::TPlainLimit limit{200000, 0};
        if (!test::plainSolveStep(q, limit)) return ""; // too long to tell
        const bool none = q.solveState != ssSolution;
        const TPuzzle solution = q;
        if (!none && !test::plainSolveStep(q, limit)) return "";
        const bool many = !none && q.solveState == ssSolution;
        const std::string want =
            none   ? "the puzzle has no solution: nothing to compare with"
            : many ? "the puzzle has more than one solution: nothing to compare with"
                   : "";
        if (none || many)
            return m == want ? "" : "looking for mistakes said \"" + m + "\", not \"" + want + "\"";

        // Numbers that differ from the solution, and empty cells without
        // the solution's number among their options.
        int wrong = 0, lost = 0;
        std::optional<TCellPos> firstWrong;
        for (const auto [c, r] : p.cells()) {
            const TCell& x = p.cell(c, r);
            const TOptionSet right = solution.cell(c, r).number;
            if (!x.isEmpty() && x.number != right) {
                ++wrong;
                if (!firstWrong) firstWrong = TCellPos{c, r};
            } else if (x.isEmpty() && !(x.options & right)) {
                ++lost;
            }
        }
        if (m == "no mistake so far") {
            ++rightSoFar;
            if (wrong + lost == 0) return "";
            return "no mistake, but " + std::to_string(wrong) + " wrong numbers and " +
                   std::to_string(lost) + " lost options";
        }
        // "N mistakes: C4: 3 is wrong" or "...: C4: option 2 was deleted",
        // read by hand and written back: a std::regex trips a false warning
        // of the compiler under the sanitizers.
        int count = 0, col = 0, consumed = 0;
        char word[16] = {}, rowLetter = 0;
        if (std::sscanf(m.c_str(), "%d %15[a-z]: %c%d: %n", &count, word, &rowLetter, &col,
                        &consumed) != 4 ||
            consumed == 0)
            return "looking for mistakes said \"" + m + "\"";
        const std::string rest = m.substr(static_cast<std::size_t>(consumed));
        int number = 0, option = 0;
        if (rest.size() == 10 && rest.compare(1, 9, " is wrong") == 0 && std::isdigit(rest[0]))
            number = rest[0] - '0';
        else if (rest.size() == 20 && rest.compare(0, 7, "option ") == 0 && std::isdigit(rest[7]) &&
                 rest.compare(8, 12, " was deleted") == 0)
            option = rest[7] - '0';
        const std::string canonical = std::to_string(count) + " " + word + ": " + rowLetter +
                                      std::to_string(col) + ": " + rest;
        if ((number == 0 && option == 0) || canonical != m || rowLetter < 'A' || rowLetter > 'I' ||
            col < 1 || col > 9 ||
            (std::string(word) != "mistake" && std::string(word) != "mistakes"))
            return "looking for mistakes said \"" + m + "\"";
        ++mistakesFound;
        if ((count == 1) != (std::string(word) == "mistake"))
            return "\"" + m + "\" in the wrong number";
        if (count < wrong || count > wrong + lost)
            return "\"" + m + "\" with " + std::to_string(wrong) + " wrong numbers and " +
                   std::to_string(lost) + " lost options";
        const int row = rowLetter - 'A' + 1;
        if (col > n || row > n) return "\"" + m + "\" names a cell off the grid";
        const TCell& x = p.cell(col, row);
        const int right = bitToNum(solution.cell(col, row).number);
        if (number != 0) {
            if (x.isEmpty() || bitToNum(x.number) != number || bitToNum(x.number) == right)
                return "\"" + m + "\": that number is not there, or is right";
        } else if (!x.isEmpty() || option != right || (x.options & numToBit(right))) {
            return "\"" + m + "\": that option is there, or is not the solution's";
        }
        if (firstWrong &&
            (firstWrong->row < row || (firstWrong->row == row && firstWrong->col < col)))
            return "\"" + m + "\" but " + cellName(firstWrong->col, firstWrong->row) +
                   " comes first";
        if (!framedRed(col, row)) return "the first mistake is not framed red";
        framed = TCellPos{col, row};
        return "";
    }

    // The frame that marks a mistake, just inside the cell's own frame:
    // nothing else on the board is drawn there but the cursor.
    bool framedRed(int col, int row) const {
        const TPoint o = cellOrigin(col, row);
        return form.gamebox->Canvas().image().pixel(o.x + 2, o.y + cellSide / 2) == qRgb(255, 0, 0);
    }

    // Every change of a number draws the cell contents again, and the
    // frames of the mistakes go with that.
    std::string checkFrameGone() {
        if (!framed) return "";
        const TPuzzle& p = form.flow.puzzle();
        bool numbers = p.gridSize != before.puzzle.gridSize;
        for (const auto [c, r] : p.cells())
            numbers = numbers || p.cell(c, r).number != before.puzzle.cell(c, r).number;
        if (!numbers) return "";
        const TCellPos at = *framed;
        framed.reset();
        if (at.col > size() || at.row > size() || !framedRed(at.col, at.row)) return "";
        return "the mistake frame of " + cellName(at.col, at.row) + " stayed";
    }

    // A load starts a new history; so does a mode change (a new size needs mode new).
    void followHistory() {
        if (loadedThisEvent)
            loadedGame = TSavedGame{form.flow.puzzle(), form.flow.hintCount()};
        else if (form.flow.gameMode() != before.gameMode || size() != before.puzzle.gridSize)
            loadedGame.reset();
        // Beyond this many changes the oldest are forgotten.
        if (form.flow.history().undoStack().size() >= maxUndo) loadedGame.reset();
    }

    std::mt19937 rng;
    std::atomic<std::uint64_t> generatorSeed{0};
    QString folder;
    TScriptedDesk desk;
    TForm1 form{{}, &desk};
    TBefore before;
    std::string dialog;
    TFileKind openKind = fkCancel;
    std::string openPath;
    TFileKind saveKind = fkSaveCancel;
    std::string savePath;
    std::map<std::string, TSavedGame> saved;
    int files = 0;
    int streak = 0;
    struct TOracle {
        TPuzzle board;
        TPuzzle solution;
        bool solved;
    };
    std::optional<TOracle> oracle;
    TSolver oracleSolver;

    // What this event did, for its checks.
    std::string stepFailure;
    TAttempt attempt = atNone;
    bool compared = false;  // F6 or "mistakes?"
    bool closedNow = false; // the window closed
    bool loadedThisEvent = false;
    std::optional<std::string> savedNow; // a save to this path
    // The question's last answer, and the save it asked for.
    TAnswer askKind = anCancel;
    std::optional<TFileKind> askedSave;
    // The game as last loaded, saved or started, and the name it goes by.
    TSavedGame clean;
    std::string cleanName = "the new puzzle";
    // The game as loaded, while undo can still go back to it.
    std::optional<TSavedGame> loadedGame;
    // The first mistake that F6 framed.
    std::optional<TCellPos> framed;

  public:
    const std::string& lastDialog() const { return dialog; }
    const TPuzzle& board() const { return form.flow.puzzle(); }
    const TPuzzle& boardBefore() const { return before.puzzle; }
};

// The board as text for a failure report: a number with its source (g, p,
// c), or "-" with the options; marks between the cells and under them.
std::string picture(const TPuzzle& p) {
    const int n = p.gridSize;
    std::string out;
    for (int r = 1; r <= n; ++r) {
        std::string cells = "    ", marks = "    ";
        for (int c = 1; c <= n; ++c) {
            const TCell& x = p.cell(c, r);
            std::string token;
            if (x.isEmpty()) {
                token = x.source == csGiven ? "-g" : "-";
                for (int d = 1; d <= n; ++d)
                    if (x.options & numToBit(d)) token += static_cast<char>('0' + d);
            } else {
                token = std::to_string(bitToNum(x.number)) + "gpc"[x.source % 3];
            }
            token.resize(11, ' ');
            cells += token + " <>?"[x.rightMark & 3] + ' ';
            marks += std::string(" ^v?").substr(x.downMark & 3, 1) + std::string(12, ' ');
        }
        out += cells + "\n" + marks + "\n";
    }
    return out + "    free in rows and columns:" +
           [&] {
               std::string f;
               for (int i = 1; i <= n; ++i)
                   f += " " + std::to_string(p.rowFree[i]) + "/" + std::to_string(p.colFree[i]);
               return f;
           }() +
           ", search state " + std::to_string(p.solveState) + "\n";
}

int envNumber(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

QtMessageHandler previousHandler = nullptr;

// Clicks on disabled arrays and on labels are deliberate: QTest's note that
// nobody took them is not news.
void quietUnacceptedClicks(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains("not accepted by receiving widget")) return;
    if (previousHandler)
        previousHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

TEST(randomPlayer, keepsTheGameSoundUnderRealEvents) {
    std::vector<std::uint32_t> seeds(std::begin(defaultSeeds), std::end(defaultSeeds));
    if (std::getenv("ORDANO_RANDOM_SEED"))
        seeds = {static_cast<std::uint32_t>(envNumber("ORDANO_RANDOM_SEED", 1))};
    const int events = envNumber("ORDANO_RANDOM_EVENTS", defaultEvents);
    const bool defaults = !std::getenv("ORDANO_RANDOM_SEED") && events == defaultEvents;

    previousHandler = qInstallMessageHandler(quietUnacceptedClicks);
    std::set<int> modes, sizes;
    std::map<TFileKind, int> dialogs;
    std::map<TAnswer, int> answers;
    int loaded = 0, solutions = 0, solvedGames = 0, hintsShown = 0, reloads = 0, prints = 0;
    int undos = 0, redos = 0, closes = 0, closePrompts = 0, rightSoFar = 0, mistakesFound = 0,
        undoneToLoad = 0, newPuzzles = 0;
    for (std::uint32_t seed : seeds) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        TRandomPlayer player(seed, folder.path());
        ASSERT_TRUE(player.exposed());
        std::string failure = player.check();
        std::deque<std::string> recent;
        for (int i = 1; i <= events && failure.empty(); ++i) {
            std::string what = player.step();

            if (!player.lastDialog().empty()) what += " [" + player.lastDialog() + "]";
            recent.push_back("  " + std::to_string(i) + ": " + what);
            if (recent.size() > 8) recent.pop_front();
            failure = player.check();
            player.tally();
            if (!failure.empty()) {
                std::string history;
                for (const std::string& r : recent) history += r + "\n";
                ADD_FAILURE() << "seed " << seed << ", event " << i << " (" << what
                              << "): " << failure << "\nlast events:\n"
                              << history << "board before:\n"
                              << picture(player.boardBefore()) << "board after:\n"
                              << picture(player.board()) << "replay: ORDANO_RANDOM_SEED=" << seed
                              << " ORDANO_RANDOM_EVENTS=" << i << " ./random_player_test";
            }
        }
        if (!failure.empty()) break;
        modes.insert(player.modes.begin(), player.modes.end());
        sizes.insert(player.sizes.begin(), player.sizes.end());
        for (const auto& [kind, count] : player.dialogs) dialogs[kind] += count;
        for (const auto& [answer, count] : player.answers) answers[answer] += count;
        undos += player.undos;
        redos += player.redos;
        closes += player.closes;
        closePrompts += player.closePrompts;
        rightSoFar += player.rightSoFar;
        mistakesFound += player.mistakesFound;
        undoneToLoad += player.undoneToLoad;
        newPuzzles += player.newPuzzles;
        loaded += player.loaded;
        solutions += player.solutions;
        solvedGames += player.solvedGames;
        hintsShown += player.hintsShown;
        reloads += player.reloads;
        prints += player.printWindows;
    }
    qInstallMessageHandler(previousHandler);

    if (!defaults || HasFailure()) return;
    EXPECT_EQ(modes.size(), 3u);
    EXPECT_EQ(sizes.size(), 6u);
    for (int k = 0; k <= static_cast<int>(fkSaveBroken); ++k)
        EXPECT_GT(dialogs[static_cast<TFileKind>(k)], 0) << kindName(static_cast<TFileKind>(k));
    for (int k = 0; k <= static_cast<int>(anSaveUnwritable); ++k)
        EXPECT_GT(answers[static_cast<TAnswer>(k)], 0) << answerName(static_cast<TAnswer>(k));
    EXPECT_GT(loaded, 0);
    EXPECT_GT(solutions, 0);
    EXPECT_GT(solvedGames, 0);
    EXPECT_GT(hintsShown, 0);
    EXPECT_GT(reloads, 0);
    EXPECT_GT(prints, 0);
    EXPECT_GT(undos, 0);
    EXPECT_GT(redos, 0);
    EXPECT_GT(undoneToLoad, 0);
    EXPECT_GT(newPuzzles, 0);
    EXPECT_GT(closes, 0);
    EXPECT_GT(closePrompts, 0);
    EXPECT_GT(rightSoFar, 0);
    EXPECT_GT(mistakesFound, 0);
}

} // namespace
} // namespace ordano
