// The print page without any window: adding, deleting, clearing, turning the
// page and the preview rectangles.
#include "fixtures.h"
#include "printpage.h"

#include <gtest/gtest.h>

namespace ordano {
namespace {

TPuzzle boardOfSize(int n) {
    TPuzzle p = test::emptyPuzzle(n);
    test::place(p, 1, 1, 1, csGiven);
    return p;
}

void putAt(TPrintPage& page, int k, int x, int y) {
    page.pagePuzzles[k].x = static_cast<std::int16_t>(x);
    page.pagePuzzles[k].y = static_cast<std::int16_t>(y);
}

TEST(printPage, addCopiesTheBoardAndCentresIt) {
    TPrintPage page;
    TPuzzle board = test::emptyPuzzle(6);
    test::place(board, 2, 3, 4, csPlayer);
    board.cell(1, 1).rightMark = rlLess;
    board.cell(6, 5).downMark = rlGreater;
    board.cell(3, 3).options = test::setOf({1, 5});

    ASSERT_TRUE(page.addPuzzleToPage(board));
    EXPECT_EQ(page.pageCount, 1);
    EXPECT_EQ(page.selPuzzle, 1);
    EXPECT_EQ(page.pagePuzzles[1], (TPagePuzzle{450, 675, 1}));
    const TPrintSlot& slot = page.printSlots[1];
    EXPECT_EQ(slot.size, 6);
    for (int row = 1; row <= 6; ++row)
        for (int col = 1; col <= 6; ++col) EXPECT_EQ(slot.cells[col][row], board.cell(col, row));

    // The copy is frozen: later moves on the board do not reach it.
    test::place(board, 3, 3, 1);
    EXPECT_TRUE(page.printSlots[1].cells[3][3].isEmpty());

    page.pageLandscape = true;
    ASSERT_TRUE(page.addPuzzleToPage(board));
    EXPECT_EQ(page.pagePuzzles[2], (TPagePuzzle{675, 450, 2}));
}

TEST(printPage, theSeventhPuzzleIsRefused) {
    TPrintPage page;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(4 + i % 6)));
        putAt(page, page.pageCount, 100 + i, 200 + i);
    }
    page.selPuzzle = 3;
    const TPrintPage before = page;
    EXPECT_FALSE(page.addPuzzleToPage(boardOfSize(9)));
    EXPECT_EQ(page.pageCount, 6);
    EXPECT_EQ(page.selPuzzle, 3);
    EXPECT_EQ(page.pagePuzzles, before.pagePuzzles);
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(page.printSlots[s].size, before.printSlots[s].size);

    page.clearPage();
    EXPECT_EQ(page.pageCount, 0);
    EXPECT_EQ(page.selPuzzle, 0);
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(page.printSlots[s].size, 0);
        EXPECT_EQ(page.pagePuzzles[s].slot, 0);
    }
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(page.addPuzzleToPage(boardOfSize(5)));
}

TEST(printPage, deletionKeepsTheOrderAndAFreedSlotIsReused) {
    TPrintPage page;
    for (int n : {4, 5, 6}) ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(n)));
    putAt(page, 1, 100, 110);
    putAt(page, 2, 200, 220);
    putAt(page, 3, 300, 330);

    page.selPuzzle = 2;
    page.deletePagePuzzle();
    EXPECT_EQ(page.pageCount, 2);
    EXPECT_EQ(page.selPuzzle, 0);
    EXPECT_EQ(page.pagePuzzles[1], (TPagePuzzle{100, 110, 1}));
    EXPECT_EQ(page.pagePuzzles[2], (TPagePuzzle{300, 330, 3}));
    EXPECT_EQ(page.pagePuzzles[3].slot, 0);
    EXPECT_EQ(page.printSlots[2].size, 0);
    EXPECT_EQ(page.printSlots[3].size, 6);

    // Nothing selected: nothing happens.
    page.deletePagePuzzle();
    EXPECT_EQ(page.pageCount, 2);

    // The lowest free slot, but the top of the drawing order.
    ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(9)));
    EXPECT_EQ(page.pageCount, 3);
    EXPECT_EQ(page.selPuzzle, 3);
    EXPECT_EQ(page.pagePuzzles[3].slot, 2);
    EXPECT_EQ(page.printSlots[2].size, 9);
    EXPECT_EQ(page.slotOf(2).size, 6);
}

