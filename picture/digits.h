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
    // The shapes' features in blocks of shapes, pixel by pixel within a
    // block: pixel k of shape i at ((i / block) * side * side + k) * block +
    // i % block, so that the likeness to a block of shapes is summed at once.
    // The last block is filled up with zero shapes.
    static constexpr std::size_t block = 16;
    std::vector<float> byBlock_;
    std::vector<int> digits_;
};

// Built once, on first use, and never changed after.
const TDigitShapes& digitShapes();

} // namespace ordano
