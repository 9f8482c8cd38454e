// The search works on the cells it fills ("variables", numbered in reading
// order) with a bitmask domain each. Propagation keeps the domains consistent
// with the lines (each variable within its line's free set, the variables of
// a line all different, filtered through a maximum matching in
// search_lines.h), with the marks (bounds along chains of marks) and with
// lexicographic bounds on the solution wanted, from below and from above.
//
// Solutions are wanted in reading order, but a search that has to follow
// that order thrashes on hard puzzles. So the search proper branches where
// the puzzle is most constrained (a variable with few numbers, or a number
// with two places left in a line) and finds any solution; the first one in
// reading order is then reached by fixing the variables in that order, each
// to its smallest number that still leaves a solution: the solution in hand
// answers for its own number, and one search looks for any smaller one. The next solution after the one on the board is
// looked for first among the deepest changes, each a small search, and, once
// those cost more than a few branches, by one search for any solution above
// the board's. When a search keeps failing, its start is probed: every number
// of every variable is tried and what no trial allows goes.
//
// Beside the engine runs the plain search in reading order, on the settled
// start: alone for a few branches, then a few branches per propagation of
// the engine, and whichever finishes first answers (both give the same
// solution). Where almost everything is open it wins by far, and it keeps
// the engine from falling far behind the plain search where the pruning
// goes astray.
//
// Between steps the puzzle model keeps only the board. The solver remembers
// the start of its last search and its net, so that the next step on the
// same grid need not settle and probe it again, and the plain search, which
// goes on where it stopped when the board is its last solution.
#include "search.h"

#include "search_lines.h"
#include "search_state.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace ordano::search {

namespace {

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

// A lower bound on the solutions wanted, in the lexicographic order of the
// variables 0..end: only solutions above values.
struct TLexBound {
    bool on = false;
    int end = -1;
    std::array<TDom, maxVars> values{};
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
// The same where any solution will do: one is mostly near, and probing
// the start costs more than searching on.
constexpr int giveUpOnAnyAfterFailures = 512;
// Branches the next-solution scan may spend on separate small searches.
constexpr long scanNodes = 64;

// The plain search on the net: the variables in reading order, ascending
// numbers, each checked against its lines and the marks towards the
// variables set before it. Where almost everything is open nothing beats
// it, and where the pruning goes astray it still gets there no later than
// it would on its own; so it runs first and then beside the engine. It can
// stop after any number of branches and go on.
class TScan {
  public:
    enum class TResult { found, none, paused };

    // Takes the net's marks towards earlier variables; once per net.
    void prepare(const TNet& net) {
        net_ = &net;
        result_ = TResult::none;
        for (int x = 0; x < net.vars; ++x) {
            belowLen_[x] = aboveLen_[x] = 0;
            for (int i = 0; i < net.greaterLen[x]; ++i)
                if (net.greater[x][i] < x) belowOf_[x][belowLen_[x]++] = net.greater[x][i];
            for (int i = 0; i < net.smallerLen[x]; ++i)
                if (net.smaller[x][i] < x) aboveOf_[x][aboveLen_[x]++] = net.smaller[x][i];
        }
    }

    // The first solution within the domains of root.
    void startFirst(const TState& root) {
        reset(root);
        if (net_->vars) rest_[0] = options(0);
    }

    // The first solution greater than s on the variables 0..last.
    void startAfter(const TState& root, const std::array<TDom, maxVars>& s, int last) {
        reset(root);
        if (last < 0) {
            result_ = TResult::none;
            return;
        }
        // Only a prefix that some solution can have is kept.
        int i = 0;
        for (;; ++i) {
            const TDom o = options(i);
            rest_[i] = o & above(s[i]);
            if (i == last || !(o & s[i]) || !isSingle(s[i])) break;
            set(i, s[i]);
        }
        depth_ = i;
    }

    // The same as startAfter when the last run found s, where it stopped: it
    // goes on from there. False when it did not find s.
    bool resume(const std::array<TDom, maxVars>& s, int last) {
        if (result_ != TResult::found || last < 0) return false;
        for (int x = 0; x < net_->vars; ++x)
            if (val_[x] != s[x]) return false;
        for (int x = net_->vars - 1; x >= last; --x) unset(x);
        depth_ = last;
        result_ = TResult::paused;
        return true;
    }

    TResult run(long nodes) {
        if (result_ != TResult::paused) return result_;
        const int vars = net_->vars;
        while (depth_ < vars) {
            if (nodes-- <= 0) return TResult::paused;
            TDom& r = rest_[depth_];
            if (!r) {
                if (depth_ == 0) return result_ = TResult::none;
                --depth_;
                unset(depth_);
                continue;
            }
            const TDom v = lowBit(r);
            r &= static_cast<TDom>(~v);
            set(depth_++, v);
            if (depth_ < vars) rest_[depth_] = options(depth_);
        }
        return result_ = TResult::found;
    }

