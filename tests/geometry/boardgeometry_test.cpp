/*
 * Checks the board's coordinate functions against each other: the boxes for numbers and options,
 * the places for relation marks, the hit test and the chevron shape. cellUnder sends the centre of
 * a rectangle back through pixelToCell, so that what is drawn for a cell is also what a click
 * there finds. Only the chevron cases use fixed coordinates; the other tests compare rectangles,
 * so a change of cell size need not touch them.
 */
#include "boardgeometry.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace ordano {
namespace {

constexpr int largestGrid = 9;

// Shared edges count as inside.
constexpr bool contains(const TRect& outer, const TRect& inner) {
    return outer.Left <= inner.Left && inner.Right <= outer.Right && outer.Top <= inner.Top &&
           inner.Bottom <= outer.Bottom;
}

// Comparisons are strict, so rectangles that only touch do not overlap: 10..18 and 18..26 lie
// apart.
constexpr bool overlap(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The cell whose strip the hit test finds under the rectangle's centre.
std::pair<int, int> cellUnder(const TRect& r) {
    int col = 0, row = 0;
    EXPECT_TRUE(pixelToCell(largestGrid, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, col, row));
    return {col, row};
}

TEST(boardGeometry, optionBoxesLieApartInsideTheNumberBox) {
    for (int n = 1; n <= largestGrid; ++n) {
        SCOPED_TRACE(n);
        const TRect box = optionBox(2, 3, n);
        EXPECT_TRUE(contains(numberBox(2, 3), box));
        EXPECT_EQ(cellUnder(box), std::make_pair(2, 3));
        for (int m = 1; m < n; ++m) EXPECT_FALSE(overlap(box, optionBox(2, 3, m))) << m;
    }
}

TEST(boardGeometry, markPlacesLieInTheGapsOfTheirCellsStrip) {
    // Stops at 8, so that the neighbours at col + 1 and row + 1 compared below are still cells of
    // the 9 x 9 board.
    for (int row = 1; row < largestGrid; ++row)
        for (int col = 1; col < largestGrid; ++col) {
            SCOPED_TRACE(testing::Message() << col << ", " << row);
            const TRect cell = cellRect(col, row);
            const TRect right = rightMarkPlace(col, row);
            EXPECT_LE(cell.Right, right.Left);
            EXPECT_LE(right.Right, cellRect(col + 1, row).Left);
            EXPECT_TRUE(cell.Top <= right.Top && right.Bottom <= cell.Bottom);
            EXPECT_EQ(cellUnder(right), std::make_pair(col, row));
            const TRect down = downMarkPlace(col, row);
            EXPECT_LE(cell.Bottom, down.Top);
            EXPECT_LE(down.Bottom, cellRect(col, row + 1).Top);
            EXPECT_TRUE(cell.Left <= down.Left && down.Right <= cell.Right);
            EXPECT_EQ(cellUnder(down), std::make_pair(col, row));
        }
}

TEST(boardGeometry, chevronTipFacesItsWayArmsStartAtTheUpperOrLeftCorner) {
    struct Case {
        const char* name;
        int dx, dy;
        TChevron expected;
    };
    // Upright box 10..18 x 20..42, lying box 10..32 x 20..28.
    const Case cases[] = {
        {"<", -1, 0, {18, 20, 10, 31, 18, 42}},
        {">", 1, 0, {10, 20, 18, 31, 10, 42}},
        {"^", 0, -1, {10, 28, 21, 20, 32, 28}},
        {"v", 0, 1, {10, 20, 21, 28, 32, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tip sits halfway along the side it points to: (20 + 42) / 2 = 31 upright, (10 + 32)
        // / 2 = 21 lying.
        const TChevron v =
            c.dx != 0 ? chevron(10, 20, 18, 42, c.dx, c.dy) : chevron(10, 20, 32, 28, c.dx, c.dy);
        EXPECT_EQ(std::make_tuple(v.startX, v.startY, v.tipX, v.tipY, v.endX, v.endY),
                  std::make_tuple(c.expected.startX, c.expected.startY, c.expected.tipX,
                                  c.expected.tipY, c.expected.endX, c.expected.endY));
    }
}

} // namespace
} // namespace ordano
