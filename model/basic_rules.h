// The six rules as the hint driver calls them, one cell or one line at a
// time, on a puzzle they only read: the inequality rules of a cell, and full
// option cells of one size in one line. hintList holds the last finding.
// Written with the rules' files: rule_compare.cpp, rule_subset.cpp.
#pragma once

#include "puzzle.h"

#include <array>
#include <vector>

namespace ordano {

class TBasicRules {
  public:
    explicit TBasicRules(const TPuzzle& puzzle) : p_(puzzle) {}

    THintList hintList{};
    TOptionSet subsetMask = 0;

    void clearHints() { hintList = THintList{}; }
    bool compareTrim(TOptionSet& smaller, TOptionSet& greater) const;
    THintCode compareHint(int col, int row);
    void firstSubset(int k);
    bool nextSubset(int k);
    THintCode rowSubsetHint(int row, int k);
    THintCode colSubsetHint(int col, int k);

    // For a finding of full option cells of size 1: the cell and its option;
    // of size N-1: the cell and the number left to it. number is 0 when the
    // hint list names none.
    THintStep singleOption() const;
    THintStep singleCell() const;
    // The hint list's entries that name a cell.
    std::vector<THintCell> hintCells() const;

  private:
    TOptionSet valueSet(int col, int row) const;
    TOptionSet subsetValueSet(int col, int row) const;
    THintCode lineSubsetHint(int line, int k, bool isRow);

    const TPuzzle& p_;
    // The union of the value sets of every set of positions of a line, by
    // line (rows, then columns); worked out when a line is first asked.
    std::array<std::vector<TOptionSet>, 2 * maxSize> unions_{};
};

} // namespace ordano
