// The search works on the cells it fills ("variables", numbered in reading
// order) with a bitmask domain each. Propagation keeps the domains consistent
// with the lines (each variable within its line's free set, the variables of
// a line all different, filtered through a maximum matching), with the marks
// (bounds along chains of marks) and with lexicographic bounds on the
// solution wanted.
//
// Solutions are wanted in reading order, but a search that has to follow
// that order thrashes on hard puzzles. So the search proper branches where
// the puzzle is most constrained (a variable with few numbers, or a number
// with two places left in a line) and finds any solution; the first one in
// reading order is then reached by asking for a solution below the best one
// found until there is none. The next solution after the one on the board is
// looked for first among the deepest changes, each a small search, and, once
// those cost more than a few branches, by one search for any solution above
// the board's. When a search keeps failing, its start is probed: every number
// of every variable is tried and what no trial allows goes.
//
// Between steps only the board is kept, as the puzzle model has it; the
// start of the last search is remembered so that the next step on the same
// puzzle need not settle and probe it again.
#include "search.h"

#include <cstring>
#include <type_traits>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace ordano {

namespace {

constexpr int maxVars = maxSize * maxSize;
constexpr int maxLines = 2 * maxSize;

using TDom = std::uint16_t;

constexpr std::array<std::uint8_t, 1024> makeCounts() {
    std::array<std::uint8_t, 1024> t{};
    for (int i = 1; i < 1024; ++i) t[i] = static_cast<std::uint8_t>(t[i >> 1] + (i & 1));
    return t;
}
// Domains use bits 1..9 only; a table beats the library call without POPCNT.
constexpr std::array<std::uint8_t, 1024> counts = makeCounts();
int size(TDom d) {
    return counts[d];
}

bool isSingle(TDom d) {
    return (d & (d - 1)) == 0;
}
TDom lowBit(TDom d) {
    return static_cast<TDom>(d & (~d + 1));
}
// Numbers greater than the smallest member of d (d not empty).
TDom aboveMin(TDom d) {
    return static_cast<TDom>(~((lowBit(d) << 1) - 1));
}
// Numbers smaller than the largest member of d (d not empty).
TDom belowMax(TDom d) {
    return static_cast<TDom>(((1u << (std::bit_width(d) - 1)) - 1) & ~1u);
}
// Numbers greater than, at least, smaller than, at most the one-bit set v.
TDom above(TDom v) {
    return static_cast<TDom>(~((v << 1) - 1));
}
TDom atLeast(TDom v) {
    return static_cast<TDom>(~(v - 1));
}
TDom below(TDom v) {
    return static_cast<TDom>((v - 1) & ~1u);
}
TDom atMost(TDom v) {
    return static_cast<TDom>(((v << 1) - 1) & ~1u);
}

// A set of variables.
struct TVarSet {
    std::uint64_t w[2] = {0, 0};