    TResult result() const { return result_; }
    const std::array<TDom, maxVars>& values() const { return val_; }

  private:
    void reset(const TState& root) {
        dom_ = root.dom;
        used_ = {};
        depth_ = 0;
        result_ = TResult::paused;
    }
    TDom options(int x) const {
        TDom c = dom_[x] & ~used_[net_->rowLine[x]] & ~used_[net_->colLine[x]];
        for (int i = 0; i < belowLen_[x]; ++i) c &= below(val_[belowOf_[x][i]]);
        for (int i = 0; i < aboveLen_[x]; ++i) c &= above(val_[aboveOf_[x][i]]);
        return c;
    }
    void set(int x, TDom v) {
        val_[x] = v;
        used_[net_->rowLine[x]] |= v;
        used_[net_->colLine[x]] |= v;
    }
    void unset(int x) {
        used_[net_->rowLine[x]] &= static_cast<TDom>(~val_[x]);
        used_[net_->colLine[x]] &= static_cast<TDom>(~val_[x]);
    }

    const TNet* net_ = nullptr;
    std::array<TDom, maxVars> dom_, val_, rest_;
    std::array<TDom, maxLines> used_;
    std::array<std::array<std::uint8_t, 4>, maxVars> belowOf_, aboveOf_;
    std::array<std::uint8_t, maxVars> belowLen_, aboveLen_;
    int depth_ = 0;
    TResult result_ = TResult::none;
};

// Branches of the plain search before the engine starts: per variable, or
// all these after it gave the last step's answer.
constexpr long scanAlonePerVar = 8;
constexpr long scanAlone = 2048;
// Branches beside each of the engine's propagations, at first and at most.
constexpr long scanBeside = 16;
constexpr long scanBesideMax = 256;

class TEngine {
  public:
    TEngine(const TNet& net, TEffort effort, int giveUpAfter = giveUpAfterFailures)
        : net_(net), giveUpAfter_(giveUpAfter), effort_(effort) {
        weight_.fill(1);
    }

    TEffort effort() const { return effort_; }
    // Branches tried so far.
    long nodes() const { return nodes_; }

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

    // The plain search goes on beside this one; once it has finished the
    // engine only winds up.
    void runBeside(TScan* scan) { scan_ = scan; }
    bool overtaken() const { return scan_ && scan_->result() != TScan::TResult::paused; }

    // Filters s after a change of the variables in changed (the lexicographic
    // bounds are always looked at).
    bool update(TState& s, TVarSet changed) {
        if (scan_) scan_->run(beside_);
        TWork w;
        w.q = changed;
        for (TVarSet m = changed; !m.empty();) {
            const int x = m.take();
            w.dirty |= (1u << net_.rowLine[x]) | (1u << net_.colLine[x]);
        }
        return propagate(s, w);
    }

    // The first solution of s in reading order; s has been settled without
    // bounds. Any solution is found first; then the variables are fixed in
    // reading order, each to its smallest number that still leaves a
    // solution: one search for a solution with a smaller number there (the
    // variables before it fixed, where propagation is strong) until there
    // is none.
    TOutcome firstSolution(const TState& s, TState& out) {
        TState& start = start_;
        start = s;
        if (!update(start, {})) return TOutcome::none;
        TOutcome result = anySolution(start, out);
        if (result != TOutcome::found) return result;
        for (int x = 0; x < net_.vars; ++x) {
            for (;;) {
                const TDom smaller = start.dom[x] & below(out.dom[x]);
                if (!smaller) break;
                TState& t = trial_;
                if (!narrowedCopy(start, x, smaller, t)) break;
                result = anySolution(t, t);
                if (result == TOutcome::gaveUp) return result;
                if (result == TOutcome::none) break;
                out = t;
                // Every lower solution found is a step of the descent, which
                // is where the plain search's order shines: it gets more time.
                beside_ = std::min(beside_ * 2, scanBesideMax);
            }
            if (start.dom[x] != out.dom[x]) {
                start.dom[x] = out.dom[x];
                TVarSet q;
                q.add(x);
                if (!update(start, q)) return TOutcome::gaveUp; // out is a solution: cannot be
            }
        }
        return TOutcome::found;
    }

    // Any solution of s; s has been settled without bounds.
    TOutcome someSolution(const TState& s, TState& out) {
        TState& start = start_;
        start = s;
        if (!update(start, {})) return TOutcome::none;
        return anySolution(start, out);
    }

    // The same, among the solutions above lower on the variables 0..end.
    TOutcome firstSolutionAbove(const TState& s, int end, const std::array<TDom, maxVars>& lower,
                                TState& out) {
        lower_.on = true;
        lower_.end = end;
        lower_.values = lower;
        const TOutcome result = firstSolution(s, out);
        lower_.on = false;
        return result;
    }

