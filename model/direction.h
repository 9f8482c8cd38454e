// The four neighbours of a cell and the marks between a cell and each of
// them: one table for reading, writing and drawing marks.
#pragma once

#include "puzzle.h"

#include <cstdint>
#include <optional>

namespace ordano {

// In the order a game id lists a cell's letters.
enum TDirection : std::uint8_t { drUp = 0, drRight = 1, drDown = 2, drLeft = 3 };

inline constexpr TDirection allDirections[] = {drUp, drRight, drDown, drLeft};

struct TDirectionInfo {
    int dcol; // the neighbour's offset
    int drow;
    TDirection opposite;
    char letter; // game id: this cell is the greater of the pair
    char glyph;  // grid picture: the mark whose tip faces this way, at the smaller cell
};

inline constexpr TDirectionInfo directions[] = {
    {0, -1, drDown, 'U', '^'},
    {1, 0, drLeft, 'R', '>'},
    {0, 1, drUp, 'D', 'v'},
    {-1, 0, drRight, 'L', '<'},
};

// Whether the cell (col, row) of an n x n grid has a neighbour in direction d.
constexpr bool hasNeighbour(int n, int col, int row, TDirection d) {
    const int c = col + directions[d].dcol, r = row + directions[d].drow;
    return c >= 1 && c <= n && r >= 1 && r <= n;
}

// A pair's mark is kept by its left or upper cell: its rightMark (axis
// drRight) or downMark (axis drDown).
struct TMarkPlace {
    int col;
    int row;
    TDirection axis;
};

constexpr TMarkPlace markPlaceOf(int col, int row, TDirection d) {
    if (d == drRight || d == drDown) return {col, row, d};
    const TDirectionInfo& i = directions[d];
    return {col + i.dcol, row + i.drow, i.opposite};
}

constexpr TRelation axisMark(const TCell& c, TDirection axis) {
    return axis == drRight ? c.rightMark : c.downMark;
}

// Whether a mark is set: rlLess or rlGreater.
constexpr bool isMark(TRelation mark) {
    return mark == rlLess || mark == rlGreater;
}

// The way a set mark kept on axis points: towards the smaller cell.
constexpr TDirection markTip(TDirection axis, TRelation mark) {
    return mark == rlLess ? directions[axis].opposite : axis;
}

// The mark to keep on axis so that it points towards tip (axis or its opposite).
constexpr TRelation markPointing(TDirection axis, TDirection tip) {
    return tip == axis ? rlGreater : rlLess;
}

inline std::optional<TDirection> directionOfLetter(char letter) {
    for (const TDirection d : allDirections)
        if (directions[d].letter == letter) return d;
    return std::nullopt;
}

inline std::optional<TDirection> directionOfGlyph(char glyph) {
    for (const TDirection d : allDirections)
        if (directions[d].glyph == glyph) return d;
    return std::nullopt;
}

} // namespace ordano
