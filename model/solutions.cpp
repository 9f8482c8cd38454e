#include "solutions.h"

#include "search.h"

namespace ordano {

TSolutions countSolutions(const TPuzzle& p, int limit) {
    TSolutions result;
    TPuzzle q = p;
    q.clearNumbers({csPlayer, csComputer});
    q.solveState = ssIdle;
    // One solver for every step: it keeps what each step worked out.
    TSolver solver;
    while (result.count < limit) {
        q.solveStep(solver);
        if (q.solveState != ssSolution) break;
        if (result.count++ == 0) result.first = q;
    }
    return result;
}

} // namespace ordano
