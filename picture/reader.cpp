#include "decode.h"
#include "digits.h"
#include "picture.h"
#include "solutions.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>
#include <vector>

namespace ordano {
namespace {

// Pixels a cell of the straightened board is wide.
constexpr int pitch = 64;
constexpr int margin = pitch / 2;
// The board is looked for in a picture no larger than this.
constexpr int workSide = 1600;
// How much better, summed over the givens, the likeness to the digits' shapes
// is one way up than any other, for the board to be taken as standing so.
constexpr float turnMargin = 0.1f;

// A closed outline that may be a cell: a box's inside, or a square of a
// ruled grid.
struct TSquare {
    cv::Point2f centre;
    float side = 0;
    float angle = 0; // of its sides, -45 to 45 degrees
    float near = 0;  // distance to the nearest square of like size
};

int odd(int v) {
    return v | 1;
}

// A square seen at a slant or in strong perspective: four corners, convex,
// no side less than half another. A rectangle around it holds much else.
bool slantedSquare(const std::vector<cv::Point>& c, double area) {
    std::vector<cv::Point> hull, quad;
    cv::convexHull(c, hull);
    const double hullArea = cv::contourArea(hull);
    if (hullArea <= 0 || area / hullArea < 0.88) return false;
    cv::approxPolyDP(hull, quad, 0.06 * cv::arcLength(hull, true), true);
    if (quad.size() != 4) return false;
    double shortest = 1e18, longest = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const double side = cv::norm(quad[i] - quad[(i + 1) % 4]);
        shortest = std::min(shortest, side);
        longest = std::max(longest, side);
    }
    return shortest >= 0.5 * longest;
}

std::vector<TSquare> findSquares(const cv::Mat& bin, float minSide, float maxSide, bool slanted) {
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(bin, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    std::vector<TSquare> all;
    for (const auto& c : contours) {
        if (c.size() < 4) continue;
        const double area = std::fabs(cv::contourArea(c));
        if (area < minSide * minSide || area > maxSide * maxSide) continue;
        const cv::RotatedRect r = cv::minAreaRect(c);
        const float w = r.size.width, h = r.size.height;
        if (w <= 0 || h <= 0) continue;
        if ((std::min(w, h) / std::max(w, h) < 0.65f || area / (double(w) * h) < 0.8) &&
            (!slanted || !slantedSquare(c, area)))
            continue;
        const cv::Moments m = cv::moments(c);
        if (m.m00 == 0) continue;
        TSquare s;
        s.centre = {static_cast<float>(m.m10 / m.m00), static_cast<float>(m.m01 / m.m00)};
        s.side = static_cast<float>(std::sqrt(area));
        float a = std::fmod(r.angle, 90.f);
        if (a >= 45) a -= 90;
        if (a < -45) a += 90;
        s.angle = a;
        all.push_back(s);
    }
    // A box gives its outside and its inside: keep the inside.
    std::sort(all.begin(), all.end(),
              [](const TSquare& a, const TSquare& b) { return a.side < b.side; });
    std::vector<TSquare> kept;
    for (const TSquare& s : all) {
        bool inner = false;
        for (const TSquare& k : kept)
            if (cv::norm(k.centre - s.centre) < 0.3 * s.side) {
                inner = true;
                break;
            }
        if (!inner) kept.push_back(s);
    }
    for (TSquare& s : kept) {
        float best = 0;
        for (const TSquare& o : kept) {
            if (&o == &s || std::fabs(o.side / s.side - 1) > 0.3f) continue;
            const float d = static_cast<float>(cv::norm(o.centre - s.centre));
            if (d > 0.5f * s.side && (best == 0 || d < best)) best = d;
        }
        s.near = best;
    }
    return kept;
}

struct TLattice {
    int n = 0;
    std::vector<cv::Point2f> image;   // centres of the squares found
    std::vector<cv::Point2f> lattice; // their cells: (col, row), from 0
    float fill = 0;                   // a cell's inside across, in pitches
};

// The steps from the seed to its right and lower neighbours: the nearby
// squares of like size closest to its sides' directions, so that a board
// seen at a slant (its cells nearer one way than the other) is followed
// from the start; the sides' directions at the nearest distance otherwise.
void seedSteps(const std::vector<TSquare>& sq, std::size_t seed, cv::Point2f& u, cv::Point2f& v) {
    const TSquare& s = sq[seed];
    const float th = s.angle * static_cast<float>(CV_PI / 180);
    const cv::Point2f du(std::cos(th), std::sin(th)), dv(-std::sin(th), std::cos(th));
    u = du * s.near;
    v = dv * s.near;
    // The nearest within about 37 degrees of each side's direction.
    float nearU = 1e9f, nearV = 1e9f;
    for (std::size_t j = 0; j < sq.size(); ++j) {
        if (j == seed || std::fabs(sq[j].side / s.side - 1) > 0.3f) continue;
        const cv::Point2f d = sq[j].centre - s.centre;
        const float len = static_cast<float>(cv::norm(d));
        if (len < 0.5f * s.side || len > 1.6f * std::max(s.near, s.side)) continue;
        const float cu = (d.x * du.x + d.y * du.y) / len, cv_ = (d.x * dv.x + d.y * dv.y) / len;
        if (std::fabs(cu) > 0.8f && len < nearU) {
            nearU = len;
            u = cu > 0 ? d : -d;
        }
        if (std::fabs(cv_) > 0.8f && len < nearV) {
            nearV = len;
            v = cv_ > 0 ? d : -d;
        }
    }
}

// The squares that step from one to the next like the cells of a board,
// starting from seed; n 0 when they do not make an N x N board.
TLattice growLattice(const std::vector<TSquare>& sq, std::size_t seed, std::vector<bool>& used,
                     bool fromNeighbours) {
    TLattice out;
    std::map<std::pair<int, int>, std::size_t> at;
    std::vector<std::pair<int, int>> coord(sq.size());
    std::vector<std::size_t> queue{seed};
    // Each square's steps to its right and lower neighbours, in pixels:
    // taken over from the square it was reached from and corrected by the
    // step actually seen, so that they follow the perspective.
    std::vector<cv::Point2f> stepU(sq.size()), stepV(sq.size());
    if (fromNeighbours) {
        seedSteps(sq, seed, stepU[seed], stepV[seed]);
    } else {
        const float th = sq[seed].angle * static_cast<float>(CV_PI / 180);
        stepU[seed] = cv::Point2f(std::cos(th), std::sin(th)) * sq[seed].near;
        stepV[seed] = cv::Point2f(-std::sin(th), std::cos(th)) * sq[seed].near;
    }
    used[seed] = true;
    coord[seed] = {0, 0};
    at[{0, 0}] = seed;
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const std::size_t ia = queue[q];
        const TSquare& a = sq[ia];
        const cv::Point2f u = stepU[ia], v = stepV[ia];
        const float det = u.x * v.y - u.y * v.x;
        if (std::fabs(det) < 1e-3f) continue;
        for (std::size_t j = 0; j < sq.size(); ++j) {
            if (used[j] || std::fabs(sq[j].side / a.side - 1) > 0.3f) continue;
            const cv::Point2f d = sq[j].centre - a.centre;
            const float du = (d.x * v.y - d.y * v.x) / det, dv = (u.x * d.y - u.y * d.x) / det;
            const float ru = std::round(du), rv = std::round(dv);
            if (std::fabs(du - ru) > 0.3f || std::fabs(dv - rv) > 0.3f) continue;
            if (std::fabs(ru) > 1 || std::fabs(rv) > 1 || (ru == 0 && rv == 0)) continue;
            const std::pair<int, int> c{coord[ia].first + int(ru), coord[ia].second + int(rv)};
            if (at.count(c)) continue;
            used[j] = true;
            coord[j] = c;
            at[c] = j;
            stepU[j] = rv == 0 ? d / ru : u;
            stepV[j] = ru == 0 ? d / rv : v;
            queue.push_back(j);
        }
    }
    int i0 = 1 << 20, i1 = -(1 << 20), j0 = i0, j1 = i1;
    for (const auto& [c, k] : at) {
        i0 = std::min(i0, c.first);
        i1 = std::max(i1, c.first);
        j0 = std::min(j0, c.second);
        j1 = std::max(j1, c.second);
    }
    const int n = i1 - i0 + 1;
    if (n != j1 - j0 + 1 || n < minSize || n > maxSize) return out;
    if (at.size() * 10 < std::size_t(n * n) * 6) return out;
    std::vector<float> fills;
    for (const auto& [c, k] : at) {
        out.image.push_back(sq[k].centre);
        out.lattice.push_back(cv::Point2f(float(c.first - i0), float(c.second - j0)));
        if (sq[k].near > 0) fills.push_back(sq[k].side / sq[k].near);
    }
    std::nth_element(fills.begin(), fills.begin() + long(fills.size() / 2), fills.end());
    out.fill = fills.empty() ? 0.9f : std::clamp(fills[fills.size() / 2], 0.4f, 1.0f);
    out.n = n;
    return out;
}

// The projective map taking each from point to its to point, fitted by least
// squares over all of them; empty when they do not fix one.
cv::Mat fitHomography(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to) {
    const int m = static_cast<int>(from.size());
    if (m < 4) return {};
    cv::Mat a(2 * m, 8, CV_64F), b(2 * m, 1, CV_64F), h;
    for (int i = 0; i < m; ++i) {
        const double x = from[std::size_t(i)].x, y = from[std::size_t(i)].y;
        const double X = to[std::size_t(i)].x, Y = to[std::size_t(i)].y;
        const double r1[] = {x, y, 1, 0, 0, 0, -x * X, -y * X};
        const double r2[] = {0, 0, 0, x, y, 1, -x * Y, -y * Y};
        for (int k = 0; k < 8; ++k) {
            a.at<double>(2 * i, k) = r1[k];
            a.at<double>(2 * i + 1, k) = r2[k];
        }
        b.at<double>(2 * i) = X;
        b.at<double>(2 * i + 1) = Y;
    }
    if (!cv::solve(a, b, h, cv::DECOMP_SVD)) return {};
    cv::Mat out(3, 3, CV_64F);
    for (int k = 0; k < 8; ++k) out.at<double>(k / 3, k % 3) = h.at<double>(k);
    out.at<double>(2, 2) = 1;
    return out;
}

// The boxes around two lattices' centres overlap by much of the smaller:
// one board found twice.
bool sameBoard(const TLattice& a, const TLattice& b) {
    const cv::Rect2f ra = cv::boundingRect(a.image), rb = cv::boundingRect(b.image);
    const float common = (ra & rb).area();
    return common > 0.3f * std::min(ra.area(), rb.area());
}

// Every board among the squares, each once.
std::vector<TLattice> findLattices(const std::vector<TSquare>& sq) {
    std::vector<TLattice> out;
    std::vector<bool> used(sq.size(), false);
    // Seeds from the largest squares down, so a board wins over its digits' holes.
    std::vector<std::size_t> order(sq.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return sq[a].side > sq[b].side; });
    for (std::size_t s : order) {
        if (used[s] || sq[s].near <= 0) continue;
        // The steps from the seed's neighbours follow a slanted board; a
        // stray square among them (a highlight, a digit's hole) is passed
        // by the steps along the seed's own sides.
        const std::vector<bool> before = used;
        TLattice l = growLattice(sq, s, used, true);
        if (l.n == 0) {
            used = before;
            l = growLattice(sq, s, used, false);
        }
        if (l.n > 0) out.push_back(std::move(l));
    }
    return out;
}

