// Number sets: bit n (1..9) stands for the number n; in a cell's number the
// value 1 (bit 0 alone) means empty. Functions that depend on the grid size
// take it as n.
#pragma once

#include "bits.h"

#include <bit>
#include <cstdint>

namespace ordano {

using TOptionSet = std::uint16_t;

constexpr TOptionSet emptyNumber = 1;

// Bits 1..n.
constexpr TOptionSet fullSetFor(int n) {
    return static_cast<TOptionSet>(((1u << (n + 1)) - 1) & ~1u);
}

constexpr TOptionSet numToBit(int n) {
    return static_cast<TOptionSet>(1u << n);
}

// Position of the highest set bit; 0 for 0 and for an empty cell (1).
constexpr int bitToNum(TOptionSet s) {
    return s > 1 ? std::bit_width(static_cast<unsigned>(s)) - 1 : 0;
}

// How many of the bits 1..n are set.
constexpr int bitCount(TOptionSet s, int n) {
    return bits::count(s & fullSetFor(n));
}
// Numbers smaller than the largest member of s (bits above n ignored).
constexpr TOptionSet belowMax(TOptionSet s, int n) {
    return bits::belowTop(s & fullSetFor(n));
}
// Numbers 1..n greater than the smallest member of s.
constexpr TOptionSet aboveMin(TOptionSet s, int n) {
    return static_cast<TOptionSet>(bits::aboveLow(s & fullSetFor(n)) & fullSetFor(n));
}
// Numbers 1..n smaller than at least two members of s.
constexpr TOptionSet belowSecondMax(TOptionSet s, int n) {
    const unsigned in = s & fullSetFor(n);
    return in ? bits::belowTop(in & ~(1u << bits::highest(in))) : 0;
}
// Numbers 1..n greater than at least two members of s.
constexpr TOptionSet aboveSecondMin(TOptionSet s, int n) {
    const unsigned in = s & fullSetFor(n);
    return static_cast<TOptionSet>(bits::aboveLow(in & (in - 1)) & fullSetFor(n));
}

} // namespace ordano
