// Trial and deep trial: a supposition that breaks the board, one level of
// suppositions deep or two, with every rule up to the positional sets
// played after each. The two share their suppositions (the context's
// trials), so both live here.
#include "rule_support.h"

#include <algorithm>

namespace ordano {

namespace {

// Every rule up to the positional sets, to the end; false when the board
// breaks on the way.
bool closure(TBoard& b) {
    for (;;) {
        if (!basicClosure(b)) return false;
        bool changed = cutLineMarks(b);
        if (!changed) {
            const TPlaces places = placesOf(b);
            changed = cutNumberMarks(b, places);
            if (!changed) changed = cutSmallPositionalSets(b, places);
        }
        if (isBroken(b)) return false;
        if (!changed) return true;
    }
}

// Open cells with more than one option, fewest options first.
std::vector<TCellIndex> trialOrder(const TBoard& b) {
    std::vector<TCellIndex> order;
    for (TCellIndex i = 0; i < cellCount; ++i)
        if (b.open[static_cast<std::size_t>(i)] && bits::count(b.v[i]) > 1) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](TCellIndex x, TCellIndex y) { return bits::count(b.v[x]) < bits::count(b.v[y]); });
    return order;
}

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
            out->cell = posOf(i);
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

THintFinding findOnLevel(TRuleContext& context, bool deep) {
    TBoard b = boardOf(context.puzzle, context.shape());
    THintFinding f;
    return trial(b, &f, deep, context.trials()) ? f : THintFinding{};
}

} // namespace

THintFinding findTrial(TRuleContext& context) {
    return findOnLevel(context, false);
}
THintFinding findDeepTrial(TRuleContext& context) {
    return findOnLevel(context, true);
}

bool applyTrial(TBoard& b, TRuleContext& context) {
    return trial(b, nullptr, false, context.trials());
}
bool applyDeepTrial(TBoard& b, TRuleContext& context) {
    return trial(b, nullptr, true, context.trials());
}

TMessage trialMessage(const THintFinding& f) {
    const TMessage broken = f.brokenCell ? TMessage(mgNoOptionLeft, nameOf(*f.brokenCell))
                            : f.brokenNumber
                                ? TMessage(mgNoPlaceFor, lineName(f.line), f.brokenNumber)
                                : TMessage();
    return TMessage(f.code == hkDeepTrial ? mgDeepTrial : mgTrial, nameOf(f.cell), f.number,
                    broken);
}

} // namespace ordano
