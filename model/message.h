// The program's messages as data: which message, and what fills its
// placeholders. ordano-cli and the tests read them in English; the window
// looks each template up in the desktop's language and fills in the parts,
// translating those that are messages themselves (a rule, a grade, a line)
// and leaving numbers, cell and file names as they are. Plain C++.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ordano {

// Every message of the program, one row each in the table (message.cpp).
enum TMessageId : std::uint8_t {
    mgNone = 0, // the empty line
    mgText,     // a text from outside, shown as it is
    // ---- parts that join others
    mgWithDiagnosis, // the program's message, then what the puzzle is
    mgColon,
    mgAnd,
    mgComma,
    mgAndMore,
    mgInParentheses,
    // ---- game flow
    mgWelcome,
    mgEnterNewGame,
    mgFindSolution,
    mgPressGo,
    mgRemovedPlayerNumbers,
    mgResetToLastMove,
    mgNotSolved,
    mgCongratulations,
    mgSolvedWithHints,
    mgSelectShowOptions,
    mgSolving,
    mgSolvedCount,
    mgNoSolutionComputer,
    mgAddedNumber,
    mgDeletedOption,
    mgNotAnOption,
    mgOptionsRecalculated,
    mgBackupLevel,
    mgBackupsFull,
    mgOutOfBackups,
    mgLastAction,
    mgLoaded,
    mgSaved,
    mgWriteError,
    mgFileNotSaved,
    mgReadError,
    mgFileNotFound,
    mgWrongFileId,
    mgInvalidFile,
    mgSelectNewOrPlay,
    mgSelectPlay,
    mgSelectNew,
    mgOneFileAtATime,
    mgNoManual,
    mgNothingCanShow,
    mgCompareNoSolution,
    mgCompareSeveral,
    mgNoMistake,
    mgOneMistake,
    mgMistakes,
    mgWrongNumber,
    mgDeletedRightOption,
    mgNothingToUndo,
    mgNothingToRedo,
    mgUndone,
    mgRedone,
    mgHintChange,
    mgHintShownChange,
    mgRemovedNumber,
    mgChangedNumber,
    mgDeletedOptions,
    mgOptionBack,
    mgOptionsBack,
    mgMarkChanged,
    mgOptionsShown,
    mgOptionsHidden,
    mgTheBoard,
    mgOneCell,
    mgCells,
    mgNoNewPuzzleStopped,
    mgReading,
    mgNotReadStopped,
    mgNoNewPuzzle,
    mgMaking,
    mgMakingAttempt,
    mgNewPuzzle,
    mgTheNewPuzzle,
    mgMakingDaily,
    mgDailyPuzzle,
    // ---- the window's caption
    mgCaption,
    mgCaptionEmpty,
    mgCaptionFile,
    mgCaptionNew,
    mgCaptionDaily,
    // ---- puzzles from files, pictures and the clipboard
    mgFileTooLarge,
    mgNoPuzzle,
    mgEmptyFileAlone,
    mgShortRecord,
    mgFolderNotPuzzleFile,
    mgFolderNotPicture,
    mgPermissionDenied,
    mgPaste,
    mgPasteNothing,
    mgPasted,
    mgPastedPuzzle,
    mgPastedPicture,
    mgRead,
    mgCheckPlaces,
    mgNotAPicture,
    mgNotAPictureCutShort,
    mgNoPuzzleInPicture,
    mgPictureTooLarge,
    mgSignBetween,
    mgWayUp,
    mgReadAs,
    mgReadAsEmpty,
    mgNoSign,
    mgOneReading,
    mgTwoPuzzles,
    mgHandwrittenLeftOut,
    mgOneHandwrittenLeftOut,
    mgPencilLeftOut,
    // ---- the looks
    mgZoom,
    mgColours,
    mgColoursOfDesktop,
    mgThemeLight,
    mgThemeDark,
    mgThemeDesktop,
    // ---- the options check
    mgOptionsMissingInCell,
    mgMissingInRow,
    mgMissingInColumn,
    // ---- what a puzzle is
    mgOneSolutionGrade,
    mgOneSolutionBeyond,
    mgNoSolution,
    mgNoSolutionBecause,
    mgSeveralSolutions,
    mgBreakTheRules,
    mgSizeOutOfRange,
    mgGradeOutOfRange,
    mgNoPuzzleOfGrade,
    mgStopped,
    // ---- hints
    mgPressHint,
    mgNoHints,
    mgOptionsDeleted,
    mgHintsProcessed,
    mgRow,
    mgColumn,
    mgCellIs,
    mgRowCompare,
    mgColCompare,
    mgRowCompare2,
    mgColCompare2,
    mgSingleOptionCell,
    mgSingleCellForOption,
    mgFullOptionCells,
    mgLineMarksAbove,
    mgLineMarksBelow,
    mgNumberMarksAbove,
    mgNumberMarksBelow,
    mgPositionalRows,
    mgPositionalColumns,
    mgForcingChain,
    mgChainEnds,
    mgChainEndsMany,
    mgLastResort,
    mgTrial,
    mgDeepTrial,
    mgNoOptionLeft,
    mgNoPlaceFor,
    // ---- the text formats' reasons for refusing a text
    mgTfEmpty,
    mgTfLineCount,
    mgTfLineCountOfSize,
    mgTfAt,
    mgTfCellMissing,
    mgTfTooLarge,
    mgTfTwiceInRow,
    mgTfTwiceInColumn,
    mgTfBadCell,
    mgTfBadBetween,
    mgTfMarkAfterLastColumn,
    mgTfAfterLastCell,
    mgTfAfterLastColumn,
    mgTfBlankBetweenMarks,
    mgTfBadMark,
    mgTfTab,
    mgTfByte,
    mgTfIdCell,
    mgTfNumberMissing,
    mgTfNumberExpected,
    mgTfBadLetter,
    mgTfOffGrid,
    mgTfContradicts,
    mgTfSizeExpected,
    mgTfBadParameters,
    mgTfAdjacent,
    mgTfSeed,
    mgTfColonExpected,
    mgTfBadSize,
    mgTfCellCount,
    // ---- grades, by number from 0
    mgGradeNone,
    mgGradeBasic,
    mgGradeMarks,
    mgGradeSets,
    mgGradeChains,
    mgGradeTrial,
    mgGradeDeepTrial,
    // ---- the rules' names, in the order of ruleTable()
    mgRuleRowCompare,
    mgRuleColCompare,
    mgRuleRowCompare2,
    mgRuleColCompare2,
    mgRuleRowSubset,
    mgRuleColSubset,
    mgRuleLineMarks,
    mgRuleNumberMarks,
    mgRulePositionalSet,
    mgRuleForcingChain,
    mgRuleChainEnds,
    mgRuleTrial,
    mgRuleDeepTrial,
    mgRuleLastResort,
    mgCount // not a message: how many there are
};

