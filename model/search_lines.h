// The lines of the search: every number at most once in a row or a column.
#pragma once

#include "search_state.h"

namespace ordano::search {

// All-different on one line: keeps the numbers that belong to some matching
// of the line's open variables to distinct numbers and narrows the others
// away through w. False when there is no such matching.
bool filterLine(const TNet& net, TState& s, int line, TWork& w);

} // namespace ordano::search
