// The six rules, written once: the kernels below decide what a mark or a set
// of cells takes away; the driver's functions find one finding at a time in
// its order, the closure applies every finding at once.
#include "basic_rules.h"
#include "rules.h"

#include <algorithm>

namespace ordano {

namespace {

// ============================================================ the kernels

// smaller < greater: the numbers each cannot hold, given the other.
struct TTrim {
    TOptionSet smaller, greater;
};
TTrim compareTrimOf(TOptionSet smaller, TOptionSet greater, int n) {
    const TOptionSet full = fullSetFor(n);
    return {static_cast<TOptionSet>(smaller & full & ~belowMax(greater, n)),
            static_cast<TOptionSet>(greater & full & ~aboveMin(smaller, n))};
}

// A cell between two neighbours of its line, smaller (greater) than both,
// whose options together are u: the numbers it cannot hold.
TOptionSet betweenTrim(TRelation ownMark, TRelation beforeMark, TOptionSet u, int n) {
    if (ownMark == rlLess && beforeMark == rlGreater)
        return fullSetFor(n) & static_cast<TOptionSet>(~belowSecondMax(u, n));
    if (ownMark == rlGreater && beforeMark == rlLess)
        return fullSetFor(n) & static_cast<TOptionSet>(~aboveSecondMin(u, n));
    return 0;
}

// k cells of a line that hold k numbers between them (in) take them from the
// other cells of the line (out).
bool subsetFires(TOptionSet in, TOptionSet out, int k, int n) {
    return bits::count(in & fullSetFor(n)) == k && (in & out) != 0;
}

// The k-subsets of positions 1..n in the driver's order, as masks of bits
// 0..n-1, by n and k: the order of firstSubset and nextSubset.
const std::vector<unsigned>& subsetOrder(int n, int k) {
    static const auto orders = [] {
        std::array<std::array<std::vector<unsigned>, maxSize>, maxSize + 1> t;
        for (int size = minSize; size <= maxSize; ++size) {
            TPuzzle none;
            none.setGridSize(size);
            TBasicRules walk(none);
            for (int m = 1; m < size; ++m) {
                walk.firstSubset(m);
                do t[size][m].push_back(walk.subsetMask >> 1);
                while (walk.nextSubset(m));
            }
        }
        return t;
    }();
    return orders[n][k];
}

} // namespace

// ============================================================ one at a time

TOptionSet TBasicRules::valueSet(int col, int row) const {
    const TCell& x = p_.cell(col, row);
    return static_cast<TOptionSet>((x.number & p_.fullSet) | x.options);
}

TOptionSet TBasicRules::subsetValueSet(int col, int row) const {
    const TCell& x = p_.cell(col, row);
    return x.options > 1 ? x.options : static_cast<TOptionSet>(x.number & 0x0FFE);
}

bool TBasicRules::compareTrim(TOptionSet& smaller, TOptionSet& greater) const {
    const TTrim t = compareTrimOf(smaller, greater, p_.gridSize);
    smaller = t.smaller;
    greater = t.greater;
    return (t.smaller | t.greater) != 0;
}

THintCode TBasicRules::compareHint(int col, int row) {
    clearHints();
    const int n = p_.gridSize;
    const TCell& x = p_.cell(col, row);
    const TOptionSet aNum = x.number & p_.fullSet;

    // One mark towards the neighbour (dc, dr); entries 1 and 2 name the two cells.
    auto single = [&](TRelation mark, int dc, int dr) {
        TOptionSet a = valueSet(col, row);
        TOptionSet b = valueSet(col + dc, row + dr);
        const TOptionSet bNum = p_.cell(col + dc, row + dr).number & p_.fullSet;
        const bool found = mark == rlLess ? compareTrim(a, b) : compareTrim(b, a);
        if (!found) return false;
        if (aNum == 0)
            hintList[1] = {static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col), 0, a};
        if (bNum == 0)
            hintList[2] = {static_cast<std::uint8_t>(row + dr), static_cast<std::uint8_t>(col + dc),
                           0, b};
        return true;
    };
    if (x.rightMark != rlNone && single(x.rightMark, 1, 0)) return hkRowCompare;
    if (x.downMark != rlNone && single(x.downMark, 0, 1)) return hkColCompare;

    auto twoSided = [&](const TCell& before, const TCell& after, TRelation ownMark,
                        TRelation beforeMark) {
        if (!x.isEmpty() || !before.isEmpty() || !after.isEmpty()) return false;
        const TOptionSet v = betweenTrim(ownMark, beforeMark, before.options | after.options, n);
        if ((x.options & v) == 0) return false;
        hintList[1] = {static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col), 0, v};
        return true;
    };
    if (col > 1 && col < n &&
        twoSided(p_.cell(col - 1, row), p_.cell(col + 1, row), x.rightMark,
                 p_.cell(col - 1, row).rightMark))
        return hkRowCompare2;
    if (row > 1 && row < n &&
        twoSided(p_.cell(col, row - 1), p_.cell(col, row + 1), x.downMark,
                 p_.cell(col, row - 1).downMark))
        return hkColCompare2;
    return hkNone;
}

