// The search works on the cells it fills ("variables", numbered in reading
// order) with a bitmask domain each. Propagation keeps the domains consistent
// with the lines (each variable within its line's free set, variables of a
// line all different, filtered by a maximum matching) and with the marks
// (bounds along chains of marks). Solutions are taken in reading order: the
// first open variable branches on its numbers in ascending order. Each branch
// is entered only when a second search, free to pick the most constrained
// variable, finds a solution in it, so no branch without a solution is ever
// explored in reading order, and that solution shows which branch holds the
// first one.
#include "search.h"

#include <bit>
#include <cstdint>

namespace ordano {

namespace {

constexpr int maxVars = maxSize * maxSize;
constexpr int maxLines = 2 * maxSize;

using TDom = std::uint16_t;

bool isSingle(TDom d) { return (d & (d - 1)) == 0; }
TDom lowBit(TDom d) { return static_cast<TDom>(d & (~d + 1)); }
// Numbers greater than the smallest member of d (d not empty).
TDom aboveMin(TDom d) { return static_cast<TDom>(~((lowBit(d) << 1) - 1)); }
// Numbers smaller than the largest member of d (d not empty).
TDom belowMax(TDom d) { return static_cast<TDom>(((1u << (std::bit_width(d) - 1)) - 1) & ~1u); }
// Numbers greater than the one-bit set v.
TDom above(TDom v) { return static_cast<TDom>(~((v << 1) - 1)); }
// Numbers smaller than the one-bit set v.
TDom below(TDom v) { return static_cast<TDom>((v - 1) & ~1u); }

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
};

// The puzzle as the search sees it; fixed for one step.
struct TNet {
    int vars = 0;
    int lines = 0;
    TDom full = 0;
    std::array<std::uint8_t, maxVars> col{}, row{};          // 1-based cell of each variable
    std::array<std::uint8_t, maxVars> rowLine{}, colLine{}; // line of each variable
    std::array<std::array<std::uint8_t, maxSize>, maxLines> lineVar{};
    std::array<std::uint8_t, maxLines> lineLen{};
    // Marks between two variables: the ones that must be greater, and smaller.
    std::array<std::array<std::uint8_t, 4>, maxVars> greater{}, smaller{};
    std::array<std::uint8_t, maxVars> greaterLen{}, smallerLen{};
    TState base{};
};

// Numbers v (one-bit sets within full) with v >= f, and with v <= f, for a
// fixed neighbour's number f compared as a plain word.
TDom atLeast(TOptionSet f, TDom full) {
    TDom s = 0;
    for (TDom v = 2; v & full; v = static_cast<TDom>(v << 1))
        if (v >= f) s |= v;
    return s;
}
TDom atMost(TOptionSet f, TDom full) {
    TDom s = 0;
    for (TDom v = 2; v & full; v = static_cast<TDom>(v << 1))
        if (v <= f) s |= v;
    return s;
}

void buildNet(const TPuzzle& p, const TFreeSets& colBase, const TFreeSets& rowBase, TNet& net) {
    const int n = p.gridSize;
    net.full = p.fullSet;
    net.lines = 2 * n;
    std::array<std::array<int, maxSize + 1>, maxSize + 1> varAt{};
    auto isVar = [&](int c, int r) { return p.grid[c][r].source == csComputer; };
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            varAt[c][r] = -1;
            if (!isVar(c, r)) continue;
            const int x = net.vars++;
            varAt[c][r] = x;
            net.col[x] = static_cast<std::uint8_t>(c);
            net.row[x] = static_cast<std::uint8_t>(r);
            const int rl = r - 1, cl = n + c - 1;
            net.rowLine[x] = static_cast<std::uint8_t>(rl);
            net.colLine[x] = static_cast<std::uint8_t>(cl);
            net.lineVar[rl][net.lineLen[rl]++] = static_cast<std::uint8_t>(x);
            net.lineVar[cl][net.lineLen[cl]++] = static_cast<std::uint8_t>(x);
            net.base.dom[x] = colBase[c] & rowBase[r] & net.full;
        }
    // Marks. A fixed neighbour bounds the variable as a plain comparison of
    // words; between two variables the mark is strict (they share a line).
    auto relate = [&](int c1, int r1, int c2, int r2, std::uint8_t mark) {
        if (mark != rlLess && mark != rlGreater) return;
        const int a = varAt[c1][r1], b = varAt[c2][r2];
        const int lo = mark == rlLess ? a : b, hi = mark == rlLess ? b : a;
        if (a >= 0 && b >= 0) {
            net.greater[lo][net.greaterLen[lo]++] = static_cast<std::uint8_t>(hi);
            net.smaller[hi][net.smallerLen[hi]++] = static_cast<std::uint8_t>(lo);
        } else if (lo >= 0) {
            const TOptionSet f = hi == a ? p.grid[c1][r1].number : p.grid[c2][r2].number;
            net.base.dom[lo] &= atMost(f, net.full);
        } else if (hi >= 0) {
            const TOptionSet f = lo == a ? p.grid[c1][r1].number : p.grid[c2][r2].number;
            net.base.dom[hi] &= atLeast(f, net.full);
        }
    };
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            if (c < n) relate(c, r, c + 1, r, p.grid[c][r].rightMark);
            if (r < n) relate(c, r, c, r + 1, p.grid[c][r].downMark);
        }
}

