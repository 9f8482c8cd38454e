// The rules behind the six: tried, simplest first, only when none of the six
// finds anything. Each belongs to a grade; a puzzle's grade is the hardest
// one its hints need.
#pragma once

#include "rules.h"

namespace ordano {

// The first finding of one rule on this board (hkNone when it finds nothing).
// Reads the value sets only.
THintFinding ladderRule(const TPuzzle& puzzle, THintCode code);

} // namespace ordano
