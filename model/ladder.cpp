// The rules behind the six: tried, simplest first, only when none of the six
// finds anything. Each finds its first finding for the hints, or applies all
// it finds for the closure that trials play.
#include "ladder.h"

#include "rules.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <utility>

namespace ordano {

namespace {

TCellPos at(TCellIndex i) {
    return posOf(i);
}

// ============================================================ grade 2: marks

// A cell above (below) k cells of its own line is above (below) k different
// numbers of theirs.
bool lineMarks(TBoard& b, THintFinding* out) {
    const TShape& s = *b.s;
    bool changed = false;
    for (const TShape::TLineOrder& o : s.lineOrders()) {
        const TCellIndex i = o.cell;
        if (!b.open[static_cast<std::size_t>(i)]) continue;
        const int k = bits::count(o.others);
        TOptionSet u = 0;
        for (unsigned x = o.others; x; x &= x - 1) u |= b.v[s.lineCell(o.line, bits::lowest(x))];
        const int t = o.greater ? bits::kthSmallest(u, k) : bits::kthLargest(u, k);
        if (!t) continue;
        const TOptionSet red = b.v[i] & (o.greater ? bits::upTo(t) : bits::from(t));
        if (!red) continue;
        if (!out) {
            changed |= b.cut(i, red);
            continue;
        }
        out->code = hkLineMarks;
        out->cell = at(i);
        out->line = s.lineOf(o.line);
        out->above = o.greater;
        out->number = t;
        for (unsigned x = o.others; x; x &= x - 1) {
            const TCellIndex j = s.lineCell(o.line, bits::lowest(x));
            out->group.push_back(at(j));
            out->cells.push_back(hintCell(j, b.v[j], 0));
        }
        out->cells.push_back(hintCell(i, 0, red));
        return true;
    }
    return changed;
}

// Where each number is open in each line: [line][number], bit p for the
// line's p-th cell.
using TPlaces = std::array<std::array<unsigned, 10>, maxLineCount>;

TPlaces placesOf(const TBoard& b) {
    const TShape& s = *b.s;
    TPlaces places{};
    for (int r = 0; r < s.n; ++r)
        for (int c = 0; c < s.n; ++c)
            for (unsigned x = b.v[s.lineCell(r, c)]; x; x &= x - 1) {
                places[static_cast<std::size_t>(r)][bits::lowest(x)] |= 1u << c;
                places[static_cast<std::size_t>(s.n + c)][bits::lowest(x)] |= 1u << r;
            }
    return places;
}

// A number's places in a line, all greater (smaller) than one cell: that
// cell is below (above) the number. places: the board's as the rule starts.
bool numberMarks(TBoard& b, THintFinding* out, const TPlaces& places) {
    const TShape& s = *b.s;
    bool changed = false;
    for (const TShape::TOrderIn& o : s.ordersIn()) {
        const TCellIndex y = o.cell;
        if (!b.open[static_cast<std::size_t>(y)]) continue;
        for (int m = 1; m <= s.n; ++m) {
            const unsigned where = places[o.line][m];
            if (bits::count(where) < 2) continue;
            for (bool smaller : {true, false}) {
                const unsigned order = smaller ? o.greater : o.smaller;
                if ((where & order) != where) continue;
                const TOptionSet red = b.v[y] & (smaller ? bits::from(m) : bits::upTo(m));
                if (!red) continue;
                if (!out) {
                    changed |= b.cut(y, red);
                    continue;
                }
                out->code = hkNumberMarks;
                out->line = s.lineOf(o.line);
                out->number = m;
                out->cell = at(y);
                out->above = !smaller;
                for (int p = 0; p < s.n; ++p)
                    if (where & (1u << p)) {
                        out->group.push_back(at(s.lineCell(o.line, p)));
                        out->cells.push_back(hintCell(s.lineCell(o.line, p), numToBit(m), 0));
                    }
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

// A number held to the same k columns in k rows leaves those columns in
// every other row (and rows with columns swapped).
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

// The positional sets for closures, on a board the pass of single options
// has run on: there every number is open in as many rows as columns, and a
// set of k rows takes the same options as the set of the other columns, so
// sets of up to half the open lines are enough, found by growing them line
// by line.
bool smallPositionalSets(TBoard& b, TPlaces places) {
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

// Every rule up to the positional sets, to the end; false when the board
// breaks on the way.
bool closure(TBoard& b) {
    for (;;) {
        if (!basicClosure(b)) return false;
        bool changed = lineMarks(b, nullptr);
        if (!changed) {
            const TPlaces places = placesOf(b);
            changed = numberMarks(b, nullptr, places);
            if (!changed) changed = smallPositionalSets(b, places);
        }
        if (isBroken(b)) return false;
        if (!changed) return true;
    }
}

// ============================================================ grade 4: chains

// If the two-option cell i held m: cells left with one option pass it on
// along their lines and marks. Returns true when a cell runs out of options,
// with chain the cells from the first after i to that one (its number 0).
bool followChain(const TBoard& b, TCellIndex i, int m, std::vector<THintStep>& chain) {
    const TShape& s = *b.s;
    std::array<TOptionSet, cellCount> w = b.v;
    // Read only for the cells taken, which set it.
    std::array<TCellIndex, cellCount> cause;
    std::array<TCellIndex, cellCount> queue;
    int head = 0, tail = 0;
    w[i] = numToBit(m);
    queue[tail++] = i;
    TCells queued;
    queued.set(static_cast<std::size_t>(i));
    TCellIndex dead = -1;
    auto take = [&](TCellIndex j, TOptionSet keep, TCellIndex by) {
        if (!b.open[static_cast<std::size_t>(j)] || (w[j] & keep) == w[j]) return;
        w[j] &= keep;
        if (!w[j]) {
            dead = j;
            cause[j] = by;
        } else if (bits::count(w[j]) == 1 && !queued[static_cast<std::size_t>(j)]) {
            queued.set(static_cast<std::size_t>(j));
            cause[j] = by;
            queue[tail++] = j;
        }
    };
    while (head < tail && dead < 0) {
        const TCellIndex x = queue[head++];
        const TOptionSet bit = w[x];
        for (int l : {rowOf(x) - 1, s.n + colOf(x) - 1})
            for (int p = 0; p < s.n && dead < 0; ++p) {
                const TCellIndex j = s.lineCell(l, p);
                if (j != x) take(j, static_cast<TOptionSet>(~bit), x);
            }
        for (int q = 0; q < s.markCount[x] && dead < 0; ++q) {
            const auto [lo, hi] = s.marks[s.marksAt[x][q]];
            if (lo == x) take(hi, bits::from(bits::lowest(bit) + 1), x);
            else take(lo, bits::upTo(bits::lowest(bit) - 1), x);
        }
    }
    if (dead < 0) return false;
    chain.clear();
    chain.push_back({at(dead), 0});
    for (TCellIndex j = cause[dead]; j != i; j = cause[j]) chain.push_back({at(j), bits::lowest(w[j])});
    std::reverse(chain.begin(), chain.end());
    return true;
}

bool forcingChains(TBoard& b, THintFinding* out) {
    bool changed = false;
    for (int r = 1; r <= b.s->n; ++r)
        for (int c = 1; c <= b.s->n; ++c) {
            const TCellIndex i = cellIndex(c, r);
            if (!b.open[static_cast<std::size_t>(i)] || bits::count(b.v[i]) != 2) continue;
            for (unsigned x = b.v[i]; x; x &= x - 1) {
                const int m = bits::lowest(x);
                std::vector<THintStep> chain;
                if (!followChain(b, i, m, chain)) continue;
                if (!out) {
                    changed |= b.cut(i, numToBit(m));
                    break;
                }
                out->code = hkForcingChain;
                out->cell = {c, r};
                out->number = m;
                out->chain = chain;
                for (const THintStep& e : chain) {
                    const TCellIndex j = cellIndex(e.cell.col, e.cell.row);
                    out->cells.push_back(hintCell(j, e.number ? numToBit(e.number) : b.v[j], 0));
                }
                out->cells.push_back(hintCell(i, 0, numToBit(m)));
                return true;
            }
        }
    return changed;
}

// ============================================================ grades 5 and 6: trial

// Open cells with more than one option, fewest options first.
std::vector<TCellIndex> trialOrder(const TBoard& b) {
    std::vector<TCellIndex> order;
    for (TCellIndex i = 0; i < cellCount; ++i)
        if (b.open[static_cast<std::size_t>(i)] && bits::count(b.v[i]) > 1) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](TCellIndex x, TCellIndex y) { return bits::count(b.v[x]) < bits::count(b.v[y]); });
    return order;
}

using TValues = std::array<TOptionSet, cellCount>;

} // namespace

// What the rules up to the positional sets left after each supposition
// (cell, number) of one board that did not break it. A board with fewer
// options starts the same supposition from there: what followed from it
// still follows, and a board that already holds all of it cannot break.
struct TTrials {
    std::vector<TValues> after; // by slot, sized on the first trial
    std::bitset<cellCount * 9> known;
    bool filled = false; // every supposition of the board tried
    // Suppositions played by the search, up to limit: one count for the
    // copies that deep trials make.
    long* played = nullptr;
    long limit = maxSuppositions;
};

namespace {

std::size_t slot(TCellIndex i, int m) {
    return static_cast<std::size_t>(i * 9 + m - 1);
}

// Supposes m in cell i and plays the rules up to the positional sets; false
// when that breaks the board (the board is left as it got).
bool suppose(TBoard& t, TCellIndex i, int m, TTrials& trials) {
    if (*trials.played >= trials.limit) return true;
    ++*trials.played;
    const std::size_t k = slot(i, m);
    if (trials.known[k]) {
        const TValues& was = trials.after[k];
        bool inside = true;
        for (int j = 0; j < cellCount && inside; ++j) inside = !(was[j] & ~t.v[j]);
        for (TCellIndex j = 0; j < cellCount; ++j)
            if (t.v[j] & ~was[j]) {
                t.v[j] &= was[j];
                t.touch(j);
            }
        if (inside) return true;
    }
    if (t.v[i] != numToBit(m)) {
        t.v[i] = numToBit(m);
        t.touch(i);
    }
    if (!closure(t)) return false;
    if (trials.after.empty()) trials.after.resize(cellCount * 9);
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
        for (TCellIndex i : trialOrder(b))
            for (int m = 1; m <= 9; ++m) {
                if (!(b.v[i] & numToBit(m))) continue;
                TBoard t = b;
                if (suppose(t, i, m, trials)) continue;
                b.v[i] = static_cast<TOptionSet>(b.v[i] & ~numToBit(m));
                b.touch(i);
                if (!closure(b)) return false;
                changed = true;
            }
        if (!changed) return true;
    }
}

// trials: of this board, filled on the way and shared by the two levels.
// Without out every supposition that breaks the board is taken from it.
bool trial(TBoard& b, THintFinding* out, bool deep, TTrials& trials) {
    // Full option cells find nothing in lines that stay as the six left
    // them: suppositions need not look at those again.
    if (TBoard probe = b; !subsetLines(probe)) b.dirty = probe.dirty;
    const std::vector<TCellIndex> order = trialOrder(b);
    if (deep && !trials.filled) {
        for (TCellIndex i : order)
            for (int m = 1; m <= 9; ++m)
                if (b.v[i] & numToBit(m)) {
                    TBoard t = b;
                    suppose(t, i, m, trials);
                }
        trials.filled = true;
    }
    bool changed = false;
    for (TCellIndex i : order) {
        // Two levels only from cells with two options: an open board would
        // take minutes.
        if (deep && bits::count(b.v[i]) > 2) break;
        for (int m = 1; m <= 9; ++m) {
            if (!(b.v[i] & numToBit(m))) continue;
            if (bits::count(b.v[i]) < 2) break; // decided by what went before
            TBoard t = b;
            if (suppose(t, i, m, trials)) {
                if (!deep) continue;
                TTrials inner = trials;
                if (trialClosure(t, inner)) continue;
            }
            if (!out) {
                changed |= b.cut(i, numToBit(m));
                continue;
            }
            out->code = deep ? hkDeepTrial : hkTrial;
            out->cell = at(i);
            out->number = m;
            tellBroken(t, *out);
            for (TCellIndex j = 0; j < cellCount; ++j)
                if (j != i && b.open[static_cast<std::size_t>(j)] && t.v[j] != b.v[j] &&
                    bits::count(t.v[j]) <= 1)
                    out->cells.push_back(hintCell(j, t.v[j] ? t.v[j] : b.v[j], 0));
            out->cells.push_back(hintCell(i, 0, numToBit(m)));
            return true;
        }
    }
    if (!deep) trials.filled = true;
    return changed;
}

// One rule on the context's board, as the table calls it.
template <bool (*rule)(TBoard&, THintFinding*)> THintFinding findOn(TRuleContext& context) {
    TBoard b = boardOf(context.puzzle, context.shape());
    THintFinding f;
    return rule(b, &f) ? f : THintFinding{};
}

bool trialLevel1(TBoard& b, THintFinding* out, TTrials& trials) {
    return trial(b, out, false, trials);
}
bool trialLevel2(TBoard& b, THintFinding* out, TTrials& trials) {
    return trial(b, out, true, trials);
}
template <bool (*rule)(TBoard&, THintFinding*, TTrials&)>
THintFinding findTrialOn(TRuleContext& context) {
    TBoard b = boardOf(context.puzzle, context.shape());
    THintFinding f;
    return rule(b, &f, context.trials()) ? f : THintFinding{};
}

} // namespace

TRuleContext::TRuleContext(const TPuzzle& p, long suppositions)
    : puzzle(p), suppositions(suppositions) {}
TRuleContext::TRuleContext(const TPuzzle& p, const TShape& shape, long suppositions)
    : puzzle(p), suppositions(suppositions), given_(&shape) {}
TRuleContext::~TRuleContext() = default;

const TShape& TRuleContext::shape() {
    if (given_) return *given_;
    if (!shape_) shape_ = std::make_unique<TShape>(shapeOf(puzzle));
    return *shape_;
}

TTrials& TRuleContext::trials() {
    if (!trials_) {
        trials_ = std::make_unique<TTrials>();
        trials_->played = &played_;
        trials_->limit = suppositions;
    }
    return *trials_;
}

long TRuleContext::played() const {
    return played_;
}

THintFinding findLineMarks(TRuleContext& context) {
    return findOn<lineMarks>(context);
}

namespace {
bool numberMarksHere(TBoard& b, THintFinding* out) {
    return numberMarks(b, out, placesOf(b));
}

} // namespace

THintFinding findNumberMarks(TRuleContext& context) {
    return findOn<numberMarksHere>(context);
}
THintFinding findPositionalSet(TRuleContext& context) {
    return findOn<positionalSets>(context);
}
THintFinding findForcingChain(TRuleContext& context) {
    return findOn<forcingChains>(context);
}
THintFinding findTrial(TRuleContext& context) {
    return findTrialOn<trialLevel1>(context);
}
THintFinding findDeepTrial(TRuleContext& context) {
    return findTrialOn<trialLevel2>(context);
}

bool applyLineMarks(TBoard& b, TRuleContext&) {
    return lineMarks(b, nullptr);
}
bool applyNumberMarks(TBoard& b, TRuleContext&) {
    return numberMarks(b, nullptr, placesOf(b));
}
// The six have run to their end before it (grading's order).
bool applyPositionalSets(TBoard& b, TRuleContext&) {
    return smallPositionalSets(b, placesOf(b));
}
bool applyForcingChains(TBoard& b, TRuleContext&) {
    return forcingChains(b, nullptr);
}

bool applyTrial(TBoard& b, TRuleContext& context) {
    return trial(b, nullptr, false, context.trials());
}
bool applyDeepTrial(TBoard& b, TRuleContext& context) {
    return trial(b, nullptr, true, context.trials());
}

THintFinding ladderRule(const TPuzzle& puzzle, THintCode code) {
    TRuleContext context(puzzle);
    for (const TRule& r : ruleTable())
        if (r.code == code) return r.find(context);
    return {};
}

} // namespace ordano