class TEngine {
  public:
    explicit TEngine(const TNet& net) : net_(net) {}

    bool propagateAll(TState& s) const {
        TVarSet q;
        for (int x = 0; x < net_.vars; ++x) {
            if (!s.dom[x]) return false;
            q.add(x);
        }
        return propagate(s, q);
    }

    // s is propagated; on success it becomes its first solution in reading order.
    bool firstSolution(TState& s) {
        TState& witness = spare_;
        if (!anySolution(s, witness)) return false;
        int x = 0;
        for (;;) {
            while (x < net_.vars && isSingle(s.dom[x])) ++x;
            if (x == net_.vars) return true;
            const TDom w = witness.dom[x];
            bool moved = false;
            for (TDom lower = s.dom[x] & (w - 1); lower; lower &= lower - 1) {
                const TDom v = lowBit(lower);
                TState& child = trial_;
                child = s;
                child.dom[x] = v;
                TVarSet q;
                q.add(x);
                if (propagate(child, q) && anySolution(child, witness)) {
                    s = child;
                    moved = true;
                    break;
                }
                s.dom[x] &= static_cast<TDom>(~v);
            }
            if (!moved) {
                // The witness's own number holds a solution.
                s.dom[x] = w;
                TVarSet q;
                q.add(x);
                propagate(s, q);
            }
        }
    }

    // Some solution of s (propagated), in any order; the branching variable
    // is the one with the fewest numbers left.
    bool anySolution(const TState& s, TState& out) {
        std::array<TState, maxVars + 1>& st = stack_;
        std::array<std::uint8_t, maxVars + 1> var;
        std::array<TDom, maxVars + 1> rest;
        st[0] = s;
        int depth = 0;
        for (;;) {
            int best = -1, bestCount = 99;
            for (int x = 0; x < net_.vars; ++x) {
                const int k = std::popcount(st[depth].dom[x]);
                if (k > 1 && k < bestCount) {
                    best = x;
                    bestCount = k;
                    if (k == 2) break;
                }
            }
            if (best < 0) {
                out = st[depth];
                return true;
            }
            var[depth] = static_cast<std::uint8_t>(best);
            rest[depth] = st[depth].dom[best];
            for (;;) {
                if (rest[depth]) {
                    const int x = var[depth];
                    const TDom v = lowBit(rest[depth]);
                    rest[depth] &= static_cast<TDom>(~v);
                    st[depth + 1] = st[depth];
                    st[depth + 1].dom[x] = v;
                    TVarSet q;
                    q.add(x);
                    if (propagate(st[depth + 1], q)) {
                        ++depth;
                        break;
                    }
                } else {
                    if (depth == 0) return false;
                    --depth;
                }
            }
        }
    }

