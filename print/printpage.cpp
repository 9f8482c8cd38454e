/*
 * Keeps the layout of a print page: which boards lie on it, where their centres are and at what
 * common scale. Puzzles are numbered from 1 to pageCount, the highest on top, and each entry names
 * the slot with its copied board, so a deletion shifts entries but moves no board. Sizes are
 * worked out from grid size and printScale when needed, so a new scale calls for fresh fitting and
 * overlap tests. Overlaps are judged in rounded preview pixels, the fit in page units.
 */
#include "printpage.h"

#include <algorithm>
#include <cmath>

namespace ordano {

namespace {

// The centres that keep a square of the given side within one axis of the
// page, from pageEdgeGap to its length; lo > hi when it is too large.
struct TCentreRange {
    int lo;
    int hi;
};

TCentreRange centreRange(double side, int length) {
    // The scale is a float: a fit that is exact on paper must not be lost
    // in its last bit.
    constexpr double slack = 1e-3;
    const double half = side / 2;
    // For side 100 and length 500 the highest centre is 450; without the slack a side of 100.0001
    // would drop it to 449.
    return {static_cast<int>(std::ceil(pageEdgeGap + half - slack)),
            static_cast<int>(std::floor(length - half + slack))};
}

} // namespace

int roundEven(double v) {
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(v));
}

bool TPrintPage::addPuzzleToPage(const TPuzzle& board) {
    if (pageCount >= maxPagePuzzles) return false;
    // Size 0 marks a free slot; after a deletion it may lie between used ones.
    int s = 1;
    while (s <= maxPagePuzzles && printSlots[s].size != 0) ++s;
    if (s > maxPagePuzzles) return false;

    ++pageCount;
    selPuzzle = pageCount;
    TPagePuzzle& e = pagePuzzles[pageCount];
    e.slot = static_cast<std::uint8_t>(s);

    TPrintSlot& slot = printSlots[s];
    slot.size = board.gridSize;
    // Clears what a larger puzzle may have left in the slot.
    slot.cells = TGrid{};
    for (int row = 1; row <= board.gridSize; ++row)
        for (int col = 1; col <= board.gridSize; ++col) {
            const TCell& from = board.cell(col, row);
            TCell& to = slot.cells[col][row];
            to.number = from.number;
            to.source = from.source;
            to.options = from.options;
            to.rightMark = from.rightMark;
            to.downMark = from.downMark;
        }

    // The page's centre is taken even if another puzzle lies there; moveToFreePlace looks for
    // room.
    e.x = static_cast<std::int16_t>(pageWidth() / 2);
    e.y = static_cast<std::int16_t>(pageHeight() / 2);
    return true;
}

void TPrintPage::deletePagePuzzle() {
    if (selPuzzle == 0) return;
    // The slot is freed first, as the shift below overwrites the entry that names it. Deleting 2
    // of 4 turns 3 and 4 into 2 and 3.
    printSlots[pagePuzzles[selPuzzle].slot].size = 0;
    for (int k = selPuzzle; k < pageCount; ++k) pagePuzzles[k] = pagePuzzles[k + 1];
    pagePuzzles[pageCount].slot = 0;
    --pageCount;
    selPuzzle = 0;
}

void TPrintPage::clearPage() {
    // Runs over all slots, since after deletions the used ones need not be the first.
    for (int k = 1; k <= maxPagePuzzles; ++k) {
        pagePuzzles[k].slot = 0;
        printSlots[k].size = 0;
    }
    pageCount = 0;
    selPuzzle = 0;
}

// Turns the centres a quarter counterclockwise: (30, 200) becomes (200, pageShortSide - 30), and
// rotatePositionsToPortrait takes it back.
void TPrintPage::rotatePositionsToLandscape() {
    for (int k = 1; k <= pageCount; ++k) {
        TPagePuzzle& e = pagePuzzles[k];
        const int x = e.x;
        e.x = e.y;
        e.y = static_cast<std::int16_t>(pageShortSide - x);
    }
}

void TPrintPage::rotatePositionsToPortrait() {
    for (int k = 1; k <= pageCount; ++k) {
        TPagePuzzle& e = pagePuzzles[k];
        const int x = e.x;
        e.x = static_cast<std::int16_t>(pageShortSide - e.y);
        e.y = static_cast<std::int16_t>(x);
    }
}