    void add(int x) { w[x >> 6] |= std::uint64_t{1} << (x & 63); }
    bool empty() const { return (w[0] | w[1]) == 0; }
    int take() {
        const int k = w[0] ? 0 : 1;
        const int x = std::countr_zero(w[k]);
        w[k] &= w[k] - 1;
        return (k << 6) | x;
    }
};

struct TState {
    std::array<TDom, maxVars> dom;
    // The number each variable had in the last matching of its row and of
    // its column, by line and position in the line: where the next matching
    // starts.
    std::array<std::array<std::uint8_t, maxSize>, maxLines> mate;
};

// The puzzle as the search sees it; fixed for one step.
struct TNet {
    int vars = 0;
    std::array<std::uint8_t, maxVars> col{}, row{};         // 1-based cell of each variable
    std::array<std::uint8_t, maxVars> rowLine{}, colLine{}; // line of each variable
    std::array<std::array<std::uint8_t, maxSize>, maxLines> lineVar{};
    std::array<std::uint8_t, maxLines> lineLen{};
    // Marks between two variables: the ones that must be greater, and smaller.
    std::array<std::array<std::uint8_t, 4>, maxVars> greater{}, smaller{};
    std::array<std::uint8_t, maxVars> greaterLen{}, smallerLen{};
    TState base{};
};

// Numbers v within full with v >= f, and with v <= f, for a fixed
// neighbour's number f compared as a plain word.
TDom notBelow(TOptionSet f, TDom full) {
    TDom s = 0;
    for (TDom v = 2; v & full; v = static_cast<TDom>(v << 1))
        if (v >= f) s |= v;
    return s;
}
TDom notAbove(TOptionSet f, TDom full) {
    TDom s = 0;
    for (TDom v = 2; v & full; v = static_cast<TDom>(v << 1))
        if (v <= f) s |= v;
    return s;
}

void buildNet(const TPuzzle& p, const TFreeSets& colBase, const TFreeSets& rowBase, TNet& net) {
    const int n = p.gridSize;
    const TDom full = p.fullSet;
    std::array<std::array<int, maxSize + 1>, maxSize + 1> varAt{};
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            varAt[c][r] = -1;
            if (p.grid[c][r].source != csComputer) continue;
            const int x = net.vars++;
            varAt[c][r] = x;
            net.col[x] = static_cast<std::uint8_t>(c);
            net.row[x] = static_cast<std::uint8_t>(r);
            const int rl = r - 1, cl = n + c - 1;
            net.rowLine[x] = static_cast<std::uint8_t>(rl);
            net.colLine[x] = static_cast<std::uint8_t>(cl);
            net.lineVar[rl][net.lineLen[rl]++] = static_cast<std::uint8_t>(x);
            net.lineVar[cl][net.lineLen[cl]++] = static_cast<std::uint8_t>(x);
            net.base.dom[x] = colBase[c] & rowBase[r] & full;
        }
    // A fixed neighbour bounds a variable as a plain comparison of words;
    // between two variables a mark is strict (they share a line).
    auto relate = [&](int c1, int r1, int c2, int r2, std::uint8_t mark) {
        if (mark != rlLess && mark != rlGreater) return;
        const int a = varAt[c1][r1], b = varAt[c2][r2];
        const int lo = mark == rlLess ? a : b, hi = mark == rlLess ? b : a;
        if (a >= 0 && b >= 0) {
            net.greater[lo][net.greaterLen[lo]++] = static_cast<std::uint8_t>(hi);
            net.smaller[hi][net.smallerLen[hi]++] = static_cast<std::uint8_t>(lo);
        } else if (lo >= 0) {
            const TOptionSet f = hi == a ? p.grid[c1][r1].number : p.grid[c2][r2].number;
            net.base.dom[lo] &= notAbove(f, full);
        } else if (hi >= 0) {
            const TOptionSet f = lo == a ? p.grid[c1][r1].number : p.grid[c2][r2].number;
            net.base.dom[hi] &= notBelow(f, full);
        }
    };
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            if (c < n) relate(c, r, c + 1, r, p.grid[c][r].rightMark);
            if (r < n) relate(c, r, c, r + 1, p.grid[c][r].downMark);
        }
}

// Bounds on the solutions wanted, in the lexicographic order of the variables.
struct TLexBounds {
    int lowerEnd = -1; // above lower on the variables 0..lowerEnd; -1: no lower bound
    std::array<TDom, maxVars> lower{};
    bool hasUpper = false; // below upper
    std::array<TDom, maxVars> upper{};
};

enum class TOutcome { found, none, gaveUp };

// How hard the search works on its start. Probing tries numbers one by one
// and keeps what no trial rules out; it removes most branches but costs a
// search's worth of propagation, so it comes only after a search on the plain
// start has given up.
enum TEffort : int {
    efPlain,  // give up after a few failed branches
    efProbed, // the start probed; search to the end
};
constexpr int giveUpAfterFailures = 8;
// Branches the next-solution scan may spend on separate small searches.
constexpr long scanNodes = 64;

class TEngine {
  public:
    explicit TEngine(const TNet& net) : net_(net) { weight_.fill(1); }

    TLexBounds lex;
    long nodes = 0;

    // Every variable's domain filtered to a fixpoint; false when one runs dry.
    bool settle(TState& s) {
        TWork w;
        for (int x = 0; x < net_.vars; ++x) {
            if (!s.dom[x]) return false;
            w.q.add(x);
        }
        w.dirty = (1u << maxLines) - 1;
        return propagate(s, w);
    }

    // Filters s after a change of the variables in changed (the lexicographic
    // bounds are always looked at).
    bool update(TState& s, TVarSet changed) {
        TWork w;
        w.q = changed;
        for (TVarSet m = changed; !m.empty();) {
            const int x = m.take();
            w.dirty |= (1u << net_.rowLine[x]) | (1u << net_.colLine[x]);
        }
        return propagate(s, w);
    }

