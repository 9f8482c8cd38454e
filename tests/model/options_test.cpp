/*
 * Tests how a puzzle keeps the options of its cells in step with its numbers, and how checkOptions
 * reports a grid that cannot be completed. calcFreeSets derives the numbers still free in each row
 * and column, and calcOptions builds the options of open cells from those sets, so it has to run
 * second. place and takeBackNumber update the sets and the options on their own. The check then
 * reads options and placed numbers together and names one failure.
 */
#include "fixtures.h"

#include <gtest/gtest.h>

namespace ordano {
namespace {

using test::place;
using test::setOf;

TEST(options, freeSetsAndNaturalOptions) {
    TPuzzle p = test::emptyPuzzle(5);
    // Numbers are written straight into the cells, which leaves the free sets out of date until
    // calcFreeSets runs. Both stand in row 3, so that row loses 4 and 1, while columns 2 and 5
    // lose one number each.
    p.cell(2, 3).number = numToBit(4);
    p.cell(2, 3).options = 0;
    p.cell(5, 3).number = numToBit(1);
    p.cell(5, 3).options = 0;
    p.calcFreeSets();
    EXPECT_EQ(p.rowFree[3], setOf({2, 3, 5}));
    EXPECT_EQ(p.colFree[2], setOf({1, 2, 3, 5}));
    EXPECT_EQ(p.colFree[1], p.fullSet);

    p.cell(1, 1).options = setOf({2}); // a deletion calcOptions wipes out
    p.calcOptions();
    // An open cell gets what is free in both its row and its column: here row 1 is untouched and
    // column 2 has lost 4.
    EXPECT_EQ(p.cell(2, 1).options, setOf({1, 2, 3, 5}));
    EXPECT_EQ(p.cell(1, 3).options, setOf({2, 3, 5}));
    EXPECT_EQ(p.cell(1, 1).options, p.fullSet);
    EXPECT_EQ(p.cell(2, 3).options, 0);
}

TEST(options, calcOptionsKeepsFilledCellsRecalcAllZeroesThem) {
    TPuzzle p = test::emptyPuzzle(4);
    p.cell(1, 1).number = numToBit(2);
    p.cell(1, 1).options = setOf({3}); // stray options of a filled cell
    p.calcFreeSets();
    p.calcOptions();
    // calcOptions passes over a filled cell, so the stray 3 is still there.
    EXPECT_EQ(p.cell(1, 1).options, setOf({3}));

    // The copy keeps p as it was, so its free sets can serve as the reference. recalcAll gets the
    // same sets and also clears the options of filled cells.
    TPuzzle q = p;
    q.recalcAll();
    EXPECT_EQ(q.cell(1, 1).options, 0);
    EXPECT_EQ(q.colFree, p.colFree);
    EXPECT_EQ(q.rowFree, p.rowFree);
    EXPECT_EQ(q.cell(2, 1).options, setOf({1, 3, 4}));
}

TEST(options, placeAndTakeBack) {
    TPuzzle p = test::emptyPuzzle(5);
    p.cell(4, 4).options = setOf({1, 2}); // deleted elsewhere: stays
    p.cell(5, 2).options = setOf({1, 2}); // deleted in the same row: comes back
    // Placing 3 takes it from the open cells of row 2 and column 2; A1 lies in neither and keeps
    // the full set.
    place(p, 2, 2, 3);
    EXPECT_EQ(p.rowFree[2], setOf({1, 2, 4, 5}));
    EXPECT_EQ(p.colFree[2], setOf({1, 2, 4, 5}));
    EXPECT_EQ(p.cell(1, 2).options, setOf({1, 2, 4, 5}));
    EXPECT_EQ(p.cell(2, 5).options, setOf({1, 2, 4, 5}));
    EXPECT_EQ(p.cell(1, 1).options, p.fullSet);

    // Taking the number back rebuilds the options in its row and column from the free sets. The
    // deletion at (5, 2) is lost by that, while (4, 4) lies outside both lines and keeps its two
    // options.
    p.takeBackNumber(2, 2);
    EXPECT_TRUE(p.cell(2, 2).isEmpty());
    EXPECT_EQ(p.cell(2, 2).source, csPlayer);
    EXPECT_EQ(p.cell(2, 2).options, p.fullSet);
    EXPECT_EQ(p.cell(5, 2).options, p.fullSet);
    EXPECT_EQ(p.cell(4, 4).options, setOf({1, 2}));
    EXPECT_EQ(p.rowFree[2], p.fullSet);
}

// Each case empties some options of a 5 x 5 grid and names the message.
struct CheckCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*damage)(TPuzzle&);
    // An empty message means that the grid must pass.
    const char* message;
};