TRect TPrintPage::calcPuzzleRect(int k) const {
    const TPagePuzzle& e = pagePuzzles[k];
    const int side = roundEven(boardExtent(slotOf(k).size) * double(printScale) * previewFactor);
    TRect r;
    r.Left = roundEven(e.x * previewFactor - side * 0.5);
    r.Top = roundEven(e.y * previewFactor - side * 0.5);
    r.Right = r.Left + side;
    r.Bottom = r.Top + side;
    return r;
}

int TPrintPage::puzzleAt(std::int16_t x, std::int16_t y) const {
    // Searched from the highest number down, so the topmost of overlapping puzzles is found; 0
    // means none.
    for (int k = pageCount; k >= 1; --k)
        if (pointInRect(calcPuzzleRect(k), x, y)) return k;
    return 0;
}

TPuzzleFrame TPrintPage::puzzleFrame(int k, double f) const {
    const TPagePuzzle& e = pagePuzzles[k];
    const double g = f * double(printScale);
    const int E = boardExtent(slotOf(k).size);
    return {roundEven(e.x * f - E * g * 0.5), roundEven(e.y * f - E * g * 0.5), roundEven(E * g),
            g};
}

double TPrintPage::puzzleSide(int k) const {
    return boardExtent(slotOf(k).size) * double(printScale);
}

bool TPrintPage::fitPuzzleOnPage(int k) {
    TPagePuzzle& e = pagePuzzles[k];
    const double side = puzzleSide(k);
    const TCentreRange h = centreRange(side, pageWidth());
    const TCentreRange v = centreRange(side, pageHeight());
    if (h.lo > h.hi || v.lo > v.hi) {
        // A puzzle too large in one axis gets the lowest centre in both, so what does not fit
        // hangs over the right or lower edge.
        e.x = static_cast<std::int16_t>(h.lo);
        e.y = static_cast<std::int16_t>(v.lo);
        return false;
    }
    e.x = static_cast<std::int16_t>(std::clamp<int>(e.x, h.lo, h.hi));
    e.y = static_cast<std::int16_t>(std::clamp<int>(e.y, v.lo, v.hi));
    return true;
}

int TPrintPage::fitPuzzlesOnPage() {
    int tooLarge = 0;
    // The fit comes before the test of tooLarge, so every puzzle is fitted though only the first
    // misfit is reported.
    for (int k = 1; k <= pageCount; ++k)
        if (!fitPuzzleOnPage(k) && tooLarge == 0) tooLarge = k;
    return tooLarge;
}

// ---- places that do not overlap

void TPrintPage::placeGrid(double side, int& columns, int& rows) const {
    // A page 500 wide and a side of 120 give 4 columns; a side beyond the page still gives 1.
    // pageEdgeGap is not counted here.
    columns = std::max(1, static_cast<int>(pageWidth() / side));
    rows = std::max(1, static_cast<int>(pageHeight() / side));
}

TPagePuzzle TPrintPage::placeCentre(int place, int columns, int rows) const {
    TPagePuzzle e;
    // Width 600 and 3 columns give the centres 100, 300 and 500. Callers copy only x and y, never
    // the slot.
    e.x = static_cast<std::int16_t>(pageWidth() * (2 * (place % columns) + 1) / (2 * columns));
    e.y = static_cast<std::int16_t>(pageHeight() * (2 * (place / columns) + 1) / (2 * rows));
    return e;
}

bool TPrintPage::overlapsOthers(int k) const {
    const TRect r = calcPuzzleRect(k);
    for (int j = 1; j <= pageCount; ++j) {
        if (j == k) continue;
        const TRect o = calcPuzzleRect(j);
        // Rectangles that only touch, one ending at 100 where the other starts, do not overlap.
        if (r.Left < o.Right && o.Left < r.Right && r.Top < o.Bottom && o.Top < r.Bottom)
            return true;
    }
    return false;
}

bool TPrintPage::anyOverlap() const {
    for (int k = 1; k <= pageCount; ++k)
        if (overlapsOthers(k)) return true;
    return false;
}

