#include "look.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace ordano {
namespace {

TEST(look, eachFontMakerMeasuresAsItsNameSays) {
    for (int height : {13, 14, 16, 18, 20, 22}) {
        for (bool bold : {false, true}) {
            SCOPED_TRACE(testing::Message() << height << (bold ? " bold" : ""));
            // Whole-pixel font sizes land within a pixel of the cell height asked for.
            const QFont cell = cellHeightFont(height, bold);
            EXPECT_NEAR(QFontMetrics(cell).height(), height, 1);
            EXPECT_EQ(cell.bold(), bold);
            const QFont pixels = pixelSizeFont(height, bold);
            EXPECT_EQ(pixels.pixelSize(), height);
            EXPECT_EQ(pixels.bold(), bold);
        }
    }
    EXPECT_EQ(pointSizeFont(30).pointSize(), 30);
}

} // namespace
} // namespace ordano