// What the reader saw in one place, with how sure it is.
struct TSeen {
    int value = 0; // a digit; for a sign rlNone, rlLess, rlGreater
    int other = 0; // the next likeliest value
    bool sure = true;
    float score = 0;  // a digit's likeness to its shape, to rank clashing readings
    float margin = 1; // how far from the next likeliest reading
    // A digit left out as written in by hand: other is what it reads as.
    bool leftOut = false;
};

struct TBoardRead {
    int n = 0;
    std::array<std::array<TSeen, maxSize>, maxSize> cell{};  // [row][col]
    std::array<std::array<TSeen, maxSize>, maxSize> right{}; // sign right of [row][col]
    std::array<std::array<TSeen, maxSize>, maxSize> down{};  // sign below [row][col]
    // How well the givens read with the board turned back by k quarter turns
    // counterclockwise, summed over the givens; and how many there were.
    std::array<float, 4> turns{};
    int givens = 0;
    // Digits unlike the print left out, and whether pencil marks were.
    int handwritten = 0;
    bool pencil = false;
};

// The ink turned counterclockwise by quarter turns.
cv::Mat turnedBack(const cv::Mat& ink, int quarters) {
    if (quarters == 0) return ink;
    cv::Mat out;
    cv::rotate(ink, out,
               quarters == 1   ? cv::ROTATE_90_COUNTERCLOCKWISE
               : quarters == 2 ? cv::ROTATE_180
                               : cv::ROTATE_90_CLOCKWISE);
    return out;
}

struct TBlob {
    cv::Rect box;
    int area = 0;
    int label = 0;
};

cv::Mat maskOf(const cv::Mat& labels, const std::vector<TBlob>& blobs, cv::Rect& box) {
    box = blobs.front().box;
    for (const TBlob& b : blobs) box |= b.box;
    cv::Mat ink = cv::Mat::zeros(box.size(), CV_8U);
    // A blob's pixels lie in its own box.
    for (const TBlob& b : blobs)
        for (int y = b.box.y; y < b.box.y + b.box.height; ++y) {
            const int* label = labels.ptr<int>(y);
            unsigned char* out = ink.ptr<unsigned char>(y - box.y);
            for (int x = b.box.x; x < b.box.x + b.box.width; ++x)
                if (label[x] == b.label) out[x - box.x] = 255;
        }
    return ink;
}

// The sign from its ink: the tip of < is at the left of its middle band.
// Returns the lean: positive for a tip at the low end (left or top).
float signLean(const cv::Mat& ink, bool across) {
    const cv::Mat m = across ? ink : ink.t();
    const int w = m.cols, h = m.rows;
    double sumAll = 0, nAll = 0, sumMid = 0, nMid = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!m.at<unsigned char>(y, x)) continue;
            sumAll += x;
            ++nAll;
            if (std::abs(2 * y - (h - 1)) <= h * 2 / 5) {
                sumMid += x;
                ++nMid;
            }
        }
    if (nAll == 0 || nMid == 0 || w < 2) return 0;
    return static_cast<float>((sumAll / nAll - sumMid / nMid) / w);
}

