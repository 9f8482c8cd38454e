/*
 * Pins down the model's number sets, where bit k stands for number k and a grid of size n uses
 * bits 1 to n. Expected values are written as raw masks or built with setOf. The bound functions
 * share one signature, so a single table runs them all.
 */
#include "fixtures.h"
#include "sets.h"

#include <gtest/gtest.h>

namespace ordano {
namespace {

using test::setOf;

TEST(sets, bitToNumOfCellNumbers) {
    EXPECT_EQ(bitToNum(emptyNumber), 0);
    EXPECT_EQ(bitToNum(0), 0);
    EXPECT_EQ(bitToNum(0x0200), 9);
    EXPECT_EQ(bitToNum(numToBit(4)), 4);
    EXPECT_EQ(bitToNum(setOf({2, 7})), 7); // the highest member
}

TEST(sets, fullSetPerSize) {
    // Bits 1 to 4: 2 + 4 + 8 + 16 = 30 = 0x1E; bit 0 stays clear.
    EXPECT_EQ(fullSetFor(4), 0x001E);
    EXPECT_EQ(fullSetFor(5), 0x003E);
    EXPECT_EQ(fullSetFor(9), 0x03FE);
}

struct SetCase {
    const char* what;
    TOptionSet (*fn)(TOptionSet, int);
    int n;
    TOptionSet in;
    TOptionSet expected;
};

TEST(sets, boundFunctions) {
    // A bound needs its member: an empty set, or one member for the second-bound functions, gives
    // 0. For {1,3,5} the second smallest is 3, leaving {4,5}.
    const SetCase cases[] = {
        {"belowMax {2,4}", belowMax, 5, setOf({2, 4}), setOf({1, 2, 3})},
        {"aboveMin {2,4}", aboveMin, 5, setOf({2, 4}), setOf({3, 4, 5})},
        {"belowSecondMax {2,4,5}", belowSecondMax, 5, setOf({2, 4, 5}), setOf({1, 2, 3})},
        {"aboveSecondMin {1,3,5}", aboveSecondMin, 5, setOf({1, 3, 5}), setOf({4, 5})},
        {"belowMax of largest 1", belowMax, 5, setOf({1}), 0},
        {"aboveMin of smallest N", aboveMin, 5, setOf({5}), 0},
        {"belowMax of empty", belowMax, 5, 0, 0},
        {"aboveMin of empty", aboveMin, 5, 0, 0},
        {"belowMax ignores bits above N", belowMax, 4, setOf({2, 6}), setOf({1})},
        {"aboveMin stops at N", aboveMin, 4, setOf({2}), setOf({3, 4})},
        {"belowSecondMax of one member", belowSecondMax, 5, setOf({4}), 0},
        {"aboveSecondMin of one member", aboveSecondMin, 5, setOf({2}), 0},
        {"belowSecondMax of nine", belowSecondMax, 9, fullSetFor(9), belowMax(setOf({8}), 9)},
        {"aboveSecondMin on 9", aboveSecondMin, 9, setOf({3, 8}), setOf({9})},
    };
    for (const SetCase& c : cases) {
        // Names the failing row, since all rows share one expectation.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.fn(c.in, c.n), c.expected);
    }
}

TEST(sets, bitCountCountsOnlyNumbersOfTheGrid) {
    EXPECT_EQ(bitCount(setOf({1, 3}), 5), 2);
    EXPECT_EQ(bitCount(emptyNumber | setOf({1, 3}), 5), 2); // bit 0 is no number
    EXPECT_EQ(bitCount(setOf({1, 6}), 5), 1);
    EXPECT_EQ(bitCount(fullSetFor(9), 9), 9);
}

} // namespace
} // namespace ordano