void TBasicRules::firstSubset(int k) {
    subsetMask = static_cast<TOptionSet>(((1u << k) - 1) << 1);
}

bool TBasicRules::nextSubset(int k) {
    const int n = p_.gridSize;
    int removed = 0;
    for (int p = n; p >= 1; --p) {
        if (!(subsetMask & numToBit(p))) continue;
        subsetMask &= static_cast<TOptionSet>(~numToBit(p));
        ++removed;
        if (p + removed <= n) {
            for (int q = p + 1; q <= p + removed; ++q) subsetMask |= numToBit(q);
            return true;
        }
        if (removed == k) {
            for (int q = p; q <= n; ++q) subsetMask |= numToBit(q);
            return false;
        }
    }
    return false;
}

THintCode TBasicRules::lineSubsetHint(int line, int k, bool isRow) {
    clearHints();
    const int n = p_.gridSize;
    auto colOf = [&](int p) { return isRow ? p : line; };
    auto rowOf = [&](int p) { return isRow ? line : p; };
    std::vector<TOptionSet>& uni = unions_[static_cast<std::size_t>((isRow ? 0 : n) + line - 1)];
    if (uni.empty()) {
        uni.assign(std::size_t{1} << n, 0);
        for (unsigned mask = 1; mask < uni.size(); ++mask)
            uni[mask] = uni[mask & (mask - 1)] |
                        subsetValueSet(colOf(bits::lowest(mask) + 1), rowOf(bits::lowest(mask) + 1));
    }
    const unsigned all = (1u << n) - 1;
    const std::vector<unsigned>& order = subsetOrder(n, k);
    for (unsigned mask : order) {
        const TOptionSet in = uni[mask];
        if (!subsetFires(in, uni[all ^ mask], k, n)) continue;
        subsetMask = static_cast<TOptionSet>(mask << 1);
        for (int p = 1; p <= n; ++p) {
            THintCell& e = hintList[p];
            e.row = static_cast<std::uint8_t>(rowOf(p));
            e.col = static_cast<std::uint8_t>(colOf(p));
            const TOptionSet opts = p_.cell(e.col, e.row).options & in;
            if (subsetMask & numToBit(p))
                e.greenOptions = opts;
            else
                e.redOptions = opts;
        }
        return isRow ? hkRowSubset : hkColSubset;
    }
    subsetMask = static_cast<TOptionSet>(order.back() << 1);
    return hkNone;
}

THintCode TBasicRules::rowSubsetHint(int row, int k) {
    return lineSubsetHint(row, k, true);
}

THintCode TBasicRules::colSubsetHint(int col, int k) {
    return lineSubsetHint(col, k, false);
}

std::vector<THintCell> TBasicRules::hintCells() const {
    std::vector<THintCell> cells;
    for (int i = 1; i <= maxSize; ++i)
        if (hintList[i].col && hintList[i].row) cells.push_back(hintList[i]);
    return cells;
}

THintStep TBasicRules::singleOption() const {
    for (int i = 1; i <= maxSize; ++i) {
        const THintCell& e = hintList[i];
        if (e.greenOptions) return {{e.col, e.row}, bitToNum(e.greenOptions)};
    }
    // The single cell holds a placed number (options that no placement struck,
    // from a file): name it by its number.
    for (int i = 1; i <= maxSize; ++i) {
        const THintCell& e = hintList[i];
        if (e.col && (subsetMask & numToBit(i)))
            return {{e.col, e.row}, bitToNum(subsetValueSet(e.col, e.row))};
    }
    return {};
}

THintStep TBasicRules::singleCell() const {
    for (int i = 1; i <= maxSize; ++i) {
        const THintCell& e = hintList[i];
        if (e.redOptions) {
            const TOptionSet rest =
                p_.cell(e.col, e.row).options & static_cast<TOptionSet>(p_.fullSet ^ e.redOptions);
            return {{e.col, e.row}, bitToNum(rest)};
        }
    }
    return {};
}

// ============================================================ the driver's search

THintFinding findCompare(TRuleContext& context) {
    TBasicRules rules(context.puzzle);
    for (const auto [c, r] : context.puzzle.cells())
        if (const THintCode code = rules.compareHint(c, r)) {
            THintFinding f;
            f.code = code;
            f.cells = rules.hintCells();
            f.cell = {c, r};
            return f;
        }
    return {};
}

