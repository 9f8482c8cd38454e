/*
 * Steps the two searches in turn on separate copies of one puzzle and compares the whole puzzles
 * after each step. describe supplies the text that a failed comparison prints.
 */
#include "side_by_side.h"

#include "search.h"

#include <gtest/gtest.h>

namespace ordano::test {

std::string describe(const TPuzzle& p) {
    const int n = p.gridSize;
    std::string s = "\n";
    for (int r = 1; r <= n; ++r) {
        std::string marks;
        for (int c = 1; c <= n; ++c) {
            const TCell& x = p.cell(c, r);
            const int k = bitToNum(x.number);
            s += k ? static_cast<char>('0' + k) : '.';
            if (c < n) s += x.rightMark == rlLess ? '<' : x.rightMark == rlGreater ? '>' : ' ';
            // Each mark takes two columns so that it stands right under its number.
            marks += x.downMark == rlLess ? "^ " : x.downMark == rlGreater ? "v " : "  ";
        }
        s += "\n" + (r < n ? marks + "\n" : std::string());
    }
    s += "sources:";
    for (int r = 1; r <= n; ++r) {
        s += ' ';
        for (int c = 1; c <= n; ++c) s += static_cast<char>('0' + p.cell(c, r).source);
    }
    s += "\nfree:";
    for (int i = 1; i <= n; ++i)
        s += " " + std::to_string(p.colFree[i]) + "/" + std::to_string(p.rowFree[i]);
    return s + "\n";
}

int stepTogether(const TPuzzle& start, int maxSolutions, TPlainLimit limit) {
    TPuzzle fast = start, plain = start;
    TSolver solver;
    for (int found = 0;;) {
        // The plain search goes first, so that a step it gives up on is never compared.
        if (!plainSolveStep(plain, limit)) return -1;
        fast.solveStep(solver);
        EXPECT_EQ(fast, plain) << "step " << found + 1 << " from" << describe(start)
                               << "fast:" << describe(fast) << "plain:" << describe(plain);
        // A mismatch ends the run too, since later steps would only repeat it; the failure is
        // already recorded above.
        if (fast != plain || fast.solveState == 2) return found;
        if (++found == maxSolutions) return found;
    }
}

} // namespace ordano::test
