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
    stride_ = (shapes.size() + block - 1) / block * block;
    byPixel_.assign(stride_ * side * side, 0.f);
    for (std::size_t i = 0; i < shapes.size(); ++i)
        for (std::size_t k = 0; k < side * side; ++k) byPixel_[k * stride_ + i] = shapes[i][k];
}

TDigitGuess TDigitShapes::classify(const cv::Mat& ink) const {
    const TFeature f = feature(ink);
    // Four shapes a step, each summed in pixel order as one at a time would:
    // the same likeness to the last bit.
    std::vector<float> dots(stride_, 0.f);
    for (std::size_t k = 0; k < f.size(); ++k) {
        const cv::v_float32x4 fk = cv::v_setall_f32(f[k]);
        const float* pixel = byPixel_.data() + k * stride_;
        for (std::size_t i = 0; i < stride_; i += 4) {
            float* dot = dots.data() + i;
            cv::v_store(dot, cv::v_load(dot) + fk * cv::v_load(pixel + i));
        }
    }
    std::array<float, 10> best{};
    best.fill(-2.f);
    for (std::size_t i = 0; i < digits_.size(); ++i) {
        float& b = best[std::size_t(digits_[i])];
        if (dots[i] > b) b = dots[i];
    }
    TDigitGuess g;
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
