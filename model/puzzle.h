// The one puzzle the program works on: grid, free sets, options, hint rules
// and the computer search. Plain C++, shared by the windows and ordano-cli.
#pragma once

#include "message.h"
#include "sets.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace ordano {

enum TCellSource : std::uint8_t { csGiven = 0, csPlayer = 1, csComputer = 2 };

// rlLess: this cell is smaller than its right or lower neighbour.
enum TRelation : std::uint8_t { rlNone = 0, rlLess = 1, rlGreater = 2 };

struct TCell {
    TOptionSet number = 0; // one-bit set; 1 = empty
    TCellSource source = csGiven;
    TOptionSet options = 0;
    TRelation rightMark = rlNone;
    TRelation downMark = rlNone;

    bool isEmpty() const { return number == emptyNumber; }
    friend bool operator==(const TCell&, const TCell&) = default;
};

// A cell's column and row, both 1-based.
struct TCellPos {
    int col = 0;
    int row = 0;
    friend bool operator==(const TCellPos&, const TCellPos&) = default;
};

struct THintCell {
    std::uint8_t row = 0;
    std::uint8_t col = 0;
    TOptionSet greenOptions = 0;
    TOptionSet redOptions = 0;
    friend bool operator==(const THintCell&, const THintCell&) = default;
};

// What the consistency check found missing first.
enum TCheckFault : std::uint8_t { cfNone = 0, cfCell = 1, cfRow = 2, cfColumn = 3 };

// Result of the consistency check: the message is empty when valid. A cell
// fault names the cell, a row or column fault its line.
struct TCheckResult {
    bool valid = true;
    std::string message; // the English of text
    TMessage text;
    TCheckFault fault = cfNone;
    int col = 0;
    int row = 0;
};

// Hint result codes: the rule a finding comes from.
enum THintCode : std::uint8_t {
    hkNone = 0,
    hkRowCompare = 1,
    hkColCompare = 2,
    hkRowCompare2 = 3,
    hkColCompare2 = 4,
    hkRowSubset = 5,
    hkColSubset = 6,
    // Behind the six, tried only when none of them finds anything.
    hkLineMarks = 7,
    hkNumberMarks = 8,
    hkPositionalSet = 9,
    hkForcingChain = 10,
    hkTrial = 11,
    hkDeepTrial = 12,
    hkChainEnds = 13,
    hkLastResort = 14,
};

// A row or a column, 1-based.
struct TGridLine {
    bool isRow = true;
    int index = 0;
    friend bool operator==(const TGridLine&, const TGridLine&) = default;
};

// A cell given a number, on the way of a chain.
struct THintStep {
    TCellPos cell;
    int number = 0;
    friend bool operator==(const THintStep&, const THintStep&) = default;
};

// What one rule found: the code (hkNone: nothing), the cells it colours,
// which applying it works on, and what the message names. Each rule fills
// the fields its message needs; hintText turns them into words.
struct THintFinding {
    THintCode code = hkNone;
    std::vector<THintCell> cells;
    TCellPos cell;  // the cell the finding is about
    TGridLine line;     // the line it is about
    int number = 0; // the number it is about
    // Full option cells: how many cells, and 1 when the message names the
    // single option cell, 2 the single cell for an option.
    int size = 0;
    int single = 0;
    bool above = false;             // marks: the cell is above the number
    std::vector<TCellPos> group;    // marks: the cells that order the cell
    std::vector<int> lines, places; // positional set: lines with the number, its places
    std::vector<THintStep> chain;   // chain: the cells that follow, the last one left empty
    // Trial: the cell left without an option, or else the line without a
    // place for brokenNumber.
    std::optional<TCellPos> brokenCell;
    int brokenNumber = 0;
    friend bool operator==(const THintFinding&, const THintFinding&) = default;
};

// The message of a finding ("no hints" for none), without the words of the
// window that shows it; hintText is its English.
TMessage hintMessage(const THintFinding& finding);
std::string hintText(const THintFinding& finding);

// The message line once a finding of this rule has been applied.
TMessage appliedMessage(THintCode code);
std::string appliedText(THintCode code);

// solveState: where the computer search stands between two GO steps.
enum TSolveState : std::uint8_t {
    ssIdle = 0,      // no search under way; the next step starts one
    ssSolution = 1,  // a solution is on the board; the next step looks further
    ssExhausted = 2, // no solution left; steps do nothing
};

constexpr int maxSize = 9;
constexpr int minSize = 4;

// Cells are indexed [col][row], both 1-based; index 0 is never used.
using TGrid = std::array<std::array<TCell, maxSize + 1>, maxSize + 1>;
using TFreeSets = std::array<TOptionSet, maxSize + 1>;
using THintList = std::array<THintCell, maxSize + 1>; // entries 1..9

// The cells of an n x n grid in reading order: row by row, and within a row
// column by column.
class TCellRange {
  public:
    explicit TCellRange(int n) : n_(n) {}
    class iterator {
      public:
        iterator(int n, int col, int row) : n_(n), col_(col), row_(row) {}
        TCellPos operator*() const { return {col_, row_}; }
        // Column and row kept as they are: no division for every cell.
        iterator& operator++() {
            if (++col_ > n_) {
                col_ = 1;
                ++row_;
            }
            return *this;
        }
        bool operator!=(const iterator& o) const { return row_ != o.row_ || col_ != o.col_; }

