#include "puzzle.h"

#include "ladder.h"

namespace ordano {

namespace {

const char* const ruleTexts[] = {
    "",
    "(< , >) row compare",
    "(< , >) column compare",
    "(<> , ><) row compare",
    "(<> , ><) column compare",
};

const char* const eliminateSuffix = ".....press HINT or ENTER to eliminate red options";

} // namespace

std::string appliedText(THintCode code) {
    return code == hkRowSubset || code == hkColSubset ? "hints processed" : "options deleted";
}

// ============================================================ value sets

TOptionSet TPuzzle::valueSet(int col, int row) const {
    const TCell& x = grid[col][row];
    return static_cast<TOptionSet>((x.number & fullSet) | x.options);
}

TOptionSet TPuzzle::subsetValueSet(int col, int row) const {
    const TCell& x = grid[col][row];
    return x.options > 1 ? x.options : static_cast<TOptionSet>(x.number & 0x0FFE);
}

// ============================================================ inequality rules

bool TPuzzle::compareTrim(TOptionSet& smaller, TOptionSet& greater) const {
    const TOptionSet s = smaller & static_cast<TOptionSet>(fullSet & ~belowMax(greater));
    const TOptionSet g = greater & static_cast<TOptionSet>(fullSet & ~aboveMin(smaller));
    smaller = s;
    greater = g;
    return (s | g) != 0;
}

THintCode TPuzzle::compareHint(int col, int row) {
    clearHints();
    const int n = gridSize;
    const TCell& x = grid[col][row];
    const TOptionSet aNum = x.number & fullSet;

    // One mark towards the neighbour (dc, dr); entries 1 and 2 name the two cells.
    auto single = [&](TRelation mark, int dc, int dr) {
        TOptionSet a = valueSet(col, row);
        TOptionSet b = valueSet(col + dc, row + dr);
        const TOptionSet bNum = grid[col + dc][row + dr].number & fullSet;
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

    // The cell between two neighbours in one line, smaller or greater than both.
    auto twoSided = [&](const TCell& before, const TCell& after, TRelation ownMark,
                        TRelation beforeMark) {
        if (!x.isEmpty() || !before.isEmpty() || !after.isEmpty()) return false;
        const TOptionSet u = before.options | after.options;
        TOptionSet v = 0;
        if (ownMark == rlLess && beforeMark == rlGreater)
            v = fullSet & static_cast<TOptionSet>(~belowSecondMax(u));
        else if (ownMark == rlGreater && beforeMark == rlLess)
            v = fullSet & static_cast<TOptionSet>(~aboveSecondMin(u));
        if ((x.options & v) == 0) return false;
        hintList[1] = {static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col), 0, v};
        return true;
    };
    if (col > 1 && col < n &&
        twoSided(grid[col - 1][row], grid[col + 1][row], x.rightMark, grid[col - 1][row].rightMark))
        return hkRowCompare2;
    if (row > 1 && row < n &&
        twoSided(grid[col][row - 1], grid[col][row + 1], x.downMark, grid[col][row - 1].downMark))
        return hkColCompare2;
    return hkNone;
}

// ============================================================ full option cells

void TPuzzle::firstSubset(int k) {
    subsetMask = static_cast<TOptionSet>(((1u << k) - 1) << 1);
}

bool TPuzzle::nextSubset(int k) {
    const int n = gridSize;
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

THintCode TPuzzle::lineSubsetHint(int line, int k, bool isRow) {
    clearHints();
    firstSubset(k);
    const int n = gridSize;
    auto colOf = [&](int p) { return isRow ? p : line; };
    auto rowOf = [&](int p) { return isRow ? line : p; };
    do {
        TOptionSet in = 0, out = 0;
        for (int p = 1; p <= n; ++p) {
            const TOptionSet v = subsetValueSet(colOf(p), rowOf(p));
            if (subsetMask & numToBit(p))
                in |= v;
            else
                out |= v;
        }
        if (bitCount(in) == k && (in & out) != 0) {
            for (int p = 1; p <= n; ++p) {
                THintCell& e = hintList[p];
                e.row = static_cast<std::uint8_t>(rowOf(p));
                e.col = static_cast<std::uint8_t>(colOf(p));
                const TOptionSet opts = grid[e.col][e.row].options & in;
                if (subsetMask & numToBit(p))
                    e.greenOptions = opts;
                else
                    e.redOptions = opts;
            }
            return isRow ? hkRowSubset : hkColSubset;
        }
    } while (nextSubset(k));
    return hkNone;
}

THintCode TPuzzle::rowSubsetHint(int row, int k) {
    return lineSubsetHint(row, k, true);
}

THintCode TPuzzle::colSubsetHint(int col, int k) {
    return lineSubsetHint(col, k, false);
}

// ============================================================ the search and its texts

std::vector<THintCell> TPuzzle::hintCells() const {
    std::vector<THintCell> cells;
    for (int i = 1; i <= maxSize; ++i)
        if (hintList[i].col && hintList[i].row) cells.push_back(hintList[i]);
    return cells;
}

THintFinding TPuzzle::searchHint() {
    const int n = gridSize;
    for (const auto [c, r] : cells())
        if (const THintCode code = compareHint(c, r))
            return {code, cellName(c, r) + " " + ruleTexts[code] + eliminateSuffix, hintCells()};

    // Sizes 1, N-1, 2, N-2, ...: the simplest findings first.
    for (int i = 0; i < n - 1; ++i) {
        const int k = i % 2 == 0 ? 1 + i / 2 : n - 1 - i / 2;
        THintCode code = hkNone;
        int line = 0;
        for (int r = 1; r <= n && !code; ++r)
            if ((code = rowSubsetHint(r, k))) line = r;
        for (int c = 1; c <= n && !code; ++c)
            if ((code = colSubsetHint(c, k))) line = c;
        if (!code) continue;
        std::string text = code == hkRowSubset ? "row " + std::string(1, rowLetter(line)) + ": "
                                               : "column " + std::to_string(line) + ": ";
        if (k == 1)
            text += singleOptionText();
        else if (k == n - 1)
            text += singleCellText();
        else
            text += "full option cells";
        return {code, text + eliminateSuffix, hintCells()};
    }
    // Only when the six find nothing: their findings stay as they were.
    clearHints();
    return ladderHint(*this);
}

std::string TPuzzle::singleOptionText() const {
    for (int i = 1; i <= maxSize; ++i) {
        const THintCell& e = hintList[i];
        if (e.greenOptions)
            return cellName(e.col, e.row) + " single option cell (" +
                   std::to_string(bitToNum(e.greenOptions)) + ")";
    }
    // The single cell holds a placed number (options that no placement struck,
    // from a file): name it by its number.
    for (int i = 1; i <= maxSize; ++i) {
        const THintCell& e = hintList[i];
        if (e.col && (subsetMask & numToBit(i)))
            return cellName(e.col, e.row) + " single option cell (" +
                   std::to_string(bitToNum(subsetValueSet(e.col, e.row))) + ")";
    }
    return "full option cells";
}

std::string TPuzzle::singleCellText() const {
    for (int i = 1; i <= maxSize; ++i) {
        const THintCell& e = hintList[i];
        if (e.redOptions) {
            const TOptionSet rest =
                grid[e.col][e.row].options & static_cast<TOptionSet>(fullSet ^ e.redOptions);
            return cellName(e.col, e.row) + " single cell for option (" +
                   std::to_string(bitToNum(rest)) + ")";
        }
    }
    return "full option cells";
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

bool TPuzzle::applyHint(THintCode code) {
    if (code < hkRowCompare || code > hkColSubset) return false;
    return applyHint(THintFinding{code, "", hintCells()});
}

} // namespace ordano
