// Reading a puzzle from a picture: a photo of a printed page, a scan or a
// screenshot. Finds the board, reads its digits and signs, and says where it
// is unsure. Plain C++ on OpenCV, shared by the window and ordano-cli.
#pragma once

#include "diagnose.h"
#include "puzzle.h"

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
    // Digits unlike the print of the givens (a pen, a hand, a player's
    // colour), not taken as givens; and whether pencil marks were left out.
    int handwritten = 0;
    bool pencil = false;

    // Every cell and sign confident, the board's way up known and exactly
    // one solution.
    bool sure() const {
        return status == TPictureStatus::read && doubtful.empty() && !turnDoubtful &&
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
