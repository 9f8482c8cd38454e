// The puzzle of the day: dates, weekdays, and the days' puzzles pinned.
#include "daily.h"
#include "textformat.h"

#include <gtest/gtest.h>

namespace ordano {
namespace {

TEST(daily, datesAsWritten) {
    struct TCase {
        const char* text;
        bool valid;
    };
    const TCase cases[] = {
        {"2026-12-18", true},  {"2024-02-29", true},  {"2000-02-29", true},  {"1900-02-29", false},
        {"2026-02-29", false}, {"2026-13-01", false}, {"2026-04-31", false}, {"2026-00-10", false},
        {"2026-1-5", false},   {"26-12-18", false},   {"2026/12/18", false}, {"2026-12-18x", false},
        {"", false},           {"today", false},      {"0000-01-01", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TDate> d = parseDate(c.text);
        EXPECT_EQ(d.has_value(), c.valid);
        if (d) {
            EXPECT_EQ(dateText(*d), c.text);
        }
    }
}

TEST(daily, daysAndWeekdays) {
    EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(dayNumber({1969, 12, 31}), -1);
    EXPECT_EQ(dayNumber({2000, 3, 1}), 11017);
    EXPECT_EQ(weekday({1970, 1, 1}), 3);   // a Thursday
    EXPECT_EQ(weekday({2026, 12, 18}), 4); // a Friday
    EXPECT_EQ(weekday({2000, 2, 29}), 1);  // a Tuesday
    // Every day of four centuries back from its number.
    for (long long n = dayNumber({1900, 1, 1}); n <= dayNumber({2300, 12, 31}); n += 7) {
        const TDate d = dateOfDay(n);
        ASSERT_EQ(dayNumber(d), n) << dateText(d);
        ASSERT_TRUE(parseDate(dateText(d))) << dateText(d);
    }
}

TEST(daily, theWeekGoesFromGentleToHard) {
    // Monday 2026-12-14 to Sunday 2026-12-20.
    const TDailyKind week[] = {{5, 1}, {6, 2}, {6, 3}, {7, 3}, {7, 4}, {8, 4}, {9, 5}};
    for (int i = 0; i < 7; ++i) {
        const TDate d{2026, 12, 14 + i};
        EXPECT_EQ(dailyKind(d), week[i]) << dateText(d);
        EXPECT_TRUE(gradeFeasible(week[i].size, week[i].grade));
    }
    EXPECT_NE(dailySeed({2026, 12, 14}), dailySeed({2026, 12, 21}));
}

// The puzzles of these days were shown by a version: they must stay what
// they are. When a change of the generator fails this, keep the old puzzles
// of every day shown so far and let the new generator make the days after.
TEST(daily, pastDaysKeepTheirPuzzles) {
    struct TCase {
        const char* date;
        const char* id;
    };
    const TCase pinned[] = {
        {"2026-12-14", "5:0,0D,0,0R,0D,0D,0,0,0U,0,0,0R,0,0,0U,0,0,0,0U,0UL,0,0,0U,0,0U"},
        {"2026-12-15", "6:0R,0,0L,0L,0R,0D,0,0D,0U,0L,0D,0,0,0,0,0R,0,0,0R,0U,0,0,4,0,4,0,0D,0L,0,"
                       "0U,0,0,0,0L,0,0"},
        {"2026-12-16",
         "6:0,0R,0,0,0,0,0U,0,0D,0,0U,0,0,0,0,0R,0,0,0U,0L,0,0,0R,0U,0,0R,0,0,0U,0,2,0,0,0L,0L,0L"},
        {"2026-12-17", "7:0R,0,0D,6,0,0L,0,0U,0,0D,0L,0,0,0,0,4,0,0U,0D,0D,0U,4D,0,0,0,0,0,0,0,0,"
                       "0L,0,0R,0D,0,0,0,0L,0L,0UDL,0R,0U,0,0L,0L,0,0,0R,0"},
        {"2026-12-18", "7:0D,0,0,0,2,6,0,0,0,0,0,0D,0,0D,0,0D,0R,0UD,5,0,0,0,0,0U,0,3R,0,0,0,0,0D,"
                       "0D,0,0,1,0,0U,0,0,0,0D,0L,0U,2,0R,0,0L,0,5"},
        {"2026-12-19",
         "8:0R,0,0L,0D,0D,0,0R,0,0,0,0,0R,0,0L,0,0,0U,4,0L,0,0,0U,0L,0D,0U,0,0RL,0D,0,0L,0L,0D,0U,"
         "0,0L,3L,0,0,7,0,0R,2,0R,0R,0,0U,0R,0,8,0,0,0,0D,0,0,0,0,0,0,0L,0,0,5R,0"},
        {"2026-12-20", "9:0,0D,0,0R,0,0D,9,0R,0D,0,0D,0,0,0R,0,0,0,0L,0U,0D,0U,0L,0U,0R,0,0UD,0L,0,"
                       "0L,0,0UD,0,0,7,0,0U,0,0,0,0,0,0,0,6,0U,1,0U,0R,0,3,0,0,0,0,0D,4,0,2,0U,0R,"
                       "0,7UR,0U,0,0,0D,0,0,0,0DL,0D,0,0,0U,0,0L,0R,0,0,0,0"},
    };
    for (const TCase& c : pinned) {
        const TGenerated g = dailyPuzzle(*parseDate(c.date));
        ASSERT_TRUE(g.ok) << c.date << ": " << g.message;
        EXPECT_EQ(formatGameId(g.puzzle), c.id) << c.date;
    }
}

} // namespace
} // namespace ordano
