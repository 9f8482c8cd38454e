/*
 * Holds the English wording of the messages in one compile-time table and turns a message, an id
 * with arguments that are messages themselves, into a finished sentence. TMessage::english()
 * renders the arguments first, fetches its own template by id, and has fillTemplate() put the
 * rendered parts in place of %1 to %9. The table is indexed directly by id, so the order of its
 * rows matters and is checked while compiling. listMessage() and commaList() join items by nesting
 * messages instead of gluing strings, so the joining words come from the table as well. The table
 * is the only shared data and is constant.
 */
#include "message.h"

#include <array>

// The translation tools find the templates by this marker; the engine
// itself has no use for the context.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace ordano {

namespace {

// The English of each message, exactly as the program has always said it.
// A message put together from parts keeps the words of its parts out of
// its template, so each language can order them its own way.
constexpr std::array<TMessageTemplate, mgCount> table{{
    {mgNone, ""},
    {mgText, "%1"},
    {mgWithDiagnosis, QT_TRANSLATE_NOOP("messages", "%1 \u2014 %2")},
    {mgColon, QT_TRANSLATE_NOOP("messages", "%1: %2")},
    {mgAnd, QT_TRANSLATE_NOOP("messages", "%1 and %2")},
    {mgComma, QT_TRANSLATE_NOOP("messages", "%1, %2")},
    {mgAndMore, QT_TRANSLATE_NOOP("messages", "%1 and %2 more")},
    {mgInParentheses, QT_TRANSLATE_NOOP("messages", "%1 (%2)")},
    // ---- game flow
    {mgWelcome, QT_TRANSLATE_NOOP("messages", "welcome at the Ordano / solver")},
    {mgEnterNewGame, QT_TRANSLATE_NOOP("messages", "enter new game")},
    {mgFindSolution, QT_TRANSLATE_NOOP("messages", "find solution...")},
    {mgPressGo, QT_TRANSLATE_NOOP("messages", "press GO to find solution")},
    {mgRemovedPlayerNumbers, QT_TRANSLATE_NOOP("messages", "removed all player numbers")},
    {mgResetToLastMove, QT_TRANSLATE_NOOP("messages", "game reset to last player move")},
    {mgNotSolved, QT_TRANSLATE_NOOP("messages", "not solved: %1 and %2")},
    {mgCongratulations, QT_TRANSLATE_NOOP("messages", "Congratulations ! Puzzle is solved. ")},
    {mgSolvedWithHints, QT_TRANSLATE_NOOP("messages", " Puzzle is solved. (%1 hints)")},
    {mgSelectShowOptions, QT_TRANSLATE_NOOP("messages", "select SHOW options")},
    {mgSolving, QT_TRANSLATE_NOOP("messages", "solving puzzle....")},
    {mgSolvedCount,
     QT_TRANSLATE_NOOP("messages", "solved (%1)  (press CLEAR to end computer solving)")},
    {mgNoSolutionComputer,
     QT_TRANSLATE_NOOP("messages", "no solut\u00edon  (press CLEAR to end computer solving)")},
    {mgAddedNumber, QT_TRANSLATE_NOOP("messages", "%1: added nr.%2")},
    {mgDeletedOption, QT_TRANSLATE_NOOP("messages", "%1: deleted option %2")},
    {mgNotAnOption, QT_TRANSLATE_NOOP("messages", "%1: %2 is not an option")},
    {mgOptionsRecalculated, QT_TRANSLATE_NOOP("messages", "options recalculated")},
    {mgBackupLevel, QT_TRANSLATE_NOOP("messages", "backup level = %1")},
    {mgBackupsFull, QT_TRANSLATE_NOOP("messages", "backup stack is full")},
    {mgOutOfBackups, QT_TRANSLATE_NOOP("messages", "out of backups")},
    {mgLastAction, QT_TRANSLATE_NOOP("messages", "last action: col=%1 row=%2 number=%3")},
    {mgLoaded, QT_TRANSLATE_NOOP("messages", "loaded: %1")},
    {mgSaved, QT_TRANSLATE_NOOP("messages", "saved: %1")},
    {mgWriteError, QT_TRANSLATE_NOOP("messages", "write error")},
    {mgFileNotSaved, QT_TRANSLATE_NOOP("messages", "file not saved")},
    {mgReadError, QT_TRANSLATE_NOOP("messages", "read error")},
    {mgFileNotFound, QT_TRANSLATE_NOOP("messages", "file not found")},
    {mgWrongFileId, QT_TRANSLATE_NOOP("messages", "wrong file ID")},
    {mgInvalidFile, QT_TRANSLATE_NOOP("messages", "invalid puzzle file")},
    {mgSelectNewOrPlay, QT_TRANSLATE_NOOP("messages", "select NEW or PLAY mode")},
    {mgSelectPlay, QT_TRANSLATE_NOOP("messages", "select PLAY mode")},
    {mgSelectNew, QT_TRANSLATE_NOOP("messages", "select NEW mode")},
    {mgOneFileAtATime, QT_TRANSLATE_NOOP("messages", "one file at a time: %1")},
    {mgNoManual, QT_TRANSLATE_NOOP("messages", "nothing can show the manual: %1")},
    {mgNothingCanShow, QT_TRANSLATE_NOOP("messages", "nothing can show %1")},
    {mgCompareNoSolution,
     QT_TRANSLATE_NOOP("messages", "the puzzle has no solution: nothing to compare with")},
    {mgCompareSeveral,
     QT_TRANSLATE_NOOP("messages",
                       "the puzzle has more than one solution: nothing to compare with")},
    {mgNoMistake, QT_TRANSLATE_NOOP("messages", "no mistake so far")},
    {mgOneMistake, QT_TRANSLATE_NOOP("messages", "1 mistake: %1")},
    {mgMistakes, QT_TRANSLATE_NOOP("messages", "%1 mistakes: %2")},
    {mgWrongNumber, QT_TRANSLATE_NOOP("messages", "%1: %2 is wrong")},
    {mgDeletedRightOption, QT_TRANSLATE_NOOP("messages", "%1: option %2 was deleted")},
    {mgNothingToUndo, QT_TRANSLATE_NOOP("messages", "nothing to undo")},
    {mgNothingToRedo, QT_TRANSLATE_NOOP("messages", "nothing to redo")},
    // ---- what an undo or redo undid or did again
    {mgUndone, QT_TRANSLATE_NOOP("messages", "undone: %1")},
    {mgRedone, QT_TRANSLATE_NOOP("messages", "redone: %1")},
    {mgHintChange, QT_TRANSLATE_NOOP("messages", "hint: %1")},
    {mgHintShownChange, QT_TRANSLATE_NOOP("messages", "hint shown: %1")},
    {mgRemovedNumber, QT_TRANSLATE_NOOP("messages", "%1: removed nr.%2")},
    {mgChangedNumber, QT_TRANSLATE_NOOP("messages", "%1: nr.%2 to nr.%3")},
    {mgDeletedOptions, QT_TRANSLATE_NOOP("messages", "%1: deleted options %2")},
    {mgOptionBack, QT_TRANSLATE_NOOP("messages", "%1: option %2 back")},
    {mgOptionsBack, QT_TRANSLATE_NOOP("messages", "%1: options %2 back")},
    {mgMarkChanged, QT_TRANSLATE_NOOP("messages", "%1: mark")},
    {mgOptionsShown, QT_TRANSLATE_NOOP("messages", "options shown")},
    {mgOptionsHidden, QT_TRANSLATE_NOOP("messages", "options hidden")},
    {mgTheBoard, QT_TRANSLATE_NOOP("messages", "the board")},
    {mgOneCell, QT_TRANSLATE_NOOP("messages", "1 cell")},
    {mgCells, QT_TRANSLATE_NOOP("messages", "%1 cells")},
    {mgNoNewPuzzleStopped, QT_TRANSLATE_NOOP("messages", "no new puzzle: stopped")},
    {mgReading, QT_TRANSLATE_NOOP("messages", "reading %1...")},
    {mgNotReadStopped, QT_TRANSLATE_NOOP("messages", "nothing read: stopped")},
    {mgNoNewPuzzle, QT_TRANSLATE_NOOP("messages", "no new puzzle: %1")},
    {mgMaking, QT_TRANSLATE_NOOP("messages", "making a %1 x %1 puzzle of grade %2 (%3)...")},
    {mgMakingAttempt,
     QT_TRANSLATE_NOOP("messages", "making a %1 x %1 puzzle of grade %2 (%3)... attempt %4")},
    {mgNewPuzzle, QT_TRANSLATE_NOOP("messages", "new puzzle")},
    {mgTheNewPuzzle, QT_TRANSLATE_NOOP("messages", "the new puzzle")},
    {mgMakingDaily,
     QT_TRANSLATE_NOOP("messages", "making the puzzle of the day %1 (%2 x %2, %3)...")},
    {mgDailyPuzzle, QT_TRANSLATE_NOOP("messages", "puzzle of the day %1")},
    // ---- the window's caption
    {mgCaption, QT_TRANSLATE_NOOP("messages", "Ordano")},
    {mgCaptionEmpty, QT_TRANSLATE_NOOP("messages", "Ordano: ")},
    {mgCaptionFile, QT_TRANSLATE_NOOP("messages", "Ordano: %1")},
    {mgCaptionNew, QT_TRANSLATE_NOOP("messages", "Ordano: new %1 x %1 %2")},
    {mgCaptionDaily, QT_TRANSLATE_NOOP("messages", "Ordano: puzzle of the day %1")},
    // ---- puzzles from files, pictures and the clipboard
    {mgFileTooLarge, QT_TRANSLATE_NOOP("messages", "file too large: %1")},
    // ---- why a file or a text holds no puzzle, as ordano-cli says it too
    {mgNoPuzzle, QT_TRANSLATE_NOOP("messages", "not a puzzle")},
    {mgEmptyFileAlone, QT_TRANSLATE_NOOP("messages", "empty file")},
    {mgShortRecord, QT_TRANSLATE_NOOP("messages", "short record (%1 bytes)")},
    {mgFolderNotPuzzleFile, QT_TRANSLATE_NOOP("messages", "a folder, not a puzzle file")},
    {mgFolderNotPicture, QT_TRANSLATE_NOOP("messages", "a folder, not a picture")},
    {mgPermissionDenied, QT_TRANSLATE_NOOP("messages", "permission denied")},
    {mgPaste, QT_TRANSLATE_NOOP("messages", "paste: %1")},
    {mgPasteNothing, QT_TRANSLATE_NOOP("messages", "paste: the clipboard holds no puzzle")},
    {mgPasted, QT_TRANSLATE_NOOP("messages", "pasted")},
    {mgPastedPuzzle, QT_TRANSLATE_NOOP("messages", "pasted puzzle")},
    {mgPastedPicture, QT_TRANSLATE_NOOP("messages", "pasted picture")},
    {mgRead, QT_TRANSLATE_NOOP("messages", "read: %1")},
    {mgCheckPlaces, QT_TRANSLATE_NOOP("messages", "check %1")},
    {mgNotAPicture, QT_TRANSLATE_NOOP("messages", "not a picture")},
    {mgNotAPictureCutShort, QT_TRANSLATE_NOOP("messages", "not a picture: cut short")},
    {mgNoPuzzleInPicture, QT_TRANSLATE_NOOP("messages", "no puzzle found in the picture")},
    {mgPictureTooLarge, QT_TRANSLATE_NOOP("messages", "picture too large: %1 x %2 pixels")},
    {mgSignBetween, QT_TRANSLATE_NOOP("messages", "the sign between %1 and %2")},
    {mgWayUp, QT_TRANSLATE_NOOP("messages", "which way up the board is")},
    {mgReadAs, QT_TRANSLATE_NOOP("messages", "%1 read as %2, the one reading with one solution")},
    {mgReadAsEmpty, QT_TRANSLATE_NOOP("messages", "empty")},
    {mgNoSign, QT_TRANSLATE_NOOP("messages", "no sign")},
    {mgOneReading, QT_TRANSLATE_NOOP("messages", "read as %1, the one reading with one solution")},
    {mgTwoPuzzles, QT_TRANSLATE_NOOP("messages", "two puzzles in the picture, read the larger")},
    {mgHandwrittenLeftOut, QT_TRANSLATE_NOOP("messages", "%1 handwritten digits left out")},
    {mgOneHandwrittenLeftOut, QT_TRANSLATE_NOOP("messages", "1 handwritten digit left out")},
    {mgPencilLeftOut, QT_TRANSLATE_NOOP("messages", "pencil marks left out")},
    // ---- the looks
    {mgZoom, QT_TRANSLATE_NOOP("messages", "zoom %1%")},
    {mgColours, QT_TRANSLATE_NOOP("messages", "colours: %1")},
    {mgColoursOfDesktop, QT_TRANSLATE_NOOP("messages", "colours: %1 (%2)")},
    {mgThemeLight, QT_TRANSLATE_NOOP("messages", "light")},
    {mgThemeDark, QT_TRANSLATE_NOOP("messages", "dark")},
    {mgThemeDesktop, QT_TRANSLATE_NOOP("messages", "as the desktop")},
    // ---- the options check
    {mgOptionsMissingInCell, QT_TRANSLATE_NOOP("messages", "options missing in cell %1")},
    {mgMissingInRow, QT_TRANSLATE_NOOP("messages", "missing option (%1) in row %2")},
    {mgMissingInColumn, QT_TRANSLATE_NOOP("messages", "missing option (%1) in column %2")},
    // ---- what a puzzle is
    {mgOneSolutionGrade, QT_TRANSLATE_NOOP("messages", "one solution, grade %1 (%2)")},
    {mgOneSolutionBeyond, QT_TRANSLATE_NOOP("messages", "one solution, beyond the hints")},
    {mgNoSolution, QT_TRANSLATE_NOOP("messages", "no solution")},
    {mgNoSolutionBecause, QT_TRANSLATE_NOOP("messages", "no solution: %1")},
    {mgSeveralSolutions, QT_TRANSLATE_NOOP("messages", "more than one solution: %1 differ")},
    {mgBreakTheRules, QT_TRANSLATE_NOOP("messages", "%1 and %2 break the rules")},
    {mgSizeOutOfRange, QT_TRANSLATE_NOOP("messages", "size %1 is not %2 to %3")},
    {mgGradeOutOfRange, QT_TRANSLATE_NOOP("messages", "grade %1 is not 1 to %2")},
    {mgNoPuzzleOfGrade, QT_TRANSLATE_NOOP("messages", "no %1 x %1 puzzle of grade %2 (%3)")},
    {mgStopped, QT_TRANSLATE_NOOP("messages", "stopped")},
    // ---- hints
    {mgPressHint,
     QT_TRANSLATE_NOOP("messages", "%1.....press HINT or ENTER to eliminate red options")},
    {mgNoHints, QT_TRANSLATE_NOOP("messages", "no hints")},
    {mgOptionsDeleted, QT_TRANSLATE_NOOP("messages", "options deleted")},
    {mgHintsProcessed, QT_TRANSLATE_NOOP("messages", "hints processed")},
    {mgRow, QT_TRANSLATE_NOOP("messages", "row %1")},
    {mgColumn, QT_TRANSLATE_NOOP("messages", "column %1")},
    {mgCellIs, QT_TRANSLATE_NOOP("messages", "%1 is %2")},
    {mgRowCompare, QT_TRANSLATE_NOOP("messages", "%1 (< , >) row compare")},
    {mgColCompare, QT_TRANSLATE_NOOP("messages", "%1 (< , >) column compare")},
    {mgRowCompare2, QT_TRANSLATE_NOOP("messages", "%1 (<> , ><) row compare")},
    {mgColCompare2, QT_TRANSLATE_NOOP("messages", "%1 (<> , ><) column compare")},
    {mgSingleOptionCell, QT_TRANSLATE_NOOP("messages", "%1 single option cell (%2)")},
    {mgSingleCellForOption, QT_TRANSLATE_NOOP("messages", "%1 single cell for option (%2)")},
    {mgFullOptionCells, QT_TRANSLATE_NOOP("messages", "full option cells")},
    {mgLineMarksAbove,
     QT_TRANSLATE_NOOP("messages", "%1 line marks: %2 of %3 are smaller, so %1 is above %4")},
    {mgLineMarksBelow,
     QT_TRANSLATE_NOOP("messages", "%1 line marks: %2 of %3 are greater, so %1 is below %4")},
    {mgNumberMarksAbove,
     QT_TRANSLATE_NOOP("messages",
                       "%1: %2 only in %3, all smaller than %4, so %4 is above %2 (number marks)")},
    {mgNumberMarksBelow,
     QT_TRANSLATE_NOOP("messages",
                       "%1: %2 only in %3, all greater than %4, so %4 is below %2 (number marks)")},
    {mgPositionalRows,
     QT_TRANSLATE_NOOP("messages", "positional set: %1 in rows %2 only in columns %3")},
    {mgPositionalColumns,
     QT_TRANSLATE_NOOP("messages", "positional set: %1 in columns %2 only in rows %3")},
    {mgForcingChain,
     QT_TRANSLATE_NOOP("messages", "chain: if %1 and %2 loses its last option; so %3 is not %4")},
    {mgChainEnds, QT_TRANSLATE_NOOP("messages", "chain ends: if %1 is not %2 it is %3; so %1 or "
                                                "%4 is %2, and %5, in line with both, is not %2")},
    {mgChainEndsMany,
     QT_TRANSLATE_NOOP("messages", "chain ends: if %1 is not %2 it is %3; so %1 or %4 is %2, "
                                   "and %5, in line with both, are not %2")},
    {mgLastResort, QT_TRANSLATE_NOOP("messages", "last resort: no rule gets further here, so the "
                                                 "puzzle's one solution is looked up: %1 is %2")},
    {mgTrial, QT_TRANSLATE_NOOP("messages", "suppose %1 = %2: then %3; %2 leaves %1")},
    {mgDeepTrial,
     QT_TRANSLATE_NOOP("messages",
                       "suppose %1 = %2 and try each option again inside: then %3; %2 leaves %1")},
    {mgNoOptionLeft, QT_TRANSLATE_NOOP("messages", "%1 has no option left")},
    {mgNoPlaceFor, QT_TRANSLATE_NOOP("messages", "%1 has no place for %2")},
    // ---- the text formats' reasons for refusing a text
    {mgTfEmpty, QT_TRANSLATE_NOOP("messages", "no grid picture: the text is empty")},
    {mgTfLineCount,
     QT_TRANSLATE_NOOP("messages", "a grid picture has 2N-1 lines for N from 4 to 9, found %1")},
    {mgTfLineCountOfSize,
     QT_TRANSLATE_NOOP("messages", "a %1 x %1 grid picture has %2 lines, found %3")},
    {mgTfAt, QT_TRANSLATE_NOOP("messages", "line %1, column %2: %3")},
    {mgTfCellMissing, QT_TRANSLATE_NOOP("messages", "cell %1 missing")},
    {mgTfTooLarge, QT_TRANSLATE_NOOP("messages", "%1 is too large for a %2 x %2 grid")},
    {mgTfTwiceInRow, QT_TRANSLATE_NOOP("messages", "%1 twice in row %2 (%3 and %4)")},
    {mgTfTwiceInColumn, QT_TRANSLATE_NOOP("messages", "%1 twice in column %2 (%3 and %4)")},
    {mgTfBadCell, QT_TRANSLATE_NOOP("messages", "bad character %1 (a cell is '1' to '%2' or '.')")},
    {mgTfBadBetween,
     QT_TRANSLATE_NOOP("messages", "bad character %1 (between cells: ' ', '<' or '>')")},
    {mgTfMarkAfterLastColumn, QT_TRANSLATE_NOOP("messages", "mark %1 after the last column")},
    {mgTfAfterLastCell, QT_TRANSLATE_NOOP("messages", "%1 after the last cell")},
    {mgTfAfterLastColumn, QT_TRANSLATE_NOOP("messages", "%1 after the last column")},
    {mgTfBlankBetweenMarks,
     QT_TRANSLATE_NOOP("messages", "bad character %1 (blank between marks)")},
    {mgTfBadMark, QT_TRANSLATE_NOOP("messages", "bad character %1 (a mark is '^' or 'v')")},
    {mgTfTab, QT_TRANSLATE_NOOP("messages", "tab")},
    {mgTfByte, QT_TRANSLATE_NOOP("messages", "byte 0x%1")},
    {mgTfIdCell, QT_TRANSLATE_NOOP("messages", "cell %1 (%2): %3")},
    {mgTfNumberMissing, QT_TRANSLATE_NOOP("messages", "number missing")},
    {mgTfNumberExpected, QT_TRANSLATE_NOOP("messages", "number expected, found %1")},
    {mgTfBadLetter, QT_TRANSLATE_NOOP("messages", "bad character %1 (marks are U, R, D and L)")},
    {mgTfOffGrid, QT_TRANSLATE_NOOP("messages", "%1 points off the grid")},
    {mgTfContradicts, QT_TRANSLATE_NOOP("messages", "%1 contradicts %2 of %3")},
    {mgTfSizeExpected,
     QT_TRANSLATE_NOOP("messages", "game id: size expected at the start, as in 5:")},
    {mgTfBadParameters,
     QT_TRANSLATE_NOOP("messages", "game id: '%1' is not a size with parameters (as in 5de:)")},
    {mgTfAdjacent,
     QT_TRANSLATE_NOOP(
         "messages",
         "game id: '%1' is the adjacent variant, another puzzle (its marks are not < or >)")},
    {mgTfSeed, QT_TRANSLATE_NOOP("messages", "game id: '%1#' starts a random seed, not a puzzle; "
                                             "give the game id ('%1:' and the cells)")},
    {mgTfColonExpected, QT_TRANSLATE_NOOP("messages", "game id: ':' expected after the size")},
    {mgTfBadSize, QT_TRANSLATE_NOOP("messages", "game id: size %1 is not 4 to 9")},
    {mgTfCellCount, QT_TRANSLATE_NOOP("messages", "a %1 x %1 game id has %2 cells, found %3")},
    // ---- grades
    {mgGradeNone, QT_TRANSLATE_NOOP("messages", "none")},
    {mgGradeBasic, QT_TRANSLATE_NOOP("messages", "basic")},
    {mgGradeMarks, QT_TRANSLATE_NOOP("messages", "marks")},
    {mgGradeSets, QT_TRANSLATE_NOOP("messages", "sets")},
    {mgGradeChains, QT_TRANSLATE_NOOP("messages", "chains")},
    {mgGradeTrial, QT_TRANSLATE_NOOP("messages", "trial")},
    {mgGradeDeepTrial, QT_TRANSLATE_NOOP("messages", "deep trial")},
    // ---- the rules' names
    {mgRuleRowCompare, QT_TRANSLATE_NOOP("messages", "row compare")},
    {mgRuleColCompare, QT_TRANSLATE_NOOP("messages", "column compare")},
    {mgRuleRowCompare2, QT_TRANSLATE_NOOP("messages", "two-sided row compare")},
    {mgRuleColCompare2, QT_TRANSLATE_NOOP("messages", "two-sided column compare")},
    {mgRuleRowSubset, QT_TRANSLATE_NOOP("messages", "row full option cells")},
    {mgRuleColSubset, QT_TRANSLATE_NOOP("messages", "column full option cells")},
    {mgRuleLineMarks, QT_TRANSLATE_NOOP("messages", "line marks")},
    {mgRuleNumberMarks, QT_TRANSLATE_NOOP("messages", "number marks")},
    {mgRulePositionalSet, QT_TRANSLATE_NOOP("messages", "positional set")},
    {mgRuleForcingChain, QT_TRANSLATE_NOOP("messages", "chain")},
    {mgRuleChainEnds, QT_TRANSLATE_NOOP("messages", "chain ends")},
    {mgRuleTrial, QT_TRANSLATE_NOOP("messages", "trial")},
    {mgRuleDeepTrial, QT_TRANSLATE_NOOP("messages", "deep trial")},
    {mgRuleLastResort, QT_TRANSLATE_NOOP("messages", "last resort")},
}};

// Proves at compile time what messageTemplate() relies on when it uses an id as an index: row i
// carries the id with value i. A row left out in the middle moves the later ones up by one.
// Without the mgText row, for example, index 1 would hold mgWithDiagnosis, whose value is 2, and
// the build would stop there instead of the program showing wrong sentences.
constexpr bool inOrder() {
    // The array's size is mgCount, not the number of rows written, so the loop also reaches a slot
    // that no row fills. The null test matters because english() turns the pointer into a
    // std::string, which is undefined for a null pointer; a message without wording therefore
    // needs "" as its text, as mgNone has.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<std::size_t>(table[i].id) != i || table[i].english == nullptr) return false;
    return true;
}
// A new message needs its id and its row at the same position, or the build stops here. This is
// the only call of inOrder(), so the check costs nothing at run time.
static_assert(inOrder(), "one row per message, in the order of TMessageId");

} // namespace

