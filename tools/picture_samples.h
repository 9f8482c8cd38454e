// Pictures of puzzles for the picture reader's tests, benchmark and trials:
// the print window's page read back from its PDF, the main window's
// screenshot, the peer's printout, and photos simulated from any of them.
#pragma once

#include "puzzle.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <string>

namespace ordano::samples {

// The print window's PDF of the puzzle, read back with pdftoppm at dpi; a
// null image when pdftoppm is missing or fails. dir holds the files.
QImage printedPage(const TPuzzle& puzzle, int dpi, const QString& dir);
// The main window with the puzzle loaded, as a screenshot.
QImage windowShot(const TPuzzle& puzzle, const QString& dir);
// The peer's printout (sgt-unequal --print, Ghostscript at dpi); null when
// either is missing.
QImage peerPrintout(const TPuzzle& puzzle, int dpi, const QString& dir);

// A phone photo of the picture's board simulated: cut around the dark part
// with some page left, seen at an angle and turned up to 10 degrees, light
// falling off across it, blurred, noisy and saved as JPEG at quality 60.
QByteArray simulatedPhoto(const QImage& clean, std::uint64_t seed);

// The picture as a camera stores it when held otherwise: the pixels turned or
// mirrored and an Exif orientation tag (1 to 8) that stands them up again,
// its numbers in Motorola or Intel order. A JPEG at the quality given.
QByteArray taggedJpeg(const QImage& upright, int orientation, bool motorola, int quality = 90);
// The JPEG bytes with an Exif block of the given TIFF bytes after the start.
QByteArray withExif(const QByteArray& jpeg, const QByteArray& tiff);
// The image turned clockwise by quarter turns.
QImage turned(const QImage& image, int quarters);

// The PNG bytes of an image.
QByteArray pngBytes(const QImage& image);

} // namespace ordano::samples

namespace ordano::samples {

// The puzzle as a newspaper prints it: a ruled grid, digits in a font of the
// family, the signs as characters on the lines (< > ^ v); the sign right of
// or below smudge (col, row; 0 for none) is drawn as a blot that leans
// neither way.
QImage ruledGrid(const TPuzzle& puzzle, const QString& family, int cell, TCellPos smudge = {},
                 bool smudgeDown = false);

} // namespace ordano::samples

namespace ordano::samples {

// How the signs between cells are drawn: characters (< > ^ v), chevrons of
// two strokes, filled triangles, or a small box at every sign place with a
// chevron in it where there is a sign.
enum class TSignDrawing : std::uint8_t { characters, chevrons, triangles, boxes };

// A newspaper page around the puzzle: a head, columns of text, the puzzle
// with its title and instructions, last week's solution in a small grid with
// every cell filled, and a cage puzzle's grid (dashed cages, small sums, no
// sign places); halftone in the shaded parts and the ink spread. The rects
// are the outer lines of each grid in the page's pixels.
struct TNewspaperPage {
    QImage image;
    QRect puzzle;
    QRect solution;
    QRect cages;
    int penEntries = 0; // digits a player wrote in, not givens
};
// penWork: a player's pen entries in some empty cells and pencil marks in
// others (none when no handwriting font is installed).
TNewspaperPage newspaperPage(const TPuzzle& puzzle, std::uint64_t seed, bool penWork = false);

// The family of the first handwriting font installed, empty when none is.
QString handwritingFamily();
// A player's pen entries (a handwriting font, each stroke jittered, blue or
// black ink) in about a third of the empty cells and pencil marks (small
// candidates in a corner) in about a third of the others, on the board whose
// outer lines are board. Returns how many pen entries were drawn.
int drawPenWork(QImage& image, const TPuzzle& puzzle, QRect board, std::uint64_t seed);
// Where ruledGrid draws the board's outer lines.
QRect ruledGridBoard(int size, int cell);
// A pale small "2" in the corner of every empty cell of a ruledGrid of cell
// 50 pixels: pencil marks, which are no givens.
void drawPencilTwos(QImage& page, const TPuzzle& puzzle);

// The picture a phone takes of a page (of the part around focus, when not
// null, else of all of it): curled like a page held in the hand
// (a smooth warp, not one homography), the camera tilted up to maxTilt
// degrees and turned in the plane up to maxTurn degrees either way, a dark
// table or a hand around it, a shadow across, uneven light, a colour cast,
// blur and grain, up to 4000 x 3000 pixels, JPEG at quality 70 to 90 with an
// Exif orientation tag (1 to 8 when exif, else 1) that stands it up.
struct TPhotoLook {
    double maxTilt = 45;
    double maxTurn = 30;
    bool exif = true;
    QRect focus;
};
struct TPhoto {
    QByteArray jpeg;
    int orientation = 1;
    QSize size; // upright
};
TPhoto photographed(const QImage& page, std::uint64_t seed, const TPhotoLook& look = {});

// App and web page screenshots of the puzzle.
enum class TScreenTheme : std::uint8_t { light, dark, coloured };
struct TScreenLook {
    TScreenTheme theme = TScreenTheme::light;
    TSignDrawing signs = TSignDrawing::triangles;
    bool web = false;        // a browser page, else a phone app
    bool playerWork = false; // entries in the player's colour and pencil marks
};
QImage screenshot(const TPuzzle& puzzle, const TScreenLook& look, std::uint64_t seed);

} // namespace ordano::samples
