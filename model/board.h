// The board the rules work on: the value set of every cell by cell index,
// which cells are open, and the shape that stays fixed while they work (the
// size, the marks and the orders that chains of marks make).
#pragma once

#include "bits.h"
#include "puzzle.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <utility>
#include <vector>

namespace ordano {

using TCells = std::bitset<cellCount>;

// Lines by one number: rows 0..n-1, then the columns.
constexpr int maxLineCount = 2 * maxSize;

// Worked out from the marks alone; the orders that chains of marks make only
// when a rule first asks for them (on the thread that owns the shape).
struct TShape {
    int n = 0;
    TOptionSet full = 0;
    std::vector<std::pair<TCellIndex, TCellIndex>> marks; // (smaller, greater)
    // A cell and the cells of one of its lines that are all smaller (greater)
    // than it, for two or more of them.
    struct TLineOrder {
        TCellIndex cell;
        int line;
        bool greater;
        unsigned others; // bit p for the line's p-th cell
    };
    // A line and a cell with the positions of the line that are greater
    // (smaller) than it, for two or more of them.
    struct TOrderIn {
        int line;
        TCellIndex cell;
        unsigned greater;
        unsigned smaller;
    };
    // A cell between its two neighbours of a line, smaller (greater) than both.
    struct TBetween {
        TCellIndex cell, before, after;
        bool smaller;
    };
    std::vector<TBetween> betweens;
    // The marks (index into marks) at each cell, up to four.
    std::array<std::array<std::uint8_t, 4>, cellCount> marksAt{};
    std::array<std::uint8_t, cellCount> markCount{};
    // The cells of the grid, and the lines (bit l) each lies on.
    TCells grid;
    std::array<std::uint32_t, cellCount> linesOf{};

    const std::vector<TLineOrder>& lineOrders() const {
        if (!ordered_) order();
        return lineOrders_;
    }
    const std::vector<TOrderIn>& ordersIn() const {
        if (!ordered_) order();
        return ordersIn_;
    }

    // Becomes the shape of p, keeping its storage.
    void reset(const TPuzzle& p);

    // The p-th cell (0-based) of line l.
    TCellIndex lineCell(int l, int p) const {
        return l < n ? l * cellStride + p : p * cellStride + (l - n);
    }
    // How far apart the cells of line l lie.
    int lineStep(int l) const { return l < n ? 1 : cellStride; }
    TGridLine lineOf(int l) const { return l < n ? TGridLine{true, l + 1} : TGridLine{false, l - n + 1}; }

  private:
    void order() const;
    mutable bool ordered_ = false;
    mutable std::vector<TLineOrder> lineOrders_;
    mutable std::vector<TOrderIn> ordersIn_;
};

TShape shapeOf(const TPuzzle& p);

// The value sets the rules thin out; open cells are the empty ones, the only
// ones a rule may take options from. dirty: the lines (one bit each) whose
// cells changed since the full option cells last looked at them; changed,
// the same by cell for the marks and single options.
struct TBoard {
    const TShape* s = nullptr;
    std::array<TOptionSet, cellCount> v{};
    TCells open;
    std::uint32_t dirty = ~0u;
    // The cells changed since the marks and single options last looked.
    TCells changed = TCells().set();

    // Takes m from cell i if it is open; true when something went.
    bool cut(TCellIndex i, TOptionSet m) {
        if (!open[static_cast<std::size_t>(i)] || !(v[i] & m)) return false;
        v[i] = static_cast<TOptionSet>(v[i] & ~m);
        touch(i);
        return true;
    }
    void touch(TCellIndex i) {
        dirty |= s->linesOf[i];
        changed.set(static_cast<std::size_t>(i));
    }
};

TBoard boardOf(const TPuzzle& p, const TShape& s);

// A cell without a value, or a line without a place for a number.
bool isBroken(const TBoard& b);
// The first such cell in reading order, or else the first line with the
// smallest number missing, into a trial's finding.
void tellBroken(const TBoard& b, THintFinding& f);

THintCell hintCell(TCellIndex i, TOptionSet green, TOptionSet red);
inline TCellPos posOf(TCellIndex i) {
    return {colOf(i), rowOf(i)};
}

} // namespace ordano
