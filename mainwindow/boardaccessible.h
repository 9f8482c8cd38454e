// The board as assistive technology reads it: a table of cells, each read
// like "B3, 4, given" or "B3, options 1 2 4".
#pragma once

#include "puzzle.h"

#include <QString>

namespace ordano {

// What a cell of the board reads as; optionsShown: the options are on the board.
QString boardCellText(const TPuzzle& puzzle, int col, int row, bool optionsShown);

// Lets Qt's accessibility layer find the board's interface (and the
// controls'); calling it again changes nothing.
void installBoardAccessibility();

} // namespace ordano
