#include "ladder.h"

#include "rule_chain_ends.h"
#include "rule_last_resort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <utility>

namespace ordano {

namespace {

const char* const eliminateSuffix = ".....press HINT or ENTER to eliminate red options";

constexpr int stride = 9;
using TCells = std::bitset<81>;

// What stays fixed while the rules work: the size and the marks, with every
// pair that the marks order through chains.
struct TShape {
    int n = 0;
    TOptionSet full = 0;
    std::vector<std::pair<int, int>> marks; // (smaller, greater)
    std::array<TCells, 81> below{};         // cells that must be smaller
    std::array<TCells, 81> above{};
    std::array<TCells, 18> lines{};
    // A cell and the cells of one of its lines that are all smaller (greater)
    // than it, for two or more of them.
    struct TLineOrder {
        int cell;
        int line;
        bool greater;
        std::vector<int> others;
    };
    std::vector<TLineOrder> lineOrders;
    // A line and a cell with the positions of the line that are greater
    // (smaller) than it, for two or more of them.
    struct TOrderIn {
        int line;
        int cell;
        unsigned greater;
        unsigned smaller;
    };
    std::vector<TOrderIn> ordersIn;
};

// The value sets the rules thin out; open cells are the empty ones, the only
// ones a rule may take options from.
struct TBoard {
    const TShape* s = nullptr;
    std::array<TOptionSet, 81> v{};
    TCells open;
};

int idx(int col, int row) { // 1-based col, row
    return (row - 1) * stride + (col - 1);
}
int colOf(int i) {
    return i % stride + 1;
}
int rowOf(int i) {
    return i / stride + 1;
}
std::string nameOf(int i) {
    return cellName(colOf(i), rowOf(i));
}

// Line l: rows 0..n-1, then columns.
int lineCell(int n, int l, int p) { // p 0-based
    return l < n ? l * stride + p : p * stride + (l - n);
}
std::string lineName(int n, int l) {
    return l < n ? "row " + std::string(1, rowLetter(l + 1))
                 : "column " + std::to_string(l - n + 1);
}

// Bits set in a 9-bit word, without a library call on machines without the
// instruction.
constexpr std::array<std::uint8_t, 512> bitsIn = [] {
    std::array<std::uint8_t, 512> t{};
    for (unsigned w = 1; w < 512; ++w) t[w] = static_cast<std::uint8_t>(t[w & (w - 1)] + 1);
    return t;
}();
int bits9(unsigned w) {
    return bitsIn[w & 511];
}
int count(TOptionSet s) {
    return bitsIn[(s >> 1) & 511];
}
int lowest(TOptionSet s) {
    return std::countr_zero(static_cast<unsigned>(s));
}
int highest(TOptionSet s) {
    return 31 - std::countl_zero(static_cast<unsigned>(s));
}
TOptionSet upTo(int m) { // numbers 1..m
    // m may stand for "above everything" (the highest bit of an empty set):
    // past bit 15 the 16-bit set is full anyway, and the shift stays defined.
    return m <= 0 ? 0 : static_cast<TOptionSet>(((1u << (std::min(m, 15) + 1)) - 1) & ~1u);
}
TOptionSet from(int m) { // numbers m..9
    return static_cast<TOptionSet>(0x03FE & ~upTo(m - 1));
}
// The k-th smallest (largest) member of s; 0 when s has fewer.
int kthSmallest(TOptionSet s, int k) {
    for (int m = 1; m <= 9; ++m)
        if (s & numToBit(m) && --k == 0) return m;
    return 0;
}
int kthLargest(TOptionSet s, int k) {
    for (int m = 9; m >= 1; --m)
        if (s & numToBit(m) && --k == 0) return m;
    return 0;
}
template <class List, class Name> std::string listOf(const List& list, Name name) {
    std::string t;
    for (std::size_t i = 0; i < list.size(); ++i)
        t += (i == 0 ? "" : i + 1 == list.size() ? " and " : ", ") + name(list[i]);
    return t;
}

TShape shapeOf(const TPuzzle& p) {
    TShape s;
    s.n = p.gridSize;
    s.full = p.fullSet;
    for (const auto [c, r] : p.cells()) {
        const TCell& x = p.cell(c, r);
        if (c < s.n && x.rightMark != rlNone)
            s.marks.push_back(x.rightMark == rlLess ? std::pair{idx(c, r), idx(c + 1, r)}
                                                    : std::pair{idx(c + 1, r), idx(c, r)});
        if (r < s.n && x.downMark != rlNone)
            s.marks.push_back(x.downMark == rlLess ? std::pair{idx(c, r), idx(c, r + 1)}
                                                   : std::pair{idx(c, r + 1), idx(c, r)});
    }
    for (auto [lo, hi] : s.marks) {
        s.below[hi].set(static_cast<std::size_t>(lo));
        s.above[lo].set(static_cast<std::size_t>(hi));
    }
    // Chains: at most n*n steps of growing the orders.
    for (bool grew = true; grew;) {
        grew = false;
        for (int i = 0; i < 81; ++i)
            for (int j = 0; j < 81; ++j) {
                if (!s.below[i][static_cast<std::size_t>(j)]) continue;
                const TCells more = s.below[i] | s.below[j];
                if (more != s.below[i]) {
                    s.below[i] = more;
                    grew = true;
                }
            }
    }
    for (int i = 0; i < 81; ++i)
        for (int j = 0; j < 81; ++j)
            if (s.below[i][static_cast<std::size_t>(j)])
                s.above[j].set(static_cast<std::size_t>(i));
    for (int l = 0; l < 2 * s.n; ++l)
        for (int p = 0; p < s.n; ++p) s.lines[l].set(static_cast<std::size_t>(lineCell(s.n, l, p)));
    for (int r = 1; r <= s.n; ++r)
        for (int c = 1; c <= s.n; ++c) {
            const int i = idx(c, r);
            for (int l : {r - 1, s.n + c - 1})
                for (bool greater : {true, false}) {
                    const TCells others = (greater ? s.below[i] : s.above[i]) & s.lines[l];
                    if (others.count() < 2) continue; // one cell: the single mark rules
                    std::vector<int> list;
                    for (int j = 0; j < 81; ++j)
                        if (others[static_cast<std::size_t>(j)]) list.push_back(j);
                    s.lineOrders.push_back({i, l, greater, list});
                }
        }
    for (int l = 0; l < 2 * s.n; ++l)
        for (int y = 0; y < 81; ++y) {
            unsigned greater = 0, smaller = 0;
            for (int p = 0; p < s.n; ++p) {
                const auto j = static_cast<std::size_t>(lineCell(s.n, l, p));
                if (s.above[y][j]) greater |= 1u << p;
                if (s.below[y][j]) smaller |= 1u << p;
            }
            if (bits9(greater) >= 2 || bits9(smaller) >= 2)
                s.ordersIn.push_back({l, y, greater, smaller});
        }
    return s;
}

TBoard boardOf(const TPuzzle& p, const TShape& s) {
    TBoard b;
    b.s = &s;
    for (const auto [c, r] : p.cells()) {
        const TCell& x = p.cell(c, r);
        b.v[idx(c, r)] = static_cast<TOptionSet>(((x.number & p.fullSet) | x.options) & p.fullSet);
        if (x.isEmpty()) b.open.set(static_cast<std::size_t>(idx(c, r)));
    }
    return b;
}

// Takes m from cell i if it is open; true when something went.
bool cut(TBoard& b, int i, TOptionSet m) {
    if (!b.open[static_cast<std::size_t>(i)] || !(b.v[i] & m)) return false;
    b.v[i] = static_cast<TOptionSet>(b.v[i] & ~m);
    return true;
}

THintCell hintCell(int i, TOptionSet green, TOptionSet red) {
    return {static_cast<std::uint8_t>(rowOf(i)), static_cast<std::uint8_t>(colOf(i)), green, red};
}

// The first cell without a value, or line without a place for a number,
// in words; empty when there is none.
std::string broken(const TBoard& b) {
    const int n = b.s->n;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            if (!b.v[idx(c, r)]) return cellName(c, r) + " has no option left";
    for (int l = 0; l < 2 * n; ++l) {
        TOptionSet u = 0;
        for (int p = 0; p < n; ++p) u |= b.v[lineCell(n, l, p)];
        if (const TOptionSet gap = b.s->full & static_cast<TOptionSet>(~u))
            return lineName(n, l) + " has no place for " + std::to_string(lowest(gap));
    }
    return {};
}
bool isBroken(const TBoard& b) {
    const int n = b.s->n;
    for (int l = 0; l < 2 * n; ++l) {
        TOptionSet u = 0;
        for (int p = 0; p < n; ++p) {
            const TOptionSet x = b.v[lineCell(n, l, p)];
            if (!x) return true;
            u |= x;
        }
        if (u != b.s->full) return true;
    }
    return false;
}

// ============================================================ the six, for closures

// Cells with one option, numbers with one place in a line and marks between
// two cells, to the end: the cheap part of the six rules.
bool quickPass(TBoard& b) {
    const int n = b.s->n;
    bool any = false;
    for (bool changed = true; changed;) {
        changed = false;
        for (auto [lo, hi] : b.s->marks) {
            if (!b.v[lo] || !b.v[hi]) return any;
            changed |= cut(b, lo, from(highest(b.v[hi])));
            changed |= cut(b, hi, upTo(lowest(b.v[lo])));
        }
        for (int l = 0; l < 2 * n; ++l) {
            TOptionSet once = 0, twice = 0, singles = 0;
            for (int p = 0; p < n; ++p) {
                const TOptionSet x = b.v[lineCell(n, l, p)];
                if (!x) return any;
                if (count(x) == 1) singles |= x;
                twice |= once & x;
                once |= x;
            }
            const TOptionSet hidden = static_cast<TOptionSet>(once & ~twice & ~singles);
            for (int p = 0; p < n; ++p) {
                const int j = lineCell(n, l, p);
                if (count(b.v[j]) > 1) {
                    changed |= cut(b, j, singles);
                    if (b.v[j] & hidden)
                        changed |= cut(b, j, static_cast<TOptionSet>(~(b.v[j] & hidden)));
                }
            }
        }
        any |= changed;
    }
    return any;
}

// Full option cells of every size among the cells still open in a line.
bool subsetPass(TBoard& b) {
    const int n = b.s->n;
    bool changed = false;
    std::array<TOptionSet, 512> uni{};
    std::array<int, 9> cellAt{};
    for (int l = 0; l < 2 * n; ++l) {
        int m = 0;
        for (int p = 0; p < n; ++p) {
            const int j = lineCell(n, l, p);
            if (count(b.v[j]) > 1) cellAt[m++] = j;
        }
        if (m < 4) continue; // fewer: the cheap pass decides them
        const unsigned all = (1u << m) - 1;
        for (unsigned mask = 1; mask < all; ++mask) {
            uni[mask] = uni[mask & (mask - 1)] | b.v[cellAt[std::countr_zero(mask)]];
            if (bits9(mask) < 2 || count(uni[mask]) != bits9(mask)) continue;
            for (int p = 0; p < m; ++p)
                if (!(mask & (1u << p))) changed |= cut(b, cellAt[p], uni[mask]);
        }
    }
    return changed;
}

// ============================================================ grade 2: marks

// A cell above (below) k cells of its own line is above (below) k different
// numbers of theirs.
bool lineMarks(TBoard& b, THintFinding* out) {
    const TShape& s = *b.s;
    bool changed = false;
    for (const TShape::TLineOrder& o : s.lineOrders) {
        const int i = o.cell;
        if (!b.open[static_cast<std::size_t>(i)]) continue;
        const int k = static_cast<int>(o.others.size());
        TOptionSet u = 0;
        for (int j : o.others) u |= b.v[j];
        const int t = o.greater ? kthSmallest(u, k) : kthLargest(u, k);
        if (!t) continue;
        const TOptionSet red = b.v[i] & (o.greater ? upTo(t) : from(t));
        if (!red) continue;
        if (!out) {
            changed |= cut(b, i, red);
            continue;
        }
        out->code = hkLineMarks;
        out->text = nameOf(i) + " line marks: " + listOf(o.others, nameOf) + " of " +
                    lineName(s.n, o.line) + " are " + (o.greater ? "smaller" : "greater") +
                    ", so " + nameOf(i) + " is " + (o.greater ? "above " : "below ") +
                    std::to_string(t);
        for (int j : o.others) out->cells.push_back(hintCell(j, b.v[j], 0));
        out->cells.push_back(hintCell(i, 0, red));
        return true;
    }
    return changed;
}

// A number's places in a line, all greater (smaller) than one cell: that
// cell is below (above) the number.
bool numberMarks(TBoard& b, THintFinding* out) {
    const TShape& s = *b.s;
    bool changed = false;
    std::array<std::array<unsigned, 10>, 18> places{}; // [line][number]: positions
    for (int l = 0; l < 2 * s.n; ++l)
        for (int p = 0; p < s.n; ++p) {
            const TOptionSet x = b.v[lineCell(s.n, l, p)];
            for (int m = 1; m <= s.n; ++m)
                if (x & numToBit(m)) places[l][m] |= 1u << p;
        }
    for (const TShape::TOrderIn& o : s.ordersIn) {
        const int y = o.cell;
        if (!b.open[static_cast<std::size_t>(y)]) continue;
        for (int m = 1; m <= s.n; ++m) {
            const unsigned at = places[o.line][m];
            if (bits9(at) < 2) continue;
            for (bool smaller : {true, false}) {
                const unsigned order = smaller ? o.greater : o.smaller;
                if ((at & order) != at) continue;
                const TOptionSet red = b.v[y] & (smaller ? from(m) : upTo(m));
                if (!red) continue;
                if (!out) {
                    changed |= cut(b, y, red);
                    continue;
                }
                std::vector<int> list;
                for (int p = 0; p < s.n; ++p)
                    if (at & (1u << p)) list.push_back(lineCell(s.n, o.line, p));
                out->code = hkNumberMarks;
                out->text = lineName(s.n, o.line) + ": " + std::to_string(m) + " only in " +
                            listOf(list, nameOf) + ", all " + (smaller ? "greater" : "smaller") +
                            " than " + nameOf(y) + ", so " + nameOf(y) + " is " +
                            (smaller ? "below " : "above ") + std::to_string(m) + " (number marks)";
                for (int j : list) out->cells.push_back(hintCell(j, numToBit(m), 0));
                out->cells.push_back(hintCell(y, 0, red));
                return true;
            }
        }
    }
    return changed;
}

// ============================================================ grade 3: positional sets

// Where a number is open in each row (byRows) or column: where[i] holds its
// positions (bit p) in line lineAt[i], for the lines with two places or more.
struct TNumberLines {
    std::array<unsigned, 9> where{};
    std::array<int, 9> lineAt{};
    int count = 0;
};

TNumberLines numberLines(const TBoard& b, bool byRows, TOptionSet bit) {
    const int n = b.s->n;
    TNumberLines nl;
    for (int l = 0; l < n; ++l) {
        const int line = byRows ? l : n + l;
        unsigned w = 0;
        for (int p = 0; p < n; ++p)
            if (b.v[lineCell(n, line, p)] & bit) w |= 1u << p;
        if (bits9(w) >= 2) {
            nl.where[nl.count] = w;
            nl.lineAt[nl.count++] = l;
        }
    }
    return nl;
}

// A number held to the same k columns in k rows leaves those columns in
// every other row (and rows with columns swapped).
bool positionalSets(TBoard& b, THintFinding* out) {
    const TShape& s = *b.s;
    const int n = s.n;
    bool changed = false;
    for (bool byRows : {true, false})
        for (int m = 1; m <= n; ++m) {
            const TOptionSet bit = numToBit(m);
            TNumberLines nl = numberLines(b, byRows, bit);
            auto& where = nl.where;
            auto& lineAt = nl.lineAt;
            const int lines = nl.count;
            std::array<unsigned, 512> uni{};
            for (unsigned mask = 1; mask < (1u << lines); ++mask) {
                uni[mask] = uni[mask & (mask - 1)] | where[std::countr_zero(mask)];
                const int k = bits9(mask);
                if (k < 2 || bits9(uni[mask]) != k) continue;
                if (!out) {
                    for (int q = 0; q < lines; ++q)
                        if (!(mask & (1u << q)) && (where[q] & uni[mask]))
                            for (int p = 0; p < n; ++p)
                                if (where[q] & uni[mask] & (1u << p))
                                    changed |= cut(b,
                                                   byRows ? idx(p + 1, lineAt[q] + 1)
                                                          : idx(lineAt[q] + 1, p + 1),
                                                   bit);
                    continue;
                }
                std::vector<int> reds, greens, inLines, inPlaces;
                for (int q = 0; q < lines; ++q) {
                    const bool inside = mask & (1u << q);
                    if (inside) inLines.push_back(lineAt[q]);
                    for (int p = 0; p < n; ++p) {
                        if (!(uni[mask] & (1u << p)) || !(where[q] & (1u << p))) continue;
                        const int cellIdx =
                            byRows ? idx(p + 1, lineAt[q] + 1) : idx(lineAt[q] + 1, p + 1);
                        (inside ? greens : reds).push_back(cellIdx);
                    }
                }
                if (reds.empty()) continue;
                for (int p = 0; p < n; ++p)
                    if (uni[mask] & (1u << p)) inPlaces.push_back(p);
                auto rowText = [](int l) { return std::string(1, rowLetter(l + 1)); };
                auto colText = [](int l) { return std::to_string(l + 1); };
                out->code = hkPositionalSet;
                out->text = "positional set: " + std::to_string(m) + " in " +
                            (byRows ? "rows " + listOf(inLines, rowText) + " only in columns " +
                                          listOf(inPlaces, colText)
                                    : "columns " + listOf(inLines, colText) + " only in rows " +
                                          listOf(inPlaces, rowText));
                for (int j : greens) out->cells.push_back(hintCell(j, bit, 0));
                for (int j : reds) out->cells.push_back(hintCell(j, 0, bit));
                return true;
            }
        }
    return changed;
}

// The positional sets for closures, on a board the cheap pass has run on:
// there every number is open in as many rows as columns, and a set of k rows
// takes the same options as the set of the other columns, so sets of up to
// half the open lines are enough, found by growing them line by line.
bool smallPositionalSets(TBoard& b) {
    const int n = b.s->n;
    bool changed = false;
    for (bool byRows : {true, false})
        for (int m = 1; m <= n; ++m) {
            const TOptionSet bit = numToBit(m);
            TNumberLines nl = numberLines(b, byRows, bit);
            auto& where = nl.where;
            auto& lineAt = nl.lineAt;
            const int lines = nl.count;
            const int half = lines / 2;
            if (half < 2) continue;
            // Depth-first over the lines in order: mask, its places, next line.
            std::array<std::pair<unsigned, unsigned>, 10> stack{};
            std::array<int, 10> next{};
            int depth = 0;
            stack[0] = {0, 0};
            next[0] = 0;
            while (depth >= 0) {
                if (next[depth] >= lines) {
                    --depth;
                    continue;
                }
                const int q = next[depth]++;
                const unsigned mask = stack[depth].first | (1u << q);
                const unsigned uni = stack[depth].second | where[q];
                const int k = depth + 1;
                if (bits9(uni) > half) continue;
                if (k >= 2 && bits9(uni) == k) {
                    for (int o = 0; o < lines; ++o)
                        if (!(mask & (1u << o)) && (where[o] & uni))
                            for (int p = 0; p < n; ++p)
                                if (where[o] & uni & (1u << p))
                                    changed |= cut(b,
                                                   byRows ? idx(p + 1, lineAt[o] + 1)
                                                          : idx(lineAt[o] + 1, p + 1),
                                                   bit);
                }
                if (k < half) {
                    stack[depth + 1] = {mask, uni};
                    next[depth + 1] = q + 1;
                    ++depth;
                }
            }
        }
    return changed;
}

// Every rule up to the positional sets, to the end; false when the board
// breaks on the way.
bool closure(TBoard& b) {
    for (;;) {
        quickPass(b);
        if (isBroken(b)) return false;
        bool changed = subsetPass(b);
        if (!changed) changed = lineMarks(b, nullptr) || numberMarks(b, nullptr);
        if (!changed) changed = smallPositionalSets(b);
        if (isBroken(b)) return false;
        if (!changed) return true;
    }
}

// ============================================================ grade 4: chains

// If the two-option cell i held m: cells left with one option pass it on
// along their lines and marks. Returns the cell that runs out of options
// (-1 when none) and, through chain, the cells from i to it.
int followChain(const TBoard& b, int i, int m, std::vector<int>& chain) {
    const TShape& s = *b.s;
    std::array<TOptionSet, 81> w = b.v;
    std::array<int, 81> cause;
    cause.fill(-1);
    std::array<int, 81> queue{};
    int head = 0, tail = 0;
    w[i] = numToBit(m);
    queue[tail++] = i;
    std::bitset<81> queued;
    queued.set(static_cast<std::size_t>(i));
    int dead = -1;
    auto take = [&](int j, TOptionSet keep, int by) {
        if (!b.open[static_cast<std::size_t>(j)] || (w[j] & keep) == w[j]) return;
        w[j] &= keep;
        if (!w[j]) {
            dead = j;
            cause[j] = by;
        } else if (count(w[j]) == 1 && !queued[static_cast<std::size_t>(j)]) {
            queued.set(static_cast<std::size_t>(j));
            cause[j] = by;
            queue[tail++] = j;
        }
    };
    while (head < tail && dead < 0) {
        const int x = queue[head++];
        const TOptionSet bit = w[x];
        for (int l : {rowOf(x) - 1, s.n + colOf(x) - 1})
            for (int p = 0; p < s.n && dead < 0; ++p) {
                const int j = lineCell(s.n, l, p);
                if (j != x) take(j, static_cast<TOptionSet>(~bit), x);
            }
        for (auto [lo, hi] : s.marks) {
            if (dead >= 0) break;
            if (lo == x) take(hi, from(lowest(bit) + 1), x);
            if (hi == x) take(lo, upTo(lowest(bit) - 1), x);
        }
    }
    if (dead < 0) return -1;
    chain.clear();
    for (int j = cause[dead]; j >= 0; j = j == i ? -1 : cause[j]) chain.push_back(j);
    std::reverse(chain.begin(), chain.end());
    chain.push_back(dead);
    // The values the chain's cells were given, for the lime.
    for (int& j : chain) j = j * 16 + (j == dead ? 0 : lowest(w[j]));
    return dead;
}

bool forcingChains(TBoard& b, THintFinding* out) {
    bool changed = false;
    for (int r = 1; r <= b.s->n; ++r)
        for (int c = 1; c <= b.s->n; ++c) {
            const int i = idx(c, r);
            if (!b.open[static_cast<std::size_t>(i)] || count(b.v[i]) != 2) continue;
            for (int m = 1; m <= 9; ++m) {
                if (!(b.v[i] & numToBit(m))) continue;
                std::vector<int> chain;
                if (followChain(b, i, m, chain) < 0) continue;
                if (!out) {
                    changed |= cut(b, i, numToBit(m));
                    break;
                }
                const int dead = chain.back() / 16;
                std::string steps;
                for (std::size_t q = 1; q + 1 < chain.size(); ++q)
                    steps += ", " + nameOf(chain[q] / 16) + " is " + std::to_string(chain[q] % 16);
                out->code = hkForcingChain;
                out->text = "chain: if " + nameOf(i) + " is " + std::to_string(m) + steps +
                            " and " + nameOf(dead) + " loses its last option; so " + nameOf(i) +
                            " is not " + std::to_string(m);
                for (std::size_t q = 1; q < chain.size(); ++q) {
                    const int j = chain[q] / 16;
                    out->cells.push_back(
                        hintCell(j, j == dead ? b.v[j] : numToBit(chain[q] % 16), 0));
                }
                out->cells.push_back(hintCell(i, 0, numToBit(m)));
                return true;
            }
        }
    return changed;
}

// ============================================================ grades 5 and 6: trial

// Open cells with more than one option, fewest options first.
std::vector<int> trialOrder(const TBoard& b) {
    std::vector<int> order;
    for (int i = 0; i < 81; ++i)
        if (b.open[static_cast<std::size_t>(i)] && count(b.v[i]) > 1) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int x, int y) { return count(b.v[x]) < count(b.v[y]); });
    return order;
}

