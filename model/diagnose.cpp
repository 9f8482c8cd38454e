#include "diagnose.h"

#include "rules.h"
#include "search.h"

#include <algorithm>

namespace ordano {

THintRun playHints(TPuzzle puzzle, bool keepLines, const std::atomic<bool>* stop) {
    THintRun run;
    auto say = [&](const std::string& line, THintCode code = hkNone) {
        if (keepLines) run.lines.push_back({line, code});
    };
    for (;;) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            run.stopped = true;
            return run;
        }
        // The HINT button checks the options before every request.
        const TCheckResult check = puzzle.checkOptions();
        if (!check.valid) {
            say(check.message);
            run.contradiction = check.message;
            run.contradictionMessage = check.text;
            break;
        }
        const THintFinding finding = puzzle.searchHint();
        const int grade = hintGrade(finding.code);
        say(hintText(finding), finding.code);
        if (finding.code == hkNone) break;
        ++run.shown;
        run.grade = std::max(run.grade, grade);
        auto use = std::find_if(run.uses.begin(), run.uses.end(),
                                [&](const auto& u) { return u.first == finding.code; });
        if (use == run.uses.end())
            run.uses.emplace_back(finding.code, 1);
        else
            ++use->second;
        const bool changed = puzzle.applyHint(finding);
        say(appliedText(finding.code));
        if (!changed) break; // the same finding would come back forever
    }

    // Cells left with one option take it, as a player would.
    for (bool placed = true; placed;) {
        placed = false;
        for (const auto [c, r] : puzzle.cells()) {
            const TCell& x = puzzle.cell(c, r);
            if (!x.isEmpty() || puzzle.bitCount(x.options) != 1) continue;
            puzzle.putNumber(c, r, x.options & puzzle.fullSet, csPlayer);
            placed = true;
        }
    }
    run.solved = puzzle.isSolved();
    return run;
}

namespace {

// "A1", "A1 and B2", "A1, A2 and B2"; past six names the rest are counted.
TMessage cellList(const std::vector<TCellPos>& cells) {
    constexpr std::size_t named = 6;
    std::vector<TMessage> items;
    for (std::size_t i = 0; i < std::min(cells.size(), named); ++i)
        items.push_back(TMessage::verbatim(cellName(cells[i].col, cells[i].row)));
    if (cells.size() <= named) return listMessage(items);
    return TMessage(mgAndMore, commaList(items), cells.size() - named);
}

TMessage noSolutionMessage(const TMessage& contradiction) {
    return contradiction.empty() ? TMessage(mgNoSolution)
                                 : TMessage(mgNoSolutionBecause, contradiction);
}

void say(TDiagnosis& d, TMessage message) {
    d.text = message.english();
    d.message = std::move(message);
}

} // namespace

TDiagnosis diagnose(const TPuzzle& p, const std::atomic<bool>* stop) {
    TDiagnosis d;
    TPuzzle start = p;
    start.clearNumbers({csPlayer, csComputer});
    start.solveState = ssIdle;

    // The search never compares two fixed numbers, so a clash among the
    // givens is looked for first.
    if (const auto breach = start.firstBreach()) {
        d.verdict = vdNoSolution;
        d.contradictionMessage =
            TMessage(mgBreakTheRules, cellName(breach->first.col, breach->first.row),
                     cellName(breach->second.col, breach->second.row));
        d.contradiction = d.contradictionMessage.english();
        say(d, noSolutionMessage(d.contradictionMessage));
        return d;
    }

    TSolver solver;
    TPuzzle walk = start;
    walk.solveStep(solver);
    if (walk.solveState != ssSolution) {
        d.verdict = vdNoSolution;
        const THintRun run = playHints(start, false, stop);
        if (run.stopped) {
            d.stopped = true;
            return d;
        }
        d.contradiction = run.contradiction;
        d.contradictionMessage = run.contradictionMessage;
        say(d, noSolutionMessage(d.contradictionMessage));
        return d;
    }
    const TPuzzle first = walk;
    walk.solveStep(solver);
    if (walk.solveState == ssSolution) {
        d.verdict = vdSeveral;
        for (const auto pos : start.cells())
            if (first.cell(pos).number != walk.cell(pos).number) d.differing.push_back(pos);
        say(d, TMessage(mgSeveralSolutions, cellList(d.differing)));
        return d;
    }

    d.verdict = vdOneSolution;
    // Grading applies every finding of a rule at once; only a puzzle that
    // needs the last resort, or more suppositions than a hint may play, is
    // left to the hints themselves.
    int grade = gradeWithin(start, maxGrade, stop);
    if (grade < 0) {
        const THintRun run = playHints(start, false, stop);
        if (run.stopped) {
            d.stopped = true;
            return d;
        }
        grade = run.solved ? run.grade : -1;
    }
    // Solved without a finding (every empty cell had one option): the
    // easiest grade.
    d.grade = grade >= 0 ? std::max(grade, 1) : 0;
    say(d, d.grade > 0 ? TMessage(mgOneSolutionGrade, d.grade, gradeMessage(d.grade))
                       : TMessage(mgOneSolutionBeyond));
    return d;
}

} // namespace ordano
