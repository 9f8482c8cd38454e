// Words of bits as the engine uses them: number sets (bit n for the number
// n, bit 0 unused), sets of positions in a line, and the one way to name a
// cell by a single number.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace ordano::bits {

// Bits set in each 10-bit word: where the machine has no instruction for
// it, std::popcount is a library call, far slower than this table.
inline constexpr auto countTable = [] {
    std::array<std::uint8_t, 1024> t{};
    for (unsigned w = 1; w < t.size(); ++w) t[w] = static_cast<std::uint8_t>(t[w & (w - 1)] + 1);
    return t;
}();

// How many bits are set.
constexpr int count(unsigned w) {
#ifdef __POPCNT__
    return std::popcount(w);
#else
    return w < countTable.size() ? countTable[w] : std::popcount(w);
#endif
}
// The lowest (highest) set bit's position; w must not be 0.
constexpr int lowest(unsigned w) {
    return std::countr_zero(w);
}
constexpr int highest(unsigned w) {
    return std::bit_width(w) - 1;
}
// The lowest set bit alone.
constexpr unsigned lowBit(unsigned w) {
    return w & (~w + 1);
}
// Numbers 1..m; none for m below 1.
constexpr std::uint16_t upTo(int m) {
    // m may stand for "above everything" (the highest bit of an empty set):
    // past bit 15 the 16-bit set is full anyway, and the shift stays defined.
    return m <= 0 ? 0 : static_cast<std::uint16_t>(((1u << ((m < 15 ? m : 15) + 1)) - 1) & ~1u);
}
// Numbers m..9.
constexpr std::uint16_t from(int m) {
    return static_cast<std::uint16_t>(0x03FE & ~upTo(m - 1));
}
// Numbers smaller than the largest member of s, none for an empty s.
constexpr std::uint16_t belowTop(unsigned s) {
    return s ? static_cast<std::uint16_t>(((std::bit_floor(s)) - 1) & ~1u) : 0;
}
// Numbers of the 16-bit word greater than the smallest member of s, none for
// an empty s.
constexpr std::uint16_t aboveLow(unsigned s) {
    return s ? static_cast<std::uint16_t>(~((lowBit(s) << 1) - 1)) : 0;
}
// The k-th smallest (largest) member of the number set s; 0 when s has fewer.
constexpr int kthSmallest(unsigned s, int k) {
    for (s &= ~1u; s; s &= s - 1)
        if (--k == 0) return lowest(s);
    return 0;
}
constexpr int kthLargest(unsigned s, int k) {
    for (s &= ~1u; s; s &= ~(1u << highest(s)))
        if (--k == 0) return highest(s);
    return 0;
}

} // namespace ordano::bits

namespace ordano {

// A cell of the 9 x 9 storage by one number, reading order, (row - 1) * 9 +
// (col - 1) for 1-based col and row; the same for every grid size.
using TCellIndex = int;
constexpr int cellStride = 9;
constexpr int cellCount = cellStride * cellStride;

constexpr TCellIndex cellIndex(int col, int row) {
    return (row - 1) * cellStride + (col - 1);
}
constexpr int colOf(TCellIndex i) {
    return i % cellStride + 1;
}
constexpr int rowOf(TCellIndex i) {
    return i / cellStride + 1;
}

} // namespace ordano