    // The first solution of s in reading order within the lower bound; s
    // has been settled without bounds.
    TOutcome firstSolution(const TState& s, TState& out) {
        lex.hasUpper = false;
        TState& start = start_;
        start = s;
        if (!update(start, {})) return TOutcome::none;
        TOutcome result = anySolution(start, out);
        if (result != TOutcome::found) return result;
        lex.hasUpper = true;
        for (;;) {
            lex.upper = out.dom;
            TState& t = trial_;
            t = start;
            if (!update(t, {})) break;
            result = anySolution(t, t);
            if (result == TOutcome::gaveUp) return result;
            if (result == TOutcome::none) break;
            out = t;
        }
        lex.hasUpper = false;
        return TOutcome::found;
    }

    // Probes the start for the next effort; it then holds for every search
    // that follows.
    bool raiseEffort(TState& s) {
        lex = {};
        effort = efProbed;
        return probe(s);
    }

    TEffort effort = efPlain;

  private:
    struct TWork {
        TVarSet q;
        std::uint32_t dirty = 0;
    };

    void narrow(TState& s, int y, TDom d, TWork& w, int fromLine = -1) {
        s.dom[y] = d;
        w.q.add(y);
        w.dirty |= (1u << net_.rowLine[y]) | (1u << net_.colLine[y]);
        if (fromLine >= 0) w.dirty &= ~(1u << fromLine);
    }

    // Some solution of s within the bounds, or none; s is filtered. out may
    // be s itself.
    TOutcome anySolution(const TState& s, TState& out) {
        std::array<TState, maxVars + 1>& st = stack_;
        std::array<TBranch, maxVars + 1> branch;
        st[0] = s;
        int depth = 0;
        int failures = 0;
        bool entered = true;
        for (;;) {
            if (entered) {
                entered = false;
                if (effort == efPlain && failures > giveUpAfterFailures) return TOutcome::gaveUp;
                if (!choose(st[depth], branch[depth])) {
                    out = st[depth];
                    return TOutcome::found;
                }
            }
            TBranch& b = branch[depth];
            if (!b.rest) {
                if (depth == 0) return TOutcome::none;
                --depth;
                continue;
            }
            int x = b.var;
            TDom v = lowBit(b.rest);
            b.rest &= static_cast<TDom>(~v);
            if (b.line >= 0) {
                x = net_.lineVar[b.line][std::countr_zero(v)];
                v = b.value;
            }
            st[depth + 1] = st[depth];
            st[depth + 1].dom[x] = v;
            ++nodes;
            TVarSet q;
            q.add(x);
            if (update(st[depth + 1], q)) {
                ++depth;
                entered = true;
            } else {
                ++failures;
            }
        }
    }

    // A branch: the numbers left to try for a variable, or, when line is not
    // -1, the places in that line left to try for a number (bits are
    // positions in the line).
    struct TBranch {
        int line = -1;
        int var = 0;
        TDom value = 0;
        TDom rest = 0;
    };

    // The open variable with the fewest numbers per unit of weight (weights
    // grow where domains ran dry), unless a number has fewer places left in
    // some line than that variable has numbers. False when all are set.
    bool choose(const TState& s, TBranch& b) const {
        int best = -1;
        unsigned bestSize = 0, bestWeight = 1;
        for (int x = 0; x < net_.vars; ++x) {
            const unsigned k = size(s.dom[x]);
            if (k < 2) continue;
            if (best < 0 || k * bestWeight < bestSize * weight_[x]) {
                best = x;
                bestSize = k;
                bestWeight = weight_[x];
            }
        }
        if (best < 0) return false;
        b = {-1, best, 0, s.dom[best]};
        if (size(b.rest) <= 2) return true;
        for (int line = 0; line < maxLines; ++line) {
            // Numbers in two open places of the line, not more, in a line
            // that must use all its numbers.
            TDom once = 0, twice = 0, more = 0;
            int open = 0;
            const auto& vs = net_.lineVar[line];
            for (int i = 0; i < net_.lineLen[line]; ++i) {
                const TDom d = s.dom[vs[i]];
                if (isSingle(d)) continue;
                ++open;
                more |= twice & d;
                twice |= once & d;
                once |= d;
            }
            const TDom two = twice & ~more;
            if (!two || size(once) != open) continue;
            const TDom v = lowBit(two);
            TDom places = 0;
            for (int i = 0; i < net_.lineLen[line]; ++i)
                if (s.dom[vs[i]] & v) places |= static_cast<TDom>(1u << i);
            b = {line, 0, v, places};
            return true;
        }
        return true;
    }