    bool propagate(TState& s, TVarSet q) const {
        std::uint32_t dirty = 0;
        for (;;) {
            while (!q.empty()) {
                const int x = q.take();
                const TDom d = s.dom[x];
                dirty |= (1u << net_.rowLine[x]) | (1u << net_.colLine[x]);
                if (isSingle(d)) {
                    for (int line : {net_.rowLine[x], net_.colLine[x]}) {
                        const auto& vs = net_.lineVar[line];
                        for (int i = 0, k = net_.lineLen[line]; i < k; ++i) {
                            const int y = vs[i];
                            if (y == x || !(s.dom[y] & d)) continue;
                            s.dom[y] &= static_cast<TDom>(~d);
                            if (!s.dom[y]) return false;
                            q.add(y);
                        }
                    }
                }
                if (net_.greaterLen[x]) {
                    const TDom allowed = aboveMin(d);
                    for (int i = 0; i < net_.greaterLen[x]; ++i) {
                        const int y = net_.greater[x][i];
                        if (!(s.dom[y] & ~allowed)) continue;
                        s.dom[y] &= allowed;
                        if (!s.dom[y]) return false;
                        q.add(y);
                    }
                }
                if (net_.smallerLen[x]) {
                    const TDom allowed = belowMax(d);
                    for (int i = 0; i < net_.smallerLen[x]; ++i) {
                        const int y = net_.smaller[x][i];
                        if (!(s.dom[y] & ~allowed)) continue;
                        s.dom[y] &= allowed;
                        if (!s.dom[y]) return false;
                        q.add(y);
                    }
                }
            }
            if (!dirty) return true;
            for (std::uint32_t m = dirty; m; m &= m - 1)
                if (!filterLine(s, std::countr_zero(m), q)) return false;
            dirty = 0;
            if (q.empty()) return true;
        }
    }

  private:
    // All-different on one line: keeps the numbers that belong to some
    // matching of the line's variables to distinct numbers.
    bool filterLine(TState& s, int line, TVarSet& q) const {
        const int k = net_.lineLen[line];
        const auto& vs = net_.lineVar[line];
        std::array<TDom, maxSize> d;
        TDom all = 0;
        bool open = false;
        for (int i = 0; i < k; ++i) {
            d[i] = s.dom[vs[i]];
            all |= d[i];
            open |= !isSingle(d[i]);
        }
        if (!open) return true; // distinct singles, kept so by the propagation
        if (std::popcount(all) < k) return false;

        // Maximum matching by augmenting paths; owner[v] is the variable matched to number v.
        std::array<std::int8_t, 16> owner;
        owner.fill(-1);
        std::array<TDom, maxSize> mate{};
        for (int i = 0; i < k; ++i) {
            TDom seen = 0;
            if (!augment(i, d, owner, mate, seen)) return false;
        }
        TDom matched = 0;
        for (int i = 0; i < k; ++i) matched |= mate[i];

        // succ[v]: numbers the owner of v could move to. toFree: numbers from
        // which a chain of moves ends at an unmatched number.
        std::array<TDom, 16> reach{};
        for (TDom m = matched; m; m &= m - 1) {
            const int v = std::countr_zero(m);
            reach[v] = static_cast<TDom>(d[owner[v]] & ~(1u << v));
        }
        TDom toFree = all & ~matched;
        for (bool grew = toFree != 0; grew;) {
            grew = false;
            for (TDom m = matched & ~toFree; m; m &= m - 1) {
                const int v = std::countr_zero(m);
                if (reach[v] & toFree) {
                    toFree |= static_cast<TDom>(1u << v);
                    grew = true;
                }
            }
        }
        bool closed = false;
        for (int i = 0; i < k; ++i) {
            TDom rest = d[i] & ~mate[i] & ~toFree;
            if (!rest) continue;
            if (!closed) {
                // Transitive closure of the moves among matched numbers.
                for (TDom mk = matched; mk; mk &= mk - 1) {
                    const int w = std::countr_zero(mk);
                    for (TDom mv = matched; mv; mv &= mv - 1) {
                        const int v = std::countr_zero(mv);
                        if (reach[v] & (1u << w)) reach[v] |= reach[w];
                    }
                }
                closed = true;
            }
            // v stays when its owner can pass on along a cycle back to this variable's number.
            TDom drop = 0;
            for (TDom m = rest; m; m &= m - 1) {
                const int v = std::countr_zero(m);
                if (!(reach[v] & mate[i])) drop |= static_cast<TDom>(1u << v);
            }
            if (drop) {
                s.dom[vs[i]] &= static_cast<TDom>(~drop);
                q.add(vs[i]);
            }
        }
        return true;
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

    const TNet& net_;
    std::array<TState, maxVars + 1> stack_;
    TState spare_;
    TState trial_;
};

} // namespace