THintFinding findSubset(TRuleContext& context) {
    const int n = context.puzzle.gridSize;
    TBasicRules rules(context.puzzle);
    // Sizes 1, N-1, 2, N-2, ...: the simplest findings first.
    for (int i = 0; i < n - 1; ++i) {
        const int k = i % 2 == 0 ? 1 + i / 2 : n - 1 - i / 2;
        THintCode code = hkNone;
        int line = 0;
        for (int r = 1; r <= n && !code; ++r)
            if ((code = rules.rowSubsetHint(r, k))) line = r;
        for (int c = 1; c <= n && !code; ++c)
            if ((code = rules.colSubsetHint(c, k))) line = c;
        if (!code) continue;
        THintFinding f;
        f.code = code;
        f.cells = rules.hintCells();
        f.line = {code == hkRowSubset, line};
        f.size = k;
        const THintStep named = k == 1       ? rules.singleOption()
                                : k == n - 1 ? rules.singleCell()
                                             : THintStep{};
        if (named.number) {
            f.single = k == 1 ? 1 : 2;
            f.cell = named.cell;
            f.number = named.number;
        }
        return f;
    }
    return {};
}

// ============================================================ all at once

namespace {

// The inequality rules of the marks, cells with one option and numbers with
// one place in a line (full option cells of sizes 1 and N-1), to the end:
// each mark and line looked at again only when one of its cells changed.
void markAndSinglePass(TBoard& b) {
    const TShape& s = *b.s;
    const int n = s.n;
    // The marks to look at, as a stack: the end is the same in any order.
    std::array<std::uint8_t, 2 * maxSize * (maxSize - 1)> pending; // up to top
    std::array<bool, 2 * maxSize * (maxSize - 1)> queued{};
    int top = 0;
    std::uint32_t lines = 0;
    auto look = [&](TCellIndex i) {
        for (int q = 0; q < s.markCount[i]; ++q) {
            const std::uint8_t k = s.marksAt[i][q];
            if (queued[k]) continue;
            queued[k] = true;
            pending[static_cast<std::size_t>(top++)] = k;
        }
        lines |= s.linesOf[i];
    };
    // Where nothing changed since the last pass, nothing more follows.
    const TCells changed = b.changed & s.grid;
    for (std::size_t i = changed._Find_first(); i < cellCount; i = changed._Find_next(i))
        look(static_cast<TCellIndex>(i));
    b.changed.reset();
    auto cut = [&](TCellIndex i, TOptionSet m) {
        if (b.cut(i, m)) look(i);
    };
    auto several = [](TOptionSet x) { return (x & (x - 1)) != 0; };
    for (;;) {
        while (top > 0) {
            const std::uint8_t k = pending[static_cast<std::size_t>(--top)];
            queued[k] = false;
            const auto [lo, hi] = s.marks[k];
            if (!b.v[lo] || !b.v[hi]) return;
            const TTrim t = compareTrimOf(b.v[lo], b.v[hi], n);
            if (t.smaller) cut(lo, t.smaller);
            if (t.greater) cut(hi, t.greater);
        }
        if (!lines) {
            b.changed.reset(); // its own cuts, looked at already
            return;
        }
        const int l = bits::lowest(lines);
        lines &= lines - 1;
        const TCellIndex first = s.lineCell(l, 0), last = s.lineCell(l, n - 1);
        const int step = s.lineStep(l);
        TOptionSet once = 0, twice = 0, singles = 0;
        for (TCellIndex j = first; j <= last; j += step) {
            const TOptionSet x = b.v[j];
            if (!x) return;
            singles |= several(x) ? 0 : x;
            twice |= once & x;
            once |= x;
        }
        const TOptionSet hidden = static_cast<TOptionSet>(once & ~twice & ~singles);
        if (!(singles | hidden)) continue;
        for (TCellIndex j = first; j <= last; j += step) {
            if (several(b.v[j])) {
                if (b.v[j] & singles) cut(j, singles);
                if (b.v[j] & hidden) cut(j, static_cast<TOptionSet>(~(b.v[j] & hidden)));
            }
        }
    }
}

// Whether some k of the m cells (2 <= k < m), whose options together are the
// m numbers all, hold only k numbers: some set of at most half of them does,
// or else the other cells hold a set of at most half of the numbers alone.
// Sets are grown one member at a time and given up once too wide, which on
// open lines ends after a few pairs where all sets would be 2^m.
bool someSetFires(const std::array<TOptionSet, maxSize>& v, int m, TOptionSet all) {
    const int half = m / 2;
    // places[x]: the cells (bit p) that hold number x.
    std::array<unsigned, 16> places{};
    for (int p = 0; p < m; ++p)
        for (unsigned x = v[static_cast<std::size_t>(p)]; x; x &= x - 1) places[bits::lowest(x)] |= 1u << p;
    std::array<unsigned, maxSize> numbers{};
    int count = 0;
    for (unsigned x = all; x; x &= x - 1) numbers[static_cast<std::size_t>(count++)] = places[bits::lowest(x)];
    // Depth-first over members in order, each set's union kept on the way.
    auto grows = [half](const auto& member, int size, int limit) {
        std::array<unsigned, maxSize + 1> uni{};
        std::array<int, maxSize + 1> next{};
        int depth = 0;
        while (depth >= 0) {
            if (next[depth] >= size) {
                --depth;
                continue;
            }
            const int q = next[depth]++;
            const unsigned u = uni[depth] | member(q);
            const int k = depth + 1;
            const int width = bits::count(u);
            if (width > half && width > k) continue;
            // Fewer numbers than cells: a broken line, left to the full search.
            if (width <= k && k >= limit) return true;
            if (k < half) {
                uni[depth + 1] = u;
                next[depth + 1] = q + 1;
                ++depth;
            }
        }
        return false;
    };
    return grows([&](int q) { return unsigned{v[static_cast<std::size_t>(q)]}; }, m, 2) ||
           grows([&](int q) { return numbers[static_cast<std::size_t>(q)]; }, count, 1);
}

} // namespace

