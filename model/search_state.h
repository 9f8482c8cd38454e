// What the files of the search share and nothing else includes: domains, the
// net of variables and the work propagation still has to do.
#pragma once

#include "bits.h"
#include "puzzle.h"

#include <array>
#include <bit>
#include <cstdint>

namespace ordano::search {

constexpr int maxVars = maxSize * maxSize;
constexpr int maxLines = 2 * maxSize;

using TDom = std::uint16_t;

inline int size(TDom d) {
    return bits::count(d);
}

inline bool isSingle(TDom d) {
    return (d & (d - 1)) == 0;
}
inline TDom lowBit(TDom d) {
    return static_cast<TDom>(bits::lowBit(d));
}
// Numbers greater than the smallest member of d (d not empty).
inline TDom aboveMin(TDom d) {
    return bits::aboveLow(d);
}
// Numbers smaller than the largest member of d (d not empty).
inline TDom belowMax(TDom d) {
    return bits::belowTop(d);
}
// Numbers greater than, at least, smaller than the one-bit set v.
inline TDom above(TDom v) {
    return static_cast<TDom>(~((v << 1) - 1));
}
inline TDom atLeast(TDom v) {
    return static_cast<TDom>(~(v - 1));
}
inline TDom below(TDom v) {
    return static_cast<TDom>((v - 1) & ~1u);
}

// A set of variables.
struct TVarSet {
    std::uint64_t w[2] = {0, 0};

    void add(int x) { w[x >> 6] |= std::uint64_t{1} << (x & 63); }
    bool empty() const { return (w[0] | w[1]) == 0; }
    int take() {
        const int k = w[0] ? 0 : 1;
        const int x = std::countr_zero(w[k]);
        w[k] &= w[k] - 1;
        return (k << 6) | x;
    }
};

struct TState {
    std::array<TDom, maxVars> dom;
    // The number each variable had in the last matching of its row and of
    // its column, by line and position in the line: where the next matching
    // starts.
    std::array<std::array<std::uint8_t, maxSize>, maxLines> mate;
};

// The puzzle as the search sees it; fixed for one step.
struct TNet {
    int vars = 0;
    std::array<std::uint8_t, maxVars> col{}, row{};         // 1-based cell of each variable
    std::array<std::uint8_t, maxVars> rowLine{}, colLine{}; // line of each variable
    std::array<std::array<std::uint8_t, maxSize>, maxLines> lineVar{};
    std::array<std::uint8_t, maxLines> lineLen{};
    // Marks between two variables: the ones that must be greater, and smaller.
    std::array<std::array<std::uint8_t, 4>, maxVars> greater{}, smaller{};
    std::array<std::uint8_t, maxVars> greaterLen{}, smallerLen{};
    TState base{};
};

// What propagation still has to look at: variables whose domain changed, and
// lines (one bit each) whose matching may no longer hold.
struct TWork {
    TVarSet q;
    std::uint32_t dirty = 0;
};

// Gives y the domain d and queues what depends on it; the line that narrowed
// it (fromLine) is consistent already.
inline void narrow(const TNet& net, TState& s, int y, TDom d, TWork& w, int fromLine = -1) {
    s.dom[y] = d;
    w.q.add(y);
    w.dirty |= (1u << net.rowLine[y]) | (1u << net.colLine[y]);
    if (fromLine >= 0) w.dirty &= ~(1u << fromLine);
}

} // namespace ordano::search