using TValues = std::array<TOptionSet, 81>;

// What the rules up to the positional sets left after each supposition
// (cell, number) of one board that did not break it. A board with fewer
// options starts the same supposition from there: what followed from it
// still follows, and a board that already holds all of it cannot break.
struct TTrials {
    std::vector<TValues> after; // by slot, sized on the first trial
    std::bitset<81 * 9> known;
    bool filled = false; // every supposition of the board tried
};

std::size_t slot(int i, int m) {
    return static_cast<std::size_t>(i * 9 + m - 1);
}

// Supposes m in cell i and plays the rules up to the positional sets; false
// when that breaks the board (the board is left as it got).
bool suppose(TBoard& t, int i, int m, TTrials& trials) {
    const std::size_t k = slot(i, m);
    if (trials.known[k]) {
        const TValues& was = trials.after[k];
        bool inside = true;
        for (int j = 0; j < 81 && inside; ++j) inside = !(was[j] & ~t.v[j]);
        if (inside) {
            t.v = was;
            return true;
        }
        for (int j = 0; j < 81; ++j) t.v[j] &= was[j];
    }
    t.v[i] = numToBit(m);
    if (!closure(t)) return false;
    if (trials.after.empty()) trials.after.resize(81 * 9);
    trials.after[k] = t.v;
    trials.known.set(k);
    return true;
}