TEST(options, checkNamesTheFirstFailure) {
    const CheckCase cases[] = {
        {"fresh grid passes", [](TPuzzle&) {}, ""},
        {"empty cell without options", [](TPuzzle& p) { p.cell(4, 2).options = 0; },
         "options missing in cell B4"},
        {"cells are visited column by column",
         [](TPuzzle& p) {
             // These are A3 and D2. Column 2 is visited before column 3, so D2 is named although
             // A3 is in a higher row.
             p.cell(3, 1).options = 0;
             p.cell(2, 4).options = 0;
         },
         "options missing in cell D2"},
        {"the cell message wins over its row",
         [](TPuzzle& p) {
             for (int c = 1; c <= 5; ++c) p.cell(c, 5).options &= ~setOf({3});
             p.cell(2, 2).options = 0;
         },
         "options missing in cell B2"},
        {"number missing in a row",
         [](TPuzzle& p) {
             for (int c = 1; c <= 5; ++c) p.cell(c, 5).options &= ~setOf({3});
         },
         "missing option (3) in row E"},
        {"upper row and largest number",
         [](TPuzzle& p) {
             // Row D lacks 1 and 4, row E lacks 5. The upper row is reported first, and of its
             // missing numbers the larger one, 4.
             for (int c = 1; c <= 5; ++c) p.cell(c, 4).options &= ~setOf({1, 4});
             for (int c = 1; c <= 5; ++c) p.cell(c, 5).options &= ~setOf({5});
         },
         "missing option (4) in row D"},
        {"rows before columns",
         [](TPuzzle& p) {
             for (int r = 1; r <= 5; ++r) p.cell(1, r).options &= ~setOf({2});
             for (int c = 1; c <= 5; ++c) p.cell(c, 5).options &= ~setOf({1});
         },
         "missing option (1) in row E"},
        {"number missing in a column",
         [](TPuzzle& p) {
             for (int r = 1; r <= 5; ++r) p.cell(2, r).options &= ~setOf({5});
         },
         "missing option (5) in column 2"},
        {"placed numbers count as held",
         [](TPuzzle& p) {
             // With 1 on A1 and B2, no open cell of rows A and B or of columns 1 and 2 has the
             // option 1 left; the placed numbers have to stand in for it.
             place(p, 1, 1, 1);
             place(p, 2, 2, 1);
         },
         ""},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        TPuzzle p = test::emptyPuzzle(5);
        c.damage(p);
        const TCheckResult result = p.checkOptions();
        EXPECT_EQ(result.valid, *c.message == '\0');
        EXPECT_EQ(result.message, c.message);
    }
}

// No cell is open here, so the check must neither ask a filled cell for options nor miss a number
// that is already placed.
TEST(options, fullGridPasses) {
    TPuzzle p = test::emptyPuzzle(4);
    const int rows[4][4] = {{1, 2, 3, 4}, {2, 1, 4, 3}, {3, 4, 1, 2}, {4, 3, 2, 1}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) place(p, c, r, rows[r - 1][c - 1]);
    EXPECT_TRUE(p.checkOptions().valid);
}

} // namespace
} // namespace ordano