// The sign from how its ink spreads across at either end: the tip of < is
// a point at the left, its open end spans its height; so for triangles,
// filled or not, and chevrons. Positive for a tip at the low end.
float signSpread(const cv::Mat& ink, bool across) {
    const cv::Mat m = across ? ink : ink.t();
    const int w = m.cols, h = m.rows;
    if (w < 3 || h < 2) return 0;
    std::array<double, 2> sum{}, sum2{}, count{};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!m.at<unsigned char>(y, x) || (3 * x >= w && 3 * x < 2 * w)) continue;
            const std::size_t end = 3 * x < w ? 0 : 1;
            sum[end] += y;
            sum2[end] += double(y) * y;
            ++count[end];
        }
    if (count[0] == 0 || count[1] == 0) return 0;
    std::array<double, 2> spread{};
    for (std::size_t e = 0; e < 2; ++e) {
        const double mean = sum[e] / count[e];
        spread[e] = std::sqrt(std::max(0.0, sum2[e] / count[e] - mean * mean));
    }
    return static_cast<float>((spread[1] - spread[0]) / h);
}

// A box drawn round a sign's place, no part of the sign: ink along all
// four edges of a blob's box. The inside of the frame, where a sign drawn
// touching it stays; an empty rectangle when the blob is no frame.
cv::Rect insideFrame(const cv::Mat& ink) {
    const auto full = [](const cv::Mat& line) {
        return cv::countNonZero(line) * 10 >= int(line.total()) * 6;
    };
    cv::Rect r(0, 0, ink.cols, ink.rows);
    for (bool frame = true; frame && r.width >= 4 && r.height >= 4;) {
        const cv::Mat in = ink(r);
        frame = full(in.row(0)) && full(in.row(r.height - 1)) && full(in.col(0)) &&
                full(in.col(r.width - 1));
        if (frame) r = cv::Rect(r.x + 1, r.y + 1, r.width - 2, r.height - 2);
    }
    if (r.width == ink.cols) return {};
    // And the frame's soft inner edge.
    return r.width > 2 && r.height > 2 ? cv::Rect(r.x + 1, r.y + 1, r.width - 2, r.height - 2)
                                       : cv::Rect(r.x, r.y, 0, 0);
}

// Ink: darker than its surroundings by a share of the page's contrast.
cv::Mat inkOf(const cv::Mat& board) {
    cv::Mat smooth;
    cv::GaussianBlur(board, smooth, cv::Size(3, 3), 0);
    // Two shares of the pixels by brightness, counted: sorting them all cost
    // more than the rest of the board's reading.
    std::array<std::size_t, 256> counts{};
    for (int y = 0; y < smooth.rows; ++y) {
        const unsigned char* row = smooth.ptr<unsigned char>(y);
        for (int x = 0; x < smooth.cols; ++x) ++counts[row[x]];
    }
    const auto brightnessAt = [&counts](std::size_t rank) {
        std::size_t below = 0;
        for (int v = 0; v < 255; ++v) {
            below += counts[static_cast<std::size_t>(v)];
            if (below > rank) return v;
        }
        return 255;
    };
    const std::size_t pixels = smooth.total();
    const int dark = brightnessAt(pixels / 50), light = brightnessAt(pixels * 9 / 10);
    const double c = std::max(8.0, 0.22 * (light - dark));
    cv::Mat bin;
    cv::adaptiveThreshold(smooth, bin, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV,
                          odd(pitch), c);
    return bin;
}

// The ink without the lines of boxes and grids, found only where lines can
// be, so that the stroke of a large 1 stays.
cv::Mat withoutLines(const cv::Mat& bin, int n, float fill) {
    const int edge = std::max(8, static_cast<int>(0.45 * fill * pitch));
    cv::Mat across, upright;
    cv::morphologyEx(bin, across, cv::MORPH_OPEN,
                     cv::getStructuringElement(cv::MORPH_RECT, cv::Size(edge, 1)));
    cv::morphologyEx(bin, upright, cv::MORPH_OPEN,
                     cv::getStructuringElement(cv::MORPH_RECT, cv::Size(1, edge)));
    // The bands of columns and of rows where a line can be (the board is square).
    std::vector<unsigned char> inBand(std::size_t(bin.cols), 0);
    const int band = std::max(3, pitch / 12);
    for (int k = 0; k <= n; ++k)
        for (double at : {double(k), k + 0.5 - fill / 2, k - 0.5 + fill / 2}) {
            const int p = margin + static_cast<int>(std::lround(at * pitch));
            if (p - band < 0 || p + band >= bin.cols) continue;
            std::fill_n(inBand.begin() + p - band, 2 * band + 1, 1);
        }
    cv::Mat lines(bin.size(), CV_8U);
    for (int y = 0; y < bin.rows; ++y) {
        const unsigned char *a = across.ptr<unsigned char>(y), *u = upright.ptr<unsigned char>(y);
        unsigned char* l = lines.ptr<unsigned char>(y);
        const unsigned char rowIn = inBand[std::size_t(y)];
        for (int x = 0; x < bin.cols; ++x)
            l[x] = (rowIn ? a[x] : 0) | (inBand[std::size_t(x)] ? u[x] : 0);
    }
    cv::dilate(lines, lines, cv::Mat(), cv::Point(-1, -1), 1);
    return bin & ~lines;
}

// The blobs of ink by place: a cell's, or a sign place's right of or below
// a cell (indexed row * n + col).
struct TPlacedBlobs {
    cv::Mat labels;
    std::vector<std::vector<TBlob>> cell, right, down;
    int minArea = 0;
};

TPlacedBlobs placeBlobs(const cv::Mat& ink, int n) {
    TPlacedBlobs out;
    cv::Mat stats, centres;
    const int count = cv::connectedComponentsWithStats(ink, out.labels, stats, centres, 8, CV_32S);
    out.cell.resize(std::size_t(n * n));
    out.right.resize(std::size_t(n * n));
    out.down.resize(std::size_t(n * n));
    out.minArea = std::max(6, pitch * pitch / 400);
    for (int l = 1; l < count; ++l) {
        TBlob b{{stats.at<int>(l, cv::CC_STAT_LEFT), stats.at<int>(l, cv::CC_STAT_TOP),
                 stats.at<int>(l, cv::CC_STAT_WIDTH), stats.at<int>(l, cv::CC_STAT_HEIGHT)},
                stats.at<int>(l, cv::CC_STAT_AREA),
                l};
        if (b.area < out.minArea) continue;
        if (b.box.width > pitch * 0.95 || b.box.height > pitch * 0.95) continue;
        const double u = (centres.at<double>(l, 0) - margin) / pitch;
        const double v = (centres.at<double>(l, 1) - margin) / pitch;
        if (u < -0.2 || v < -0.2 || u > n + 0.2 || v > n + 0.2) continue;
        const double fu = u - std::floor(u), fv = v - std::floor(v);
        const bool midU = std::fabs(fu - 0.5) <= 0.3, midV = std::fabs(fv - 0.5) <= 0.3;
        // Leftovers of a line: long, thin and straight.
        const bool thin =
            std::min(b.box.width, b.box.height) <= pitch / 16 &&
            std::max(b.box.width, b.box.height) >= 4 * std::min(b.box.width, b.box.height);
        // Ink wholly inside a cell and off its lines is the cell's, though
        // in a corner (pencil marks); a sign is drawn across a line.
        const auto within = [&](int from, int length, double at) {
            const double lo = (from - margin) / double(pitch) - std::floor(at),
                         hi = (from + length - margin) / double(pitch) - std::floor(at);
            return lo >= 0.06 && hi <= 0.94 && std::fabs(at - std::floor(at) - 0.5) <= 0.36;
        };
        if ((midU && midV) ||
            (within(b.box.x, b.box.width, u) && within(b.box.y, b.box.height, v))) {
            const int col = int(std::floor(u)), row = int(std::floor(v));
            if (col >= 0 && col < n && row >= 0 && row < n)
                out.cell[std::size_t(row * n + col)].push_back(b);
        } else if (midV && !thin) {
            const int k = int(std::lround(u)), row = int(std::floor(v));
            if (k >= 1 && k < n && row >= 0 && row < n)
                out.right[std::size_t(row * n + k - 1)].push_back(b);
        } else if (midU && !thin) {
            const int k = int(std::lround(v)), col = int(std::floor(u));
            if (k >= 1 && k < n && col >= 0 && col < n)
                out.down[std::size_t((k - 1) * n + col)].push_back(b);
        }
    }
    return out;
}