// Full option cells of every size among the cells still open in a line, in
// the lines that changed since they were last looked at.
bool subsetLines(TBoard& b) {
    const TShape& s = *b.s;
    const int n = s.n;
    bool changed = false;
    // Unions by set of cells; each set's is made from a smaller one's before
    // it is read, so only the empty set's is set here.
    std::array<TOptionSet, 1 << maxSize> uni;
    uni[0] = 0;
    std::array<TCellIndex, maxSize> cellAt{};
    for (int l = 0; l < 2 * n; ++l) {
        if (!(b.dirty & (1u << l))) continue;
        b.dirty &= ~(1u << l);
        int m = 0;
        for (int p = 0; p < n; ++p) {
            const TCellIndex j = s.lineCell(l, p);
            if (b.v[j] & (b.v[j] - 1)) cellAt[static_cast<std::size_t>(m++)] = j;
        }
        if (m < 4) continue; // fewer: the pass of single options decides them
        std::array<TOptionSet, maxSize> v{};
        TOptionSet numbers = 0;
        for (int p = 0; p < m; ++p) numbers |= v[static_cast<std::size_t>(p)] = b.v[cellAt[static_cast<std::size_t>(p)]];
        if (bits::count(numbers) == m && !someSetFires(v, m, numbers)) continue;
        const unsigned all = (1u << m) - 1;
        for (unsigned mask = 1; mask < all; ++mask) {
            uni[mask] = uni[mask & (mask - 1)] | b.v[cellAt[bits::lowest(mask)]];
            const int k = bits::count(mask);
            if (k < 2 || !subsetFires(uni[mask], s.full, k, n)) continue;
            for (int p = 0; p < m; ++p)
                if (!(mask & (1u << p))) changed |= b.cut(cellAt[p], uni[mask]);
        }
    }
    return changed;
}

namespace {

// A cell between two open neighbours of its line, smaller (greater) than both.
bool betweenPass(TBoard& b) {
    const TShape& s = *b.s;
    bool changed = false;
    for (const TShape::TBetween& x : s.betweens) {
        if (!b.open[static_cast<std::size_t>(x.before)] || !b.open[static_cast<std::size_t>(x.after)])
            continue;
        changed |= b.cut(x.cell, betweenTrim(x.smaller ? rlLess : rlGreater,
                                             x.smaller ? rlGreater : rlLess,
                                             b.v[x.before] | b.v[x.after], s.n));
    }
    return changed;
}

} // namespace

bool basicClosure(TBoard& b, bool between) {
    for (;;) {
        markAndSinglePass(b);
        if (isBroken(b)) return false;
        bool changed = subsetLines(b);
        if (!changed && between) changed = betweenPass(b);
        // What they changed is looked at after the next pass.
        if (!changed) return true;
    }
}

// ============================================================ the puzzle's side

THintFinding TPuzzle::searchHint() const {
    return findHint(*this);
}

bool TPuzzle::applyHint(const THintFinding& finding) {
    if (finding.code == hkNone) return false;
    bool changed = false;
    for (const THintCell& e : finding.cells) {
        if (!e.redOptions || !e.col || !e.row) continue;
        TOptionSet& opts = grid[e.col][e.row].options;
        const TOptionSet kept = opts & static_cast<TOptionSet>(fullSet ^ e.redOptions);
        changed = changed || kept != opts;
        opts = kept;
    }
    return changed;
}

} // namespace ordano
