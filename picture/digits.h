// Telling a printed digit by its shape: the nearest of the shapes drawn from
// many fonts (digitshapes.h).
#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <vector>

namespace ordano {

struct TDigitGuess {
    int digit = 0;       // the nearest shape's digit
    int second = 0;      // the nearest shape of another digit
    float score = 0;     // likeness to the nearest, 1 for the same shape
    float margin = 0;    // how much nearer than the second
};

class TDigitShapes {
  public:
    TDigitShapes();
    // ink: CV_8U, non-zero where the digit is, cut to its ink.
    TDigitGuess classify(const cv::Mat& ink) const;

  private:
    static constexpr int side = 16;
    using TFeature = std::array<float, side * side>;
    static TFeature feature(const cv::Mat& ink);
    // The shapes' features pixel by pixel: pixel k of shape i at
    // k * stride_ + i, so that the likeness to many shapes is summed at once;
    // stride_ is the count of shapes rounded up to a block, the rest zero.
    static constexpr std::size_t block = 4;
    std::size_t stride_ = 0;
    std::vector<float> byPixel_;
    std::vector<int> digits_;
};

// Built once, on first use, and never changed after.
const TDigitShapes& digitShapes();

} // namespace ordano
