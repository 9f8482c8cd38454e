#include "rule_chain_ends.h"

#include <array>
#include <vector>

namespace ordano {

namespace {

struct TChainBoard {
    int n = 0;
    std::array<TOptionSet, 81> v{}; // value sets, by (row - 1) * n + col - 1
    std::array<bool, 81> open{};
};

TChainBoard boardOf(const TPuzzle& p) {
    TChainBoard b;
    b.n = p.gridSize;
    for (const auto [c, r] : p.cells()) {
        const TCell& x = p.cell(c, r);
        const int i = (r - 1) * b.n + c - 1;
        b.v[i] = static_cast<TOptionSet>(((x.number & p.fullSet) | x.options) & p.fullSet);
        b.open[i] = x.isEmpty();
    }
    return b;
}

bool inLine(const TChainBoard& b, int i, int j) {
    return i / b.n == j / b.n || i % b.n == j % b.n;
}

std::string nameOf(const TChainBoard& b, int i) {
    return cellName(i % b.n + 1, i / b.n + 1);
}

THintCell hintCell(const TChainBoard& b, int i, TOptionSet green, TOptionSet red) {
    return {static_cast<std::uint8_t>(i / b.n + 1), static_cast<std::uint8_t>(i % b.n + 1), green,
            red};
}

bool twoOptions(const TChainBoard& b, int i) {
    return b.open[i] && bitCount(b.v[i], b.n) == 2;
}

struct TChain {
    std::vector<int> cells;            // start first
    std::array<TOptionSet, 81> held{}; // the number each cell of the chain then holds
    std::vector<int> cut;              // in line with both ends, with number
};

// Breadth first from start holding its other option, so the shortest chain
// to a cell that then holds number and has cells to cut; false when none.
bool chainFrom(const TChainBoard& b, int start, TOptionSet number, TChain& chain) {
    const int cellCount = b.n * b.n;
    std::array<TOptionSet, 81> held{};
    std::array<int, 81> from{};
    std::array<int, 81> queue{};
    int head = 0, tail = 0;
    held[start] = static_cast<TOptionSet>(b.v[start] & ~number);
    from[start] = -1;
    queue[tail++] = start;
    while (head < tail) {
        const int x = queue[head++];
        if (held[x] == number) {
            std::vector<int> cut;
            for (int t = 0; t < cellCount; ++t)
                if (t != start && t != x && b.open[t] && (b.v[t] & number) && inLine(b, t, start) &&
                    inLine(b, t, x))
                    cut.push_back(t);
            if (!cut.empty()) {
                chain.cells.clear();
                for (int j = x; j >= 0; j = from[j]) chain.cells.insert(chain.cells.begin(), j);
                chain.held = held;
                chain.cut = cut;
                return true;
            }
        }
        for (int y = 0; y < cellCount; ++y) {
            if (held[y] || y == x || !inLine(b, x, y) || !(b.v[y] & held[x]) || !twoOptions(b, y))
                continue;
            held[y] = static_cast<TOptionSet>(b.v[y] & ~held[x]);
            from[y] = x;
            queue[tail++] = y;
        }
    }
    return false;
}

} // namespace

bool chainEnds(const TPuzzle& puzzle, THintFinding& out) {
    const TChainBoard b = boardOf(puzzle);
    for (int s = 0; s < b.n * b.n; ++s) {
        if (!twoOptions(b, s)) continue;
        for (int m = 1; m <= b.n; ++m) {
            const TOptionSet number = numToBit(m);
            TChain chain;
            if (!(b.v[s] & number) || !chainFrom(b, s, number, chain)) continue;
            const int last = chain.cells.back();
            const std::string num = std::to_string(m);
            std::string text = "chain ends: if " + nameOf(b, s) + " is not " + num + " it is " +
                               std::to_string(bitToNum(chain.held[s]));
            for (std::size_t q = 1; q < chain.cells.size(); ++q) {
                const int j = chain.cells[q];
                text += (q + 1 == chain.cells.size() ? " and " : ", ") + nameOf(b, j) + " is " +
                        std::to_string(bitToNum(chain.held[j]));
            }
            std::string cut;
            for (std::size_t q = 0; q < chain.cut.size(); ++q)
                cut += (q == 0                      ? ""
                        : q + 1 == chain.cut.size() ? " and "
                                                    : ", ") +
                       nameOf(b, chain.cut[q]);
            text += "; so " + nameOf(b, s) + " or " + nameOf(b, last) + " is " + num + ", and " +
                    cut + ", in line with both, " + (chain.cut.size() == 1 ? "is" : "are") +
                    " not " + num;
            out.code = hkChainEnds;
            out.text = text;
            out.cells.clear();
            out.cells.push_back(hintCell(b, s, b.v[s], 0));
            for (std::size_t q = 1; q < chain.cells.size(); ++q)
                out.cells.push_back(hintCell(b, chain.cells[q], chain.held[chain.cells[q]], 0));
            for (int t : chain.cut) out.cells.push_back(hintCell(b, t, 0, number));
            return true;
        }
    }
    return false;
}

} // namespace ordano
