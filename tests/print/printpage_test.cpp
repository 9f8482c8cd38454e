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
    struct TCase {
        const char* name;
        int n;
        float scale;
        int x, y;
        TRect rect;
    };
    const TCase cases[] = {
        // side Round(177.5) = 178; Top Round(248.5) = 248: halves go to even.
        {"5 x 5 in the portrait centre", 5, 1.0f, 450, 675, {136, 248, 314, 426}},
        {"4 x 4 at the smallest scale", 4, 0.75f, 450, 675, {172, 284, 279, 391}},
        // 635 x 1.5 = 952.5 units, wider than the page: Round(476.25) = 476.
        {"9 x 9 at scale 1.5", 9, 1.5f, 450, 675, {-13, 100, 463, 576}},
        {"7 x 7 at the corner: halves to even", 7, 1.25f, 0, 900, {-154, 296, 155, 605}},
    };
    for (const TCase& c : cases) {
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

TEST(printPage, aPuzzleThatSticksOutIsMovedBackOntoThePage) {
    struct TCase {
        const char* name;
        int n;
        float scale;
        bool landscape;
        int x, y;   // before
        int fx, fy; // after
        bool fits;
    };
    // A 5 x 5 at scale 1 is 355 units: its centre keeps 10 + 177.5 from the
    // left and top edges, 177.5 from the right and bottom ones.
    const TCase cases[] = {
        {"inside: left alone", 5, 1.0f, false, 450, 675, 450, 675, true},
        {"at the drag limits: left alone", 5, 1.0f, false, 188, 1172, 188, 1172, true},
        {"at the other limits: left alone", 5, 1.0f, false, 722, 188, 722, 188, true},
        {"past the top: row A would be cut", 5, 1.0f, false, 450, 60, 450, 188, true},
        {"past the left", 5, 1.0f, false, -40, 675, 188, 675, true},
        {"past the right and the bottom", 5, 1.0f, false, 890, 1340, 722, 1172, true},
        {"landscape: the long side across", 5, 1.0f, true, 1300, 890, 1172, 722, true},
        {"a float scale a hair above 1.2", 5, 1.2f, false, 900, 0, 687, 223, true},
        // 889 units: one centre across, 455 (10 + 444.5 to 900 - 444.5).
        {"9 x 9 at 1.4 just fits", 9, 1.4f, false, 450, 675, 455, 675, true},
        {"9 x 9 at 1.4 in landscape", 9, 1.4f, true, 675, 450, 675, 455, true},
        // 952.5 units, wider than the short side: its top left at the drag limit.
        {"9 x 9 at 1.5: to the top left", 9, 1.5f, false, 450, 675, 487, 487, false},
        {"9 x 9 at 1.45 in landscape", 9, 1.45f, true, 675, 450, 471, 471, false},
        {"8 x 8 at 1.5 fits", 8, 1.5f, false, 900, 1350, 476, 926, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPrintPage page;
        page.pageLandscape = c.landscape;
        page.printScale = c.scale;
        ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(c.n)));
        putAt(page, 1, c.x, c.y);
        EXPECT_EQ(page.fitPuzzleOnPage(1), c.fits);
        EXPECT_EQ(page.pagePuzzles[1], (TPagePuzzle{static_cast<std::int16_t>(c.fx),
                                                    static_cast<std::int16_t>(c.fy), 1}));
    }
}

TEST(printPage, aFittedPuzzleKeepsToTheDragLimitsAndToThePrinterPage) {
    // Every size and scale, both orientations, centres all over and beyond
    // the page: after fitting, the preview rectangle keeps to the drag limits
    // and the square printed at any printer's factor lies on its page.
    const int printerShortSides[] = {595, 1654, 2480, 4961};
    for (const bool landscape : {false, true})
        for (int n = 4; n <= 9; ++n)
            for (int position = 0; position <= 15; ++position) {
                TPrintPage page;
                page.pageLandscape = landscape;
                page.printScale = static_cast<float>((position + 15) * 0.05);
                ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(n)));
                const int W = page.pageWidth(), H = page.pageHeight();
                const TRect preview = previewRect(landscape);
                for (int x = -700; x <= W + 700; x += 53)
                    for (int y = -700; y <= H + 700; y += 61) {
                        putAt(page, 1, x, y);
                        if (!page.fitPuzzleOnPage(1)) {
                            ASSERT_TRUE(n == 9 && page.printScale > 1.4f) << n << " " << position;
                            continue;
                        }
                        SCOPED_TRACE(testing::Message()
                                     << n << " x " << n << " at " << page.printScale << ", from ("
                                     << x << ", " << y << ")");
                        const TRect r = page.calcPuzzleRect(1);
                        ASSERT_GE(r.Left, 5);
                        ASSERT_GE(r.Top, 5);
                        ASSERT_LE(r.Right, preview.Right);
                        ASSERT_LE(r.Bottom, preview.Bottom);
                        // The printer page's short side is a pixels, its factor a / 900.
                        for (const int a : printerShortSides) {
                            const TPuzzleFrame fr = page.puzzleFrame(1, a / double(pageShortSide));
                            ASSERT_GE(fr.Left, 0);
                            ASSERT_GE(fr.Top, 0);
                            ASSERT_LE((landscape ? fr.Top : fr.Left) + fr.side, a) << a;
                        }
                    }
            }
}