// Wraps text that is not to be looked up, such as a file name or a cell's name, so that it can
// stand as an argument of another message. The string is taken by value and moved on, so a caller
// handing over a temporary pays for no copy.
TMessage TMessage::verbatim(std::string s) {
    TMessage m;
    // english() reads the text member for this id alone; under another id the string would be
    // ignored and the table's template used instead.
    m.id = mgText;
    m.text = std::move(s);
    return m;
}

// Renders the message from the inside out: each argument becomes a string by the same method, then
// the results go into this message's template. With the verbatim arguments "B3" and "5",
// mgAddedNumber gives "B3: added nr.5"; put inside mgUndone, that gives "undone: B3: added nr.5".
// The recursion ends at verbatim texts and at messages without arguments, and goes as deep as the
// messages are nested.
std::string TMessage::english() const {
    // This has to come before the table lookup. verbatim() stores its string in text and not in
    // args, so filling the "%1" row of mgText would lose it. Returning directly also keeps a
    // percent sign in the string from being read as a placeholder.
    if (id == mgText) return text;
    std::vector<std::string> parts;
    parts.reserve(args.size());
    // The order is kept, so args[0] fills %1, args[1] fills %2, and so on. Changing the order of a
    // message's arguments thus changes the meaning of its template, and of each translation that
    // uses the same numbers.
    for (const TMessage& a : args) parts.push_back(a.english());
    // The number of arguments is not compared with the placeholders in the template. One too few
    // leaves a visible "%2" in the sentence, and one too many is dropped without notice.
    return fillTemplate(messageTemplate(id), parts);
}

