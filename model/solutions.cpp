#include "solutions.h"

namespace ordano {

TSolutions countSolutions(const TPuzzle& p, int limit) {
    TSolutions result;
    TPuzzle q = p;
    q.clearNumbers({csPlayer, csComputer});
    q.solveState = ssIdle;
    while (result.count < limit) {
        q.solveStep();
        if (q.solveState != ssSolution) break;
        if (result.count++ == 0) result.first = q;
    }
    return result;
}

} // namespace ordano
