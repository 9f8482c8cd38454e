/*
 * Checks the drawing operations of TCanvas pixel by pixel on small images. Pen, brush and font are
 * plain members that stay in force until they are changed, and moveTo and lineTo share a current
 * position, so the order of statements within a test matters. A canvas made without a colour
 * starts white, which is how the tests recognise untouched pixels. Right and bottom bounds are
 * exclusive throughout.
 */
#include "canvas.h"

#include <gtest/gtest.h>

namespace ordano {
namespace {

constexpr QRgb white = 0xFFFFFF;
constexpr QRgb black = 0x000000;
constexpr QRgb red = 0xFF0000;
constexpr QRgb blue = 0x0000FF;

QRgb at(const TCanvas& c, int x, int y) {
    return c.image().pixel(x, y) & 0xFFFFFF;
}

// The second segment draws (2, 2) to (2, 6) and leaves (2, 7) to the blue third one. The last runs
// from (7, 7) up to (7, 3), so the starting point keeps its red.
TEST(canvas, polylineLeavesEachEndPointToTheNextSegment) {
    TCanvas c(QSize(10, 10));
    c.penColor = red;
    c.moveTo(7, 2);
    c.lineTo(2, 2);
    c.lineTo(2, 7);
    c.penColor = blue;
    c.lineTo(7, 7);
    c.lineTo(7, 2);
    EXPECT_EQ(at(c, 7, 2), red); // the start, not repainted by the closing segment
    EXPECT_EQ(at(c, 2, 2), red); // corners belong to the segment they start
    EXPECT_EQ(at(c, 2, 7), blue);
    EXPECT_EQ(at(c, 7, 7), blue);
    EXPECT_EQ(at(c, 4, 2), red);
    EXPECT_EQ(at(c, 7, 4), blue);
    EXPECT_EQ(at(c, 8, 2), white);
    EXPECT_EQ(at(c, 3, 3), white);
}

TEST(canvas, lineEndsBeforeItsEndPointInEveryDirection) {
    TCanvas c(QSize(10, 10));
    c.penColor = black;
    c.moveTo(5, 5);
    c.lineTo(1, 5); // leftwards: 5 .. 2
    EXPECT_EQ(at(c, 5, 5), black);
    EXPECT_EQ(at(c, 2, 5), black);
    EXPECT_EQ(at(c, 1, 5), white);
    c.moveTo(8, 1);
    c.lineTo(8, 4); // downwards: rows 1 .. 3
    EXPECT_EQ(at(c, 8, 3), black);
    EXPECT_EQ(at(c, 8, 4), white);
    c.moveTo(0, 0);
    c.lineTo(3, 3); // diagonal
    EXPECT_EQ(at(c, 2, 2), black);
    EXPECT_EQ(at(c, 3, 3), white);
}

// A pen of width 2 on y = 5 covers rows 4 and 5: the extra row lies above the path, not below it.
TEST(canvas, widePenCentresOnThePath) {
    TCanvas c(QSize(10, 10));
    c.penColor = black;
    c.penWidth = 2;
    c.moveTo(2, 5);
    c.lineTo(8, 5);
    EXPECT_EQ(at(c, 4, 4), black);
    EXPECT_EQ(at(c, 4, 5), black);
    EXPECT_EQ(at(c, 4, 6), white);
    EXPECT_EQ(at(c, 4, 3), white);
}

// The rings are columns 1 to 8 by rows 1 to 6, then 2 to 7 by 2 to 5. Each has red at its upper
// right and blue at its lower left; the inside is not filled, and a depth of 0 draws nothing.
TEST(canvas, bevelGivesTheUpperRightCornerToTheFirstColour) {
    TCanvas c(QSize(10, 8));
    c.bevel({1, 1, 9, 7}, 2, red, blue);
    const struct {
        int x, y;
        QRgb colour;
    } expected[] = {
        {8, 1, red},   {4, 1, red},   {1, 1, red},   {1, 5, red},   {1, 6, blue}, {5, 6, blue},
        {8, 6, blue},  {8, 2, blue},  {7, 2, red},   {2, 2, red},   {2, 5, blue}, {7, 5, blue},
        {4, 3, white}, {0, 0, white}, {9, 7, white}, {9, 1, white},
    };
    for (const auto& e : expected) EXPECT_EQ(at(c, e.x, e.y), e.colour) << e.x << ", " << e.y;

    TCanvas flat(QSize(4, 4));
    flat.bevel({0, 0, 4, 4}, 0, red, blue);
    EXPECT_EQ(at(flat, 0, 0), white);
}

TEST(canvas, shapesDrawTheirOutlineInsideTheirBounds) {
    TCanvas c(QSize(40, 30));
    c.penColor = black;
    c.brushColor = red;
    c.penWidth = 2;
    // Bounds of 5 and 15 cover pixels 5 to 14. The outline of width 2 takes columns 5 and 6, so
    // the fill starts at 7.
    c.rectangle(5, 5, 15, 15);
    EXPECT_EQ(at(c, 4, 10), white);
    EXPECT_EQ(at(c, 5, 10), black);
    EXPECT_EQ(at(c, 6, 10), black);
    EXPECT_EQ(at(c, 7, 10), red);
    EXPECT_EQ(at(c, 14, 14), black);
    EXPECT_EQ(at(c, 15, 14), white);

    c.penWidth = 1;
    c.roundRect(20, 5, 40, 25, 12, 12);
    EXPECT_EQ(at(c, 20, 5), white); // the corner keeps what was there
    EXPECT_EQ(at(c, 30, 5), black);
    EXPECT_EQ(at(c, 30, 6), red);
    EXPECT_EQ(at(c, 20, 15), black);
    EXPECT_EQ(at(c, 39, 24), white);

    c.brushStyle = Qt::NoBrush;
    c.brushColor = blue;
    c.ellipse(0, 18, 10, 28);
    EXPECT_EQ(at(c, 5, 18), black);
    EXPECT_EQ(at(c, 5, 23), white); // a clear brush leaves the inside
}

// A space has no ink, so the pixels show the background of the text cell alone.
TEST(canvas, textOutPaintsItsCellWithASolidBrushOnly) {
    TCanvas c(QSize(60, 40));
    c.font.setPixelSize(14);
    c.brushColor = red;
    const int w = c.textWidth(" ");
    const int h = c.textHeight(" ");
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 10);
    c.textOut(10, 10, " ");
    EXPECT_EQ(at(c, 10, 10), red);
    EXPECT_EQ(at(c, 10 + w - 1, 10 + h - 1), red);
    EXPECT_EQ(at(c, 10 + w, 10), white);
    EXPECT_EQ(at(c, 10, 10 + h), white);
    c.brushStyle = Qt::NoBrush;
    c.textOut(30, 10, " ");
    EXPECT_EQ(at(c, 30, 10), white);
}

TEST(canvas, drawLeavesOutTheTransparentColour) {
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 255, 255));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    TCanvas c(QSize(4, 4), Qt::red);
    // White is skipped, so the red canvas shows through at (1, 1); without the last argument the
    // white pixel is copied like the rest.
    c.draw(1, 1, picture, Qt::white);
    EXPECT_EQ(at(c, 1, 1), red);
    EXPECT_EQ(at(c, 2, 1), blue);
    c.draw(1, 2, picture);
    EXPECT_EQ(at(c, 1, 2), white);
}

} // namespace
} // namespace ordano