// A digit found in a cell, with what tells print from a hand or a pencil.
struct TCandidate {
    int row = 0, col = 0;
    std::vector<TBlob> parts;
    cv::Rect box;
    cv::Mat mask;
    TDigitGuess guess;
    std::array<TDigitGuess, 4> turned; // read turned back by quarter turns
    float likeness = 0;                // to a printed digit, the best way up
    float height = 0;                  // in pitches
    float offset = 0;                  // of its middle from the cell's, in pitches, the larger way
    float stroke = 0;                  // width, in pixels
    float contrast = 0;                // how much darker than the cell around it
};

// The stroke's width of a mask: twice its ink over its edge pixels.
float strokeOf(const cv::Mat& mask) {
    int ink = 0, edge = 0;
    for (int y = 0; y < mask.rows; ++y)
        for (int x = 0; x < mask.cols; ++x) {
            if (!mask.at<unsigned char>(y, x)) continue;
            ++ink;
            const bool inside =
                y > 0 && x > 0 && y + 1 < mask.rows && x + 1 < mask.cols &&
                mask.at<unsigned char>(y - 1, x) && mask.at<unsigned char>(y + 1, x) &&
                mask.at<unsigned char>(y, x - 1) && mask.at<unsigned char>(y, x + 1);
            edge += !inside;
        }
    return edge > 0 ? 2.f * float(ink) / float(edge) : 0.f;
}

// The ink's darkness below the cell's paper, from the straightened board.
float contrastOf(const cv::Mat& board, const cv::Mat& mask, cv::Rect box, cv::Rect cell) {
    cell &= cv::Rect(0, 0, board.cols, board.rows);
    double ink = 0;
    int nInk = 0;
    for (int y = 0; y < mask.rows; ++y)
        for (int x = 0; x < mask.cols; ++x)
            if (mask.at<unsigned char>(y, x)) {
                ink += board.at<unsigned char>(box.y + y, box.x + x);
                ++nInk;
            }
    std::array<int, 256> counts{};
    for (int y = cell.y; y < cell.y + cell.height; ++y)
        for (int x = cell.x; x < cell.x + cell.width; ++x) ++counts[board.at<unsigned char>(y, x)];
    // The paper: the brightness that three quarters of the cell are darker than.
    int below = 0, paper = 255;
    for (int v = 0; v < 256; ++v) {
        below += counts[std::size_t(v)];
        if (below * 4 >= cell.area() * 3) {
            paper = v;
            break;
        }
    }
    return nInk ? float(paper - ink / nInk) : 0.f;
}

float medianOf(std::vector<float> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The given digits. A given is about as tall as most digits of the board
// and stands in the middle of its cell; smaller ink is options or specks, in
// a corner pencil marks, and a digit unlike the others in size, stroke, ink
// or shape was written in by hand: neither is a given.
// A blob's longer side: a digit's height, also on a board turned a quarter.
int sizeOf(const TBlob& b) {
    return std::max(b.box.height, b.box.width);
}

void readDigits(const TPlacedBlobs& blobs, const cv::Mat& board, float fill, TBoardRead& out) {
    const int n = out.n;
    // The tallest ink of each cell, and of most cells.
    std::vector<float> tallests;
    for (const auto& inCell : blobs.cell) {
        int t = 0;
        for (const TBlob& b : inCell) t = std::max(t, sizeOf(b));
        if (t >= 0.3f * fill * pitch) tallests.push_back(float(t));
    }
    const float usual = tallests.empty() ? 0.f : medianOf(tallests);
    // Printed givens are 0.35 to 0.6 of a cell's inside tall, pencil marks
    // a quarter or less.
    const int digitHeight =
        std::max({pitch / 7, int(0.3f * fill * pitch), int(std::lround(usual * 13 / 20))});
    const TDigitShapes& shapes = digitShapes();
    std::vector<TCandidate> found;
    int smallMarks = 0;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            std::vector<TBlob> parts, faint;
            for (const TBlob& b : blobs.cell[std::size_t(row * n + col)]) {
                if (sizeOf(b) >= digitHeight)
                    parts.push_back(b);
                else if (sizeOf(b) >= digitHeight / 2 && b.area >= 3 * blobs.minArea)
                    faint.push_back(b);
            }
            TSeen& seen = out.cell[std::size_t(row)][std::size_t(col)];
            const cv::Point2f middle(margin + (col + 0.5f) * pitch, margin + (row + 0.5f) * pitch);
            const auto offsetOf = [&](const cv::Rect& r) {
                const cv::Point2f c(r.x + r.width / 2.f, r.y + r.height / 2.f);
                return std::max(std::fabs(c.x - middle.x), std::fabs(c.y - middle.y)) / pitch;
            };
            const int tallest = int(usual > 0 ? usual : float(digitHeight));
            if (parts.empty() && !faint.empty()) {
                // A digit in pieces, each shorter than a digit (a broken
                // stroke of a pen).
                cv::Rect all = faint.front().box;
                for (const TBlob& f : faint) all |= f.box;
                if (std::max(all.height, all.width) >= digitHeight &&
                    std::min(all.height, all.width) <= tallest)
                    parts.swap(faint);
            }
            if (parts.empty()) {
                // Ink off the middle in a cell with no digit: pencil marks.
                bool offMiddle = !faint.empty();
                for (const TBlob& f : faint) offMiddle = offMiddle && offsetOf(f.box) > 0.15f;
                if (offMiddle) out.pencil = true;
                seen.sure = faint.empty() || offMiddle;
                // Smaller marks, too small to be misread, are told only.
                for (const TBlob& b : blobs.cell[std::size_t(row * n + col)])
                    smallMarks += sizeOf(b) >= std::max(4, digitHeight / 4) &&
                                  std::min(b.box.width, b.box.height) * 4 >= sizeOf(b) &&
                                  offsetOf(b.box) > 0.15f;
                continue;
            }
            // Pieces of one digit lie side by side or one above another
            // within a digit's width (a broken 5).
            for (const TBlob& f : faint) {
                cv::Rect all = f.box;
                for (const TBlob& p : parts) all |= p.box;
                if (std::max(all.height, all.width) <= tallest * 1.1 &&
                    std::min(all.height, all.width) <= tallest)
                    parts.push_back(f);
            }
            TCandidate c;
            c.row = row;
            c.col = col;
            c.parts = parts;
            c.mask = maskOf(blobs.labels, parts, c.box);
            c.guess = shapes.classify(c.mask);
            // Its longer side: the same on a board photographed turned.
            c.height = float(std::max(c.box.height, c.box.width)) / pitch;
            for (int k = 0; k < 4; ++k)
                c.turned[std::size_t(k)] =
                    k == 0 ? c.guess : shapes.classify(turnedBack(c.mask, k));
            for (const TDigitGuess& t : c.turned) c.likeness = std::max(c.likeness, t.score);
            c.offset = offsetOf(c.box);
            c.stroke = strokeOf(c.mask);
            const int inside = int(fill * pitch);
            c.contrast = contrastOf(
                board, c.mask, c.box,
                cv::Rect(int(middle.x) - inside / 2, int(middle.y) - inside / 2, inside, inside));
            found.push_back(std::move(c));
        }
    // Specks in a corner or two are no pencil marks.
    if (smallMarks >= 3) out.pencil = true;
    // The print: digits in the middle of their cells and like a font's
    // (a hand is seldom both); else all the digits.
    std::vector<float> heights, strokes, contrasts;
    for (int pass = 0; pass < 2 && heights.empty(); ++pass)
        for (const TCandidate& c : found)
            if (pass == 1 || (c.offset <= 0.04f && c.likeness >= 0.9f)) {
                heights.push_back(c.height);
                strokes.push_back(c.stroke);
                contrasts.push_back(c.contrast);
            }
    const float h0 = medianOf(heights), s0 = medianOf(strokes), c0 = medianOf(contrasts);
    for (const TCandidate& c : found) {
        TSeen& seen = out.cell[std::size_t(c.row)][std::size_t(c.col)];
        const TDigitGuess& g = c.guess;
        // Each way it is unlike the print. Measured on printed pages,
        // screenshots and simulated photos, the print stays well inside
        // these: off the middle by 0.025 of a cell, 0.85 of the ink's
        // darkness, 0.8 to 1.4 of the stroke, likeness 0.9.
        const float ratio = [](float a, float b) { return b > 0 ? a / b : 1.f; }(c.height, h0);
        const float stroke = s0 > 0 ? c.stroke / s0 : 1.f, ink = c0 > 0 ? c.contrast / c0 : 1.f;
        const int unlike = int(c.offset > 0.045f) + int(ink < 0.82f) +
                           int(stroke < 0.7f || stroke > 1.5f) +
                           int(ratio < 0.8f || ratio > 1.25f) + int(c.likeness < 0.9f);
        if (unlike >= 2 || c.offset > 0.15f || ink < 0.6f) {
            ++out.handwritten;
            seen.leftOut = true;
            seen.other = g.digit;
            seen.margin = g.margin;
            continue;
        }
        seen.value = g.digit;
        seen.other = g.second;
        // One way unlike the print: a given still, but it may be a hand's.
        seen.sure = g.score >= 0.75f && g.margin >= 0.025f && unlike == 0;
        seen.score = g.score;
        seen.margin = g.margin;
        // How it reads turned back each way; a digit beyond the board
        // counts less (a 6 upside down reads as a 9).
        ++out.givens;
        for (int k = 0; k < 4; ++k) {
            const TDigitGuess& t = c.turned[std::size_t(k)];
            out.turns[std::size_t(k)] += t.digit <= n ? t.score : t.score - 0.25f;
        }
    }
}