      private:
        int n_, col_, row_;
    };
    iterator begin() const { return {n_, 1, 1}; }
    iterator end() const { return {n_, 1, n_ + 1}; }

  private:
    int n_;
};

// Two cells that break the rules together: the same number twice in a line,
// or numbers that break the mark between them.
struct TBreach {
    TCellPos first;
    TCellPos second;
    friend bool operator==(const TBreach&, const TBreach&) = default;
};

// What breaks the rules on the board as it stands, by [col][row]: numbers
// that stand twice in a line, and the marks right of and below a cell that
// their two numbers break.
struct TMistakes {
    using TFlags = std::array<std::array<bool, 10>, 10>;
    TFlags number{};
    TFlags rightMark{};
    TFlags downMark{};
    bool any() const;
    friend bool operator==(const TMistakes&, const TMistakes&) = default;
};

// A number missing from every cell of a line: the line (row or column) and
// the number.
struct TLineGap {
    int line = 0;
    int number = 0;
    friend bool operator==(const TLineGap&, const TLineGap&) = default;
};

// Rows are named by letters from A, columns by digits from 1: B3 is row 2, column 3.
char rowLetter(int row);
std::string cellName(int col, int row);

class TSolver; // search.h

class TPuzzle {
  public:
    TPuzzle() = default;

    // ---- grid model
    std::uint8_t gridSize = 5;
    TOptionSet fullSet = 0x003E;
    TGrid grid{};
    TFreeSets colFree{};
    TFreeSets rowFree{};

    TCell& cell(int col, int row) { return grid[col][row]; }
    const TCell& cell(int col, int row) const { return grid[col][row]; }
    TCell& cell(TCellPos p) { return grid[p.col][p.row]; }
    const TCell& cell(TCellPos p) const { return grid[p.col][p.row]; }
    // Every cell of the grid in reading order.
    TCellRange cells() const { return TCellRange(gridSize); }

    void setGridSize(int n);
    void clearGrid();

    int bitCount(TOptionSet s) const { return ordano::bitCount(s, gridSize); }
    TOptionSet belowMax(TOptionSet s) const { return ordano::belowMax(s, gridSize); }
    TOptionSet aboveMin(TOptionSet s) const { return ordano::aboveMin(s, gridSize); }
    TOptionSet belowSecondMax(TOptionSet s) const { return ordano::belowSecondMax(s, gridSize); }
    TOptionSet aboveSecondMin(TOptionSet s) const { return ordano::aboveSecondMin(s, gridSize); }

    // ---- options and the consistency check
    void calcFreeSets();
    void calcOptions();
    void recalcAll();
    TCheckResult checkOptions() const;
    // The first cell with neither a number nor an option, column by column.
    std::optional<TCellPos> findCellWithoutOptions() const;
    // The first row (column) in which some number is neither placed nor an
    // option, with the smallest such number.
    std::optional<TLineGap> rowMissingOption() const { return lineMissingOption(true); }
    std::optional<TLineGap> colMissingOption() const { return lineMissingOption(false); }

    // Removes a placed number from the free sets and from the options of
    // every cell of its row and column.
    void strikeNumber(int col, int row, TOptionSet numberBit);
    // Empties the cell (its source stays) and gives every empty cell of its
    // row and column its natural options again.
    void takeBackNumber(int col, int row);
    // Puts a number (one-bit set) into an empty cell for source and strikes
    // it from its lines.
    void putNumber(int col, int row, TOptionSet numberBit, TCellSource source);
    // Empties every cell whose source is one of these; the cells become the
    // player's, and free sets and options are worked out again.
    void clearNumbers(std::initializer_list<TCellSource> sources);
    // Empties the computer's cells, which become the player's; the free sets
    // follow, the options of every cell stay as they are.
    void takeOffComputerNumbers();

    // ---- hints
    // The first finding of the rules, simplest first (the six in the order of
    // the driver, then the rules behind them). Changes nothing.
    THintFinding searchHint() const;
    // Removes the red options of a finding's cells; returns true when some
    // option really went away.
    bool applyHint(const THintFinding& finding);

    // ---- computer search
    TSolveState solveState = ssIdle;

    // Runs the search to the next solution (solveState 1) or to exhaustion
    // (solveState 2, computer numbers taken off the board). The solver keeps
    // what the search worked out for the next step; allocates nothing.
    void solveStep(TSolver& solver);
    // The same with a solver of its own: same result, but every step starts
    // the search afresh.
    void solveStep();
    // Empties the computer's cells of a game that was saved with them filled,
    // keeping them the computer's, so a new search starts without them; the
    // free sets follow, and these cells get their natural options. False
    // when there was none.
    bool emptyComputerCells();

    // True when two fixed (given or player) numbers share a line or break
    // the mark between them: such a grid has no solution.
    bool fixedConflict() const;

    // True when every cell holds a number and no line or mark is broken.
    bool isSolved() const;
    // The first breach in reading order: at each cell, a number that an
    // earlier cell of its row or column holds too, then its right mark, then
    // its down mark. Empty cells break nothing.
    std::optional<TBreach> firstBreach() const;
    TMistakes findMistakes() const;

    // The same board for the player: size, and cells and free sets within
    // it (a smaller grid leaves the storage beyond it as it was).
    bool sameBoard(const TPuzzle& o) const;

    friend bool operator==(const TPuzzle&, const TPuzzle&) = default;

  private:
    std::optional<TLineGap> lineMissingOption(bool isRow) const;
};

} // namespace ordano
