// The board as assistive technology reads it: a table of cells, each read
// like "B3, 4, given" or "B3, options 1 2 4".
#pragma once

#include "puzzle.h"

#include <QString>

namespace ordano {

// What a cell of the board reads as; optionsShown: the options are on the board.
QString boardCellText(const TPuzzle& puzzle, int col, int row, bool optionsShown);

// Lets Qt's accessibility layer find the window's, the board's and the
// controls' interfaces; calling it again changes nothing. Before the first
// control is made: while assistive technology listens, a control's first
// event fixes its interface for good.
void installBoardAccessibility();

class TBoardBox;

// Assistive technology hears what changed on the board since it was last
// told (only while it listens): the texts of the cells after they were
// drawn, and the cursor's cell after the cursor was shown, as the focus
// while the keys go to the board.
void boardCellsDrawn(TBoardBox* box);
void boardCursorShown(TBoardBox* box);
// The board took the keyboard focus: its cursor's cell is the focus.
void boardFocused(TBoardBox* box);

} // namespace ordano
