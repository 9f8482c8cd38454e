#include "generate.h"

#include "board.h"
#include "diagnose.h"
#include "bits.h"
#include "rules.h"
#include "search.h"
#include "solutions.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace ordano {

namespace {

// splitmix64: small, fast and the same everywhere; every decision below
// comes from it through integer arithmetic only.
class TRandom {
  public:
    explicit TRandom(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0..n-1 without the bias of a plain remainder.
    int below(int n) {
        const auto range = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = ~std::uint64_t{0} - ~std::uint64_t{0} % range;
        std::uint64_t x;
        do x = next();
        while (x >= limit);
        return static_cast<int>(x % range);
    }
    template <class T> void shuffle(std::span<T> v) {
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[static_cast<std::size_t>(below(static_cast<int>(i)))]);
    }
    template <class T> void shuffle(std::vector<T>& v) { shuffle(std::span<T>(v)); }

  private:
    std::uint64_t s_;
};

// A Latin square, [row][col] 0-based, numbers 1..n.
using TSquare = std::array<std::array<int, maxSize>, maxSize>;

// Fills the square at random: the cell with the fewest candidates first,
// candidates in random order, back on a dead end.
class TSquareFiller {
  public:
    TSquareFiller(int n, TRandom& rnd) : n_(n), rnd_(rnd) {}

    TSquare fill() {
        sq_ = {};
        rowUsed_.fill(0);
        colUsed_.fill(0);
        order_.clear();
        for (int i = 0; i < n_ * n_; ++i) order_.push_back(i);
        rnd_.shuffle(order_);
        place(0);
        return sq_;
    }

  private:
    bool place(int filled) {
        if (filled == n_ * n_) return true;
        int best = -1, bestCount = n_ + 1;
        unsigned bestFree = 0;
        for (int i : order_) {
            const int r = i / n_, c = i % n_;
            if (sq_[r][c]) continue;
            const unsigned free = ~(rowUsed_[r] | colUsed_[c]) & ((1u << n_) - 1);
            const int count = bits::count(free);
            if (count < bestCount) {
                best = i;
                bestCount = count;
                bestFree = free;
                if (count <= 1) break;
            }
        }
        if (bestCount == 0) return false;
        std::array<int, maxSize> candidates;
        std::size_t count = 0;
        for (int v = 0; v < n_; ++v)
            if (bestFree & (1u << v)) candidates[count++] = v;
        const std::span<int> values(candidates.data(), count);
        rnd_.shuffle(values);
        const int r = best / n_, c = best % n_;
        for (int v : values) {
            sq_[r][c] = v + 1;
            rowUsed_[r] |= 1u << v;
            colUsed_[c] |= 1u << v;
            if (place(filled + 1)) return true;
            rowUsed_[r] &= ~(1u << v);
            colUsed_[c] &= ~(1u << v);
        }
        sq_[r][c] = 0;
        return false;
    }

    int n_;
    TRandom& rnd_;
    TSquare sq_{};
    std::array<unsigned, maxSize> rowUsed_{};
    std::array<unsigned, maxSize> colUsed_{};
    std::vector<int> order_;
};

// The clues a puzzle may keep: a given per cell, then the mark right of each
// cell but the last column's, then the mark below each cell but the last row's.
struct TClues {
    int n = 0;
    TSquare square{};
    // Clue i kept: bit i.
    std::bitset<maxSize * maxSize + 2 * maxSize * (maxSize - 1)> kept;

    int count() const { return n * n + 2 * n * (n - 1); }
    // The marks kept, bit k for clue givenCount() + k.
    auto marksKept() const { return kept >> static_cast<std::size_t>(givenCount()); }
    int givenCount() const { return n * n; }
    int marksEachWay() const { return n * (n - 1); } // right marks, and as many down

