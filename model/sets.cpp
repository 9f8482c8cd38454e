/*
 * Each set is first masked to the numbers 1..n, so bit 0 and bits above n never count.
 */
#include "sets.h"

#include "bits.h"

namespace ordano {

int bitCount(TOptionSet s, int n) {
    return bits::count(s & fullSetFor(n));
}

TOptionSet belowMax(TOptionSet s, int n) {
    return bits::belowTop(s & fullSetFor(n));
}

TOptionSet aboveMin(TOptionSet s, int n) {
    return static_cast<TOptionSet>(bits::aboveLow(s & fullSetFor(n)) & fullSetFor(n));
}

TOptionSet belowSecondMax(TOptionSet s, int n) {
    const unsigned in = s & fullSetFor(n);
    return in ? bits::belowTop(in & ~(1u << bits::highest(in))) : 0;
}

TOptionSet aboveSecondMin(TOptionSet s, int n) {
    const unsigned in = s & fullSetFor(n);
    // Clearing the lowest member turns {2, 5, 7} into {5, 7}, which gives the numbers 6..n.
    return static_cast<TOptionSet>(bits::aboveLow(in & (in - 1)) & fullSetFor(n));
}

} // namespace ordano
