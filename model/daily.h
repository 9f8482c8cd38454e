// The puzzle of the day: the same puzzle for everybody on a date, its size
// and grade by the weekday (gentle on Monday, hard on Sunday), made from a
// seed that the date gives.
#pragma once

#include "generate.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace ordano {

struct TDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    friend bool operator==(const TDate&, const TDate&) = default;
};

// "2026-12-18"; nothing for another form or a day the calendar has not.
std::optional<TDate> parseDate(const std::string& text);
std::string dateText(const TDate& date);
// Days since 1970-01-01, negative before it.
long long dayNumber(const TDate& date);
TDate dateOfDay(long long days);
// 0 for Monday to 6 for Sunday.
int weekday(const TDate& date);

struct TDailyKind {
    int size = 0;
    int grade = 0;
    friend bool operator==(const TDailyKind&, const TDailyKind&) = default;
};

// Monday 5 x 5 basic, Tuesday 6 x 6 marks, Wednesday 6 x 6 sets, Thursday
// 7 x 7 sets, Friday 7 x 7 chains, Saturday 8 x 8 chains, Sunday 9 x 9 trial.
TDailyKind dailyKind(const TDate& date);
std::uint64_t dailySeed(const TDate& date);

// The day's puzzle. A day's puzzle must never change once a version has
// shown it: the tests pin the puzzles of a run of days, so that a change of
// the generator that would give past days other puzzles is seen.
TGenerated dailyPuzzle(const TDate& date, const std::atomic<bool>* stop = nullptr,
                       const TGenerateProgress& progress = {}, int threads = 1);

} // namespace ordano