    TPuzzle puzzle() const {
        TPuzzle p;
        p.setGridSize(n);
        for (int i = 0; i < n * n; ++i) {
            if (!kept[static_cast<std::size_t>(i)]) continue;
            TCell& x = p.cell(i % n + 1, i / n + 1);
            x.number =
                numToBit(square[static_cast<std::size_t>(i / n)][static_cast<std::size_t>(i % n)]);
            x.source = csGiven;
            x.options = 0;
        }
        for (int k = 0; k < marksEachWay(); ++k) {
            if (!kept[static_cast<std::size_t>(givenCount() + k)]) continue;
            const int r = k / (n - 1), c = k % (n - 1);
            p.cell(c + 1, r + 1).rightMark = relation(square[r][c], square[r][c + 1]);
        }
        for (int k = 0; k < marksEachWay(); ++k) {
            if (!kept[static_cast<std::size_t>(givenCount() + marksEachWay() + k)]) continue;
            const int r = k / n, c = k % n;
            p.cell(c + 1, r + 1).downMark = relation(square[r][c], square[r + 1][c]);
        }
        p.calcFreeSets();
        p.calcOptions();
        return p;
    }

    static TRelation relation(int a, int b) { return a < b ? rlLess : rlGreater; }
};

using clock_type = std::chrono::steady_clock;

// Tells progress the attempt under way at most ten times a second; the
// clock never steers a decision.
class TTicker {
  public:
    explicit TTicker(const TGenerateProgress& progress) : progress_(progress) {}
    void start(int attempt) {
        attempt_ = attempt;
        tell();
    }
    void tell() {
        if (!progress_) return;
        const auto t = clock_type::now();
        if (told_ && t - last_ < std::chrono::milliseconds(100)) return;
        told_ = true;
        last_ = t;
        progress_(attempt_);
    }

