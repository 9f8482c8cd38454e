// Pixel geometry of the board: the same for every grid size, so a larger grid
// makes a larger board. Shared by input, hint display and printing; no Qt.
#pragma once

#include "rect.h"

#include <cstdint>

namespace ordano {

constexpr int cellPitch = 70;
constexpr int boardMargin = 10;
constexpr int cellSide = 55;
constexpr int numberInset = 5;
constexpr int numberSide = 45;
constexpr int optionPitch = 15;
constexpr int optionBoxWidth = 10;
constexpr int optionBoxHeight = 13;
// A mark place sits in the gap beside or below a cell: markPlaceWidth across
// the gap, markPlaceLength along it.
constexpr int markPlaceWidth = 10;
constexpr int markPlaceLength = 25;
constexpr int boardTop = 64;
constexpr int sizeArrayLeft = 688;

struct TPoint {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

constexpr TPoint offsetPoint(TPoint p, int dx, int dy) {
    return {static_cast<std::uint16_t>(p.x + dx), static_cast<std::uint16_t>(p.y + dy)};
}

constexpr int boardExtent(int n) {
    return cellPitch * n + 5;
}
constexpr int boardLeft(int n) {
    return (sizeArrayLeft - boardExtent(n)) / 2;
}

constexpr TPoint cellOrigin(int col, int row) {
    return {static_cast<std::uint16_t>(cellPitch * (col - 1) + boardMargin),
            static_cast<std::uint16_t>(cellPitch * (row - 1) + boardMargin)};
}
constexpr TPoint numberBoxOrigin(int col, int row) {
    return offsetPoint(cellOrigin(col, row), numberInset, numberInset);
}
constexpr TPoint optionOffset(int n) {
    return {static_cast<std::uint16_t>(optionPitch * ((n - 1) % 3) + 7),
            static_cast<std::uint16_t>(optionPitch * ((n - 1) / 3) + 6)};
}
constexpr TPoint optionOrigin(int col, int row, int n) {
    const TPoint o = optionOffset(n);
    return offsetPoint(cellOrigin(col, row), o.x, o.y);
}
constexpr TPoint rightMarkOrigin(int col, int row) {
    return offsetPoint(cellOrigin(col, row), 57, 15);
}
constexpr TPoint downMarkOrigin(int col, int row) {
    return offsetPoint(cellOrigin(col, row), 15, 57);
}

constexpr TRect makeRect(TPoint p, int w, int h) {
    return {p.x, p.y, p.x + w, p.y + h};
}

// The board's rectangles: the hit test and the drawing both take them from here.
constexpr TRect cellRect(int col, int row) {
    return makeRect(cellOrigin(col, row), cellSide, cellSide);
}
constexpr TRect numberBox(int col, int row) {
    return makeRect(numberBoxOrigin(col, row), numberSide, numberSide);
}
constexpr TRect optionBox(int col, int row, int n) {
    return makeRect(optionOrigin(col, row, n), optionBoxWidth, optionBoxHeight);
}
constexpr TRect rightMarkPlace(int col, int row) {
    return makeRect(rightMarkOrigin(col, row), markPlaceWidth, markPlaceLength);
}
constexpr TRect downMarkPlace(int col, int row) {
    return makeRect(downMarkOrigin(col, row), markPlaceLength, markPlaceWidth);
}

// A mark drawn as a chevron in the box x0..x1, y0..y1 (last pixels included):
// its tip in the middle of the side that (dx, dy) faces, its arms from the two
// corners of the opposite side, the upper or left one first.
struct TChevron {
    int startX, startY;
    int tipX, tipY;
    int endX, endY;
};

constexpr TChevron chevron(int x0, int y0, int x1, int y1, int dx, int dy) {
    // Where step s (-1, 0 or 1) lands between lo and hi.
    auto at = [](int lo, int hi, int s) { return s < 0 ? lo : s > 0 ? hi : (lo + hi) / 2; };
    const int fromX = dx != 0 ? -dx : -1, fromY = dy != 0 ? -dy : -1;
    const int toX = dx != 0 ? -dx : 1, toY = dy != 0 ? -dy : 1;
    return {at(x0, x1, fromX), at(y0, y1, fromY), at(x0, x1, dx),
            at(y0, y1, dy),    at(x0, x1, toX),   at(y0, y1, toY)};
}

// Strictly inside: the edges do not count.
constexpr bool pointInRect(const TRect& r, int x, int y) {
    return r.Left < x && x < r.Right && r.Top < y && y < r.Bottom;
}

// A cell's strip includes the gaps to its right and below it.
constexpr bool pixelToCell(int n, int x, int y, int& col, int& row) {
    if (!(x < cellPitch * n - 5 && y < cellPitch * n - 5)) return false;
    col = (x - boardMargin) / cellPitch + 1;
    row = (y - boardMargin) / cellPitch + 1;
    return true;
}

} // namespace ordano