// The span refers to the table itself and copies nothing. It stays valid for the whole run, since
// the table has static storage, and its index is the message id.
std::span<const TMessageTemplate> messageTable() {
    return table;
}

// A plain index, not a search, which is right only as long as inOrder() holds. The pointer is to a
// string literal, so the caller must not free it, and it is not null for any row of the table.
const char* messageTemplate(TMessageId id) {
    // mgCount is the number of messages and not a message, so it is refused along with whatever
    // lies above it. Such an id renders as an empty string instead of reading past the end of the
    // table.
    return id < mgCount ? table[id].english : "";
}

// Copies the pattern from left to right in a single pass and puts parts[n-1] where %n stands. A
// placeholder may occur more than once or out of order: "new %1 x %1 %2" with "5" and "basic"
// gives "new 5 x 5 basic". This freedom is what lets a translation arrange the parts to suit its
// own grammar.
std::string fillTemplate(const std::string& pattern, const std::vector<std::string>& parts) {
    std::string out;
    // The 16 bytes for each part are only an estimate to save reallocations; longer parts still
    // fit, as the string grows when it has to.
    out.reserve(pattern.size() + 16 * parts.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A placeholder is a percent sign and exactly one digit from 1 to 9, so "%12" means part 1
        // followed by a "2", and "%0" is plain text. A percent sign at the very end is plain text
        // too: "zoom %1%" with "150" gives "zoom 150%". There is no escape, so a template cannot
        // show a literal "%1" when a first part is given.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            // Templates count from 1 and the vector from 0, so the digit '3' becomes index 2.
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A number with no part behind it is left as written: "%1 and %2" with the single part
            // "a" gives "a and %2". The test also keeps the index within the vector.
            if (n < parts.size()) {
                // The part goes into the output and never back into the pattern, so it is not
                // scanned again. A file called "100%2.txt" keeps its name even when the template
                // has a second part to offer.
                out += parts[n];
                // Steps over the digit, while the loop's own increment steps over the percent
                // sign. Without it the digit would be printed after the part, as in "B31: added"
                // for "B3: added".
                ++i;
                continue;
            }
        }
        // Also reached by a percent sign that starts no usable placeholder; the character after it
        // is then looked at afresh in the next round. Working byte by byte does no harm to UTF-8
        // text, because the bytes of a multi-byte character are all above 0x7F and cannot be taken
        // for a percent sign.
        out += c;
    }
    return out;
}