// The signs between cells, from the lean of their ink.
void readSigns(const TPlacedBlobs& blobs, TBoardRead& out) {
    const int n = out.n;
    const int minSign = std::max(10, pitch * pitch / 160);
    for (int axis = 0; axis < 2; ++axis)
        for (int row = 0; row < n; ++row)
            for (int col = 0; col < n; ++col) {
                const auto& inPlace =
                    (axis == 0 ? blobs.right : blobs.down)[std::size_t(row * n + col)];
                TSeen& seen =
                    (axis == 0 ? out.right : out.down)[std::size_t(row)][std::size_t(col)];
                int area = 0;
                for (const TBlob& b : inPlace) area += b.area;
                // A speck is no sign; anything more may be a faint one.
                if (inPlace.empty() || area < minSign / 4) continue;
                cv::Rect box;
                cv::Mat mask = maskOf(blobs.labels, inPlace, box);
                // Boxes round the place cleared: an empty box is no sign,
                // and what is drawn in one is a sign, though small.
                bool framed = false;
                for (const TBlob& b : inPlace) {
                    cv::Rect own;
                    const cv::Mat ink = maskOf(blobs.labels, {b}, own);
                    const cv::Rect inside = insideFrame(ink);
                    if (inside == cv::Rect()) continue;
                    framed = true;
                    cv::Mat ring = ink.clone();
                    ring(inside).setTo(0);
                    mask(own - box.tl()).setTo(0, ring);
                }
                area = cv::countNonZero(mask);
                if (area < minSign / 4) {
                    seen = TSeen{};
                    continue;
                }
                const cv::Rect kept = cv::boundingRect(mask);
                mask = mask(kept).clone();
                box = kept + box.tl();
                const int along = axis == 0 ? box.width : box.height;
                const int crossing = axis == 0 ? box.height : box.width;
                // Two measures of the tip's end; solid triangles lean little.
                const float lean = signLean(mask, axis == 0), spread = signSpread(mask, axis == 0);
                const bool agree =
                    lean * spread >= 0 || std::fabs(spread) < 0.04f || std::fabs(lean) < 0.02f;
                const float way = std::fabs(lean) >= 0.1f ? lean : spread * 0.8f;
                const float strength = std::max(std::fabs(lean), std::fabs(spread) * 0.8f);
                // A blot that leans neither way is left for the count to settle.
                seen.value = std::fabs(way) < 0.04f ? rlNone : way > 0 ? rlLess : rlGreater;
                seen.other = way > 0 ? rlGreater : rlLess;
                seen.sure = agree && strength >= 0.1f && area >= minSign / (framed ? 2 : 1) &&
                            crossing >= pitch / (framed ? 10 : 6) && along >= pitch / 16;
                seen.margin = agree ? strength : 0.f;
            }
}

// Most of the picture darker than the middle grey: light ink on a dark
// ground (a dark theme), read as dark on light once inverted. Judged on at
// most some 40,000 pixels spread over it.
bool darkGround(const cv::Mat& gray) {
    const int step = std::max(1, int(std::sqrt(double(gray.total()) / 40000)));
    long dark = 0, all = 0;
    for (int y = step / 2; y < gray.rows; y += step) {
        const unsigned char* row = gray.ptr<unsigned char>(y);
        for (int x = step / 2; x < gray.cols; x += step, ++all) dark += row[x] < 110;
    }
    return all > 0 && dark * 2 > all;
}

cv::Mat inverted(const cv::Mat& gray) {
    cv::Mat out;
    cv::bitwise_not(gray, out);
    return out;
}

// The straightened board, read place by place.
TBoardRead readBoard(const cv::Mat& straightened, int n, float fill) {
    TBoardRead out;
    out.n = n;
    // A dark board on a light page, or the other way round.
    const cv::Mat board = darkGround(straightened) ? inverted(straightened) : straightened;
    const TPlacedBlobs blobs = placeBlobs(withoutLines(inkOf(board), n, fill), n);
    readDigits(blobs, board, fill, out);
    readSigns(blobs, out);
    return out;
}

TPuzzle puzzleOf(const TBoardRead& r) {
    TPuzzle p;
    p.setGridSize(r.n);
    for (int row = 0; row < r.n; ++row)
        for (int col = 0; col < r.n; ++col) {
            TCell& c = p.cell(col + 1, row + 1);
            const int d = r.cell[std::size_t(row)][std::size_t(col)].value;
            if (d >= 1 && d <= r.n) {
                c.number = numToBit(d);
                c.source = csGiven;
                c.options = 0;
            }
            c.rightMark = static_cast<TRelation>(r.right[std::size_t(row)][std::size_t(col)].value);
            c.downMark = static_cast<TRelation>(r.down[std::size_t(row)][std::size_t(col)].value);
        }
    p.calcFreeSets();
    p.calcOptions();
    return p;
}

TVerdict verdictOf(const TPuzzle& p) {
    const int count = countSolutions(p, 2).count;
    return count == 0 ? vdNoSolution : count == 1 ? vdOneSolution : vdSeveral;
}

std::string signText(int value) {
    return value == rlLess ? "<" : value == rlGreater ? ">" : "no sign";
}

