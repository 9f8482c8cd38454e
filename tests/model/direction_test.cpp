/*
 * Checks the direction table, the step from a cell and a way to the mark between two cells, and
 * the edge test. A pair's mark is kept by its left or upper cell, so up and left lead to a mark
 * kept by the neighbour. Conversions run there and back: markPointing turns the way into a
 * relation, and markTip must return the same way.
 */
#include "direction.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>
#include <utility>

namespace ordano {
namespace {

TEST(direction, eachWayHasItsOppositeAndItsOwnLetterAndGlyph) {
    for (const TDirection d : allDirections) {
        SCOPED_TRACE(directions[d].letter);
        const TDirectionInfo& i = directions[d];
        const TDirectionInfo& back = directions[i.opposite];
        EXPECT_EQ(back.opposite, d);
        EXPECT_EQ(std::make_pair(back.dcol, back.drow), std::make_pair(-i.dcol, -i.drow));
        EXPECT_EQ(std::abs(i.dcol) + std::abs(i.drow), 1);
        EXPECT_EQ(directionOfLetter(i.letter), d);
        EXPECT_EQ(directionOfGlyph(i.glyph), d);
    }
    EXPECT_EQ(directionOfLetter('u'), std::nullopt);
    EXPECT_EQ(directionOfGlyph('V'), std::nullopt);
}

// rlLess says the cell keeping the mark is the smaller of the pair.
TEST(direction, aMarkPointingAtTheNeighbourMakesTheCellTheGreater) {
    struct Case {
        TDirection way;
        TMarkPlace place;
        TRelation mark;
    };
    // From column 3, row 3, up leads to the down mark kept at column 3, row 2; pointing at that
    // cell makes it the smaller, hence rlLess.
    const Case cases[] = {
        {drUp, {3, 2, drDown}, rlLess},
        {drRight, {3, 3, drRight}, rlGreater},
        {drDown, {3, 3, drDown}, rlGreater},
        {drLeft, {2, 3, drRight}, rlLess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(directions[c.way].letter);
        const TMarkPlace place = markPlaceOf(3, 3, c.way);
        EXPECT_EQ(std::make_tuple(place.col, place.row, place.axis),
                  std::make_tuple(c.place.col, c.place.row, c.place.axis));
        EXPECT_EQ(markPointing(place.axis, c.way), c.mark);
        EXPECT_EQ(markTip(place.axis, c.mark), c.way);
        TCell keeper;
        (place.axis == drRight ? keeper.rightMark : keeper.downMark) = c.mark;
        EXPECT_EQ(axisMark(keeper, place.axis), c.mark);
    }
}

TEST(direction, neighboursEndAtTheEdges) {
    EXPECT_FALSE(hasNeighbour(4, 1, 1, drUp));
    EXPECT_FALSE(hasNeighbour(4, 1, 1, drLeft));
    EXPECT_TRUE(hasNeighbour(4, 1, 1, drRight));
    EXPECT_TRUE(hasNeighbour(4, 1, 1, drDown));
    EXPECT_FALSE(hasNeighbour(4, 4, 4, drRight));
    EXPECT_FALSE(hasNeighbour(4, 4, 4, drDown));
    // Cell 4, 4 had no neighbour below at size 4 but has one at size 9: the edge follows the size
    // passed in.
    EXPECT_TRUE(hasNeighbour(9, 4, 4, drDown));
}

} // namespace
} // namespace ordano