TEST(printPage, turningThePageAndBackRestoresEveryPuzzle) {
    TPrintPage page;
    const std::pair<int, int> places[] = {{450, 675}, {0, 0}, {900, 1350}, {-40, 1400}, {123, 7}};
    for (const auto& [x, y] : places) {
        ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(5)));
        putAt(page, page.pageCount, x, y);
    }
    page.rotatePositionsToLandscape();
    EXPECT_EQ(page.pagePuzzles[1], (TPagePuzzle{675, 450, 1}));
    EXPECT_EQ(page.pagePuzzles[2], (TPagePuzzle{0, 900, 2}));
    EXPECT_EQ(page.pagePuzzles[3], (TPagePuzzle{1350, 0, 3}));
    page.rotatePositionsToPortrait();
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(page.pagePuzzles[k].x, places[k - 1].first);
        EXPECT_EQ(page.pagePuzzles[k].y, places[k - 1].second);
    }
}

TEST(printPage, previewRectangles) {
    struct Case {
        const char* name;
        int n;
        float scale;
        int x, y;
        TRect rect;
    };
    const Case cases[] = {
        // side Round(177.5) = 178; Top Round(248.5) = 248: halves go to even.
        {"5 x 5 in the portrait centre", 5, 1.0f, 450, 675, {136, 248, 314, 426}},
        {"4 x 4 at the smallest scale", 4, 0.75f, 450, 675, {172, 284, 279, 391}},
        // 635 x 1.5 = 952.5 units, wider than the page: Round(476.25) = 476.
        {"9 x 9 at scale 1.5", 9, 1.5f, 450, 675, {-13, 100, 463, 576}},
        {"7 x 7 at the corner: halves to even", 7, 1.25f, 0, 900, {-154, 296, 155, 605}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPrintPage page;
        page.printScale = c.scale;
        ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(c.n)));
        putAt(page, 1, c.x, c.y);
        EXPECT_EQ(page.calcPuzzleRect(1), c.rect);
    }
}

TEST(printPage, puzzleAtFindsTheTopmostStrictlyInside) {
    TPrintPage page;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(5)));
    putAt(page, 3, 800, 1200); // (311, 511)-(489, 689) in preview pixels, off to the side
    // Entries 1 and 2 share (136, 248)-(314, 426).
    const struct {
        const char* name;
        int x, y;
        int expected;
    } cases[] = {
        {"overlap: the later entry", 200, 300, 2},
        {"left edge", 136, 300, 0},
        {"right edge", 314, 300, 0},
        {"top edge", 200, 248, 0},
        {"bottom edge", 200, 426, 0},
        {"just inside the corner", 137, 249, 2},
        {"just inside the far corner", 313, 425, 2},
        {"the third alone", 400, 600, 3},
        {"nothing there", 10, 10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(page.puzzleAt(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)),
                  c.expected);
    }
    // Selecting does not change the drawing order.
    page.selPuzzle = 1;
    EXPECT_EQ(page.puzzleAt(200, 300), 2);
}

TEST(printPage, frameOnACanvasFollowsTheFactor) {
    TPrintPage page;
    ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(5)));
    // Preview: 450 x 0.5 - 355 x 0.25 = 136.25; 675 x 0.5 - 88.75 = 248.75.
    const TPuzzleFrame preview = page.puzzleFrame(1, 0.5);
    EXPECT_EQ(preview.Left, 136);
    EXPECT_EQ(preview.Top, 249);
    EXPECT_EQ(preview.side, 178);
    // A printer 4961 pixels across, scale 1.5: f = 5.5122..., g = 8.268...
    page.printScale = 1.5f;
    const double f = 4961 / 900.0;
    const TPuzzleFrame printer = page.puzzleFrame(1, f);
    EXPECT_DOUBLE_EQ(printer.g, f * 1.5);
    EXPECT_EQ(printer.Left, 1013); // 2480.5 - 1467.57
    EXPECT_EQ(printer.Top, 2253);  // 3720.75 - 1467.57
    EXPECT_EQ(printer.side, 2935);
}

} // namespace
} // namespace ordano
