// The lines of the search: every number at most once in a row or a column.
// A line is filtered through a maximum matching of its open variables to
// numbers: a number stays where some maximum matching uses it, which the
// graph of moves between matched numbers tells. Included by search.cpp only;
// defined in the header so that propagation, which runs it for every line it
// touches, can inline it.
#pragma once

#include "search_state.h"

namespace ordano::search {

namespace lines {

// The numbers reachable from start along the edges in next.
inline TDom closure(TDom start, const std::array<TDom, 16>& next) {
    TDom seen = start;
    for (TDom frontier = start; frontier;) {
        const int u = std::countr_zero(frontier);
        frontier &= static_cast<TDom>(frontier - 1);
        const TDom fresh = next[u] & ~seen;
        seen |= fresh;
        frontier |= fresh;
    }
    return seen;
}

// The numbers among within from which target can be reached along the
// edges in next, target included.
inline TDom comingTo(TDom target, TDom within, const std::array<TDom, 16>& next) {
    TDom reached = target;
    for (bool grew = true; grew;) {
        grew = false;
        for (TDom m = within & ~reached; m; m &= m - 1) {
            const int v = std::countr_zero(m);
            if (next[v] & reached) {
                reached |= static_cast<TDom>(1u << v);
                grew = true;
            }
        }
    }
    return reached;
}

// An augmenting path from the unmatched variable i, numbers in seen
// already tried.
inline bool augment(int i, const std::array<TDom, maxSize>& d, std::array<std::int8_t, 16>& owner,
                    std::array<TDom, maxSize>& mate, TDom& seen) {
    for (TDom m = d[i] & ~seen; m; m &= m - 1) {
        const int v = std::countr_zero(m);
        seen |= static_cast<TDom>(1u << v);
        if (owner[v] < 0 || augment(owner[v], d, owner, mate, seen)) {
            owner[v] = static_cast<std::int8_t>(i);
            mate[i] = static_cast<TDom>(1u << v);
            return true;
        }
    }
    return false;
}

} // namespace lines

// All-different on one line: keeps the numbers that belong to some matching
// of the line's open variables to distinct numbers and narrows the others
// away through w. False when there is no such matching.
inline bool filterLine(const TNet& net, TState& s, int line, TWork& w) {
    const auto& vs = net.lineVar[line];
    std::array<TDom, maxSize> d;
    std::array<std::uint8_t, maxSize> who, at;
    int k = 0;
    TDom all = 0;
    for (int i = 0; i < net.lineLen[line]; ++i) {
        const TDom di = s.dom[vs[i]];
        if (isSingle(di)) continue; // set, and cleared from the others
        d[k] = di;
        at[k] = static_cast<std::uint8_t>(i);
        who[k++] = vs[i];
        all |= di;
    }
    if (k < 2) return true;
    const int values = size(all);
    if (values < k) return false;
    // As many numbers as variables: each number is used. Two variables
    // then share the same two numbers.
    const bool tight = values == k;
    if (tight && k == 2) return true;

    // Maximum matching: the last one where it still holds, then greedy,
    // then augmenting paths.
    auto& hint = s.mate[line];
    std::array<std::int8_t, 16> owner;
    owner.fill(-1);
    std::array<TDom, maxSize> mate{};
    TDom matched = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < k; ++i) {
            if (mate[i]) continue;
            const TDom freeHere = d[i] & ~matched;
            const TDom h = static_cast<TDom>(1u << hint[at[i]]);
            const TDom pick = pass == 0 ? freeHere & h : lowBit(freeHere);
            if (!pick) continue;
            mate[i] = pick;
            matched |= pick;
            owner[std::countr_zero(pick)] = static_cast<std::int8_t>(i);
        }
    for (int i = 0; i < k; ++i) {
        if (mate[i]) continue;
        TDom seen = 0;
        if (!lines::augment(i, d, owner, mate, seen)) return false;
    }
    matched = 0;
    for (int i = 0; i < k; ++i) {
        matched |= mate[i];
        hint[at[i]] = static_cast<std::uint8_t>(std::countr_zero(mate[i]));
    }

    // to[v]: numbers the owner of v could move to.
    std::array<TDom, 16> to{};
    for (TDom m = matched; m; m &= m - 1) {
        const int v = std::countr_zero(m);
        to[v] = static_cast<TDom>(d[owner[v]] & ~(1u << v));
    }
    // A number is kept when a chain of moves from it ends at an unmatched
    // number, or comes back round to the variable's own number. Mostly
    // every move can be undone by moves, and all numbers stay.
    if (tight) {
        const TDom first = lowBit(matched);
        if (lines::closure(first, to) == matched && lines::comingTo(first, matched, to) == matched)
            return true;
    }
    const TDom toFree = lines::comingTo(static_cast<TDom>(all & ~matched), matched, to);
    TDom done = 0;
    std::array<TDom, 16> cycle{};
    for (int i = 0; i < k; ++i) {
        const TDom rest = d[i] & ~mate[i] & ~toFree;
        if (!rest) continue;
        const int m = std::countr_zero(mate[i]);
        if (!(done & mate[i])) {
            const TDom scc = lines::closure(mate[i], to) & lines::comingTo(mate[i], matched, to);
            for (TDom t = scc; t; t &= t - 1) cycle[std::countr_zero(t)] = scc;
            done |= scc;
        }
        const TDom drop = rest & ~cycle[m];
        if (drop) narrow(net, s, who[i], static_cast<TDom>(d[i] & ~drop), w, line);
    }
    return true;
}

} // namespace ordano::search