    // Tries every open number of every open variable: a number whose trial
    // fails goes, and so does every number of another variable that no trial
    // of this variable kept. False when s has no solution.
    bool probe(TState& s) {
        for (bool changed = true; changed;) {
            changed = false;
            // Variables with few numbers first: cheap to try, and their
            // findings make the others cheaper.
            std::array<std::uint8_t, maxVars> order;
            int count = 0;
            for (int k = 2; k <= maxSize; ++k)
                for (int x = 0; x < net_.vars; ++x)
                    if (size(s.dom[x]) == k) order[count++] = static_cast<std::uint8_t>(x);
            for (int i = 0; i < count; ++i) {
                const int x = order[i];
                if (isSingle(s.dom[x])) continue;
                std::array<TDom, maxVars> kept{};
                for (TDom m = s.dom[x]; m; m &= m - 1) {
                    const TDom v = lowBit(m);
                    TState& c = probe_;
                    c = s;
                    c.dom[x] = v;
                    TVarSet q;
                    q.add(x);
                    if (!update(c, q)) continue;
                    for (int y = 0; y < net_.vars; ++y) kept[y] |= c.dom[y];
                }
                TVarSet q;
                for (int y = 0; y < net_.vars; ++y)
                    if (s.dom[y] & ~kept[y]) {
                        s.dom[y] &= kept[y];
                        if (!s.dom[y]) return false;
                        q.add(y);
                    }
                if (!q.empty()) {
                    changed = true;
                    if (!update(s, q)) return false;
                }
            }
        }
        return true;
    }

    bool propagate(TState& s, TWork& w) {
        for (;;) {
            while (!w.q.empty()) {
                const int x = w.q.take();
                const TDom d = s.dom[x];
                if (isSingle(d)) {
                    for (int line : {net_.rowLine[x], net_.colLine[x]}) {
                        const auto& vs = net_.lineVar[line];
                        for (int i = 0, k = net_.lineLen[line]; i < k; ++i) {
                            const int y = vs[i];
                            if (y == x || !(s.dom[y] & d)) continue;
                            narrow(s, y, static_cast<TDom>(s.dom[y] & ~d), w);
                            if (!s.dom[y]) return fail(y);
                        }
                    }
                }
                if (net_.greaterLen[x]) {
                    const TDom allowed = aboveMin(d);
                    for (int i = 0; i < net_.greaterLen[x]; ++i) {
                        const int y = net_.greater[x][i];
                        if (!(s.dom[y] & ~allowed)) continue;
                        narrow(s, y, s.dom[y] & allowed, w);
                        if (!s.dom[y]) return fail(y);
                    }
                }
                if (net_.smallerLen[x]) {
                    const TDom allowed = belowMax(d);
                    for (int i = 0; i < net_.smallerLen[x]; ++i) {
                        const int y = net_.smaller[x][i];
                        if (!(s.dom[y] & ~allowed)) continue;
                        narrow(s, y, s.dom[y] & allowed, w);
                        if (!s.dom[y]) return fail(y);
                    }
                }
            }
            if (w.dirty) {
                const int line = std::countr_zero(w.dirty);
                w.dirty &= w.dirty - 1;
                if (!filterLine(s, line, w)) return failLine(line);
                continue;
            }
            if (!filterLex(s, w)) return false;
            if (w.q.empty()) return true;
        }
    }

    bool fail(int x) {
        ++weight_[x];
        return false;
    }
    bool failLine(int line) {
        for (int i = 0; i < net_.lineLen[line]; ++i) ++weight_[net_.lineVar[line][i]];
        return false;
    }

