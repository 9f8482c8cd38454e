// The one puzzle the program works on: grid, free sets, options, hint rules
// and the computer search. Plain C++, shared by the windows and ordano-cli.
#pragma once

#include "sets.h"

#include <array>
#include <cstdint>
#include <string>

namespace ordano {

enum TCellSource : std::uint8_t { csGiven = 0, csPlayer = 1, csComputer = 2 };

// rlLess: this cell is smaller than its right or lower neighbour.
enum TRelation : std::uint8_t { rlNone = 0, rlLess = 1, rlGreater = 2 };

struct TCell {
    TOptionSet number = 0; // one-bit set; 1 = empty
    std::uint8_t source = csGiven;
    TOptionSet options = 0;
    std::uint8_t rightMark = rlNone;
    std::uint8_t downMark = rlNone;

    bool isEmpty() const { return number == emptyNumber; }
    friend bool operator==(const TCell&, const TCell&) = default;
};

struct THintCell {
    std::uint8_t row = 0;
    std::uint8_t col = 0;
    TOptionSet greenOptions = 0;
    TOptionSet redOptions = 0;
    friend bool operator==(const THintCell&, const THintCell&) = default;
};

// Result of the consistency check: the message is empty when valid.
struct TCheckResult {
    bool valid = true;
    std::string message;
};

// Hint result codes.
enum : std::uint8_t {
    hkNone = 0,
    hkRowCompare = 1,
    hkColCompare = 2,
    hkRowCompare2 = 3,
    hkColCompare2 = 4,
    hkRowSubset = 5,
    hkColSubset = 6,
};

// One hint search: the code found (0 none) and the message line text.
struct THintFinding {
    std::uint8_t code = hkNone;
    std::string text;
};

constexpr int maxSize = 9;
constexpr int minSize = 4;

// Cells are indexed [col][row], both 1-based; index 0 is never used.
using TGrid = std::array<std::array<TCell, maxSize + 1>, maxSize + 1>;
using TFreeSets = std::array<TOptionSet, maxSize + 1>;
using THintList = std::array<THintCell, maxSize + 1>; // entries 1..9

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
    bool findCellWithoutOptions(int& col, int& row) const;
    int rowMissingOption(int& row) const;
    int colMissingOption(int& col) const;

    // Removes a placed number from the free sets and from the options of
    // every cell of its row and column.
    void strikeNumber(int col, int row, TOptionSet numberBit);
    // Empties the cell (its source stays) and gives every empty cell of its
    // row and column its natural options again.
    void takeBackNumber(int col, int row);

    // ---- hint rules
    THintList hintList{};
    TOptionSet subsetMask = 0;

    void clearHints() { hintList = THintList{}; }
    bool compareTrim(TOptionSet& smaller, TOptionSet& greater) const;
    std::uint8_t compareHint(int col, int row);
    void firstSubset(int k);
    bool nextSubset(int k);
    std::uint8_t rowSubsetHint(int row, int k);
    std::uint8_t colSubsetHint(int col, int k);

    // ---- hint search (the driver's search, without drawing)
    // Tries the inequality rules cell by cell, then the subset rules in the
    // order of sizes 1, N-1, 2, N-2, ...; leaves the finding in hintList.
    THintFinding searchHint();
    std::string singleOptionText() const;
    std::string singleCellText() const;
    // Removes the red options of the hint list when code is 1..6; returns
    // true when some option really went away.
    bool applyHint(std::uint8_t code);

    // ---- computer search
    std::uint8_t solveState = 0; // 0 idle, 1 solution shown, 2 exhausted
    std::uint8_t solveCol = 0;
    std::uint8_t solveRow = 0;

    // Runs the search to the next solution (solveState 1) or to exhaustion
    // (solveState 2, computer numbers taken off the board). The solver keeps
    // what the search worked out for the next step; allocates nothing.
    void solveStep(TSolver& solver);
    // The same with a solver of its own: same result, but every step starts
    // the search afresh.
    void solveStep();

    // True when two fixed (given or player) numbers share a line or break
    // the mark between them: such a grid has no solution.
    bool fixedConflict() const;

    // True when every cell holds a number and no line or mark is broken.
    bool isSolved() const;

    friend bool operator==(const TPuzzle&, const TPuzzle&) = default;

  private:
    TOptionSet valueSet(int col, int row) const;
    TOptionSet subsetValueSet(int col, int row) const;
    std::uint8_t lineSubsetHint(int line, int k, bool isRow);
};

} // namespace ordano
