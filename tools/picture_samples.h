// Pictures of puzzles for the picture reader's tests, benchmark and trials:
// the print window's page read back from its PDF, the main window's
// screenshot, the peer's printout, and photos simulated from any of them.
#pragma once

#include "puzzle.h"

#include <QByteArray>
#include <QImage>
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
// its numbers in Motorola or Intel order. A JPEG at quality 90.
QByteArray taggedJpeg(const QImage& upright, int orientation, bool motorola);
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
