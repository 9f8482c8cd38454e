#include "sets.h"

namespace ordano {

int bitCount(TOptionSet s, int n) {
    int count = 0;
    for (int p = 1; p <= n; ++p)
        if (s & numToBit(p)) ++count;
    return count;
}

TOptionSet belowMax(TOptionSet s, int n) {
    if (s == 0) return 0;
    int m = n;
    while (m > 0 && !(s & numToBit(m))) --m;
    TOptionSet result = 0;
    for (int p = 1; p < m; ++p) result |= numToBit(p);
    return result;
}

TOptionSet aboveMin(TOptionSet s, int n) {
    if (s == 0) return 0;
    int m = 1;
    while (m <= n && !(s & numToBit(m))) ++m;
    TOptionSet result = 0;
    for (int p = m + 1; p <= n; ++p) result |= numToBit(p);
    return result;
}

TOptionSet belowSecondMax(TOptionSet s, int n) {
    TOptionSet result = 0;
    int seen = 0;
    for (int p = n; p >= 1; --p) {
        if (seen >= 2) result |= numToBit(p);
        if (s & numToBit(p)) ++seen;
    }
    return result;
}

TOptionSet aboveSecondMin(TOptionSet s, int n) {
    TOptionSet result = 0;
    int seen = 0;
    for (int p = 1; p <= n; ++p) {
        if (seen >= 2) result |= numToBit(p);
        if (s & numToBit(p)) ++seen;
    }
    return result;
}

} // namespace ordano
