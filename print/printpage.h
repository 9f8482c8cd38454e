// The print page: up to six frozen copies of the board, placed by their
// centres on a page of fixed proportions and drawn at one common scale.
// Plain C++: the window and the printer draw it, this only holds and moves it.
#pragma once

#include "boardgeometry.h"
#include "puzzle.h"

#include <array>
#include <cstdint>

namespace ordano {

// Page units: 900 across the short side, 1350 along the long side.
inline constexpr int pageShortSide = 900;
inline constexpr int pageLongSide = 1350;
inline constexpr int maxPagePuzzles = 6;
// Preview pixels per page unit.
inline constexpr double previewFactor = 0.5;
// A drag stops 5 preview pixels short of the left and top page edges.
inline constexpr int pageEdgeGap = 10;

// The preview of a page, in preview pixels: 450 x 675 upright.
constexpr TRect previewRect(bool landscape) {
    const int shortSide = static_cast<int>(pageShortSide * previewFactor);
    const int longSide = static_cast<int>(pageLongSide * previewFactor);
    return landscape ? TRect{0, 0, longSide, shortSide} : TRect{0, 0, shortSide, longSide};
}

// Nearest integer, halves to the even neighbour.
int roundEven(double v);

// One stored copy of a board; size 0 = free.
struct TPrintSlot {
    std::uint8_t size = 0;
    TGrid cells{};
};

// One puzzle on the page: its centre in page units and the slot with its cells.
struct TPagePuzzle {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint8_t slot = 0; // 0 in an entry beyond pageCount
    friend bool operator==(const TPagePuzzle&, const TPagePuzzle&) = default;
};

// Where a puzzle's outer square lands on a canvas of f pixels per page unit,
// and g, the canvas pixels per board pixel.
struct TPuzzleFrame {
    int Left = 0;
    int Top = 0;
    int side = 0;
    double g = 0;
};

class TPrintPage {
  public:
    // Entries and slots are 1-based; index 0 is never used.
    std::array<TPrintSlot, maxPagePuzzles + 1> printSlots{};
    std::array<TPagePuzzle, maxPagePuzzles + 1> pagePuzzles{};
    std::uint8_t pageCount = 0;
    std::uint8_t selPuzzle = 0;
    bool pageLandscape = false;
    float printScale = 1.0f;

    int pageWidth() const { return pageLandscape ? pageLongSide : pageShortSide; }
    int pageHeight() const { return pageLandscape ? pageShortSide : pageLongSide; }

    const TPrintSlot& slotOf(int k) const { return printSlots[pagePuzzles[k].slot]; }

    // Copies the board into the lowest free slot and puts it, selected, on
    // top of the others in the page centre. False when the page is full.
    bool addPuzzleToPage(const TPuzzle& board);
    // Takes the selected puzzle off the page; the others keep their order.
    void deletePagePuzzle();
    void clearPage();

    void rotatePositionsToLandscape();
    void rotatePositionsToPortrait();

    // Puzzle k's rectangle in preview pixels.
    TRect calcPuzzleRect(int k) const;
    // The topmost puzzle strictly containing the preview point; 0 if none.
    int puzzleAt(std::int16_t x, std::int16_t y) const;
    // Puzzle k's outer square on a canvas of factor f.
    TPuzzleFrame puzzleFrame(int k, double f) const;
    // The side of puzzle k's square at the current scale, page units.
    double puzzleSide(int k) const;

    // Moves puzzle k the least way so that its square lies on the page as a
    // drag leaves it: pageEdgeGap clear of the left and top edges, up to the
    // right and bottom ones. A puzzle larger than the page goes to the top
    // left instead, and the result is false.
    bool fitPuzzleOnPage(int k);
    // Fits every puzzle; the first one that is larger than the page, 0 if none.
    int fitPuzzlesOnPage();

    // ---- places that do not overlap
    // The grid of places for squares of the given side (page units): as
    // many columns and rows as fit whole, at least one each.
    void placeGrid(double side, int& columns, int& rows) const;
    // The centre of place p (reading order) of such a grid.
    TPagePuzzle placeCentre(int place, int columns, int rows) const;
    // Whether puzzle k's preview square overlaps another puzzle's.
    bool overlapsOthers(int k) const;
    // Whether any two puzzles on the page overlap.
    bool anyOverlap() const;
    // Moves puzzle k to a place where it overlaps no other puzzle: where
    // it is when that is free, else the first free place of the grid for
    // the largest puzzle on the page, else the first free spot found on a
    // finer raster. False (and k where it was) when there is none.
    bool moveToFreePlace(int k);
    // How many pairs of puzzles overlap.
    int overlapCount() const;
    // How many puzzles are larger than the page at the current scale.
    int tooLargeCount() const;
    // Sets the scale when every puzzle keeps a place at it: a grown puzzle
    // is moved onto the page and, where it then lies over another, to a
    // free place (moveToFreePlace); no more pairs may overlap, and no more
    // puzzles be larger than the page, than before. False, and the page as
    // it was, when that cannot be.
    bool setScale(float scale);
};

} // namespace ordano
