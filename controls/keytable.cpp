/*
 * Ties keys and their modifiers to actions through one constant table, and answers lookups from
 * it. A pressed key goes through keyAction, which walks the table from the top and returns the
 * action of the first row that fits, passing over rows that something other than the window reads.
 * Those rows are there for callers of keyTable, who get the whole table, and keyWords turns the
 * words of a single row into the program's language. Nothing is modified after compile time, so
 * the functions can be called in any order.
 */
#include "keytable.h"

#include <QCoreApplication>

namespace ordano {

namespace {

constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
// Matched exactly, as the other plain combinations are: with Alt held as well, a ctrlShift row no
// longer fits.
constexpr Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
// A marker compared as a whole, not a set of bits to test. It can't be mistaken for keys really
// held, because keyAction cuts those down to Ctrl, Shift and Alt first.
constexpr Qt::KeyboardModifiers any = anyModifiers;

// In the order of the manual's list. The cursor keys, Enter, Escape and F6
// act whatever else is held; the Ctrl keys only as given. A Ctrl key
// whose Shift form means something else takes its Shift form as well, so
// that it does nothing rather than reach the board.
constexpr TKeyRow rows[] = {
    {Qt::Key_Right, any, kaRight, krWindow, "→"},
    {Qt::Key_Space, any, kaSpace, krWindow, QT_TRANSLATE_NOOP("keys", "Space")},
    {Qt::Key_Left, any, kaLeft, krWindow, "←"},
    {Qt::Key_Backspace, any, kaBackspace, krWindow, QT_TRANSLATE_NOOP("keys", "Backspace")},
    {Qt::Key_Up, any, kaUp, krWindow, "↑"},
    {Qt::Key_Down, any, kaDown, krWindow, "↓"},
    {Qt::Key_1, none, kaNumber, krTyped, "1"},
    {Qt::Key_2, none, kaNumber, krTyped, "2"},
    {Qt::Key_3, none, kaNumber, krTyped, "3"},
    {Qt::Key_4, none, kaNumber, krTyped, "4"},
    {Qt::Key_5, none, kaNumber, krTyped, "5"},
    {Qt::Key_6, none, kaNumber, krTyped, "6"},
    {Qt::Key_7, none, kaNumber, krTyped, "7"},
    {Qt::Key_8, none, kaNumber, krTyped, "8"},
    {Qt::Key_9, none, kaNumber, krTyped, "9"},
    {Qt::Key_Delete, any, kaDelete, krWindow, QT_TRANSLATE_NOOP("keys", "Delete")},
    {Qt::Key_Return, any, kaEnter, krWindow, QT_TRANSLATE_NOOP("keys", "Enter")},
    {Qt::Key_Enter, any, kaEnter, krWindow, QT_TRANSLATE_NOOP("keys", "Enter")}, // the keypad's
    {Qt::Key_Escape, any, kaEscape, krWindow, QT_TRANSLATE_NOOP("keys", "Escape")},
    {Qt::Key_N, ctrl, kaNewPuzzle, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+N")},
    {Qt::Key_N, ctrlShift, kaNothing, krWindow, ""},
    {Qt::Key_G, ctrl, kaNextGrade, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+G")},
    {Qt::Key_D, ctrl, kaDaily, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+D")},
    {Qt::Key_G, ctrlShift, kaPreviousGrade, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+Shift+G")},
    {Qt::Key_Z, ctrl, kaUndo, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+Z")},
    {Qt::Key_U, none, kaUndo, krTyped, "u"},
    {Qt::Key_Y, ctrl, kaRedo, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+Y")},
    {Qt::Key_Y, ctrlShift, kaNothing, krWindow, ""},
    {Qt::Key_Z, ctrlShift, kaRedo, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+Shift+Z")},
    {Qt::Key_R, none, kaRedo, krTyped, "r"},
    {Qt::Key_F6, any, kaCompare, krWindow, "F6"},
    {Qt::Key_S, ctrl, kaSave, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+S")},
    {Qt::Key_O, ctrl, kaLoad, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+O")},
    {Qt::Key_C, ctrl, kaCopy, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+C")},
    {Qt::Key_V, ctrl, kaPaste, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+V")},
    {Qt::Key_V, ctrlShift, kaNothing, krWindow, ""},
    {Qt::Key_F8, none, kaClock, krWindow, "F8"},
    {Qt::Key_T, ctrl, kaStatistics, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+T")},
    {Qt::Key_Tab, none, kaFocusNext, krQt, QT_TRANSLATE_NOOP("keys", "Tab")},
    {Qt::Key_Backtab, Qt::ShiftModifier, kaFocusPrevious, krQt,
     QT_TRANSLATE_NOOP("keys", "Shift+Tab")},
    {Qt::Key_Q, ctrl, kaQuit, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+Q")},
    {Qt::Key_Q, ctrlShift, kaNothing, krWindow, ""},
    {Qt::Key_1, ctrl, kaHighlight, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+1")},
    {Qt::Key_2, ctrl, kaHighlight, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+2")},
    {Qt::Key_3, ctrl, kaHighlight, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+3")},
    {Qt::Key_4, ctrl, kaHighlight, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+4")},
    {Qt::Key_5, ctrl, kaHighlight, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+5")},
    {Qt::Key_6, ctrl, kaHighlight, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+6")},
    {Qt::Key_7, ctrl, kaHighlight, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+7")},
    {Qt::Key_8, ctrl, kaHighlight, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+8")},
    {Qt::Key_9, ctrl, kaHighlight, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+9")},
    // The zoom keys with Shift or without, as keyboard layouts give them:
    // on many, Ctrl++ is Ctrl+Shift+= and Ctrl+Shift+0 is Ctrl+).
    {Qt::Key_Equal, ctrl, kaZoomIn, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+=")},
    {Qt::Key_Equal, ctrlShift, kaZoomIn, krWindow, ""},
    {Qt::Key_Plus, ctrl, kaZoomIn, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl++")},
    {Qt::Key_Plus, ctrlShift, kaZoomIn, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl++")},
    {Qt::Key_Minus, ctrl, kaZoomOut, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+-")},
    {Qt::Key_Minus, ctrlShift, kaZoomOut, krWindow, ""},
    {Qt::Key_Underscore, ctrl, kaZoomOut, krWindow, ""},
    {Qt::Key_Underscore, ctrlShift, kaZoomOut, krWindow, ""},
    {Qt::Key_0, ctrl, kaZoomReset, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+0")},
    {Qt::Key_0, ctrlShift, kaZoomReset, krWindow, QT_TRANSLATE_NOOP("keys", "Ctrl+Shift+0")},
    {Qt::Key_ParenRight, ctrl, kaZoomReset, krWindow, ""},
    {Qt::Key_ParenRight, ctrlShift, kaZoomReset, krWindow,
     QT_TRANSLATE_NOOP("keys", "Ctrl+Shift+0")},
    {Qt::Key_F7, none, kaTheme, krWindow, "F7"},
};

} // namespace

// The span points at the constant array itself, so it stays valid for the whole run. It includes
// the rows with empty words, which a caller printing a list has to pass over.
std::span<const TKeyRow> keyTable() {
    return rows;
}

// QT_TRANSLATE_NOOP in the table only marks a text for the translation files; the translating
// happens here, when called. The context "keys" must be spelt the same in both places or the
// lookup finds nothing. Words without a translation, such as "F6" or an arrow, come back as they
// stand.
QString keyWords(const TKeyRow& row) {
    return QCoreApplication::translate("keys", row.words);
}

TKeyAction keyAction(int key, Qt::KeyboardModifiers modifiers) {
    // Meta and the keypad flag play no part.
    modifiers &= Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    // The first fitting row wins, so an "any" row placed above an exact row for the same key would
    // hide it. Ctrl with the keypad's plus loses its keypad flag above and finds kaZoomIn;
    // Ctrl+Alt+S keeps Alt, fits no row and falls through. A plain 5 falls through too, since its
    // row is krTyped and the other row for that key wants Ctrl.
    for (const TKeyRow& row : rows)
        if (row.reader == krWindow && row.key == key &&
            (row.modifiers == anyModifiers || row.modifiers == modifiers))
            return row.action;
    // Not the same as kaNothing, which needs a row of its own: Ctrl+Shift+N has one and is
    // swallowed, while Ctrl+Shift+S has none and ends here.
    return kaOther;
}

} // namespace ordano
