#include "rules.h"

#include <algorithm>
#include <array>

namespace ordano {

namespace {

constexpr std::array<TRule, 14> table{{
    {hkRowCompare, 1, "row compare", findCompare},
    {hkColCompare, 1, "column compare", findCompare},
    {hkRowCompare2, 1, "two-sided row compare", findCompare},
    {hkColCompare2, 1, "two-sided column compare", findCompare},
    {hkRowSubset, 1, "row full option cells", findSubset},
    {hkColSubset, 1, "column full option cells", findSubset},
    {hkLineMarks, 2, "line marks", findLineMarks},
    {hkNumberMarks, 2, "number marks", findNumberMarks},
    {hkPositionalSet, 3, "positional set", findPositionalSet},
    {hkForcingChain, 4, "chain", findForcingChain},
    {hkChainEnds, 4, "chain ends", findChainEnds},
    {hkTrial, 5, "trial", findTrial},
    {hkDeepTrial, 6, "deep trial", findDeepTrial},
    {hkLastResort, 6, "last resort", findLastResort},
}};

const TRule* ruleOf(THintCode code) {
    const auto r = std::find_if(table.begin(), table.end(), [&](const TRule& x) { return x.code == code; });
    return r == table.end() ? nullptr : &*r;
}

} // namespace

std::span<const TRule> ruleTable() {
    return table;
}

int hintGrade(THintCode code) {
    const TRule* r = ruleOf(code);
    return r ? r->grade : 0;
}

std::string ruleName(THintCode code) {
    const TRule* r = ruleOf(code);
    return r ? r->name : "none";
}

std::string gradeName(int grade) {
    static constexpr std::array<const char*, maxGrade + 1> names = {
        "none", "basic", "marks", "sets", "chains", "trial", "deep trial"};
    return grade >= 0 && grade <= maxGrade ? names[static_cast<std::size_t>(grade)] : "";
}

int gradeFromName(const std::string& name) {
    if (name.size() == 1 && name[0] >= '1' && name[0] <= '0' + maxGrade) return name[0] - '0';
    for (int g = 1; g <= maxGrade; ++g) {
        std::string dashed = gradeName(g);
        std::replace(dashed.begin(), dashed.end(), ' ', '-');
        if (name == gradeName(g) || name == dashed) return g;
    }
    return 0;
}

THintFinding findHint(const TPuzzle& puzzle, int fromGrade, int toGrade, long* suppositions) {
    TRuleContext context(puzzle, suppositions ? std::max(*suppositions, 0L) : maxSuppositions);
    TFindRule tried = nullptr;
    THintFinding f;
    for (const TRule& r : table) {
        if (r.grade < fromGrade || r.grade > toGrade || r.find == tried) continue;
        tried = r.find;
        f = r.find(context);
        if (f.code != hkNone) break;
    }
    if (suppositions) *suppositions -= context.played();
    return f;
}

} // namespace ordano
