// The keys of both windows in one table: each key with its modifiers, the
// action it stands for and the words the manual's key list prints for it.
// A window looks a pressed key up once and does the actions it has; the
// print window has the zoom keys, Escape, Ctrl+N and the grade keys.
#pragma once

#include <QString>
#include <Qt>

#include <cstdint>
#include <span>

namespace ordano {

enum TKeyAction : std::uint8_t {
    kaOther,   // none of the table's: the board gets it as any other key, with its text
    kaNothing, // taken, so that it does nothing (Ctrl+Shift+Y and the like)
    // The cursor keys of the board.
    kaRight,
    kaLeft,
    kaUp,
    kaDown,
    kaSpace,
    kaBackspace,
    kaDelete,
    kaEnter,  // a hint
    kaEscape, // stops a new puzzle, takes a hint and the highlight away; closes the print window
              // and the picture read
    kaNumber, // a digit typed into the cursor cell
    kaUndo,
    kaRedo,
    kaCompare, // where did I go wrong
    kaNewPuzzle,
    kaNextGrade,
    kaPreviousGrade,
    kaDaily, // the puzzle of the day
    kaHighlight, // Ctrl+digit: that number highlighted
    // The looks.
    kaZoomIn,
    kaZoomOut,
    kaZoomReset,
    kaTheme,
    // Beyond the form.
    kaClock,
    kaStatistics,
    kaCopy,
    kaPaste,
    kaSave,
    kaLoad,
    kaQuit,
    // The keyboard focus, moved by Qt itself.
    kaFocusNext,
    kaFocusPrevious,
};

// Who reads the key.
enum TKeyReader : std::uint8_t {
    krWindow, // the window looks it up and does its action
    krTyped,  // the typed character goes to the game flow, which reads it
    krQt,     // Qt's own handling, before the window sees it
};

// Modifiers of a row that match whatever is held.
inline constexpr Qt::KeyboardModifiers anyModifiers = Qt::KeyboardModifierMask;

struct TKeyRow {
    Qt::Key key;
    // Of Ctrl, Shift and Alt, those held; or anyModifiers.
    Qt::KeyboardModifiers modifiers;
    TKeyAction action;
    TKeyReader reader;
    // As the manual prints it, in English (context "keys"); empty for the
    // row of a key that another keyboard layout gives for a printed one.
    const char* words;
};

std::span<const TKeyRow> keyTable();
// The row's words in the program's language.
QString keyWords(const TKeyRow& row);

// The action of a key the window reads; kaOther when it has none.
TKeyAction keyAction(int key, Qt::KeyboardModifiers modifiers);

} // namespace ordano