bool TPrintPage::moveToFreePlace(int k) {
    if (k < 1 || k > pageCount) return false;
    TPagePuzzle& e = pagePuzzles[k];
    const TPagePuzzle before = e;
    // The trial place is written into the entry itself, because the fit and overlap tests read it
    // there; a failed trial leaves it changed, hence the restore at the end.
    auto freeAt = [&](int x, int y) {
        e.x = static_cast<std::int16_t>(x);
        e.y = static_cast<std::int16_t>(y);
        // A place the page cannot hold is no place.
        if (!fitPuzzleOnPage(k) || e.x != x || e.y != y) return false;
        return !overlapsOthers(k);
    };
    if (freeAt(before.x, before.y)) return true;
    int largest = 0;
    for (int j = 1; j <= pageCount; ++j) largest = std::max<int>(largest, slotOf(j).size);
    int columns = 1, rows = 1;
    placeGrid(boardExtent(largest) * double(printScale), columns, rows);
    for (int place = 0; place < columns * rows; ++place) {
        const TPagePuzzle c = placeCentre(place, columns, rows);
        if (freeAt(c.x, c.y)) return true;
    }
    // Puzzles dragged off the grid may leave room between its places.
    const double half = puzzleSide(k) / 2;
    const int step = 10;
    // Tries centres row by row, 10 page units apart, so a tighter opening can be missed.
    for (int y = static_cast<int>(std::ceil(pageEdgeGap + half)); y + half <= pageHeight();
         y += step)
        for (int x = static_cast<int>(std::ceil(pageEdgeGap + half)); x + half <= pageWidth();
             x += step)
            if (freeAt(x, y)) return true;
    e.x = before.x;
    e.y = before.y;
    return false;
}

int TPrintPage::overlapCount() const {
    int n = 0;
    // Each pair counts once: three puzzles lying over each other give 3.
    for (int k = 1; k <= pageCount; ++k)
        for (int j = k + 1; j <= pageCount; ++j) {
            const TRect a = calcPuzzleRect(k), b = calcPuzzleRect(j);
            if (a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom) ++n;
        }
    return n;
}

int TPrintPage::tooLargeCount() const {
    int n = 0;
    for (int k = 1; k <= pageCount; ++k) {
        const double side = puzzleSide(k);
        const TCentreRange h = centreRange(side, pageWidth());
        const TCentreRange v = centreRange(side, pageHeight());
        if (h.lo > h.hi || v.lo > v.hi) ++n;
    }
    return n;
}

// Keeps the new scale only if neither the overlaps nor the puzzles too large for the page grow in
// number; otherwise scale and places go back together.
bool TPrintPage::setScale(float scale) {
    const float before = printScale;
    // Places and both counts are taken before printScale changes, since the counts depend on it.
    const auto places = pagePuzzles;
    const int overlapsBefore = overlapCount();
    const int tooLargeBefore = tooLargeCount();
    printScale = scale;
    fitPuzzlesOnPage();
    // Grown puzzles that now cover others move, the one on top first, so
    // that the ones below keep their places. Shrinking moves none apart:
    // puzzles laid over each other by hand stay so.
    if (scale > before)
        for (int k = pageCount; k >= 1; --k)
            if (overlapsOthers(k)) moveToFreePlace(k);
    // Measured against the old counts, not zero: a page that had 1 overlap may keep 1.
    auto holds = [&] {
        return tooLargeCount() <= tooLargeBefore && overlapCount() <= overlapsBefore;
    };
    if (holds()) return true;
    if (scale > before) {
        // One at a time they may block each other where all fit the grid
        // of places, in their drawing order.
        int largest = 0;
        for (int k = 1; k <= pageCount; ++k) largest = std::max<int>(largest, slotOf(k).size);
        int columns = 1, rows = 1;
        placeGrid(boardExtent(largest) * double(printScale), columns, rows);
        if (columns * rows >= pageCount) {
            for (int k = 1; k <= pageCount; ++k) {
                const TPagePuzzle c = placeCentre(k - 1, columns, rows);
                pagePuzzles[k].x = c.x;
                pagePuzzles[k].y = c.y;
            }
            // The grid leaves out the edge gap, so its places still have to be fitted.
            fitPuzzlesOnPage();
            if (holds()) return true;
        }
    }
    printScale = before;
    pagePuzzles = places;
    return false;
}

} // namespace ordano
