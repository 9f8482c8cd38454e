// Reading a puzzle from a picture: a photo of a printed page, a scan or a
// screenshot. Finds the board, reads its digits and signs, and says where it
// is unsure. Plain C++ on OpenCV, shared by the window and ordano-cli.
#pragma once

#include "diagnose.h"
#include "puzzle.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ordano {

enum class TPictureStatus : std::uint8_t { read, notPicture, noPuzzle, tooLarge };

// A place the reader may have misread: a cell, or the sign right of or below it.
struct TPlace {
    enum TKind : std::uint8_t { cell, rightSign, downSign };
    TKind kind = cell;
    TCellPos at;
    // "A3", "the sign between C4 and C5"
    std::string name() const;
    TMessage message() const;
    friend bool operator==(const TPlace&, const TPlace&) = default;
};

// A point of the picture read, in its pixels: x right, y down.
struct TPicturePoint {
    double x = 0, y = 0;
};

// Where a board lies in the picture, in its pixels (as stood up by its
// orientation tag): the box around the board's outline.
struct TPictureBox {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const TPictureBox&, const TPictureBox&) = default;
};

struct TPictureReading {
    TPictureStatus status = TPictureStatus::notPicture;
    std::string error;            // why nothing was read: "not a picture" ...
    TMessage why;                 // the same as a message; error is its English
    TPuzzle puzzle;               // the givens and marks read, as if typed in
    std::vector<TPlace> doubtful; // in reading order, cells before signs
    TVerdict solutions = vdNoSolution;
    // Where the solution count chose between close readings, in words:
    // "the sign between C4 and C5 read as >, the one reading with one solution".
    std::string picked;
    TMessage pickedMessage; // picked is its English
    // Which way up the board stands was not told: no givens, or only such as
    // read alike turned. The board is read as it stands in the picture.
    bool turnDoubtful = false;
    // The picture as the reader saw it (stood up as its tag says, perhaps
    // decoded smaller), and the board's outer corners in it, going round
    // from A1's: top left, top right, bottom right, bottom left of the board
    // as read. No board found: all zero.
    int pictureWidth = 0, pictureHeight = 0;
    std::array<TPicturePoint, 4> corners{};
    // Digits unlike the print of the givens (a pen, a hand, a player's
    // colour), not taken as givens; and whether pencil marks were left out.
    int handwritten = 0;
    bool pencil = false;

    // A point of the board in the picture: col and row run from 0 at the
    // board's top left corner to its size at the bottom right, mapped by the
    // projective map through the corners.
    TPicturePoint at(double col, double row) const;
    // The box of a place in the picture, corners going round as the board's:
    // a cell's square, a sign's place between its two cells.
    std::array<TPicturePoint, 4> outline(const TPlace& place) const;

    TPictureBox place; // the board read
    // Another grid of the picture could as well be the puzzle: the larger
    // was read.
    bool twoPuzzles = false;
    // The other grids found in the picture, each read as a board of its own
    // (a solution grid, another puzzle's grid), in reading order of their
    // places; none of them has others or twoPuzzles.
    std::vector<TPictureReading> others;

    // Every cell and sign confident, the board's way up known, no other
    // puzzle beside it and exactly one solution.
    bool sure() const {
        return status == TPictureStatus::read && doubtful.empty() && !turnDoubtful && !twoPuzzles &&
               solutions == vdOneSolution;
    }
    // "A3, the sign between C4 and C5"
    std::string doubtfulText() const;
    // "3 handwritten digits left out, pencil marks left out"; empty for none.
    TMessage leftOut() const;
};

// A grey picture in memory, one byte a pixel, rows stride bytes apart.
struct TGrayPicture {
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    const unsigned char* pixels = nullptr;
};

// Larger pictures are refused (a JPEG is decoded at a fraction of its size
// instead); a phone photo has a tenth of this.
inline constexpr long long maxPicturePixels = 60'000'000;

// The bytes start like a picture file the reader decodes (PNG or JPEG; the
// window hands over whatever else Qt reads as a TGrayPicture), so they are no
// puzzle text or record.
bool looksLikePicture(const unsigned char* data, std::size_t size);
TPictureReading readPicture(const unsigned char* data, std::size_t size);
TPictureReading readPicture(const TGrayPicture& picture);

} // namespace ordano