bool findSolution(const TPuzzle& p, const TFreeSets& colBase, const TFreeSets& rowBase, bool after,
                  TSearchValues& out) {
    TNet net;
    buildNet(p, colBase, rowBase, net);
    TEngine engine(net);
    TState root = net.base;
    if (!engine.propagateAll(root)) return false;

    TState found;
    bool ok = false;
    if (!after) {
        found = root;
        ok = engine.firstSolution(found);
    } else {
        // The solution on the board, s. The next one agrees with s on the
        // variables before some i and is greater at i; the deepest such i
        // comes first. A cheap test against the fixed prefix skips most i.
        std::array<TDom, maxVars> s;
        int last = net.vars - 1;
        for (int x = 0; x < net.vars; ++x) {
            s[x] = p.grid[net.col[x]][net.row[x]].number & net.full;
            if (!(s[x] & root.dom[x]) && x <= last) last = x; // not a solution: go no deeper
        }
        const int n = p.gridSize;
        if (net.vars > 0 && net.col[net.vars - 1] == n && net.row[net.vars - 1] == n &&
            last == net.vars - 1)
            --last; // the last cell admits one number once the others are set
        std::array<TDom, maxLines> used{};
        for (int x = 0; x < last; ++x) {
            used[net.rowLine[x]] |= s[x];
            used[net.colLine[x]] |= s[x];
        }
        for (int i = last; i >= 0 && !ok; --i) {
            TDom cand = root.dom[i] & above(s[i]) & ~used[net.rowLine[i]] & ~used[net.colLine[i]];
            for (int j = 0; j < net.smallerLen[i]; ++j)
                if (net.smaller[i][j] < i) cand &= above(s[net.smaller[i][j]]);
            for (int j = 0; j < net.greaterLen[i]; ++j)
                if (net.greater[i][j] < i) cand &= below(s[net.greater[i][j]]);
            if (cand) {
                found = root;
                TVarSet q;
                for (int x = 0; x < i; ++x) {
                    found.dom[x] = s[x];
                    q.add(x);
                }
                found.dom[i] = cand;
                q.add(i);
                ok = engine.propagate(found, q) && engine.firstSolution(found);
            }
            if (i > 0) {
                used[net.rowLine[i - 1]] &= static_cast<TDom>(~s[i - 1]);
                used[net.colLine[i - 1]] &= static_cast<TDom>(~s[i - 1]);
            }
        }
    }
    if (!ok) return false;
    for (int x = 0; x < net.vars; ++x) out[net.col[x]][net.row[x]] = found.dom[x];
    return true;
}

} // namespace ordano
