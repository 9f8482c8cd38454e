/*
 * Holds the one table of rules and the searches that walk it. Hints run the find functions in
 * table order and stop at the first finding; grading instead runs the apply functions on a board
 * of its own, going back to the first row after each progress. Both pass a context to the rules,
 * which works out the shape and the trials' memory on first request and counts suppositions.
 * Names, grades and messages come from the same rows, so row order matters throughout.
 */
#include "rules.h"

#include "ladder.h"
#include "rule_support.h"

#include <algorithm>
#include <atomic>
#include <array>

namespace ordano {

namespace {

// Rows that share a function must stand together: the walks below compare a row's function only
// with the last one run. A row's position also picks its name message.
constexpr std::array<TRule, 14> table{{
    {hkRowCompare, 1, "row compare", findCompare, applyBasic, compareMessage},
    {hkColCompare, 1, "column compare", findCompare, applyBasic, compareMessage},
    {hkRowCompare2, 1, "two-sided row compare", findCompare, applyBasic, compareMessage},
    {hkColCompare2, 1, "two-sided column compare", findCompare, applyBasic, compareMessage},
    {hkRowSubset, 1, "row full option cells", findSubset, applyBasic, subsetMessage},
    {hkColSubset, 1, "column full option cells", findSubset, applyBasic, subsetMessage},
    {hkLineMarks, 2, "line marks", findLineMarks, applyLineMarks, lineMarksMessage},
    {hkNumberMarks, 2, "number marks", findNumberMarks, applyNumberMarks, numberMarksMessage},
    {hkPositionalSet, 3, "positional set", findPositionalSet, applyPositionalSets,
     positionalSetMessage},
    {hkForcingChain, 4, "chain", findForcingChain, applyForcingChains, forcingChainMessage},
    {hkChainEnds, 4, "chain ends", findChainEnds, applyChainEnds, chainEndsMessage},
    {hkTrial, 5, "trial", findTrial, applyTrial, trialMessage},
    {hkDeepTrial, 6, "deep trial", findDeepTrial, applyDeepTrial, trialMessage},
    {hkLastResort, 6, "last resort", findLastResort, nullptr, lastResortMessage},
}};

static_assert(std::is_sorted(table.begin(), table.end(),
                             [](const TRule& a, const TRule& b) { return a.grade < b.grade; }),
              "grading stops at the first row above its limit");
// That every rule finds and says what it found is a test's: a function's
// address is no constant expression under the sanitizers.

static_assert(mgRuleLastResort - mgRuleRowCompare + 1 == table.size(), "a name for every rule");
static_assert(mgGradeNone + maxGrade == mgGradeDeepTrial, "a name for every grade");

// Null for a code without a row; the callers turn that into grade 0, "none" or the message for no
// hints.
const TRule* ruleOf(THintCode code) {
    const auto r = std::find_if(table.begin(), table.end(), [&](const TRule& x) { return x.code == code; });
    return r == table.end() ? nullptr : &*r;
}

} // namespace

std::span<const TRule> ruleTable() {
    return table;
}

TRuleContext::TRuleContext(const TPuzzle& p, long suppositions)
    : puzzle(p), suppositions(suppositions) {}
TRuleContext::TRuleContext(const TPuzzle& p, const TShape& shape, long suppositions)
    : puzzle(p), suppositions(suppositions), given_(&shape) {}
// Defined here because rules.h only declares TTrials, and the unique_ptr needs the whole type to
// delete it.
TRuleContext::~TRuleContext() = default;

const TShape& TRuleContext::shape() {
    if (given_) return *given_;
    if (!shape_) shape_ = std::make_unique<TShape>(shapeOf(puzzle));
    return *shape_;
}

// The trials count through a pointer to played_, so startSearch resets their count without losing
// what they learnt. The context can't be copied, which keeps that pointer valid.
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

int hintGrade(THintCode code) {
    const TRule* r = ruleOf(code);
    return r ? r->grade : 0;
}

std::string ruleName(THintCode code) {
    const TRule* r = ruleOf(code);
    return r ? r->name : "none";
}

TMessage ruleMessage(THintCode code) {
    const TRule* r = ruleOf(code);
    if (!r) return TMessage(mgGradeNone);
    // The offset is the row's index: "trial" is row 11, so its message is mgRuleRowCompare + 11.
    return TMessage(static_cast<TMessageId>(mgRuleRowCompare + (r - table.data())));
}

TMessage gradeMessage(int grade) {
    return grade >= 0 && grade <= maxGrade ? TMessage(static_cast<TMessageId>(mgGradeNone + grade))
                                           : TMessage();
}

std::string gradeName(int grade) {
    return gradeMessage(grade).english();
}

int gradeFromName(const std::string& name) {
    // Digits 1 to 6 only; "0" or "7" falls through to the names, matches none and gives 0.
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '0' + maxGrade) return name[0] - '0';
    for (int g = 1; g <= maxGrade; ++g) {
        std::string dashed = gradeName(g);
        std::replace(dashed.begin(), dashed.end(), ' ', '-');
        if (name == gradeName(g) || name == dashed) return g;
    }
    return 0;
}