// One level of trial everywhere, to the end; false when the board breaks.
// trials must come from this board or one with more options.
bool trialClosure(TBoard& b, TTrials& trials) {
    for (;;) {
        if (!closure(b)) return false;
        bool changed = false;
        for (int i : trialOrder(b))
            for (int m = 1; m <= 9; ++m) {
                if (!(b.v[i] & numToBit(m))) continue;
                TBoard t = b;
                if (suppose(t, i, m, trials)) continue;
                b.v[i] = static_cast<TOptionSet>(b.v[i] & ~numToBit(m));
                if (!closure(b)) return false;
                changed = true;
            }
        if (!changed) return true;
    }
}

// trials: of this board, filled on the way and shared by the two levels.
bool trial(TBoard& b, THintFinding* out, bool deep, TTrials& trials) {
    const std::vector<int> order = trialOrder(b);
    if (deep && !trials.filled) {
        for (int i : order)
            for (int m = 1; m <= 9; ++m)
                if (b.v[i] & numToBit(m)) {
                    TBoard t = b;
                    suppose(t, i, m, trials);
                }
        trials.filled = true;
    }
    for (int i : order) {
        // Two levels only from cells with two options: an open board would
        // take minutes.
        if (deep && count(b.v[i]) > 2) break;
        for (int m = 1; m <= 9; ++m) {
            if (!(b.v[i] & numToBit(m))) continue;
            TBoard t = b;
            if (suppose(t, i, m, trials)) {
                if (!deep) continue;
                TTrials inner = trials;
                if (trialClosure(t, inner)) continue;
            }
            out->code = deep ? hkDeepTrial : hkTrial;
            out->text = "suppose " + nameOf(i) + " = " + std::to_string(m) +
                        (deep ? " and try each option again inside: then " : ": then ") +
                        broken(t) + "; " + std::to_string(m) + " leaves " + nameOf(i);
            for (int j = 0; j < 81; ++j)
                if (j != i && b.open[static_cast<std::size_t>(j)] && t.v[j] != b.v[j] &&
                    count(t.v[j]) <= 1)
                    out->cells.push_back(hintCell(j, t.v[j] ? t.v[j] : b.v[j], 0));
            out->cells.push_back(hintCell(i, 0, numToBit(m)));
            return true;
        }
    }
    if (!deep) trials.filled = true;
    return false;
}

} // namespace

