// The rules of the hints in one table: each with its code, grade, name, the
// function that finds its first finding on a board, the one that applies
// all it finds and the words of its findings. The hints try them in the
// table's order; grading, the generator and ordano-cli read their grades and
// names from here. A new rule is one file (rule_<name>.cpp) and one row.
#pragma once

#include "board.h"
#include "puzzle.h"

#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ordano {

constexpr int maxGrade = 6;

// What one search on one board shares between the rules: the board it
// starts from, its shape and what the trials learnt on the way, both worked
// out when a rule first asks. A grading keeps one context from start to
// end: the marks stay, and what a supposition led to still follows on a
// board with fewer options.
struct TTrials;
// Suppositions the trials of one hint search may play at most. A search
// that would play more gives up and finds nothing: on open boards of many
// solutions, where nothing breaks, two levels of trial would take seconds,
// and a hint must come at once. Every puzzle of the test corpus gets the
// same hints as without the bound.
constexpr long maxSuppositions = 2000;

class TRuleContext {
  public:
    explicit TRuleContext(const TPuzzle& p, long suppositions = maxSuppositions);
    // With the puzzle's shape worked out before (it must outlive the context).
    TRuleContext(const TPuzzle& p, const TShape& shape, long suppositions = maxSuppositions);
    ~TRuleContext();
    TRuleContext(const TRuleContext&) = delete;
    TRuleContext& operator=(const TRuleContext&) = delete;

    const TPuzzle& puzzle;
    const long suppositions; // at most, in this search
    const TShape& shape();
    TTrials& trials();
    // Suppositions played so far.
    long played() const;
    // A new search on the same board or one with fewer options: the count of
    // suppositions starts again, what the trials learnt stays.
    void startSearch() { played_ = 0; }

  private:
    const TShape* given_ = nullptr;
    std::unique_ptr<TShape> shape_;
    std::unique_ptr<TTrials> trials_;
    long played_ = 0;
};

using TFindRule = THintFinding (*)(TRuleContext& context);
// Takes from the board what the rule finds on it, every finding at once;
// true when an option went.
using TApplyRule = bool (*)(TBoard& b, TRuleContext& context);
// The message of one of the rule's findings (hintMessage).
using TRuleMessage = TMessage (*)(const THintFinding& finding);

struct TRule {
    THintCode code;
    int grade;
    const char* name; // as ordano-cli names it
    // Rows that share a function are one search that finds any of their codes.
    TFindRule find;
    // Null for a rule that grading does not count on.
    TApplyRule apply;
    TRuleMessage message;
};

// Every rule, in the order the hints try them.
std::span<const TRule> ruleTable();

// Grade 1 is the six rules'; 0 means no rule.
int hintGrade(THintCode code);
// "basic", "marks", "sets", "chains", "trial", "deep trial".
std::string gradeName(int grade);
// The grade a name or its number stands for ("sets", "3", "deep trial" or
// "deep-trial"); 0 for none.
int gradeFromName(const std::string& name);
// The rule's short name as ordano-cli shows it.
std::string ruleName(THintCode code);
// The same as messages, for the windows to translate; ruleName and
// gradeName are their English.
TMessage ruleMessage(THintCode code);
TMessage gradeMessage(int grade);

// The first finding of the rules whose grade lies in fromGrade..toGrade, in
// the table's order; hkNone when none finds anything. suppositions, when
// given, is what the trials may play, and is left with what they did not.
THintFinding findHint(const TPuzzle& puzzle, int fromGrade = 1, int toGrade = maxGrade,
                      long* suppositions = nullptr);

// The grade the hints give the puzzle from its state when they solve it
// with no rule above limit: each rule in the table's order applied with all
// it finds, back to the first after any progress. -1 when that does not
// solve it, or only the last resort would, or stop was set. Far cheaper than
// playing the hints, and gives the same grade.
int gradeWithin(const TPuzzle& puzzle, int limit, const std::atomic<bool>* stop = nullptr);
// The same with the puzzle's shape (shapeOf) at hand: the generator's many
// gradings of one set of marks.
int gradeWithin(const TPuzzle& puzzle, const TShape& shape, int limit,
                const std::atomic<bool>* stop = nullptr);

// ---- the rules' functions, for the table: each rule's file says what it
// finds

// The six (rule_compare.cpp, rule_subset.cpp): the inequality rules cell by
// cell, then full option cells; applyBasic, the six's closure
// (rule_support.cpp), applies them all.
THintFinding findCompare(TRuleContext& context);
THintFinding findSubset(TRuleContext& context);
bool applyBasic(TBoard& b, TRuleContext& context);
TMessage compareMessage(const THintFinding& f);
TMessage subsetMessage(const THintFinding& f);

// rule_line_marks.cpp
THintFinding findLineMarks(TRuleContext& context);
bool applyLineMarks(TBoard& b, TRuleContext& context);
TMessage lineMarksMessage(const THintFinding& f);

// rule_number_marks.cpp
THintFinding findNumberMarks(TRuleContext& context);
bool applyNumberMarks(TBoard& b, TRuleContext& context);
TMessage numberMarksMessage(const THintFinding& f);

// rule_positional_set.cpp
THintFinding findPositionalSet(TRuleContext& context);
bool applyPositionalSets(TBoard& b, TRuleContext& context);
TMessage positionalSetMessage(const THintFinding& f);

// rule_forcing_chain.cpp
THintFinding findForcingChain(TRuleContext& context);
bool applyForcingChains(TBoard& b, TRuleContext& context);
TMessage forcingChainMessage(const THintFinding& f);

// rule_chain_ends.cpp
THintFinding findChainEnds(TRuleContext& context);
bool applyChainEnds(TBoard& b, TRuleContext& context);
TMessage chainEndsMessage(const THintFinding& f);

// rule_trial.cpp: one level of suppositions, and two.
THintFinding findTrial(TRuleContext& context);
THintFinding findDeepTrial(TRuleContext& context);
bool applyTrial(TBoard& b, TRuleContext& context);
bool applyDeepTrial(TBoard& b, TRuleContext& context);
TMessage trialMessage(const THintFinding& f);

// rule_last_resort.cpp
THintFinding findLastResort(TRuleContext& context);
TMessage lastResortMessage(const THintFinding& f);

// ---- every finding of the rules applied at once

// The six rules to their fixed point on a board: the inequality rules on
// every mark and full option cells of every size; the two-sided ones with
// between, without it left to line marks, which find all they find. False
// when the board breaks on the way.
bool basicClosure(TBoard& b, bool between = false);
// Full option cells of every size in the board's dirty lines; true when an
// option went.
bool subsetLines(TBoard& b);

} // namespace ordano