std::string signText(int value, bool down) {
    if (!down) return signText(value);
    return value == rlLess ? "^" : value == rlGreater ? "v" : "no sign";
}

// Another cell of the row or column of (row, col) holds digit d.
bool clashes(const TBoardRead& r, int row, int col, int d) {
    if (d == 0) return false;
    for (int k = 0; k < r.n; ++k)
        if ((k != col && r.cell[std::size_t(row)][std::size_t(k)].value == d) ||
            (k != row && r.cell[std::size_t(k)][std::size_t(col)].value == d))
            return true;
    return false;
}

// Two digits of one row or column read alike: one of them at least is
// misread. Each such cell is doubtful; the likeliest readings keep their
// digit as long as no digit kept before clashes with it, the others are left
// empty (the count may still try their next likeliest digit).
void parkClashes(TBoardRead& r) {
    const int n = r.n;
    std::vector<std::pair<int, int>> clashing; // (row, col)
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col)
            if (clashes(r, row, col, r.cell[std::size_t(row)][std::size_t(col)].value))
                clashing.emplace_back(row, col);
    if (clashing.empty()) return;
    const auto at = [&r](const std::pair<int, int>& c) -> TSeen& {
        return r.cell[std::size_t(c.first)][std::size_t(c.second)];
    };
    std::stable_sort(clashing.begin(), clashing.end(),
                     [&](const auto& a, const auto& b) { return at(a).score > at(b).score; });
    // Left empty for now, then put back likeliest first.
    std::vector<int> digit;
    for (const auto& c : clashing) {
        digit.push_back(at(c).value);
        at(c).value = 0;
        at(c).sure = false;
    }
    for (std::size_t i = 0; i < clashing.size(); ++i)
        if (!clashes(r, clashing[i].first, clashing[i].second, digit[i]))
            at(clashing[i]).value = digit[i];
}

// Cells before signs, each by rows.
bool readingOrder(const TPlace& a, const TPlace& b) {
    const bool sa = a.kind != TPlace::cell, sb = b.kind != TPlace::cell;
    if (sa != sb) return sb;
    if (a.at.row != b.at.row) return a.at.row < b.at.row;
    if (a.at.col != b.at.col) return a.at.col < b.at.col;
    return a.kind < b.kind;
}

// The reading as a puzzle, with the doubtful places; where the puzzle does
// not have exactly one solution, the one change of a doubtful place that
// gives it exactly one is taken.
void settle(TBoardRead& r, TPictureReading& out) {
    const int n = r.n;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            TSeen& s = r.cell[std::size_t(row)][std::size_t(col)];
            // A digit above N is a misreading of the board's size.
            if (s.value > n) s = {0, 0, false, 0, 0, false};
        }
    parkClashes(r);
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col)
            if (!r.cell[std::size_t(row)][std::size_t(col)].sure)
                out.doubtful.push_back({TPlace::cell, {col + 1, row + 1}});
    for (int axis = 0; axis < 2; ++axis)
        for (int row = 0; row < n; ++row)
            for (int col = 0; col < n; ++col) {
                const TSeen& s = (axis == 0 ? r.right : r.down)[std::size_t(row)][std::size_t(col)];
                if (!s.sure)
                    out.doubtful.push_back(
                        {axis == 0 ? TPlace::rightSign : TPlace::downSign, {col + 1, row + 1}});
            }
    std::stable_sort(out.doubtful.begin(), out.doubtful.end(), readingOrder);
    out.puzzle = puzzleOf(r);
    out.solutions = verdictOf(out.puzzle);
    if (out.solutions == vdOneSolution) return;

    struct TChange {
        TPlace place;
        int value;
    };
    const auto seenAt = [&r](const TPlace& place) -> TSeen& {
        const std::size_t row = std::size_t(place.at.row - 1), col = std::size_t(place.at.col - 1);
        return place.kind == TPlace::cell        ? r.cell[row][col]
               : place.kind == TPlace::rightSign ? r.right[row][col]
                                                 : r.down[row][col];
    };
    // The changes of the places that give exactly one solution.
    const auto changesOf = [&](const std::vector<TPlace>& places) {
        std::vector<TChange> good;
        for (const TPlace& place : places) {
            TSeen& s = seenAt(place);
            std::vector<int> values;
            if (place.kind == TPlace::cell) {
                // Never a digit twice in a line.
                for (int v : {0, s.value, s.other})
                    if (v != s.value && v <= n &&
                        !clashes(r, place.at.row - 1, place.at.col - 1, v) &&
                        std::find(values.begin(), values.end(), v) == values.end())
                        values.push_back(v);
            } else {
                for (int v : {int(rlNone), int(rlLess), int(rlGreater)})
                    if (v != s.value) values.push_back(v);
            }
            const int was = s.value;
            for (int v : values) {
                s.value = v;
                if (verdictOf(puzzleOf(r)) == vdOneSolution) good.push_back({place, v});
            }
            s.value = was;
        }
        return good;
    };
    std::vector<TChange> good;
    if (!out.doubtful.empty() && out.doubtful.size() <= 12) good = changesOf(out.doubtful);
    if (good.size() != 1) {
        // No one reading of the doubtful places gives one solution: some
        // place read as sure is wrong too. Each of the least sure places
        // (digits left out among them) whose change gives one solution is
        // named, so that no place that may be wrong goes unnamed.
        std::vector<std::pair<float, TPlace>> others;
        for (int axis = 0; axis < 3; ++axis)
            for (int row = 0; row < n; ++row)
                for (int col = 0; col < n; ++col) {
                    const TPlace place{axis == 0   ? TPlace::cell
                                       : axis == 1 ? TPlace::rightSign
                                                   : TPlace::downSign,
                                       {col + 1, row + 1}};
                    const TSeen& s = seenAt(place);
                    const bool read = s.value != 0 || s.leftOut;
                    if (read && std::find(out.doubtful.begin(), out.doubtful.end(), place) ==
                                    out.doubtful.end())
                        others.emplace_back(s.margin, place);
                }
        std::stable_sort(others.begin(), others.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<TPlace> tried;
        for (std::size_t i = 0; i < others.size() && i < 12; ++i) tried.push_back(others[i].second);
        for (const TChange& c : changesOf(tried)) good.push_back(c);
        // A digit left out may have been a given: a blotted one is unlike
        // the print too.
        for (int row = 0; row < n; ++row)
            for (int col = 0; col < n; ++col)
                if (r.cell[std::size_t(row)][std::size_t(col)].leftOut)
                    good.push_back({{TPlace::cell, {col + 1, row + 1}}, 0});
        for (const TChange& c : good)
            if (std::find(out.doubtful.begin(), out.doubtful.end(), c.place) == out.doubtful.end())
                out.doubtful.push_back(c.place);
        std::stable_sort(out.doubtful.begin(), out.doubtful.end(), readingOrder);
        return;
    }
    const TChange& c = good.front();
    const std::size_t row = std::size_t(c.place.at.row - 1), col = std::size_t(c.place.at.col - 1);
    if (c.place.kind == TPlace::cell) {
        r.cell[row][col].value = c.value;
        out.pickedMessage = TMessage(mgReadAs, c.place.message(),
                                     c.value ? TMessage::verbatim(std::to_string(c.value))
                                             : TMessage(mgReadAsEmpty));
    } else {
        (c.place.kind == TPlace::rightSign ? r.right : r.down)[row][col].value = c.value;
        const std::string sign = signText(c.value, c.place.kind == TPlace::downSign);
        out.pickedMessage =
            TMessage(mgReadAs, c.place.message(),
                     c.value == rlNone ? TMessage(mgNoSign) : TMessage::verbatim(sign));
    }
    out.picked = out.pickedMessage.english();
    out.puzzle = puzzleOf(r);
    out.solutions = vdOneSolution;
}

