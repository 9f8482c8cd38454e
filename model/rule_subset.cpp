// Full option cells (two of the six): k cells of a line that hold k numbers
// between them take them from the line's other cells; of size 1 a single
// option cell, of size N-1 a single cell for an option.
#include "basic_rules.h"
#include "rule_support.h"

namespace ordano {

namespace {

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

TOptionSet TBasicRules::subsetValueSet(int col, int row) const {
    const TCell& x = p_.cell(col, row);
    return x.options > 1 ? x.options : static_cast<TOptionSet>(x.number & 0x0FFE);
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

// ============================================================ words

TMessage subsetMessage(const THintFinding& f) {
    return TMessage(mgColon, lineName(f.line),
                    f.single == 1   ? TMessage(mgSingleOptionCell, nameOf(f.cell), f.number)
                    : f.single == 2 ? TMessage(mgSingleCellForOption, nameOf(f.cell), f.number)
                                    : TMessage(mgFullOptionCells));
}

} // namespace ordano
