// A rectangle as Left, Top, Right, Bottom; a filled rectangle covers
// Left..Right-1 and Top..Bottom-1.
#pragma once

namespace ordano {

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int width() const { return Right - Left; }
    constexpr int height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

} // namespace ordano
