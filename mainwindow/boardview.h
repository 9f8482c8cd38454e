// What the board shows, worked out from the game by the flow: the window
// draws this and, after a change, only the places that differ from what it
// drew. A zoom, a theme or a new screen draws it whole again.
#pragma once

#include "puzzle.h"

#include <cstdint>
#include <vector>

namespace ordano {

enum TCellTint : std::uint8_t { ctPlain, ctMistake, ctHighlight };

// A mark place right of or below a cell.
struct TSignView {
    TRelation mark = rlNone;
    bool broken = false;   // the numbers on both sides break it
    bool place = false;    // its place framed, as in mode new
    bool doubtful = false; // read from a picture, and the reader was unsure
    friend bool operator==(const TSignView&, const TSignView&) = default;
};

struct TCellView {
    std::uint8_t number = 0; // 0: empty
    TCellSource source = csGiven;
    bool wrongNumber = false;
    TCellTint tint = ctPlain;
    TOptionSet options = 0;            // the options shown; none when hidden
    std::uint8_t highlightOption = 0;  // the highlighted number among them
    TOptionSet lime = 0, red = 0;      // a hint on show: its reasons and what it deletes
    std::uint8_t pointed = 0;          // the option under the pointer, framed
    bool cursor = false;
    bool framed = false; // a mistake, a doubtful reading, a cell where solutions differ
    TSignView right, down;
    friend bool operator==(const TCellView&, const TCellView&) = default;
};

struct TBoardView {
    int size = 0;
    std::vector<TCellView> cells; // row by row from A1
    // Where the options check fails (cfNone: nowhere).
    TCheckFault fault = cfNone;
    int faultCol = 0, faultRow = 0;

    TCellView& cell(int col, int row) {
        return cells[static_cast<std::size_t>((row - 1) * size + col - 1)];
    }
    const TCellView& cell(int col, int row) const {
        return cells[static_cast<std::size_t>((row - 1) * size + col - 1)];
    }
    bool sameFault(const TBoardView& o) const {
        return fault == o.fault && faultCol == o.faultCol && faultRow == o.faultRow;
    }
    friend bool operator==(const TBoardView&, const TBoardView&) = default;
};

} // namespace ordano
