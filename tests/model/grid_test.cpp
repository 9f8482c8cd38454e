/*
 * Checks how cells are named, what a change of size resets, and when a board counts as solved or
 * in conflict. Cells are addressed column first, then row, from 1. Option sets use bit n for
 * number n, so 0x003E holds 1 to 5 and bit 0 stays clear.
 */
#include "fixtures.h"

#include <gtest/gtest.h>

namespace ordano {
namespace {

TEST(grid, cellNames) {
    // The letter is the row although the column is passed first: column 3, row 2 gives B3.
    EXPECT_EQ(cellName(1, 1), "A1");
    EXPECT_EQ(cellName(3, 2), "B3");
    EXPECT_EQ(cellName(9, 9), "I9");
}

TEST(grid, setGridSizeClearsTheGrid) {
    TPuzzle p;
    p.setGridSize(6);
    p.cell(2, 3).rightMark = rlLess;
    test::place(p, 2, 3, 4);
    p.setGridSize(5);
    EXPECT_EQ(p.gridSize, 5);
    EXPECT_EQ(p.fullSet, 0x003E);
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(p.colFree[c], 0x003E);
        EXPECT_EQ(p.rowFree[c], 0x003E);
        for (int r = 1; r <= 5; ++r) {
            const TCell& x = p.cell(c, r);
            EXPECT_EQ(x, (TCell{emptyNumber, csPlayer, 0x003E, rlNone, rlNone}));
        }
    }
}

TEST(grid, clearGridLeavesCellsBeyondTheSize) {
    TPuzzle p;
    p.setGridSize(9);
    test::place(p, 7, 8, 3);
    p.cell(5, 5).downMark = rlGreater;
    const TCell outside = p.cell(7, 8);
    const TOptionSet outsideFree = p.colFree[7];
    // Only the new 4 x 4 area is reset, so the cells and free sets outside it keep stale values
    // that must not be read as empty.
    p.setGridSize(4);
    EXPECT_EQ(p.cell(7, 8), outside);
    EXPECT_EQ(p.cell(5, 5).downMark, rlGreater);
    EXPECT_EQ(p.colFree[7], outsideFree);
    EXPECT_EQ(p.cell(4, 4).options, 0x001E);
}

TEST(grid, fixedConflictAndSolved) {
    // 4 x 4 Latin square 1234/2143/3412/4321.
    const int rows[4][4] = {{1, 2, 3, 4}, {2, 1, 4, 3}, {3, 4, 1, 2}, {4, 3, 2, 1}};
    TPuzzle p = test::emptyPuzzle(4);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) test::place(p, c, r, rows[r - 1][c - 1], csGiven);
    EXPECT_TRUE(p.isSolved());
    EXPECT_FALSE(p.fixedConflict());

    p.cell(1, 1).rightMark = rlLess; // 1 < 2 holds
    EXPECT_TRUE(p.isSolved());
    p.cell(1, 1).downMark = rlGreater; // 1 > 2 is broken
    EXPECT_FALSE(p.isSolved());
    EXPECT_TRUE(p.fixedConflict());

    p.cell(1, 1).source = csComputer; // marks towards computer numbers are the search's business
    EXPECT_FALSE(p.fixedConflict());
    p.cell(1, 1).source = csGiven;
    p.cell(1, 1).downMark = rlNone;

    // The bit is written straight into the cell, so row A reads 1 2 3 1, and column 4 reads 1 3 2
    // 1 and clashes too.
    p.cell(4, 1).number = numToBit(1); // two fixed 1s in row A
    EXPECT_TRUE(p.fixedConflict());
    EXPECT_FALSE(p.isSolved());
}

} // namespace
} // namespace ordano