    // All-different on one line: keeps the numbers that belong to some
    // matching of the line's open variables to distinct numbers.
    bool filterLine(TState& s, int line, TWork& w) {
        const auto& vs = net_.lineVar[line];
        std::array<TDom, maxSize> d;
        std::array<std::uint8_t, maxSize> who, at;
        int k = 0;
        TDom all = 0;
        for (int i = 0; i < net_.lineLen[line]; ++i) {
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
            if (!augment(i, d, owner, mate, seen)) return false;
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
            if (closure(first, to) == matched && comingTo(first, matched, to) == matched)
                return true;
        }
        const TDom toFree = comingTo(static_cast<TDom>(all & ~matched), matched, to);
        TDom done = 0;
        std::array<TDom, 16> cycle{};
        for (int i = 0; i < k; ++i) {
            const TDom rest = d[i] & ~mate[i] & ~toFree;
            if (!rest) continue;
            const int m = std::countr_zero(mate[i]);
            if (!(done & mate[i])) {
                const TDom scc = closure(mate[i], to) & comingTo(mate[i], matched, to);
                for (TDom t = scc; t; t &= t - 1) cycle[std::countr_zero(t)] = scc;
                done |= scc;
            }
            const TDom drop = rest & ~cycle[m];
            if (drop) narrow(s, who[i], static_cast<TDom>(d[i] & ~drop), w, line);
        }
        return true;
    }

