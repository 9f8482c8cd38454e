/*
 * Checks the basic rules one by one on a TBasicRules, then the search that picks the first rule to
 * fire, and the step that applies its finding. A rule returns a code and fills hintList from slot
 * 1; searchHint hands the entries on as a finding, and applyHint removes their red options from
 * the board. An entry names its row before its column, unlike cell(), and its last two fields are
 * the options shown as reason and the red ones.
 */
#include "basic_rules.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace ordano {
namespace {

using test::place;
using test::setOf;

TEST(hints, compareTrimExample) {
    TPuzzle p = test::emptyPuzzle(5);
    // The sets go in as options of the smaller and the greater cell and come back as what each
    // loses. The greater's maximum is 4, so the smaller loses 4 and 5; the smaller's minimum is 2,
    // so the greater loses 1.
    TOptionSet s = setOf({2, 4, 5}), g = setOf({1, 3, 4});
    EXPECT_TRUE(TBasicRules(p).compareTrim(s, g));
    EXPECT_EQ(s, setOf({4, 5}));
    EXPECT_EQ(g, setOf({1}));

    s = setOf({1, 2});
    g = setOf({3, 4});
    EXPECT_FALSE(TBasicRules(p).compareTrim(s, g));
    EXPECT_EQ(s | g, 0);
}

TEST(hints, rowCompareNamesBothCells) {
    TPuzzle p = test::fromPicture(R"(
        . . . . .

        . . . . .

        . .<. . .

        . . . . .

        . . . . .
    )");
    // B-style names aside, the left cell must stay below 4 and the right one above 3, which gives
    // the red sets expected here.
    p.cell(2, 3).options = setOf({3, 4, 5});
    p.cell(3, 3).options = setOf({1, 2, 4});
    TBasicRules pRules(p);
    EXPECT_EQ(pRules.compareHint(2, 3), hkRowCompare);
    EXPECT_EQ(pRules.hintList[1], (THintCell{3, 2, 0, setOf({4, 5})}));
    EXPECT_EQ(pRules.hintList[2], (THintCell{3, 3, 0, setOf({1, 2})}));
    EXPECT_EQ(pRules.hintList[3], THintCell{});
}

TEST(hints, greaterMarkDownwardsTrimsTheOtherWay) {
    TPuzzle p = test::fromPicture(R"(
        . . . . .
        v
        . . . . .

        . . . . .

        . . . . .

        . . . . .
    )");
    TBasicRules pRules(p);
    // The upper cell is the greater one here, so it loses 1 and the lower cell loses 5.
    EXPECT_EQ(pRules.compareHint(1, 1), hkColCompare);
    EXPECT_EQ(pRules.hintList[1], (THintCell{1, 1, 0, setOf({1})}));
    EXPECT_EQ(pRules.hintList[2], (THintCell{2, 1, 0, setOf({5})}));
}

TEST(hints, placedCellGetsNoEntry) {
    TPuzzle p = test::emptyPuzzle(5);
    p.cell(1, 1).rightMark = rlLess;
    place(p, 1, 1, 3);
    p.cell(2, 1).options = setOf({1, 2, 5});
    TBasicRules pRules(p);
    EXPECT_EQ(pRules.compareHint(1, 1), hkRowCompare);
    // Slots keep their meaning: the placed cell leaves slot 1 blank, and its neighbour stays in
    // slot 2.
    EXPECT_EQ(pRules.hintList[1], THintCell{});
    EXPECT_EQ(pRules.hintList[2], (THintCell{1, 2, 0, setOf({1, 2})}));
}

TEST(hints, brokenPlacedPairFiresWithoutEntries) {
    TPuzzle p = test::emptyPuzzle(5);
    p.cell(1, 1).rightMark = rlLess;
    place(p, 1, 1, 4);
    place(p, 2, 1, 2);
    TBasicRules pRules(p);
    // 4 < 2 is broken, yet there are no options to remove, so a code other than hkNone does not
    // promise entries.
    EXPECT_EQ(pRules.compareHint(1, 1), hkRowCompare);
    EXPECT_EQ(pRules.hintList, THintList{});
}

TEST(hints, twoSidedRowCompare) {
    // B1 > B2 < B3: B2 lies below two distinct numbers, so not 4 or 5.
    TPuzzle p = test::fromPicture(R"(
        . . . . .

        .>.<. . .

        . . . . .

        . . . . .

        . . . . .
    )");
    // The single marks find nothing to trim once the pair options allow it.
    p.cell(1, 2).options = setOf({2, 3, 4, 5});
    p.cell(3, 2).options = setOf({2, 3, 4, 5});
    // The neighbours reach 5 at most and differ, so one of them is at most 4 and B2 at most 3. A
    // single mark only asks B2 to stay below 5, which it already does.
    p.cell(2, 2).options = setOf({1, 2, 3, 4});
    TBasicRules pRules(p);
    EXPECT_EQ(pRules.compareHint(2, 2), hkRowCompare2);
    // V is stored whole: 5 is red although it is no option any more.
    EXPECT_EQ(pRules.hintList[1], (THintCell{2, 2, 0, setOf({4, 5})}));

    place(p, 3, 2, 5); // a placed neighbour switches the rule off
    p.cell(2, 2).options = setOf({1, 2, 3, 4});
    // The same pRules answers differently once p has changed: it reads the live board, not a copy.
    EXPECT_EQ(pRules.compareHint(2, 2), hkNone);
}

TEST(hints, twoSidedColumnCompareGreaterThanBoth) {
    TPuzzle p = test::fromPicture(R"(
        . . . .
            ^
        . . . .
            v
        . . . .

        . . . .
    )");
    p.cell(3, 1).options = setOf({1, 2, 3});
    p.cell(3, 3).options = setOf({1, 2, 3});
    // B3 must exceed two different numbers, so it is at least 3 and loses 1 and 2; one mark alone
    // would only rule out 1.
    p.cell(3, 2).options = setOf({2, 3, 4});
    TBasicRules pRules(p);
    EXPECT_EQ(pRules.compareHint(3, 2), hkColCompare2);
    EXPECT_EQ(pRules.hintList[1], (THintCell{2, 3, 0, setOf({1, 2})}));
}

TEST(hints, subsetOrder) {
    TPuzzle p = test::emptyPuzzle(5);
    std::vector<TOptionSet> seen;
    TBasicRules pRules(p);
    // firstSubset already sets a valid mask, so the loop uses it before asking for the next; a
    // while loop would skip {1, 2}.
    pRules.firstSubset(2);
    do seen.push_back(pRules.subsetMask);
    while (pRules.nextSubset(2));
    const std::vector<TOptionSet> expected = {
        setOf({1, 2}), setOf({1, 3}), setOf({1, 4}), setOf({1, 5}), setOf({2, 3}),
        setOf({2, 4}), setOf({2, 5}), setOf({3, 4}), setOf({3, 5}), setOf({4, 5})};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(pRules.subsetMask, setOf({4, 5})); // unchanged after the last

    TPuzzle q = test::emptyPuzzle(9);
    int count = 0;
    TBasicRules qRules(q);
    qRules.firstSubset(4);
    do ++count;
    while (qRules.nextSubset(4));
    EXPECT_EQ(count, 126);
}

TEST(hints, rowSubsetExample) {
    TPuzzle p = test::emptyPuzzle(4);
    p.cell(1, 1).options = setOf({1, 2});
    p.cell(2, 1).options = setOf({1, 2});
    p.cell(4, 1).options = setOf({3, 4});
    TBasicRules pRules(p);
    EXPECT_EQ(pRules.rowSubsetHint(1, 2), hkRowSubset);
    EXPECT_EQ(pRules.subsetMask, setOf({1, 2}));
    EXPECT_EQ(pRules.hintList[1], (THintCell{1, 1, setOf({1, 2}), 0}));
    EXPECT_EQ(pRules.hintList[2], (THintCell{1, 2, setOf({1, 2}), 0}));
    // In subset hints the slot is the position in the line. A1 and A2 use up 1 and 2, so A3 loses
    // both; A4 has neither and gets an entry without options.
    EXPECT_EQ(pRules.hintList[3], (THintCell{1, 3, 0, setOf({1, 2})}));
    EXPECT_EQ(pRules.hintList[4], (THintCell{1, 4, 0, 0}));
}

TEST(hints, subsetRuleOnFullRowsNeverFires) {
    TPuzzle p = test::emptyPuzzle(5);
    for (int k = 1; k <= 4; ++k) {
        TBasicRules pRules(p);
        EXPECT_EQ(pRules.rowSubsetHint(1, k), hkNone);
        EXPECT_EQ(pRules.colSubsetHint(3, k), hkNone);
        // A failed rule has run through all subsets and leaves the last one, the k highest
        // numbers: {4, 5} for k = 2.
        EXPECT_EQ(pRules.subsetMask, fullSetFor(5) & ~belowMax(numToBit(6 - k), 5));
        EXPECT_EQ(pRules.hintList, THintList{});
    }
}

TEST(hints, columnSubsetOfSizeNMinusOne) {
    TPuzzle p = test::emptyPuzzle(4);
    // Only D4 can take a 1 in column 4.
    for (int r = 1; r <= 3; ++r) p.cell(4, r).options = setOf({2, 3, 4});
    for (int c = 1; c <= 3; ++c) p.cell(c, 4).options = setOf({2, 3, 4});
    TBasicRules pRules(p);
    // A4, B4 and C4 use up 2, 3 and 4, so D4 loses these and keeps 1, the step singleCell() then
    // reports.
    EXPECT_EQ(pRules.colSubsetHint(4, 3), hkColSubset);
    EXPECT_EQ(pRules.hintList[4], (THintCell{4, 4, 0, setOf({2, 3, 4})}));
    EXPECT_EQ(pRules.singleCell(), (THintStep{{4, 4}, 1}));
}

TEST(hints, searchTriesMarksFirstInReadingOrder) {
    TPuzzle p = test::fromPicture(R"(
        . . . .

        . . . .
            ^
        .>. . .

        . . . .
    )");
    p.cell(1, 1).options = setOf({2}); // a single option cell, found only later
    const THintFinding f = p.searchHint();
    // The mark kept by B3 wins over the row mark kept by C1: the search goes cell by cell, not
    // through all row marks first.
    EXPECT_EQ(f.code, hkColCompare);
    EXPECT_EQ(hintText(f), "B3 (< , >) column compare");
}

TEST(hints, searchSubsetSizesAlternate) {
    // Size N-1 (a single cell for a number) is tried before size 2.
    TPuzzle p = test::emptyPuzzle(4);
    p.cell(1, 2).options = setOf({1, 2});
    p.cell(2, 2).options = setOf({1, 2});
    for (int c = 1; c <= 3; ++c) p.cell(c, 4).options &= ~setOf({4});
    const THintFinding f = p.searchHint();
    // Row B has a pair that would fire at size 2, but row D further down is reported: each size is
    // tried on all rows before the next size.
    EXPECT_EQ(f.code, hkRowSubset);
    EXPECT_EQ(hintText(f), "row D: D4 single cell for option (4)");
}

TEST(hints, searchRowsBeforeColumnsAndTexts) {
    struct Case {
        const char* what;
        void (*setup)(TPuzzle&);
        std::uint8_t code;
        std::string text;
    };
    // C2 with the single option 3 would fire in row C and in column 2 alike; the text expected
    // shows that the row is asked first.
    const Case cases[] = {
        {"single option in a column", [](TPuzzle& p) { p.cell(2, 3).options = setOf({3}); },
         hkRowSubset, "row C: C2 single option cell (3)"},
        {"full option cells",
         [](TPuzzle& p) {
             p.cell(1, 1).options = setOf({1, 2});
             p.cell(2, 1).options = setOf({1, 2});
             p.cell(4, 1).options = setOf({3, 4});
         },
         hkRowSubset, "row A: full option cells"},
        {"column when no row fires",
         [](TPuzzle& p) {
             p.setGridSize(5);
             // The two cells lie in different rows, A and D, so the pair exists only in column 5.
             p.cell(5, 1).options = setOf({1, 2});
             p.cell(5, 4).options = setOf({1, 2});
         },
         hkColSubset, "column 5: full option cells"},
        {"nothing to find", [](TPuzzle&) {}, hkNone, "no hints"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPuzzle p = test::emptyPuzzle(4);
        c.setup(p);
        const THintFinding f = p.searchHint();
        EXPECT_EQ(f.code, c.code);
        EXPECT_EQ(hintText(f), c.text);
    }
}

// The player's road: A1 < A2 on an empty 4 x 4.
TEST(hints, findApplyAndRunDry) {
    TPuzzle p = test::fromPicture(R"(
        .<. . .

        . . . .

        . . . .

        . . . .
    )");
    THintFinding f = p.searchHint();
    EXPECT_EQ(hintText(f), "A1 (< , >) row compare");
    // The search leaves the board as it was.
    EXPECT_EQ(p.cell(1, 1).options, setOf({1, 2, 3, 4}));
    // The finding holds just the used entries, counted from 0, where hintList starts at slot 1.
    ASSERT_EQ(f.cells.size(), 2u);
    EXPECT_EQ(f.cells[0].redOptions, setOf({4}));
    EXPECT_EQ(f.cells[1].redOptions, setOf({1}));
    EXPECT_TRUE(p.applyHint(f));
    EXPECT_EQ(p.cell(1, 1).options, setOf({1, 2, 3}));
    EXPECT_EQ(p.cell(2, 1).options, setOf({2, 3, 4}));
    // A1 now stays below 4 and A2 above 1, which is all this mark can say, so the search runs dry.
    EXPECT_EQ(hintText(p.searchHint()), "no hints");
    EXPECT_FALSE(p.applyHint(THintFinding{}));
}

TEST(hints, applyRemovesOnlyRedOptions) {
    TPuzzle p = test::emptyPuzzle(4);
    p.cell(1, 1).options = setOf({1, 2});
    p.cell(2, 1).options = setOf({1, 2});
    p.cell(4, 1).options = setOf({3, 4});
    TBasicRules pRules(p);
    ASSERT_EQ(pRules.rowSubsetHint(1, 2), hkRowSubset);
    THintFinding f;
    f.code = hkRowSubset;
    // The rule fills only pRules, so the finding is put together by hand before it can be applied.
    f.cells = pRules.hintCells();
    EXPECT_TRUE(p.applyHint(f));
    EXPECT_EQ(p.cell(1, 1).options, setOf({1, 2}));
    EXPECT_EQ(p.cell(3, 1).options, setOf({3, 4}));
    EXPECT_FALSE(p.applyHint(f)); // nothing left to remove
}

} // namespace
} // namespace ordano
