/*
 * Reads, writes and counts calendar dates, and makes the puzzle that belongs to a date. dayNumber
 * and dateOfDay are each other's inverse; the weekday and the seed both come from the day number,
 * and dailyPuzzle hands the weekday's size and grade to the generator with that seed. A change to
 * the day count, the series number or the week's table gives dates other puzzles.
 */
#include "daily.h"

#include <array>
#include <cstdio>

namespace ordano {
namespace {

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must be 1 to 12 here, as it indexes the table; parseDate tests that first.
    return month == 2 && isLeap(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// The series of the days' seeds: one number for all, the day its index.
constexpr std::uint64_t dailySeries = 0x4f7264616e6f4431; // "OrdanoD1"

} // namespace

std::optional<TDate> parseDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // With digits alone in these places, std::stoi below can neither throw nor take a sign or a
    // space.
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const TDate d{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)),
                  std::stoi(text.substr(8, 2))};
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > daysInMonth(d.year, d.month))
        return std::nullopt;
    return d;
}

std::string dateText(const TDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

long long dayNumber(const TDate& date) {
    // Years counted from March, so that the leap day ends a year.
    const long long y = date.year - (date.month <= 2 ? 1 : 0);
    // Rounds down for years before 0 too, where plain division would round towards zero; yearOfEra
    // is thus 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    // Days since 1 March: for 18 December the month counts as 9, (153 * 9 + 2) / 5 = 275, and 17
    // more make 292.
    const long long dayOfYear =
        (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days; 719468 is the count from 1 March of year 0 to 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

TDate dateOfDay(long long days) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // Takes the leap days out before dividing by 365, so that the last day of a leap year does not
    // slip into the next year.
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Undoes the month formula of dayNumber: 292 gives (1460 + 2) / 153 = 9, so December, and 292
    // - 275 + 1 = 18.
    const long long m = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * m + 2) / 5 + 1);
    const int month = static_cast<int>(m < 10 ? m + 3 : m - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int weekday(const TDate& date) {
    // 1970-01-01 was a Thursday.
    const long long w = (dayNumber(date) + 3) % 7;
    // The remainder is negative for early dates: day -4 gives -1, which becomes 6, a Sunday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

TDailyKind dailyKind(const TDate& date) {
    static constexpr std::array<TDailyKind, 7> week{
        {{5, 1}, {6, 2}, {6, 3}, {7, 3}, {7, 4}, {8, 4}, {9, 5}}};
    return week[static_cast<std::size_t>(weekday(date))];
}

std::uint64_t dailySeed(const TDate& date) {
    return seriesSeed(dailySeries, static_cast<int>(dayNumber(date)));
}

TGenerated dailyPuzzle(const TDate& date, const std::atomic<bool>* stop,
                       const TGenerateProgress& progress, int threads) {
    const TDailyKind kind = dailyKind(date);
    return generatePuzzle(kind.size, kind.grade, dailySeed(date), stop, progress, threads);
}

} // namespace ordano