// Every grid of cells in the picture, looked for at a fine and a coarse
// threshold: thin lines of a small board, and the blotted lines of a blurred
// photo. Each board once, with most of its cells; places in the picture's
// pixels.
std::vector<TLattice> findBoards(const cv::Mat& gray) {
    cv::Mat work = gray;
    const double shrink = double(workSide) / std::max(gray.cols, gray.rows);
    if (shrink < 1) cv::resize(gray, work, cv::Size(), shrink, shrink, cv::INTER_AREA);
    const float toGray = static_cast<float>(shrink < 1 ? 1 / shrink : 1.0);

    const int big = std::max(work.cols, work.rows);
    std::vector<TLattice> found;
    cv::Mat smooth;
    cv::GaussianBlur(work, smooth, cv::Size(3, 3), 0);
    // Squares as drawn first; cells seen at a strong slant only when no
    // board was found whole so (taking them always lets a highlight or a
    // button pass for a cell and spoil a board that was found).
    const auto whole = [&found] {
        const auto largest =
            std::max_element(found.begin(), found.end(), [](const TLattice& a, const TLattice& b) {
                return a.image.size() < b.image.size();
            });
        return largest != found.end() &&
               largest->image.size() == std::size_t(largest->n * largest->n);
    };
    for (bool slanted : {false, true}) {
        if (slanted && whole()) break;
        for (int block : {odd(std::max(15, big / 50)), odd(std::max(31, big / 15))}) {
            cv::Mat bin;
            cv::adaptiveThreshold(smooth, bin, 255, cv::ADAPTIVE_THRESH_MEAN_C,
                                  cv::THRESH_BINARY_INV, block, 7);
            const std::vector<TSquare> squares =
                findSquares(bin, std::max(6.f, big / 150.f), big / 3.5f, slanted);
            for (TLattice& l : findLattices(squares)) {
                const auto same = std::find_if(found.begin(), found.end(),
                                               [&l](const TLattice& f) { return sameBoard(f, l); });
                if (same == found.end())
                    found.push_back(std::move(l));
                else if (l.image.size() > same->image.size())
                    *same = std::move(l);
            }
            // The largest board whole at the fine threshold: the coarse one
            // finds it no better.
            if (whole()) break;
        }
    }
    for (TLattice& l : found)
        for (cv::Point2f& c : l.image) c *= toGray;
    return found;
}

// Where each place of the straightened board lies in the picture: a
// homography fitted to every cell found, and on it a smooth bend fitted to
// what is left (a curved page), a polynomial in the board's places.
class TBoardMap {
  public:
    explicit TBoardMap(const TLattice& found) : n_(found.n) {
        std::vector<cv::Point2f> target;
        for (const cv::Point2f& c : found.lattice) target.push_back(boardPoint(c));
        h_ = fitHomography(target, found.image);
        if (h_.empty()) return;
        // What the homography leaves over, cell by cell.
        std::vector<cv::Point2f> flat;
        cv::perspectiveTransform(target, flat, h_);
        // A flat board's centres stray from the homography by a pixel or
        // two (the centroid of a slanted cell, the blur of a photo): a bend
        // fitted to that would only bend the board's margins. A page bent
        // strays by a tenth of a cell and more.
        const int m = static_cast<int>(target.size());
        const double half = n_ * pitch / 2.0 + margin;
        std::vector<cv::Point2f> middle{{float(half), float(half)},
                                        {float(half + pitch), float(half)}},
            seen;
        cv::perspectiveTransform(middle, seen, h_);
        const double cell = cv::norm(seen[1] - seen[0]);
        double stray = 0;
        for (int i = 0; i < m; ++i) {
            const cv::Point2f r = found.image[std::size_t(i)] - flat[std::size_t(i)];
            stray += r.dot(r);
        }
        if (cell <= 0 || std::sqrt(stray / m) < 0.05 * cell) return;
        // Cubic where there are cells enough, else square.
        const int terms = m >= 20 ? 10 : 6;
        if (m < 2 * terms) return;
        cv::Mat a(m, terms, CV_64F), b(m, 2, CV_64F);
        for (int i = 0; i < m; ++i) {
            const std::array<double, 10> t = powers(target[std::size_t(i)]);
            for (int k = 0; k < terms; ++k) a.at<double>(i, k) = t[std::size_t(k)];
            const cv::Point2f r = found.image[std::size_t(i)] - flat[std::size_t(i)];
            b.at<double>(i, 0) = r.x;
            b.at<double>(i, 1) = r.y;
        }
        if (!cv::solve(a, b, bend_, cv::DECOMP_SVD)) bend_.release();
    }
    bool ok() const { return !h_.empty(); }
    const cv::Mat& homography() const { return h_; }

    // For each pixel of the straightened board, the picture's pixel, scaled by k.
    void maps(int size, double k, cv::Mat& mapX, cv::Mat& mapY) const {
        mapX.create(size, size, CV_32F);
        mapY.create(size, size, CV_32F);
        const double* h = h_.ptr<double>();
        const int terms = bend_.empty() ? 0 : bend_.rows;
        for (int y = 0; y < size; ++y) {
            float* outX = mapX.ptr<float>(y);
            float* outY = mapY.ptr<float>(y);
            for (int x = 0; x < size; ++x) {
                const double w = h[6] * x + h[7] * y + h[8];
                double px = (h[0] * x + h[1] * y + h[2]) / w, py = (h[3] * x + h[4] * y + h[5]) / w;
                if (terms > 0) {
                    const std::array<double, 10> t = powers(cv::Point2f(float(x), float(y)));
                    for (int j = 0; j < terms; ++j) {
                        px += bend_.at<double>(j, 0) * t[std::size_t(j)];
                        py += bend_.at<double>(j, 1) * t[std::size_t(j)];
                    }
                }
                outX[x] = static_cast<float>(px * k);
                outY[x] = static_cast<float>(py * k);
            }
        }
    }

    // The picture's point of a point of the straightened board.
    cv::Point2f at(cv::Point2f p) const {
        std::vector<cv::Point2f> one{p}, back;
        cv::perspectiveTransform(one, back, h_);
        cv::Point2f out = back.front();
        if (!bend_.empty()) {
            const std::array<double, 10> t = powers(p);
            for (int j = 0; j < bend_.rows; ++j) {
                out.x += static_cast<float>(bend_.at<double>(j, 0) * t[std::size_t(j)]);
                out.y += static_cast<float>(bend_.at<double>(j, 1) * t[std::size_t(j)]);
            }
        }
        return out;
    }

    static cv::Point2f boardPoint(cv::Point2f cell) {
        return {margin + (cell.x + 0.5f) * pitch, margin + (cell.y + 0.5f) * pitch};
    }

  private:
    // The terms of the bend at a board point: powers of its place, -1 to 1
    // across the board, up to the second or the third.
    std::array<double, 10> powers(cv::Point2f p) const {
        const double half = n_ * pitch / 2.0 + margin;
        const double s = (p.x - half) / half, t = (p.y - half) / half;
        return {1, s, t, s * s, s * t, t * t, s * s * s, s * s * t, s * t * t, t * t * t};
    }

    int n_ = 0;
    cv::Mat h_;    // board to picture
    cv::Mat bend_; // terms x 2
};