  private:
    const TGenerateProgress& progress_;
    clock_type::time_point last_{};
    bool told_ = false;
    int attempt_ = 0;
};

bool stopped(const std::atomic<bool>* stop) {
    return stop && stop->load(std::memory_order_relaxed);
}

// The search finds no second solution; cheaper than the trials at turning
// down a removal that leaves the puzzle open.
bool uniqueSolution(TPuzzle p, TSolver& solver) {
    p.solveStep(solver);
    if (p.solveState != ssSolution) return false;
    p.solveStep(solver);
    return p.solveState != ssSolution;
}

// Whether the kept clues, which had one solution with clue among them, still
// have only that one. A second solution would break the clue, so it is
// looked for with the clue turned against the solution: another number in
// the given's cell, the mark the other way round. Such a search is far more
// bound than one for any two solutions, and mostly ends at once; any
// solution it finds will do, not only the first in reading order.
bool stillUnique(const TClues& clues, int clue, TSolver& solver) {
    const int n = clues.n;
    TPuzzle q = clues.puzzle();
    TCellPos except{};
    TOptionSet exceptNumbers = 0;
    if (clue < clues.givenCount()) {
        const int r = clue / n, c = clue % n;
        except = {c + 1, r + 1};
        exceptNumbers =
            numToBit(clues.square[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    } else {
        const int k = clue - clues.givenCount();
        if (k < clues.marksEachWay()) {
            const int r = k / (n - 1), c = k % (n - 1);
            q.cell(c + 1, r + 1).rightMark =
                TClues::relation(clues.square[r][c + 1], clues.square[r][c]);
        } else {
            const int r = (k - clues.marksEachWay()) / n, c = (k - clues.marksEachWay()) % n;
            q.cell(c + 1, r + 1).downMark =
                TClues::relation(clues.square[r + 1][c], clues.square[r][c]);
        }
        // The search takes fixed numbers as they stand.
        if (q.fixedConflict()) return true;
    }
    for (const TCellPos at : q.cells())
        if (q.cell(at).isEmpty()) q.cell(at).source = csComputer;
    TSearchValues values;
    return !solver.findAnySolution(q, q.colFree, q.rowFree, except, exceptNumbers, values);
}

// Limit for a removal that only has to keep the solution unique.
constexpr int anyGrade = 0;

// What one generation works with besides the clues.
struct TWork {
    const std::atomic<bool>* stop = nullptr;
    TTicker ticker;
    TSolver solver;
    // The shapes of the two sets of marks last graded: most removals take a
    // given, which leaves the marks as they are, and a mark that cannot go
    // comes back.
    struct TShapeSlot {
        bool used = false;
        decltype(TClues{}.marksKept()) marks;
        TShape shape;
    };
    std::array<TShapeSlot, 2> shapes;
    std::size_t lastShape = 0;

    const TShape& shapeFor(const TClues& clues, const TPuzzle& p) {
        const auto marks = clues.marksKept();
        for (std::size_t k = 0; k < shapes.size(); ++k)
            if (shapes[k].used && shapes[k].marks == marks) {
                lastShape = k;
                return shapes[k].shape;
            }
        lastShape = 1 - lastShape;
        shapes[lastShape].used = true;
        shapes[lastShape].marks = marks;
        shapes[lastShape].shape.reset(p);
        return shapes[lastShape].shape;
    }
    // Another square: other marks.
    void forgetShapes() {
        for (TShapeSlot& k : shapes) k.used = false;
    }
};

// gradeWithin, with the search for a second solution before the trials: it
// turns down an open puzzle sooner than they do.
int gradeOf(const TClues& clues, int limit, TWork& work) {
    const TPuzzle p = clues.puzzle();
    const TShape& shape = work.shapeFor(clues, p);
    if (limit < 5) return gradeWithin(p, shape, limit, work.stop);
    const int easy = gradeWithin(p, shape, 4, work.stop);
    if (easy >= 0) return easy;
    if (!uniqueSolution(p, work.solver)) return -1;
    return gradeWithin(p, shape, limit, work.stop);
}

// Takes out the clues of order that the puzzle can spare with no rule above
// limit, as if one at a time in order: a run of clues goes together when the
// puzzle copes without all of them, and a run that fails is halved until the
// first clue that cannot go is found. Runs double while the hints cope and
// start again at one clue past such a clue: most early removals pass, most
// late ones fail. Under anyGrade, where only one solution counts, one clue at
// a time. Returns the grade of what is left (from, when nothing went).
int removeClues(TClues& clues, const std::vector<int>& order, int limit, TWork& work, int from) {
    int reached = from;
    std::size_t batch = 1;
    // Past pos, when some run failed: the end of the shortest run known to
    // fail, which holds a clue that cannot go.
    std::size_t failing = 0;
    for (std::size_t pos = 0; pos < order.size() && !stopped(work.stop);) {
        work.ticker.tell();
        if (failing == pos + 1) {
            ++pos; // the clue at pos stays
            failing = 0;
            batch = 1;
            continue;
        }
        const std::size_t take =
            failing > pos ? (failing - pos) / 2 : std::min(batch, order.size() - pos);
        for (std::size_t j = pos; j < pos + take; ++j)
            clues.kept[static_cast<std::size_t>(order[j])] = false;
        // Under anyGrade one clue at a time (take is 1).
        const int g = limit != anyGrade                             ? gradeOf(clues, limit, work)
                      : stillUnique(clues, order[pos], work.solver) ? 0
                                                                    : -1;
        if (g >= 0) {
            reached = g;
            pos += take;
            // Under anyGrade a failed run would cost a search that finds a
            // second solution, the dear case; single removals are mostly
            // proved at once by the turned clue.
            if (!failing && limit != anyGrade) batch *= 2;
            continue;
        }
        for (std::size_t j = pos; j < pos + take; ++j)
            clues.kept[static_cast<std::size_t>(order[j])] = true;
        failing = pos + take;
    }
    return reached;
}

enum class TAttempt { made, failed, stopped };

// One attempt: a square of its own, its clues taken out as far as the grade
// allows, and the hints' word on what is left.
TAttempt makeAttempt(int size, int grade, std::uint64_t seed, TWork& work, TPuzzle& made) {
    TRandom rnd(seed);
    TSquareFiller filler(size, rnd);
    TClues clues;
    clues.n = size;
    clues.square = filler.fill();
    work.forgetShapes();
    clues.kept.reset();
    for (int i = 0; i < clues.count(); ++i) clues.kept.set(static_cast<std::size_t>(i));
    // Givens mostly go before marks, six to one, which leaves about as
    // many of each as puzzles of the usual kind have. Puzzles that need
    // the marks' rules or the sets and no more are rare among those that
    // keep few clues, and less rare where more marks stay: for them twelve
    // to one (a third fewer attempts for marks, a sixth for 4 x 4 sets).
    // For deep trial all givens go first: leaning on marks alone, puzzles
    // come out harder.
    std::vector<int> givens, marks;
    for (int i = 0; i < clues.count(); ++i)
        (i < clues.givenCount() ? givens : marks).push_back(i);
    rnd.shuffle(givens);
    rnd.shuffle(marks);
    const int givenWeight = grade == 2 || grade == 3 ? 12 : 6;
    std::vector<int> order;
    for (std::size_t g = 0, m = 0; g < givens.size() || m < marks.size();) {
        const int wg = static_cast<int>(givens.size() - g) * givenWeight;
        const int wm = static_cast<int>(marks.size() - m);
        const bool given =
            wm == 0 || grade == maxGrade ? g < givens.size() : rnd.below(wg + wm) < wg;
        order.push_back(given ? givens[g++] : marks[m++]);
    }

    // Up to chains the hints decide every removal quickly. Trials are
    // costly at every step they take: from 7 x 7 the clues that chains
    // can spare go first. Below that trials are cheap, and puzzles thinned
    // by chains first rarely need one (twice the attempts). Deep trial
    // needs puzzles that the search alone has thinned out; the hints
    // rarely get there one removal at a time.
    int reached = 0;
    const std::vector<int> stages = grade <= 4                ? std::vector<int>{grade}
                                    : grade == 5 && size < 7 ? std::vector<int>{5}
                                    : grade == 5              ? std::vector<int>{4, 5}
                                                              : std::vector<int>{anyGrade};
    for (int limit : stages) {
        std::vector<int> left;
        for (int i : order)
            if (clues.kept[static_cast<std::size_t>(i)]) left.push_back(i);
        reached = removeClues(clues, left, limit, work, reached);
    }
    if (grade == maxGrade) reached = gradeWithin(clues.puzzle(), grade, work.stop);
    if (stopped(work.stop)) return TAttempt::stopped;
    if (reached != grade) return TAttempt::failed;

    // The word of the hints themselves, and of the search.
    TPuzzle p = clues.puzzle();
    const THintRun run = playHints(p, false, work.stop);
    if (run.stopped) return TAttempt::stopped;
    if (!run.solved || run.grade != grade || countSolutions(p, 2).count != 1) return TAttempt::failed;
    made = p;
    return TAttempt::made;
}

// The attempts of one puzzle on several threads. Workers take the attempts
// in order; once one gives the grade, none past it starts and those past it
// under way are called off. The puzzle is that of the first attempt in
// order that gives the grade, as on one thread.
class TAttempts {
  public:
    TAttempts(int size, int grade, std::uint64_t seed, int threads)
        : size_(size), grade_(grade), seed_(seed), threads_(threads),
          callOff_(std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(threads))),
          current_(static_cast<std::size_t>(threads), 0) {}

    // Until an attempt gives the grade or stop is set. Progress hears, on
    // the caller's thread, of the first attempt not yet turned down, so a
    // cap on it leaves the outcome as on one thread.
    void run(const std::atomic<bool>* stop, const TGenerateProgress& progress) {
        // The first attempt is told before any can be turned down.
        TTicker ticker(progress);
        ticker.start(firstOpen_);
        running_ = threads_;
        std::vector<std::thread> workers;
        for (int w = 0; w < threads_; ++w) workers.emplace_back([this, w] { work(w); });
        std::unique_lock lock(mutex_);
        while (running_ > 0) {
            const int open = firstOpen_;
            lock.unlock();
            ticker.start(open);
            const bool stopNow = stopped(stop);
            lock.lock();
            if (stopNow && !stopping_) {
                stopping_ = true;
                for (int w = 0; w < threads_; ++w) callOff_[static_cast<std::size_t>(w)] = true;
            }
            // Woken when the workers are done; stop and progress are looked
            // at in between, not at every attempt.
            changed_.wait_for(lock, std::chrono::milliseconds(20), [&] { return running_ == 0; });
        }
        lock.unlock();
        for (std::thread& t : workers) t.join();
    }

    // Whether the puzzle was made (into made); attempt is then the one that
    // made it, else the first not turned down.
    bool result(TPuzzle& made, int& attempt) const {
        attempt = firstOpen_;
        if (best_ != firstOpen_) return false;
        made = made_;
        return true;
    }

  private:
    void work(int w) {
        const auto at = static_cast<std::size_t>(w);
        const TGenerateProgress silent;
        TWork work{&callOff_[at], TTicker(silent), {}, {}, 0};
        TPuzzle p;
        for (;;) {
            int attempt = 0;
            {
                std::lock_guard lock(mutex_);
                if (stopping_ || next_ >= best_) break;
                attempt = next_++;
                current_[at] = attempt;
                callOff_[at] = false;
            }
            const TAttempt a = makeAttempt(size_, grade_, seriesSeed(seed_, attempt), work, p);
            {
                std::lock_guard lock(mutex_);
                current_[at] = 0;
                if (a == TAttempt::made && attempt < best_) {
                    best_ = attempt;
                    made_ = p;
                    for (std::size_t v = 0; v < current_.size(); ++v)
                        if (current_[v] > attempt) callOff_[v] = true;
                } else if (a == TAttempt::failed) {
                    turnedDown_.insert(attempt);
                    while (turnedDown_.erase(firstOpen_)) ++firstOpen_;
                }
            }
        }
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        changed_.notify_all();
    }

    const int size_, grade_;
    const std::uint64_t seed_;
    const int threads_;
    std::unique_ptr<std::atomic<bool>[]> callOff_; // one a worker, for the attempt under way
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> current_; // a worker's attempt under way, 0 for none
    std::set<int> turnedDown_; // past firstOpen_
    int next_ = 1;
    int firstOpen_ = 1;
    int best_ = std::numeric_limits<int>::max();
    TPuzzle made_;
    bool stopping_ = false;
    int running_ = 0;
};

} // namespace

// Pairs that no search turned up (a few seconds each, thousands of
// attempts): the hints either need less or cannot solve such a puzzle.
bool gradeFeasible(int size, int grade) {
    if (size < minSize || size > maxSize || grade < 1 || grade > maxGrade) return false;
    if (grade == maxGrade) return size >= 7;
    return !(size == 4 && grade == 2);
}

TGenerated generatePuzzle(int size, int grade, std::uint64_t seed, const std::atomic<bool>* stop,
                          const TGenerateProgress& progress, int threads) {
    TGenerated out;
    auto refuse = [&out](TMessage why) {
        out.message = why.english();
        out.why = std::move(why);
        return out;
    };
    if (size < minSize || size > maxSize)
        return refuse(TMessage(mgSizeOutOfRange, size, minSize, maxSize));
    if (grade < 1 || grade > maxGrade) return refuse(TMessage(mgGradeOutOfRange, grade, maxGrade));
    if (!gradeFeasible(size, grade))
        return refuse(TMessage(mgNoPuzzleOfGrade, size, grade, gradeMessage(grade)));

    // Each attempt from its own seed: whichever thread makes it, the puzzle
    // is the first attempt in order that gives the grade.
    if (threads <= 1) {
        TWork work{stop, TTicker(progress), {}, {}, 0};
        for (int attempt = 1;; ++attempt) {
            out.attempts = attempt;
            work.ticker.start(attempt);
            const TAttempt a = stopped(stop) ? TAttempt::stopped
                                             : makeAttempt(size, grade, seriesSeed(seed, attempt),
                                                           work, out.puzzle);
            if (a == TAttempt::failed) continue;
            out.ok = a == TAttempt::made;
            return out.ok ? out : refuse(TMessage(mgStopped));
        }
    }
    TAttempts attempts(size, grade, seed, threads);
    attempts.run(stop, progress);
    out.ok = attempts.result(out.puzzle, out.attempts);
    return out.ok ? out : refuse(TMessage(mgStopped));
}

int coreCount() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::uint64_t seriesSeed(std::uint64_t seed, int index) {
    // One splitmix64 step per index keeps neighbouring seeds' series apart.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(index) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace ordano