int hintGrade(THintCode code) {
    switch (code) {
    case hkNone: return 0;
    case hkLineMarks:
    case hkNumberMarks: return 2;
    case hkPositionalSet: return 3;
    case hkForcingChain:
    case hkChainEnds: return 4;
    case hkTrial: return 5;
    case hkDeepTrial:
    case hkLastResort: return 6;
    default: return 1;
    }
}

std::string gradeName(int grade) {
    static const char* const names[] = {"none",   "basic", "marks",     "sets",
                                        "chains", "trial", "deep trial"};
    return grade >= 0 && grade <= 6 ? names[grade] : "";
}

int gradeFromName(const std::string& name) {
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '6') return name[0] - '0';
    for (int g = 1; g <= maxGrade; ++g) {
        std::string dashed = gradeName(g);
        std::replace(dashed.begin(), dashed.end(), ' ', '-');
        if (name == gradeName(g) || name == dashed) return g;
    }
    return 0;
}

std::string ruleName(THintCode code) {
    switch (code) {
    case hkNone: return "none";
    case hkRowCompare: return "row compare";
    case hkColCompare: return "column compare";
    case hkRowCompare2: return "two-sided row compare";
    case hkColCompare2: return "two-sided column compare";
    case hkRowSubset: return "row full option cells";
    case hkColSubset: return "column full option cells";
    case hkLineMarks: return "line marks";
    case hkNumberMarks: return "number marks";
    case hkPositionalSet: return "positional set";
    case hkForcingChain: return "chain";
    case hkTrial: return "trial";
    case hkDeepTrial: return "deep trial";
    case hkChainEnds: return "chain ends";
    case hkLastResort: return "last resort";
    }
    return "";
}