// The board straightened to pitch pixels a cell with a margin around it;
// empty when no fit was found.
cv::Mat straighten(const cv::Mat& gray, const TLattice& found, const TBoardMap& map) {
    const int n = found.n;
    // Shrink a large picture first, so that straightening samples every pixel.
    const double side =
        cv::norm(found.image.front() - found.image.back()) /
        std::max(1.0, double(cv::norm(TBoardMap::boardPoint(found.lattice.front()) -
                                      TBoardMap::boardPoint(found.lattice.back()))));
    cv::Mat from = gray;
    double k = 1;
    if (side > 1.5) {
        k = 1.2 / side;
        cv::resize(gray, from, cv::Size(), k, k, cv::INTER_AREA);
    }
    const int size = n * pitch + 2 * margin;
    cv::Mat mapX, mapY, board;
    map.maps(size, k, mapX, mapY);
    cv::remap(from, board, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    return board;
}

// Where the straightened board's outer corners lie in the picture.
void placeCorners(const TBoardMap& map, int n, const cv::Mat& gray, TPictureReading& out) {
    const float a = margin, b = static_cast<float>(margin + n * pitch);
    const cv::Point2f corners[] = {map.at({a, a}), map.at({b, a}), map.at({b, b}), map.at({a, b})};
    for (std::size_t i = 0; i < 4; ++i) out.corners[i] = {corners[i].x, corners[i].y};
    out.pictureWidth = gray.cols;
    out.pictureHeight = gray.rows;
}

// The box around the board's outline in the picture.
TPictureBox placeOf(const TBoardMap& map, int n, const cv::Mat& gray) {
    std::vector<cv::Point2f> outline;
    const float low = margin, high = static_cast<float>(margin + n * pitch);
    for (int k = 0; k <= 4 * n; ++k) {
        const float t = low + (high - low) * static_cast<float>(k) / float(4 * n);
        for (const cv::Point2f p :
             {cv::Point2f(t, low), cv::Point2f(t, high), cv::Point2f(low, t), cv::Point2f(high, t)})
            outline.push_back(map.at(p));
    }
    const cv::Rect box = cv::boundingRect(outline) & cv::Rect(0, 0, gray.cols, gray.rows);
    return {box.x, box.y, box.width, box.height};
}

// One grid read as a board: the reading and what tells its kind.
struct TGridCandidate {
    TPictureReading reading;
    bool signPlaces = false; // gaps between its cells, or signs read on its lines
    bool filled = false;     // ink in most cells: a solution, no puzzle
    long long area = 0;
};

TGridCandidate readCandidate(const cv::Mat& gray, const TLattice& found) {
    TGridCandidate out;
    TPictureReading& reading = out.reading;
    const TBoardMap map(found);
    const cv::Mat board = map.ok() ? straighten(gray, found, map) : cv::Mat();
    if (board.empty()) return out;
    TBoardRead r = readBoard(board, found.n, found.fill);
    placeCorners(map, found.n, gray, reading);
    // A page photographed turned: the givens tell which way up it stands
    // when they read clearly best one way. Without givens, or with only
    // digits that read alike turned (1, 8, 6 and 9), it is left as it is
    // and the reading is not sure.
    reading.turnDoubtful = true;
    if (r.givens > 0) {
        const auto best = std::max_element(r.turns.begin(), r.turns.end());
        float next = -1e9f;
        for (auto k = r.turns.begin(); k != r.turns.end(); ++k)
            if (k != best) next = std::max(next, *k);
        reading.turnDoubtful = *best - next < turnMargin;
        const int quarters = int(best - r.turns.begin());
        if (!reading.turnDoubtful && quarters != 0)
            r = readBoard(turnedBack(board, quarters), found.n, found.fill);
        if (!reading.turnDoubtful)
            std::rotate(reading.corners.begin(), reading.corners.begin() + quarters,
                        reading.corners.end());
    }
    const int n = found.n;
    int inked = 0, signs = 0, sureSigns = 0;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
            const std::size_t i = std::size_t(row), j = std::size_t(col);
            if (r.cell[i][j].value > 0 || !r.cell[i][j].sure) ++inked;
            for (const TSeen* sign : {&r.right[i][j], &r.down[i][j]})
                if (sign->value != rlNone) {
                    ++signs;
                    sureSigns += sign->sure;
                }
        }
    // Boxes apart leave sign places between them; a ruled grid shows its
    // sign places by the signs on its lines, most of them clear (the stubs
    // of a cage's thick lines lean no way clearly).
    out.signPlaces = found.fill < 0.85f || (signs > 0 && sureSigns * 3 >= signs);
    out.filled = inked * 4 >= n * n * 3;
    reading.status = TPictureStatus::read;
    reading.handwritten = r.handwritten;
    reading.pencil = r.pencil;
    reading.place = placeOf(map, n, gray);
    out.area = static_cast<long long>(reading.place.width) * reading.place.height;
    settle(r, reading);
    return out;
}

TPictureReading readGray(const cv::Mat& picture) {
    // Light on a dark ground (a dark theme) is read as dark on light.
    const cv::Mat gray = darkGround(picture) ? inverted(picture) : picture;
    std::vector<TGridCandidate> all;
    for (const TLattice& found : findBoards(gray)) {
        TGridCandidate c = readCandidate(gray, found);
        if (c.reading.status == TPictureStatus::read) all.push_back(std::move(c));
    }
    if (all.empty()) {
        TPictureReading out;
        out.status = TPictureStatus::noPuzzle;
        out.why = TMessage(mgNoPuzzleInPicture);
        out.error = out.why.english();
        return out;
    }
    // The puzzle: a grid with sign places and empty cells, the larger of
    // two such; a solution grid or another puzzle's grid only when nothing
    // else is there.
    const auto plausible = [](const TGridCandidate& c) { return c.signPlaces && !c.filled; };
    const auto rank = [&plausible](const TGridCandidate& c) {
        return std::tuple(plausible(c), c.signPlaces, c.area);
    };
    const auto chosen =
        std::max_element(all.begin(), all.end(), [&rank](const TGridCandidate& a, const TGridCandidate& b) {
            return rank(a) < rank(b);
        });
    TPictureReading out = std::move(chosen->reading);
    out.twoPuzzles = std::count_if(all.begin(), all.end(), plausible) > 1;
    all.erase(chosen);
    std::sort(all.begin(), all.end(), [](const TGridCandidate& a, const TGridCandidate& b) {
        const TPictureBox &p = a.reading.place, &q = b.reading.place;
        return std::pair(p.y, p.x) < std::pair(q.y, q.x);
    });
    for (TGridCandidate& c : all) out.others.push_back(std::move(c.reading));
    return out;
}

} // namespace

TPictureReading readPicture(const unsigned char* data, std::size_t size) {
    TDecoded d = decodeGray(data, size);
    if (d.status != TPictureStatus::read) {
        TPictureReading out;
        out.status = d.status;
        out.error = d.error;
        out.why = d.why;
        return out;
    }
    return readGray(d.gray);
}

TPictureReading readPicture(const TGrayPicture& picture) {
    TPictureReading out;
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels == nullptr ||
        picture.stride < std::size_t(picture.width)) {
        out.why = TMessage(mgNotAPicture);
        out.error = out.why.english();
        return out;
    }
    if (static_cast<long long>(picture.width) * picture.height > maxPicturePixels) {
        out.status = TPictureStatus::tooLarge;
        out.why = TMessage(mgPictureTooLarge, picture.width, picture.height);
        out.error = out.why.english();
        return out;
    }
    const cv::Mat gray(picture.height, picture.width, CV_8U,
                       const_cast<unsigned char*>(picture.pixels), picture.stride);
    return readGray(gray);
}

} // namespace ordano
