// Pixel geometry of the board: the same for every grid size, so a larger grid
// makes a larger board. Shared by input, hint display and printing.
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