    // Probes the start for the next effort; it then holds for every search
    // that follows.
    bool raiseEffort(TState& s) {
        effort_ = efProbed;
        return probe(s);
    }

  private:
    // c becomes s with the variable x narrowed to d, filtered; false when a
    // domain runs dry.
    bool narrowedCopy(const TState& s, int x, TDom d, TState& c) {
        c = s;
        c.dom[x] = d;
        TVarSet q;
        q.add(x);
        return update(c, q);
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
                if (effort_ == efPlain && failures > giveUpAfter_) return TOutcome::gaveUp;
                if (overtaken()) return TOutcome::gaveUp;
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
            ++nodes_;
            TVarSet q;
            q.add(x);
            if (update(st[depth + 1], q)) {
                ++depth;
                entered = true;
            } else {
                ++failures;
                if (overtaken()) return TOutcome::gaveUp;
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
                if (overtaken()) {
                    effort_ = efPlain; // not probed to the end
                    return true;
                }
                if (isSingle(s.dom[x])) continue;
                std::array<TDom, maxVars> kept{};
                for (TDom m = s.dom[x]; m; m &= m - 1) {
                    const TDom v = lowBit(m);
                    TState& c = probe_;
                    if (!narrowedCopy(s, x, v, c)) continue;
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
                if (!filterLine(net_, s, line, w)) return failLine(line);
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

    // The lexicographic bound. Past the variables that must equal the bound,
    // the first one may not go below it, nor equal it unless a later variable
    // can still make up for it.
    bool filterLex(TState& s, TWork& w) {
        const TLexBound& bound = lower_;
        if (!bound.on) return true;
        const auto& b = bound.values;
        const int end = bound.end;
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
            if (d != b[i]) return true;
        }
    }

    void narrow(TState& s, int y, TDom d, TWork& w) { search::narrow(net_, s, y, d, w); }

    const TNet& net_;
    const int giveUpAfter_;
    TScan* scan_ = nullptr;
    long beside_ = scanBeside;
    TEffort effort_;
    long nodes_ = 0;
    TLexBound lower_;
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
    const long startNodes = engine.nodes();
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
        if (engine.overtaken()) return TOutcome::gaveUp;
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
                if (engine.nodes() - startNodes < scanNodes) {
                    const TOutcome result = engine.firstSolution(t, found);
                    if (result != TOutcome::none) return result;
                } else {
                    // Every change at i or before, in one search.
                    return engine.firstSolutionAbove(root, i, s, found);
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

// Numbers a cell the search fills may not take.
struct TExclusion {
    TCellPos cell{};
    TOptionSet numbers = 0;
};

// What a start is made from: a start is taken over when they agree.
struct TMemoKey {
    std::uint8_t n = 0;
    TOptionSet full = 0;
    std::array<std::uint32_t, maxVars> cells{};
    TFreeSets colBase{}, rowBase{};
    TCellPos except{};
    TOptionSet exceptNumbers = 0;
};

std::uint32_t cellKey(const TCell& x) {
    const bool isVar = x.source == csComputer;
    return (isVar ? 1u : static_cast<std::uint32_t>(x.number) << 1) |
           static_cast<std::uint32_t>(x.rightMark) << 16 |
           static_cast<std::uint32_t>(x.downMark) << 24;
}

void memoKey(const TPuzzle& p, const TFreeSets& colBase, const TFreeSets& rowBase,
             const TExclusion& ex, TMemoKey& m) {
    const int n = p.gridSize;
    m.except = ex.cell;
    m.exceptNumbers = ex.numbers;
    m.n = static_cast<std::uint8_t>(n);
    m.full = p.fullSet;
    m.colBase = {};
    m.rowBase = {};
    for (int i = 1; i <= n; ++i) {
        m.colBase[i] = colBase[i];
        m.rowBase[i] = rowBase[i];
    }
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) m.cells[(r - 1) * n + c - 1] = cellKey(p.grid[c][r]);
}

// The same as building p's key and comparing, without building it: this
// runs at every step.
bool sameKey(const TPuzzle& p, const TFreeSets& colBase, const TFreeSets& rowBase,
             const TExclusion& ex, const TMemoKey& m) {
    const int n = p.gridSize;
    if (m.n != n || m.full != p.fullSet) return false;
    if (m.except != ex.cell || m.exceptNumbers != ex.numbers) return false;
    for (int i = 1; i <= n; ++i)
        if (m.colBase[i] != colBase[i] || m.rowBase[i] != rowBase[i]) return false;
    const std::uint32_t* k = m.cells.data();
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            if (*k++ != cellKey(p.grid[c][r])) return false;
    return true;
}

} // namespace

} // namespace ordano::search

namespace ordano {

// The start of the last search and how hard it was worked on, with what it
// was made from, its net and the plain search on it.
struct TSolver::TMemo {
    bool valid = false;
    search::TMemoKey key;
    search::TNet net;
    search::TEffort effort = search::efPlain;
    search::TState root{};
    search::TScan scan;
    enum { nobody, byScan, byEngine } answered = nobody; // the last step on this grid
};

static_assert(sizeof(search::TNet) + sizeof(search::TEngine) + sizeof(search::TMemoKey) +
                      sizeof(search::TScan) + 8 * sizeof(search::TState) <
                  64 * 1024,
              "a search keeps within 64 KiB");

TSolver::TSolver() : memo_(std::make_unique<TMemo>()) {}
TSolver::~TSolver() = default;

bool TSolver::findSolution(const TPuzzle& p, const TFreeSets& colBase, const TFreeSets& rowBase,
                           bool after, TSearchValues& out) {
    return search(p, colBase, rowBase, after ? TMode::after : TMode::first, {}, 0, out);
}

bool TSolver::findAnySolution(const TPuzzle& p, const TFreeSets& colBase,
                              const TFreeSets& rowBase, TCellPos except,
                              TOptionSet exceptNumbers, TSearchValues& out) {
    return search(p, colBase, rowBase, TMode::any, except, exceptNumbers, out);
}

bool TSolver::search(const TPuzzle& p, const TFreeSets& colBase, const TFreeSets& rowBase,
                     TMode mode, TCellPos except, TOptionSet exceptNumbers, TSearchValues& out) {
    using namespace search;
    const TExclusion ex{except, exceptNumbers};
    TMemo& memo = *memo_;
    const TNet& net = memo.net;
    const bool after = mode == TMode::after;
    if (!memo.valid || !sameKey(p, colBase, rowBase, ex, memo.key)) {
        memo.valid = false;
        memo.net = TNet{};
        buildNet(p, colBase, rowBase, memo.net);
        memoKey(p, colBase, rowBase, ex, memo.key);
        if (ex.numbers)
            for (int x = 0; x < net.vars; ++x)
                if (net.col[x] == ex.cell.col && net.row[x] == ex.cell.row)
                    memo.net.base.dom[x] &= static_cast<TDom>(~ex.numbers);
        memo.root = net.base;
        TEngine settler(net, efPlain);
        if (!settler.settle(memo.root)) return false;
        memo.effort = efPlain;
        memo.answered = TMemo::nobody;
        memo.scan.prepare(net);
        memo.valid = true;
    }

    TScan& scan = memo.scan;
    if (after) {
        std::array<TDom, maxVars> s;
        for (int x = 0; x < net.vars; ++x) s[x] = p.grid[net.col[x]][net.row[x]].number & p.fullSet;
        const int n = p.gridSize, v = net.vars;
        // The last cell admits one number once the others are set.
        const bool lastCell = v > 0 && net.col[v - 1] == n && net.row[v - 1] == n;
        const int last = lastCell ? v - 2 : v - 1;
        if (!scan.resume(s, last)) scan.startAfter(memo.root, s, last);
    } else {
        scan.startFirst(memo.root);
    }
    // Alone the plain search gets plenty of branches when it gave the last
    // answer on this grid, none when the engine did, and a few per variable
    // on a new grid.
    const long alone = memo.answered == TMemo::byScan     ? scanAlone
                       : memo.answered == TMemo::byEngine ? 0
                                                          : scanAlonePerVar * (net.vars + 8);
    TScan::TResult quick = scan.run(alone);
    if (quick == TScan::TResult::paused) {
        TEngine engine(net, memo.effort,
                       mode == TMode::any ? giveUpOnAnyAfterFailures : giveUpAfterFailures);
        engine.runBeside(&scan);
        TState root = memo.root;
        TState found;
        TOutcome result = TOutcome::gaveUp;
        for (;;) {
            result = after                ? nextSolution(p, net, engine, root, found)
                     : mode == TMode::any ? engine.someSolution(root, found)
                                          : engine.firstSolution(root, found);
            if (result != TOutcome::gaveUp || engine.overtaken()) break;
            if (!engine.raiseEffort(root)) {
                result = TOutcome::none;
                break;
            }
        }
        memo.effort = engine.effort();
        memo.root = root;
        quick = scan.result();
        if (quick == TScan::TResult::paused) {
            memo.answered = TMemo::byEngine;
            if (result != TOutcome::found) return false;
            for (int x = 0; x < net.vars; ++x) out[net.col[x]][net.row[x]] = found.dom[x];
            return true;
        }
    }
    memo.answered = TMemo::byScan;
    if (quick != TScan::TResult::found) return false;
    for (int x = 0; x < net.vars; ++x) out[net.col[x]][net.row[x]] = scan.values()[x];
    return true;
}

} // namespace ordano
