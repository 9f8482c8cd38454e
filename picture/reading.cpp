// What a reading says, apart from the reader itself: ordano-cli shows
// readings without OpenCV (its reader runs as a program of its own).
#include "picture.h"

#include <algorithm>

namespace ordano {

std::string TPlace::name() const {
    return message().english();
}

TMessage TPlace::message() const {
    if (kind == cell) return TMessage::verbatim(cellName(at.col, at.row));
    const TCellPos next =
        kind == rightSign ? TCellPos{at.col + 1, at.row} : TCellPos{at.col, at.row + 1};
    return TMessage(mgSignBetween, cellName(at.col, at.row), cellName(next.col, next.row));
}

std::string TPictureReading::doubtfulText() const {
    std::string text;
    for (const TPlace& p : doubtful) text += (text.empty() ? "" : ", ") + p.name();
    return text;
}

TPicturePoint TPictureReading::at(double col, double row) const {
    const double n = puzzle.gridSize > 0 ? puzzle.gridSize : 1;
    const double u = col / n, v = row / n;
    // The unit square onto the four corners (Heckbert's closed form).
    const auto& [p0, p1, p2, p3] = corners;
    const double sx = p0.x - p1.x + p2.x - p3.x, sy = p0.y - p1.y + p2.y - p3.y;
    const double dx1 = p1.x - p2.x, dx2 = p3.x - p2.x, dy1 = p1.y - p2.y, dy2 = p3.y - p2.y;
    const double det = dx1 * dy2 - dx2 * dy1;
    double g = 0, h = 0;
    if (det != 0) {
        g = (sx * dy2 - dx2 * sy) / det;
        h = (dx1 * sy - sx * dy1) / det;
    }
    const double a = p1.x - p0.x + g * p1.x, b = p3.x - p0.x + h * p3.x;
    const double d = p1.y - p0.y + g * p1.y, e = p3.y - p0.y + h * p3.y;
    const double w = g * u + h * v + 1;
    if (w == 0) return p0;
    return {(a * u + b * v + p0.x) / w, (d * u + e * v + p0.y) / w};
}

std::array<TPicturePoint, 4> TPictureReading::outline(const TPlace& place) const {
    // In cells from the board's top left corner; a cell's box stays just
    // inside its lines, a sign's covers the gap between its cells.
    const double c = place.at.col - 1, r = place.at.row - 1;
    double left = c + 0.06, top = r + 0.06, right = c + 0.94, bottom = r + 0.94;
    if (place.kind == TPlace::rightSign) {
        left = c + 0.75, right = c + 1.25, top = r + 0.25, bottom = r + 0.75;
    } else if (place.kind == TPlace::downSign) {
        left = c + 0.25, right = c + 0.75, top = r + 0.75, bottom = r + 1.25;
    }
    return {at(left, top), at(right, top), at(right, bottom), at(left, bottom)};
}

TMessage TPictureReading::leftOut() const {
    std::vector<TMessage> said;
    if (handwritten == 1) said.push_back(TMessage(mgOneHandwrittenLeftOut));
    if (handwritten > 1) said.push_back(TMessage(mgHandwrittenLeftOut, handwritten));
    if (pencil) said.push_back(TMessage(mgPencilLeftOut));
    return said.empty() ? TMessage() : commaList(said);
}

bool looksLikePicture(const unsigned char* d, std::size_t n) {
    static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const bool isPng = n >= 8 && std::equal(png, png + 8, d);
    const bool isJpeg = n >= 3 && d[0] == 0xff && d[1] == 0xd8 && d[2] == 0xff;
    return isPng || isJpeg;
}

} // namespace ordano