// Joins the items as a sentence would, with commas and an "and" before the last: a, b and c become
// mgAnd(mgComma(a, b), c), which reads "a, b and c". The result is a message and not a string, so
// both joining words can still be translated. Items are taken as they come, with no sorting and no
// removal of duplicates.
TMessage listMessage(const std::vector<TMessage>& items) {
    // Without this, front() on an empty vector would be undefined. The caller gets a
    // default-constructed message.
    if (items.empty()) return {};
    // The first item starts the chain unjoined, so a list of one is returned as that item itself,
    // with no joining word around it.
    TMessage out = items.front();
    // Each round wraps what has been built so far as the first argument of a new message, so the
    // nesting grows to the left by one level per item. With three items, i = 1 gives mgComma
    // because 2 is not 3, and i = 2 gives mgAnd because 3 is 3. With two items the only round is
    // the last one, giving "a and b". The new message is complete before it is assigned, so moving
    // out into it and then overwriting out is well defined.
    for (std::size_t i = 1; i < items.size(); ++i)
        out = TMessage(i + 1 == items.size() ? mgAnd : mgComma, std::move(out), items[i]);
    return out;
}

// Builds the same left-leaning chain as listMessage() but joins with mgComma throughout, so a, b
// and c read "a, b, c". It suits lists that stand inside a longer sentence, where an "and" could
// be taken for part of that sentence.
TMessage commaList(const std::vector<TMessage>& items) {
    // Guards front() as in listMessage(), with the same default-constructed message for an empty
    // list.
    if (items.empty()) return {};
    TMessage out = items.front();
    // Starts at the second item, as the first is already in out; a single item therefore comes
    // back without a comma. Three items give mgComma(mgComma(a, b), c), which english() renders
    // from the innermost pair outwards.
    for (std::size_t i = 1; i < items.size(); ++i)
        out = TMessage(mgComma, std::move(out), items[i]);
    return out;
}

} // namespace ordano