TEST(printPage, fittingThePageReportsTheFirstPuzzleTooLarge) {
    TPrintPage page;
    for (int n : {5, 9, 8, 9}) ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(n)));
    for (int k = 1; k <= 4; ++k) putAt(page, k, 850, 1300);
    EXPECT_EQ(page.fitPuzzlesOnPage(), 0); // at scale 1 all fit, moved in
    EXPECT_EQ(page.pagePuzzles[1], (TPagePuzzle{722, 1172, 1}));
    EXPECT_EQ(page.pagePuzzles[2], (TPagePuzzle{582, 1032, 2}));

    page.printScale = 1.5f;
    EXPECT_EQ(page.fitPuzzlesOnPage(), 2);
    EXPECT_EQ(page.pagePuzzles[2], (TPagePuzzle{487, 487, 2}));
    EXPECT_EQ(page.pagePuzzles[4], (TPagePuzzle{487, 487, 4}));
    EXPECT_EQ(page.pagePuzzles[3], (TPagePuzzle{476, 926, 3})); // 8 x 8, 847.5 units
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

TEST(printPage, anAddedPuzzleGoesToAFreePlace) {
    TPrintPage page;
    ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(5)));
    EXPECT_TRUE(page.moveToFreePlace(1)); // the centre is free: it stays
    EXPECT_EQ(page.pagePuzzles[1], (TPagePuzzle{450, 675, 1}));
    for (int n = 2; n <= 4; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(5)));
        EXPECT_TRUE(page.moveToFreePlace(n));
        EXPECT_FALSE(page.anyOverlap());
    }
    // At scale 1 a 5 x 5 (355 units) leaves a grid of 2 x 3 places; the
    // first puzzle in the centre blocks the middle row, so the fifth finds
    // the last free place and the sixth none.
    ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(5)));
    EXPECT_TRUE(page.moveToFreePlace(5));
    EXPECT_FALSE(page.anyOverlap());
    for (int k = 1; k <= 5; ++k) EXPECT_TRUE(page.fitPuzzleOnPage(k));
    ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(5)));
    EXPECT_FALSE(page.moveToFreePlace(6));
    EXPECT_TRUE(page.anyOverlap());
}

TEST(printPage, aFullPageLeavesTheNewPuzzleWhereItIsAndSaysSo) {
    TPrintPage page;
    page.printScale = 1.5f; // 9 x 9 boards of 952 units: one fills the page's width
    ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(9)));
    putAt(page, 1, 476 + 10, 700);
    ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(4)));
    const TPagePuzzle before = page.pagePuzzles[2];
    EXPECT_FALSE(page.moveToFreePlace(2));
    EXPECT_EQ(page.pagePuzzles[2], before);
    EXPECT_TRUE(page.anyOverlap());
    EXPECT_TRUE(page.overlapsOthers(1));
    EXPECT_TRUE(page.overlapsOthers(2));
}

TEST(printPage, puzzlesMovedOffTheGridLeaveRoomBetweenItsPlaces) {
    TPrintPage page;
    // Two 4 x 4 (285 units) on the grid's middle column block its places,
    // but leave the left and right strips free.
    page.pageLandscape = true;
    ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(4)));
    putAt(page, 1, 675, 150);
    ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(4)));
    putAt(page, 2, 675, 750);
    ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(4)));
    EXPECT_TRUE(page.moveToFreePlace(3));
    EXPECT_FALSE(page.anyOverlap());
}

TEST(printPage, aScaleIsSetOnlyWhereEveryPuzzleKeepsAPlace) {
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> centres; // of 5 x 5 puzzles, at scale 1
        float scale;
        bool set;
        int overlaps; // after
    } cases[] = {
        {"one grows where it is", {{450, 675}}, 1.5f, true, 0},
        // 532.5 units each: not side by side, but one above the other.
        {"side by side: the upper one moves", {{225, 675}, {675, 675}}, 1.5f, true, 0},
        // Two columns hold 426 units with the drag's gap at the left, not 443.75.
        {"six in a grid at 1.2",
         {{225, 225}, {675, 225}, {225, 675}, {675, 675}, {225, 1125}, {675, 1125}},
         1.2f,
         true,
         0},
        {"six in a grid at 1.25",
         {{225, 225}, {675, 225}, {225, 675}, {675, 675}, {225, 1125}, {675, 1125}},
         1.25f,
         false,
         0},
        // Dragged over each other before: smaller is always fine, larger
        // may not add to it.
        {"two on one spot, smaller", {{450, 675}, {450, 675}}, 0.75f, true, 1},
        {"two on one spot, larger", {{450, 675}, {450, 675}}, 1.5f, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPrintPage page;
        for (std::size_t k = 1; k <= c.centres.size(); ++k) {
            ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(5)));
            putAt(page, static_cast<int>(k), c.centres[k - 1].first, c.centres[k - 1].second);
        }
        const auto before = page.pagePuzzles;
        EXPECT_EQ(page.setScale(c.scale), c.set);
        EXPECT_FLOAT_EQ(page.printScale, c.set ? c.scale : 1.0f);
        EXPECT_EQ(page.overlapCount(), c.overlaps);
        EXPECT_EQ(page.tooLargeCount(), 0);
        if (!c.set) {
            EXPECT_EQ(page.pagePuzzles, before);
        }
    }
    // A 9 x 9 is larger than the page past 1.4.
    TPrintPage page;
    ASSERT_TRUE(page.addPuzzleToPage(boardOfSize(9)));
    EXPECT_TRUE(page.setScale(1.4f));
    EXPECT_FALSE(page.setScale(1.45f));
    EXPECT_FLOAT_EQ(page.printScale, 1.4f);
    EXPECT_EQ(page.tooLargeCount(), 0);
}

} // namespace
} // namespace ordano