THintFinding findHint(const TPuzzle& puzzle, int fromGrade, int toGrade, long* suppositions) {
    // A negative allowance counts as 0, and then each supposition gives up before it is played.
    TRuleContext context(puzzle, suppositions ? std::max(*suppositions, 0L) : maxSuppositions);
    TFindRule tried = nullptr;
    THintFinding f;
    for (const TRule& r : table) {
        // The four compare rows share findCompare, so one call serves them all.
        if (r.grade < fromGrade || r.grade > toGrade || r.find == tried) continue;
        tried = r.find;
        f = r.find(context);
        if (f.code != hkNone) break;
    }
    if (suppositions) *suppositions -= context.played();
    return f;
}

// Runs the row's search whatever its grade. Where rows share a function, the finding may carry the
// code of another of them.
THintFinding ladderRule(const TPuzzle& puzzle, THintCode code) {
    TRuleContext context(puzzle);
    for (const TRule& r : table)
        if (r.code == code) return r.find(context);
    return {};
}

int gradeWithin(const TPuzzle& puzzle, int limit, const std::atomic<bool>* stop) {
    return gradeWithin(puzzle, shapeOf(puzzle), limit, stop);
}

int gradeWithin(const TPuzzle& puzzle, const TShape& s, int limit, const std::atomic<bool>* stop) {
    TRuleContext context(puzzle, s);
    TBoard b = boardOf(puzzle, s);
    int grade = 0;
    for (;;) {
        // Looked at once a round, so a rule already running finishes first. Relaxed order is
        // enough, as no other data hangs on the flag.
        if (stop && stop->load(std::memory_order_relaxed)) return -1;
        if (isBroken(b)) return -1;
        bool open = false;
        for (TCellIndex i = 0; i < cellCount && !open; ++i)
            open = b.open[static_cast<std::size_t>(i)] && bits::count(b.v[i]) > 1;
        if (!open) break;
        TApplyRule tried = nullptr;
        bool progressed = false;
        for (const TRule& r : table) {
            // Grades never fall along the table, so no later row can be within the limit.
            if (r.grade > limit) break;
            if (r.apply == tried || !r.apply) continue;
            tried = r.apply;
            // Each step may play as many suppositions as one hint.
            context.startSearch();
            if (r.apply(b, context)) {
                // The hardest rule needed counts: after a trial (5), a basic finish (1) leaves the
                // grade at 5.
                grade = std::max(grade, r.grade);
                progressed = true;
                break;
            }
        }
        if (!progressed) return -1;
    }
    // Every cell holds one number, every line all of them: the marks decide.
    for (auto [lo, hi] : s.marks)
        if (b.v[lo] >= b.v[hi]) return -1;
    // Still 0 when the board had no open choice from the start.
    return grade;
}

// ============================================================ words

TMessage hintMessage(const THintFinding& f) {
    const TRule* r = ruleOf(f.code);
    return r ? r->message(f) : TMessage(mgNoHints);
}

std::string hintText(const THintFinding& f) {
    return hintMessage(f).english();
}

TMessage appliedMessage(THintCode code) {
    return TMessage(code == hkRowSubset || code == hkColSubset ? mgHintsProcessed
                                                               : mgOptionsDeleted);
}

std::string appliedText(THintCode code) {
    return appliedMessage(code).english();
}

// ============================================================ the puzzle's side

THintFinding TPuzzle::searchHint() const {
    return findHint(*this);
}

// True only when an option really went, so applying the same finding twice gives false the second
// time.
bool TPuzzle::applyHint(const THintFinding& finding) {
    if (finding.code == hkNone) return false;
    bool changed = false;
    for (const THintCell& e : finding.cells) {
        if (!e.redOptions || !e.col || !e.row) continue;
        TOptionSet& opts = grid[e.col][e.row].options;
        // With options 1, 2, 3 and red options 2, 5, the mask lacks 2 and 5, and 1, 3 stay.
        const TOptionSet kept = opts & static_cast<TOptionSet>(fullSet ^ e.redOptions);
        changed = changed || kept != opts;
        opts = kept;
    }
    return changed;
}

} // namespace ordano