namespace {

// trials: of this puzzle's board, kept from one rule to the next.
THintFinding findRule(const TPuzzle& puzzle, const TShape& shape, THintCode code, TTrials& trials) {
    TBoard b = boardOf(puzzle, shape);
    THintFinding f;
    bool found = false;
    switch (code) {
    case hkLineMarks: found = lineMarks(b, &f); break;
    case hkNumberMarks: found = numberMarks(b, &f); break;
    case hkPositionalSet: found = positionalSets(b, &f); break;
    case hkForcingChain: found = forcingChains(b, &f); break;
    case hkTrial: found = trial(b, &f, false, trials); break;
    case hkDeepTrial: found = trial(b, &f, true, trials); break;
    case hkChainEnds: found = chainEnds(puzzle, f); break;
    case hkLastResort: found = lastResort(puzzle, f); break;
    default: break;
    }
    if (!found) return {hkNone, "no hints", {}};
    f.text += eliminateSuffix;
    return f;
}

} // namespace

THintFinding ladderRule(const TPuzzle& puzzle, THintCode code) {
    TTrials trials;
    return findRule(puzzle, shapeOf(puzzle), code, trials);
}

THintFinding ladderHint(const TPuzzle& puzzle) {
    const TShape shape = shapeOf(puzzle);
    TTrials trials;
    for (THintCode code : {hkLineMarks, hkNumberMarks, hkPositionalSet, hkForcingChain, hkChainEnds,
                           hkTrial, hkDeepTrial, hkLastResort}) {
        THintFinding f = findRule(puzzle, shape, code, trials);
        if (f.code != hkNone) return f;
    }
    return {hkNone, "no hints", {}};
}

} // namespace ordano
