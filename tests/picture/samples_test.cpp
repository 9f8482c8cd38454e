// The test pictures' makers themselves: where they say the grids are, the
// grids are; the camera's Exif tag is there and stands the photo up; a
// player's pen work stays out of the printed givens.
#include "picture_samples.h"
#include "textformat.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace ordano {
namespace {

// Checks the sample makers against what they report about their own pictures, so that tests built
// on them don't blame the reader for a bad sample. Newspaper pages are sampled along the rects
// they return, photos are decoded with and without their Exif turn, and pen work is compared pixel
// by pixel with the page before it. Fixed seeds vary the pictures, and the failure messages name
// the seed.
const char* const fourByFour = "4:3,0,0L,0,0,0,0D,0,0,0,0,0U,0U,0,0,2,";
const char* const nineByNine =
    "9:0,0,0RL,0,0D,0L,0,0RL,0,7U,0L,0RD,0R,0D,0U,0,0,0,0,0,0,0D,0,2,0D,0L,0D,0U,0L,0,0RD,0R,0D,0,"
    "0,0,0R,0U,0U,0D,0,0L,6,0,0L,0,0,0U,0,0,0U,0D,0,0,0,0R,0,0R,0,0,0,0R,0U,0U,0U,0L,0,8D,0,0D,0,"
    "0D,0,0U,0R,0,0,0,0,1,0,";

// A bad id is reported but the puzzle is still returned, since ASSERT can't leave a function that
// returns a value.
TPuzzle puzzleOf(const char* id) {
    const TParseResult r = parseGameId(id);
    EXPECT_TRUE(r.ok) << id;
    return r.puzzle;
}

// Every tenth pixel along the rect's four sides is ink.
void expectOutlined(const QImage& page, QRect r, const char* what) {
    // Keeps the samples below from being taken on a rect that lies off the page. A failure leaves
    // this helper only; the caller goes on with its next check.
    ASSERT_TRUE(page.rect().contains(r)) << what;
    int light = 0;
    // Eleven steps, 0 to 10, take in both ends of a side: a width of 200 gives offsets 0, 20 and
    // so on up to 200.
    for (int k = 0; k <= 10; ++k) {
        const int x = r.left() + r.width() * k / 10, y = r.top() + r.height() * k / 10;
        for (QPoint at : {QPoint(x, r.top()), QPoint(x, r.top() + r.height()), QPoint(r.left(), y),
                          QPoint(r.left() + r.width(), y)})
            if (qGray(page.pixel(at.x() < page.width() ? at : at - QPoint(1, 0))) > 128) ++light;
    }
    // Checked once after all samples, so a misplaced grid gives one message and not one a pixel.
    EXPECT_EQ(light, 0) << what << " is not outlined where the page says";
}

TEST(newspaperPages, theGridsAreWhereThePageSaysAndApart) {
    for (const char* id : {fourByFour, nineByNine})
        for (std::uint64_t seed : {1, 2, 3}) {
            SCOPED_TRACE(std::string(id).substr(0, 2) + " seed " + std::to_string(seed));
            const samples::TNewspaperPage page = samples::newspaperPage(puzzleOf(id), seed);
            expectOutlined(page.image, page.puzzle, "the puzzle");
            expectOutlined(page.image, page.solution, "last week's solution");
            expectOutlined(page.image, page.cages, "the cage puzzle");
            // Three rects make three pairs, and each pair is tested.
            EXPECT_FALSE(page.puzzle.intersects(page.solution));
            EXPECT_FALSE(page.puzzle.intersects(page.cages));
            EXPECT_FALSE(page.solution.intersects(page.cages));
        }
}

TEST(photographedPages, theExifTagStandsThePhotoUp) {
    const QImage page = samples::newspaperPage(puzzleOf(fourByFour), 1).image;
    for (std::uint64_t seed : {1, 2, 3, 4}) {
        const samples::TPhoto photo = samples::photographed(page, seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", orientation " +
                     std::to_string(photo.orientation));
        QBuffer stored;
        stored.setData(photo.jpeg);
        QImageReader raw(&stored, "jpeg");
        // Without the turn the reader gives the pixels as stored.
        raw.setAutoTransform(false);
        const QSize rawSize = raw.read().size();
        // Exif orientations 5 to 8 include a quarter turn, so width and height are swapped in the
        // file: a photo 300 by 200 upright is stored as 200 by 300.
        EXPECT_EQ(rawSize, photo.orientation >= 5 ? photo.size.transposed() : photo.size);
        // A second buffer, because the first has been read through already.
        QBuffer again;
        again.setData(photo.jpeg);
        QImageReader upright(&again, "jpeg");
        upright.setAutoTransform(true);
        EXPECT_EQ(upright.read().size(), photo.size);
        // Only orientation 1 means no turn, so the tag must be there for the others and do nothing
        // for this one.
        EXPECT_EQ(upright.transformation() == QImageIOHandler::TransformationNone,
                  photo.orientation == 1);
    }
}

TEST(penWork, staysInTheEmptyCells) {
    if (samples::handwritingFamily().isEmpty())
        GTEST_SKIP() << "no handwriting font (fonts-dkg-handwriting)";
    const TPuzzle p = puzzleOf(fourByFour);
    const int cell = 60;
    // The pen draws on a copy in this same format, so a pixel that differs was changed by the pen
    // and not by a conversion.
    const QImage clean =
        samples::ruledGrid(p, "DejaVu Sans", cell).convertToFormat(QImage::Format_RGB32);
    const QRect board = samples::ruledGridBoard(p.gridSize, cell);
    int entries = 0;
    for (std::uint64_t seed : {1, 2, 3}) {
        QImage penned = clean;
        entries += samples::drawPenWork(penned, p, board, seed);
        for (int y = 0; y < clean.height(); ++y)
            for (int x = 0; x < clean.width(); ++x) {
                if (penned.pixel(x, y) == clean.pixel(x, y)) continue;
                // Pixels to 1-based cells: 130 right of the board's edge is 1 + 130 / 60 = column
                // 3. Division rounds towards zero, so a pixel just left of the board would also
                // give column 1; contains is therefore asked first, and cell only for pixels on
                // the board.
                const int col = 1 + (x - board.left()) / cell, row = 1 + (y - board.top()) / cell;
                ASSERT_TRUE(board.contains(x, y) && p.cell(col, row).isEmpty())
                    << "seed " << seed << " drew at " << x << "," << y;
            }
    }
    // Without this a pen that never drew would pass the loop above.
    EXPECT_GT(entries, 0);
}

} // namespace
} // namespace ordano
