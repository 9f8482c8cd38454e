// ordano-cli daily: the puzzle of the day, the same as the window's Ctrl+D.
#include "commands.h"
#include "common.h"
#include "daily.h"
#include "rules.h"
#include "textformat.h"

#include <ctime>
#include <iostream>
#include <string>

namespace ordano {
namespace {

// The sizes and grades by weekday are written out by hand here, while the command takes them from
// dailyKind; a change there needs one in this text.
const char* const dailyHelp = R"txt(
Prints the puzzle of the day as a game id: the same puzzle for everybody on
the date DATE (YYYY-MM-DD; default today, by this computer's clock and time
zone). Its size and grade go by the weekday: Monday 5 x 5 basic, Tuesday
6 x 6 marks, Wednesday 6 x 6 sets, Thursday 7 x 7 sets, Friday 7 x 7 chains,
Saturday 8 x 8 chains, Sunday 9 x 9 trial.
With --json one object: date, weekday, size, grade, grade_name and id.
Exit status 2 for a date the calendar has not or bad arguments; Ctrl+C
stops it (status 130).
)txt";

// Monday has to stay first: weekday(date) is used directly as the index, so it counts from 0 for
// Monday to 6 for Sunday.
const char* const weekdayNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                    "Friday", "Saturday", "Sunday"};

TDate today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0: 124 and 1 stand for February 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int cmdDaily(const TCliIo& io, const std::vector<std::string>& args) {
    TOptions options;
    if (!parseOptions(io, "daily", {"--json"}, args, options)) return exitBadInput;
    if (options.files.size() > 1) return usageError(io, "daily takes at most one DATE");
    // The clock is read once, so the puzzle, its size and its weekday belong to the same date even
    // if midnight passes meanwhile.
    TDate date = today();
    if (!options.files.empty()) {
        const std::optional<TDate> given = parseDate(options.files[0]);
        if (!given)
            return usageError(io, "daily: '" + shownName(options.files[0]) +
                                      "' is no date of the form YYYY-MM-DD");
        date = *given;
    }
    // Used for the JSON fields only; dailyPuzzle is given the date and not this kind.
    const TDailyKind kind = dailyKind(date);
    const TGenerated made = dailyPuzzle(date, io.stop, {}, coreCount());
    // Tested before made.ok, so that a stopped run does not also report a failed puzzle; runCli
    // prints the "interrupted" line.
    if (interrupted(io)) return exitInterrupted;
    if (!made.ok) {
        errorLine(io, "daily: " + made.message);
        return exitNone;
    }
    const std::string id = formatGameId(made.puzzle);
    if (options.json)
        io.out << TJsonObject()
                      .add("date", dateText(date))
                      .add("weekday", weekdayNames[weekday(date)])
                      .add("size", kind.size)
                      .add("grade", kind.grade)
                      .add("grade_name", gradeName(kind.grade))
                      .add("id", id)
                      .text()
               << std::endl;
    else
        io.out << id << std::endl;
    return exitOk;
}

} // namespace

const TCommand dailyCommand{"daily", "[DATE] [--json]",
                            "the puzzle of the day (DATE YYYY-MM-DD, default today)", cmdDaily,
                            dailyHelp};

} // namespace ordano
