// The rules behind the six: tried, simplest first, only when none of the six
// finds anything. Each belongs to a grade; a puzzle's grade is the hardest
// one its hints need.
#pragma once

#include "puzzle.h"

#include <string>

namespace ordano {

constexpr int maxGrade = 6;

// Grade 1 is the six rules'; 0 means no rule.
int hintGrade(THintCode code);
// "basic", "marks", "sets", "chains", "trial", "deep trial".
std::string gradeName(int grade);
// The grade a name or its number stands for ("sets", "3", "deep trial" or
// "deep-trial"); 0 for none.
int gradeFromName(const std::string& name);
// The rule's short name as the message line shows it.
std::string ruleName(THintCode code);

// The first finding of one rule behind the six on this board (hkNone when it
// finds nothing). Reads the value sets only.
THintFinding ladderRule(const TPuzzle& puzzle, THintCode code);
// The first finding of the rules behind the six, simplest first.
THintFinding ladderHint(const TPuzzle& puzzle);

} // namespace ordano
