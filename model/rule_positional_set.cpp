// Positional sets: a number held to the same k columns in k rows leaves
// those columns in every other row (and rows with columns swapped).
#include "rule_support.h"

#include <utility>

namespace ordano {

namespace {

// Where a number is open in each row (byRows) or column: where[i] holds its
// positions (bit p) in line lineAt[i], for the lines with two places or more.
struct TNumberLines {
    std::array<unsigned, maxSize> where{};
    std::array<int, maxSize> lineAt{};
    int count = 0;
};

TNumberLines numberLines(const TBoard& b, const TPlaces& places, bool byRows, int m) {
    const TShape& s = *b.s;
    TNumberLines nl;
    for (int l = 0; l < s.n; ++l) {
        const unsigned w = places[static_cast<std::size_t>(byRows ? l : s.n + l)][static_cast<std::size_t>(m)];
        if (bits::count(w) >= 2) {
            nl.where[static_cast<std::size_t>(nl.count)] = w;
            nl.lineAt[static_cast<std::size_t>(nl.count++)] = l;
        }
    }
    return nl;
}

// The cell at place p of the q-th line of a number's lines.
TCellIndex placeCell(const TNumberLines& nl, bool byRows, int q, int p) {
    const int l = nl.lineAt[static_cast<std::size_t>(q)];
    return byRows ? cellIndex(p + 1, l + 1) : cellIndex(l + 1, p + 1);
}

// Takes the number from the places of uni in the lines outside mask.
bool cutOutside(TBoard& b, const TNumberLines& nl, bool byRows, unsigned mask, unsigned uni,
                TOptionSet bit) {
    bool changed = false;
    for (int q = 0; q < nl.count; ++q) {
        const unsigned w = nl.where[static_cast<std::size_t>(q)];
        if (mask & (1u << q) || !(w & uni)) continue;
        for (unsigned x = w & uni; x; x &= x - 1)
            changed |= b.cut(placeCell(nl, byRows, q, bits::lowest(x)), bit);
    }
    return changed;
}

bool positionalSets(TBoard& b, THintFinding* out) {
    const int n = b.s->n;
    bool changed = false;
    for (bool byRows : {true, false})
        for (int m = 1; m <= n; ++m) {
            const TOptionSet bit = numToBit(m);
            const TNumberLines nl = numberLines(b, placesOf(b), byRows, m);
            std::array<unsigned, 1 << maxSize> uni; // each made from a smaller set's
            uni[0] = 0;
            for (unsigned mask = 1; mask < (1u << nl.count); ++mask) {
                uni[mask] = uni[mask & (mask - 1)] | nl.where[bits::lowest(mask)];
                const int k = bits::count(mask);
                if (k < 2 || bits::count(uni[mask]) != k) continue;
                if (!out) {
                    changed |= cutOutside(b, nl, byRows, mask, uni[mask], bit);
                    continue;
                }
                std::vector<TCellIndex> reds, greens;
                for (int q = 0; q < nl.count; ++q)
                    for (unsigned x = nl.where[static_cast<std::size_t>(q)] & uni[mask]; x;
                         x &= x - 1)
                        (mask & (1u << q) ? greens : reds)
                            .push_back(placeCell(nl, byRows, q, bits::lowest(x)));
                if (reds.empty()) continue;
                out->code = hkPositionalSet;
                out->number = m;
                out->line.isRow = byRows;
                for (int q = 0; q < nl.count; ++q)
                    if (mask & (1u << q)) out->lines.push_back(nl.lineAt[static_cast<std::size_t>(q)] + 1);
                for (unsigned x = uni[mask]; x; x &= x - 1) out->places.push_back(bits::lowest(x) + 1);
                for (TCellIndex j : greens) out->cells.push_back(hintCell(j, bit, 0));
                for (TCellIndex j : reds) out->cells.push_back(hintCell(j, 0, bit));
                return true;
            }
        }
    return changed;
}

} // namespace

// The positional sets for closures, on a board the pass of single options
// has run on: there every number is open in as many rows as columns, and a
// set of k rows takes the same options as the set of the other columns, so
// sets of up to half the open lines are enough, found by growing them line
// by line.
bool cutSmallPositionalSets(TBoard& b, TPlaces places) {
    const int n = b.s->n;
    bool changed = false;
    for (bool byRows : {true, false}) {
        // A number's sets take only that number: the places of the others
        // stay, and those of the columns are worked out again when the rows
        // took any.
        if (!byRows && changed) places = placesOf(b);
        for (int m = 1; m <= n; ++m) {
            const TOptionSet bit = numToBit(m);
            const TNumberLines nl = numberLines(b, places, byRows, m);
            const int half = nl.count / 2;
            if (half < 2) continue;
            // Depth-first over the lines in order: mask, its places, next line.
            std::array<std::pair<unsigned, unsigned>, maxSize + 1> stack{};
            std::array<int, maxSize + 1> next{};
            int depth = 0;
            while (depth >= 0) {
                if (next[depth] >= nl.count) {
                    --depth;
                    continue;
                }
                const int q = next[depth]++;
                const unsigned mask = stack[depth].first | (1u << q);
                const unsigned uni = stack[depth].second | nl.where[static_cast<std::size_t>(q)];
                const int k = depth + 1;
                if (bits::count(uni) > half) continue;
                if (k >= 2 && bits::count(uni) == k)
                    changed |= cutOutside(b, nl, byRows, mask, uni, bit);
                if (k < half) {
                    stack[depth + 1] = {mask, uni};
                    next[depth + 1] = q + 1;
                    ++depth;
                }
            }
        }
    }
    return changed;
}

THintFinding findPositionalSet(TRuleContext& context) {
    return findOn<positionalSets>(context);
}

// The six have run to their end before it (grading's order).
bool applyPositionalSets(TBoard& b, TRuleContext&) {
    return cutSmallPositionalSets(b, placesOf(b));
}

TMessage positionalSetMessage(const THintFinding& f) {
    auto letters = [](const std::vector<int>& ls) {
        std::vector<TMessage> items;
        for (const int l : ls) items.push_back(TMessage::verbatim(std::string(1, rowLetter(l))));
        return listMessage(items);
    };
    auto numbers = [](const std::vector<int>& ns) {
        std::vector<TMessage> items;
        for (const int n : ns) items.push_back(TMessage::verbatim(std::to_string(n)));
        return listMessage(items);
    };
    return f.line.isRow
               ? TMessage(mgPositionalRows, f.number, letters(f.lines), numbers(f.places))
               : TMessage(mgPositionalColumns, f.number, numbers(f.lines), letters(f.places));
}

} // namespace ordano