// A message and the parts that fill its placeholders %1, %2, ... in order:
// each a message of its own, or a text (mgText) kept as it is.
struct TMessage {
    TMessageId id = mgNone;
    std::string text; // mgText only
    std::vector<TMessage> args;

    TMessage() = default;
    // Parts: other messages; texts and whole numbers, kept as they are.
    template <class... A> explicit TMessage(TMessageId messageId, A&&... parts) : id(messageId) {
        args.reserve(sizeof...(parts));
        (args.push_back(part(std::forward<A>(parts))), ...);
    }
    // A text from outside the table: shown as it is in every language.
    static TMessage verbatim(std::string s);

    bool empty() const { return id == mgNone || (id == mgText && text.empty()); }
    // The message in English, as ordano-cli and the tests read it.
    std::string english() const;

    friend bool operator==(const TMessage&, const TMessage&) = default;

  private:
    static TMessage part(TMessage m) { return m; }
    static TMessage part(const std::string& s) { return verbatim(s); }
    static TMessage part(const char* s) { return verbatim(s); }
    template <class N>
    requires(std::is_integral_v<N> && !std::is_same_v<N, char> &&
             !std::is_same_v<N, bool>) static TMessage part(N n) {
        return verbatim(std::to_string(n));
    }
};

// One row of the table: the message and its English template. The window
// looks the template up in the translations (context messageContext).
struct TMessageTemplate {
    TMessageId id;
    const char* english;
};
inline constexpr const char* messageContext = "messages";

// Every message, in the order of TMessageId.
std::span<const TMessageTemplate> messageTable();
const char* messageTemplate(TMessageId id);

// The template with %1, %2, ... replaced by parts, all in one pass (a part
// may hold a %); a placeholder without a part is left as it stands.
std::string fillTemplate(const std::string& pattern, const std::vector<std::string>& parts);

// "A", "A and B", "A, B and C".
TMessage listMessage(const std::vector<TMessage>& items);
// "A, B, C".
TMessage commaList(const std::vector<TMessage>& items);

} // namespace ordano