    // The numbers reachable from start along the edges in next.
    static TDom closure(TDom start, const std::array<TDom, 16>& next) {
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
    static TDom comingTo(TDom target, TDom within, const std::array<TDom, 16>& next) {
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

    static bool augment(int i, const std::array<TDom, maxSize>& d,
                        std::array<std::int8_t, 16>& owner, std::array<TDom, maxSize>& mate,
                        TDom& seen) {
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

    // The lexicographic bounds. Past the variables that must equal the
    // bound, the first one may not go below (above) it, nor equal it unless
    // a later variable can still make up for it.
    bool filterLex(TState& s, TWork& w) {
        if (lex.lowerEnd >= 0) {
            const auto& b = lex.lower;
            const int end = lex.lowerEnd;
            for (int i = 0;; ++i) {
                while (i <= end && s.dom[i] == b[i]) ++i;
                if (i > end) return false;
                TDom d = s.dom[i] & atLeast(b[i]);
                if (d & b[i]) {
                    bool later = false;
                    for (int j = i + 1; j <= end && !later; ++j) {
                        later = (s.dom[j] & above(b[j])) != 0;
                        if (!(s.dom[j] & b[j])) break;
                    }
                    if (!later) d &= above(b[i]);
                }
                if (d != s.dom[i]) {
                    if (!d) return false;
                    narrow(s, i, d, w);
                }
                if (d != b[i]) break;
            }
        }
        if (lex.hasUpper) {
            const auto& b = lex.upper;
            const int end = net_.vars - 1;
            for (int i = 0;; ++i) {
                while (i <= end && s.dom[i] == b[i]) ++i;
                if (i > end) return false;
                TDom d = s.dom[i] & atMost(b[i]);
                if (d & b[i]) {
                    bool later = false;
                    for (int j = i + 1; j <= end && !later; ++j) {
                        later = (s.dom[j] & below(b[j])) != 0;
                        if (!(s.dom[j] & b[j])) break;
                    }
                    if (!later) d &= below(b[i]);
                }
                if (d != s.dom[i]) {
                    if (!d) return false;
                    narrow(s, i, d, w);
                }
                if (d != b[i]) break;
            }
        }
        return true;
    }

    const TNet& net_;
    std::array<unsigned, maxVars> weight_;
    std::array<TState, maxVars + 1> stack_;
    TState start_, trial_, probe_;
};

// The solution after the one on the board. It agrees with the board on the
// variables before some i and is greater at i; the deepest such i comes
// first. A test against the variables before i skips most i, and propagation
// most of the rest.
TOutcome nextSolution(const TPuzzle& p, const TNet& net, TEngine& engine, const TState& root,
                      TState& found) {
    const long startNodes = engine.nodes;
    std::array<TDom, maxVars> s{};
    int last = net.vars - 1;
    for (int x = 0; x < net.vars; ++x) {
        s[x] = p.grid[net.col[x]][net.row[x]].number & p.fullSet;
        if (!(s[x] & root.dom[x]) && x < last) last = x; // not a solution: go no deeper
    }
    const int n = p.gridSize;
    if (last == net.vars - 1 && last >= 0 && net.col[last] == n && net.row[last] == n)
        --last; // the last cell admits one number once the others are set
    std::array<TDom, maxLines> used{};
    for (int x = 0; x < last; ++x) {
        used[net.rowLine[x]] |= s[x];
        used[net.colLine[x]] |= s[x];
    }
    for (int i = last; i >= 0; --i) {
        TDom cand = root.dom[i] & above(s[i]) & ~used[net.rowLine[i]] & ~used[net.colLine[i]];
        for (int j = 0; j < net.smallerLen[i]; ++j)
            if (net.smaller[i][j] < i) cand &= above(s[net.smaller[i][j]]);
        for (int j = 0; j < net.greaterLen[i]; ++j)
            if (net.greater[i][j] < i) cand &= below(s[net.greater[i][j]]);
        if (cand) {
            TState t = root;
            TVarSet q;
            for (int x = 0; x < i; ++x) {
                t.dom[x] = s[x];
                q.add(x);
            }
            t.dom[i] = cand;
            q.add(i);
            if (engine.update(t, q)) {
                if (engine.nodes - startNodes < scanNodes) {
                    const TOutcome result = engine.firstSolution(t, found);
                    if (result != TOutcome::none) return result;
                } else {
                    // Every change at i or before, in one search.
                    engine.lex.lowerEnd = i;
                    engine.lex.lower = s;
                    return engine.firstSolution(root, found);
                }
            }
        }
        if (i > 0) {
            used[net.rowLine[i - 1]] &= static_cast<TDom>(~s[i - 1]);
            used[net.colLine[i - 1]] &= static_cast<TDom>(~s[i - 1]);
        }
    }
    return TOutcome::none;
}

// The start of the last search and how hard it was worked on, with what it
// was made from: the next step on the same puzzle starts from there.
struct TMemo {
    bool valid = false;
    std::uint8_t n = 0;
    TOptionSet full = 0;
    std::array<std::uint32_t, maxVars> cells{};
    TFreeSets colBase{}, rowBase{};
    TEffort effort = efPlain;
    TState root{};
};
static_assert(std::is_trivially_copyable_v<TMemo> && sizeof(TMemo) <= TSearchMemo::capacity,
              "the memo fits the puzzle's cache");

void memoKey(const TPuzzle& p, const TFreeSets& colBase, const TFreeSets& rowBase, TMemo& m) {
    const int n = p.gridSize;
    m.n = static_cast<std::uint8_t>(n);
    m.full = p.fullSet;
    m.colBase = {};
    m.rowBase = {};
    for (int i = 1; i <= n; ++i) {
        m.colBase[i] = colBase[i];
        m.rowBase[i] = rowBase[i];
    }
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            const TCell& x = p.grid[c][r];
            const bool isVar = x.source == csComputer;
            m.cells[(r - 1) * n + c - 1] =
                (isVar ? 1u : static_cast<std::uint32_t>(x.number) << 1) |
                static_cast<std::uint32_t>(x.rightMark) << 16 |
                static_cast<std::uint32_t>(x.downMark) << 24;
        }
}

bool sameKey(const TMemo& a, const TMemo& b) {
    return a.n == b.n && a.full == b.full && a.colBase == b.colBase && a.rowBase == b.rowBase &&
           std::equal(a.cells.begin(), a.cells.begin() + a.n * a.n, b.cells.begin());
}

} // namespace

static_assert(sizeof(TNet) + sizeof(TEngine) + 2 * sizeof(TMemo) + 8 * sizeof(TState) < 64 * 1024,
              "a search keeps within 64 KiB");

bool findSolution(const TPuzzle& p, const TFreeSets& colBase, const TFreeSets& rowBase, bool after,
                  TSearchMemo& cache, TSearchValues& out) {
    TMemo memo;
    if (cache.valid) std::memcpy(&memo, cache.bytes.data(), sizeof memo);
    TNet net;
    buildNet(p, colBase, rowBase, net);
    TEngine engine(net);
    TMemo key;
    memoKey(p, colBase, rowBase, key);
    TState root = net.base;
    if (memo.valid && sameKey(memo, key)) {
        root = memo.root;
        engine.effort = memo.effort;
    } else if (!engine.settle(root)) {
        return false;
    }

    TState found;
    TOutcome result = TOutcome::gaveUp;
    for (;;) {
        result =
            after ? nextSolution(p, net, engine, root, found) : engine.firstSolution(root, found);
        if (result != TOutcome::gaveUp) break;
        if (!engine.raiseEffort(root)) {
            result = TOutcome::none;
            break;
        }
    }
    memo = key;
    memo.valid = true;
    memo.effort = engine.effort;
    memo.root = root;
    std::memcpy(cache.bytes.data(), &memo, sizeof memo);
    cache.valid = true;
    if (result != TOutcome::found) return false;
    for (int x = 0; x < net.vars; ++x) out[net.col[x]][net.row[x]] = found.dom[x];
    return true;
}

} // namespace ordano
