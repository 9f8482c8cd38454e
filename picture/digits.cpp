/*
 * Turns a digit's ink into 256 numbers that depend on its shape, not its size or darkness, and
 * finds the stored shapes most like it. The constructor unpacks the font shapes and passes each
 * through the same feature step that classify applies to the ink, so the two can be compared by a
 * plain dot product. classify then keeps the best likeness for each digit and reports the two
 * leading digits. Callers share one instance through digitShapes.
 */
#include "digits.h"

#include "digitshapes.h"

#include <opencv2/core/hal/intrin.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>

namespace ordano {

TDigitShapes::TFeature TDigitShapes::feature(const cv::Mat& ink) {
    // The ink centred in a square, its aspect kept: a 1 stays narrow.
    const int big = std::max(ink.cols, ink.rows);
    cv::Mat square = cv::Mat::zeros(big, big, CV_8U);
    ink.copyTo(square(cv::Rect((big - ink.cols) / 2, (big - ink.rows) / 2, ink.cols, ink.rows)));
    cv::Mat small;
    cv::resize(square, small, cv::Size(side, side), 0, 0, cv::INTER_AREA);
    small.convertTo(small, CV_32F);
    cv::GaussianBlur(small, small, cv::Size(3, 3), 0.8);
    TFeature f{};
    double sum = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) sum += small.at<float>(y, x);
    const float mean = static_cast<float>(sum / (side * side));
    double norm = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float v = small.at<float>(y, x) - mean;
            f[std::size_t(y * side + x)] = v;
            norm += double(v) * v;
        }
    // With the mean gone and the length made 1, a dot product of two features is their
    // correlation, -1 to 1. Even ink, such as a filled square, may leave no variation; the zero
    // factor then avoids a division by zero.
    const float k = norm > 0 ? static_cast<float>(1 / std::sqrt(norm)) : 0.f;
    for (float& v : f) v *= k;
    return f;
}

TDigitShapes::TDigitShapes() {
    std::vector<TFeature> shapes;
    std::size_t at = 0;
    while (at + 3 <= digitShapeBytes) {
        const int digit = digitShapeData[at], w = digitShapeData[at + 1],
                  h = digitShapeData[at + 2];
        at += 3;
        // Bits run on from row to row without padding, lowest bit first: a 5 x 7 shape has 35 bits
        // and takes (35 + 7) / 8 = 5 bytes.
        const std::size_t bytes = (std::size_t(w * h) + 7) / 8;
        if (at + bytes > digitShapeBytes || w == 0 || h == 0) break;
        cv::Mat ink(h, w, CV_8U);
        for (int i = 0; i < w * h; ++i)
            ink.at<unsigned char>(i / w, i % w) =
                (digitShapeData[at + std::size_t(i) / 8] >> (i % 8)) & 1 ? 255 : 0;
        at += bytes;
        shapes.push_back(feature(ink));
        digits_.push_back(digit);
    }
    const std::size_t pixels = side * side;
    // Rounded up to whole blocks: 20 shapes get 32 slots. Shape 17's pixel 3 lands at (256 + 3) *
    // 16 + 1 = 4145.
    byBlock_.assign((shapes.size() + block - 1) / block * block * pixels, 0.f);
    for (std::size_t i = 0; i < shapes.size(); ++i)
        for (std::size_t k = 0; k < pixels; ++k)
            byBlock_[((i / block) * pixels + k) * block + i % block] = shapes[i][k];
}

TDigitGuess TDigitShapes::classify(const cv::Mat& ink) const {
    const TFeature f = feature(ink);
    // Sixteen shapes at a time in four sums of four, each shape summed in
    // pixel order as one at a time would: the same likeness to the last bit.
    static_assert(block == 16);
    std::vector<float> dots(byBlock_.size() / f.size());
    const float* shape = byBlock_.data();
    for (std::size_t i = 0; i < dots.size(); i += block) {
        cv::v_float32x4 s0 = cv::v_setzero_f32(), s1 = s0, s2 = s0, s3 = s0;
        for (std::size_t k = 0; k < f.size(); ++k, shape += block) {
            const cv::v_float32x4 fk = cv::v_setall_f32(f[k]);
            s0 = s0 + fk * cv::v_load(shape);
            s1 = s1 + fk * cv::v_load(shape + 4);
            s2 = s2 + fk * cv::v_load(shape + 8);
            s3 = s3 + fk * cv::v_load(shape + 12);
        }
        cv::v_store(dots.data() + i, s0);
        cv::v_store(dots.data() + i + 4, s1);
        cv::v_store(dots.data() + i + 8, s2);
        cv::v_store(dots.data() + i + 12, s3);
    }
    std::array<float, 10> best{};
    // Below any correlation, so a digit without shapes loses to one that has them.
    best.fill(-2.f);
    // Bounded by digits_, not dots, which also holds the sums of the filler shapes.
    for (std::size_t i = 0; i < digits_.size(); ++i) {
        float& b = best[std::size_t(digits_[i])];
        if (dots[i] > b) b = dots[i];
    }
    TDigitGuess g;
    // The strict comparison leaves a tie to the lower digit; 0 is no candidate.
    for (int d = 1; d <= 9; ++d)
        if (g.digit == 0 || best[std::size_t(d)] > best[std::size_t(g.digit)]) g.digit = d;
    for (int d = 1; d <= 9; ++d)
        if (d != g.digit && (g.second == 0 || best[std::size_t(d)] > best[std::size_t(g.second)]))
            g.second = d;
    g.score = best[std::size_t(g.digit)];
    g.margin = g.score - best[std::size_t(g.second)];
    return g;
}

const TDigitShapes& digitShapes() {
    static const TDigitShapes shapes;
    return shapes;
}

} // namespace ordano
