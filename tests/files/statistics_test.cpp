/*
 * Checks the log of solved puzzles: one record as a line of JSON, a whole text of such lines, the
 * figures worked out from the records, and the store that keeps them in a file. formatSolvedRecord
 * and parseSolvedRecord are tested as a pair first, since the store tests build their files and
 * expected contents with them. Those tests open a second TStatisticsStore on the same path to see
 * what really reached the disk, and load() comes before append() on each store.
 */
#include "statistics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace ordano {
namespace {

namespace fs = std::filesystem;

// Fills in what a test does not care about: 1 hint, 2 compares, 3 undos and no day. Two calls with
// the same arguments give equal records, which lets the store tests compare whole lists.
TSolvedRecord rec(int size, int grade, long ms, const char* date = "2026-12-16T02:45:00Z") {
    return {date, size, grade, ms, 1, 2, 3, ""};
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(statistics, recordLineRoundTrips) {
    const TSolvedRecord r{"2026-01-02T03:04:05Z", 9, 6, 3723000, 12, 1, 40, ""};
    const std::string line = formatSolvedRecord(r);
    // The order of the keys is fixed when writing, and an empty daily is left out altogether.
    // Reading is looser, as the next text with its shuffled keys shows.
    EXPECT_EQ(line, "{\"date\":\"2026-01-02T03:04:05Z\",\"size\":9,\"grade\":6,\"ms\":3723000,"
                    "\"hints\":12,\"compares\":1,\"undos\":40}");
    std::string error;
    const auto back = parseSolvedRecord(line, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, r);
    // Keys in another order, blanks and an unknown key.
    const auto other = parseSolvedRecord(
        R"( { "undos" : 40, "x": "y", "compares":1,"hints":12,"ms":3723000,"grade":6,"size":9,"date":"2026-01-02T03:04:05Z" } )",
        error);
    ASSERT_TRUE(other) << error;
    EXPECT_EQ(*other, r);
    // A puzzle of the day says its day; records without it read as before.
    TSolvedRecord daily = r;
    daily.daily = "2026-12-18";
    // The expected text is the earlier line without its closing brace, with the day added as the
    // last key.
    EXPECT_EQ(formatSolvedRecord(daily),
              line.substr(0, line.size() - 1) + ",\"daily\":\"2026-12-18\"}");
    const auto dailyBack = parseSolvedRecord(formatSolvedRecord(daily), error);
    ASSERT_TRUE(dailyBack) << error;
    EXPECT_EQ(*dailyBack, daily);
}

TEST(statistics, daysInARowOfThePuzzleOfTheDay) {
    // Each list starts with a record that has no day, so each case also shows that ordinary games
    // neither count nor break a run.
    auto played = [](std::initializer_list<const char*> days) {
        std::vector<TSolvedRecord> rs = {rec(5, 1, 1000)}; // not of a day
        for (const char* d : days) {
            rs.push_back(rec(6, 2, 2000));
            rs.back().daily = d;
        }
        return rs;
    };
    struct TCase {
        const char* what;
        std::vector<TSolvedRecord> records;
        int run;
    };
    // A run has to reach today, the 18th, or yesterday. The records of the 16th to the 18th make
    // 3, because the missing 15th cuts off the 14th. The run that ends on December 1 counts 0, as
    // it is long over by the 18th. The repeated day is given with the later date first, so the
    // records need not be in order of date.
    const TCase cases[] = {
        {"none", played({}), 0},
        {"today only", played({"2026-12-18"}), 1},
        {"up to yesterday, today still to play", played({"2026-12-16", "2026-12-17"}), 2},
        {"a gap ends the run", played({"2026-12-14", "2026-12-16", "2026-12-17", "2026-12-18"}), 3},
        {"across a month and a year's end", played({"2026-11-30", "2026-12-01"}), 0},
        {"the same day twice counts once", played({"2026-12-18", "2026-12-18", "2026-12-17"}), 2},
        {"two days ago is no run", played({"2026-12-16"}), 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(dailyDaysInARow(c.records, "2026-12-18"), c.run) << c.what;
    // Seen from January 1, the days before it are December 31 and 30 of the year before, so the
    // step back has to cross both month and year.
    std::vector<TSolvedRecord> newYear = played({"2026-12-30", "2026-12-31", "2027-01-01"});
    EXPECT_EQ(dailyDaysInARow(newYear, "2027-01-01"), 3);
}

TEST(statistics, badLinesSayWhy) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"date=1", "no record: a line starts with '{'"},
        {R"({"date":"d","size":5,"grade":1,"ms":1,"hints":0,"compares":0})", "no undos"},
        {R"({"date":"d","size":12,"grade":1,"ms":1,"hints":0,"compares":0,"undos":0})", "bad size"},
        {R"({"date":"d","size":5,"grade":1,"ms":-4,"hints":0,"compares":0,"undos":0})", "bad ms"},
        {R"({"size":5,"grade":1,"ms":1,"hints":0,"compares":0,"undos":0})", "no date"},
        {R"({"date":"d" "size":5})", "',' or '}' expected"},
        {R"({"date":"d","size":true})", "bad value of size"},
        {R"({"date":"d)", "unterminated text of date"},
        {R"({"date":"d","size":5,"grade":1,"ms":1,"hints":0,"compares":0,"undos":0,"daily":"12/18"})",
         "bad daily"},
        {R"({"date":"d","size":5,"grade":1,"ms":1,"hints":0,"compares":0,"undos":0} x)",
         "text after the record"},
    };
    // One message comes back per line. Errors in the writing of the line win over missing keys:
    // "size":true is reported as a bad value although grade and the rest are absent as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        EXPECT_FALSE(parseSolvedRecord(c.line, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(statistics, textSkipsBlankLinesAndAnUnfinishedLastLine) {
    const std::string good = formatSolvedRecord(rec(5, 1, 1000));
    // The last line has no line end, as after a write that was cut off, and is passed over without
    // counting as damage: badLine stays 0.
    const auto t = parseStatistics("\n" + good + "\n  \r\n" + good + "\n{\"date\":\"2026");
    EXPECT_EQ(t.records.size(), 2U);
    EXPECT_EQ(t.badLine, 0U);
    const auto bad = parseStatistics(good + "\ngarbage\n" + good + "\n");
    EXPECT_EQ(bad.records.size(), 2U);
    EXPECT_EQ(bad.badLine, 2U);
}

TEST(statistics, summaryPerSizeAndGrade) {
    std::vector<TSolvedRecord> rs;
    // The times are out of order on purpose: the median needs them sorted as 3000, 4000, 5000,
    // 9000, while the list of last times keeps the order of play.
    for (long t : {5000L, 3000L, 9000L, 4000L}) rs.push_back(rec(6, 3, t));
    rs.push_back(rec(5, 1, 7000));
    for (long i = 1; i <= 60; ++i) rs.push_back(rec(9, 4, i * 1000));
    // The 50 limits the list of last times per group, not the count. Of the 60 games the first ten
    // drop out, so the list starts at 11000 while solved stays 60.
    const auto groups = summarizeStatistics(rs, 50);
    ASSERT_EQ(groups.size(), 3U);
    EXPECT_EQ(groups[0].size, 5);
    EXPECT_EQ(groups[0].median, 7000);
    EXPECT_EQ(groups[1].size, 6);
    EXPECT_EQ(groups[1].grade, 3);
    EXPECT_EQ(groups[1].solved, 4);
    EXPECT_EQ(groups[1].best, 3000);
    EXPECT_EQ(groups[1].median, 4500); // the mean of 4000 and 5000
    EXPECT_EQ(groups[1].last, (std::vector<long>{5000, 3000, 9000, 4000}));
    EXPECT_EQ(groups[2].solved, 60);
    ASSERT_EQ(groups[2].last.size(), 50U);
    EXPECT_EQ(groups[2].last.front(), 11000);
    EXPECT_EQ(groups[2].last.back(), 60000);
}

TEST(statistics, clockText) {
    EXPECT_EQ(clockText(0), "0:00");
    // Parts of a second are cut off, not rounded: 65999 ms are 65 whole seconds. Hours appear once
    // there are any, as in 3723 = 3600 + 2 * 60 + 3.
    EXPECT_EQ(clockText(65999), "1:05");
    EXPECT_EQ(clockText(720000), "12:00");
    EXPECT_EQ(clockText(3723000), "1:02:03");
}

class statisticsFile : public ::testing::Test {
  protected:
    // The folder is removed but not made again, because one test needs it missing. Tests that put
    // files there first create it themselves.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("ordano-stats-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        // With an error code remove_all reports a failure instead of throwing, so the clean-up
        // cannot turn a passed test into a failed one.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(statisticsFile, appendsAcrossStarts) {
    // The folder does not exist yet: the first record makes it.
    const fs::path file = dir / "sub" / "statistics.jsonl";
    {
        TStatisticsStore store(file);
        EXPECT_EQ(store.load(), "");
        EXPECT_EQ(store.append(rec(5, 1, 1000)), "");
        EXPECT_EQ(store.append(rec(6, 2, 2000)), "");
    }
    // The first store is gone by now, so these records can come from the file alone.
    TStatisticsStore again(file);
    EXPECT_EQ(again.load(), "");
    EXPECT_EQ(again.records(), (std::vector{rec(5, 1, 1000), rec(6, 2, 2000)}));
    // New content is written under this name first; its absence shows that it was moved into
    // place.
    EXPECT_FALSE(fs::exists(dir / "sub" / "statistics.jsonl.new"));
}

TEST_F(statisticsFile, damagedFileIsSetAsideAndItsGoodRecordsKept) {
    fs::create_directories(dir);
    const fs::path file = dir / "statistics.jsonl";
    const std::string damaged = formatSolvedRecord(rec(5, 1, 1000)) + "\n\x01\x02 not json\n" +
                                formatSolvedRecord(rec(7, 3, 3000)) + "\n";
    std::ofstream(file, std::ios::binary) << damaged;
    // A file set aside before keeps its name.
    std::ofstream(dir / "statistics.jsonl.damaged") << "older";

    TStatisticsStore store(file);
    // The plain ".damaged" name is taken, so the copy gets "-2". The message carries the line
    // number and the parser's own reason.
    EXPECT_EQ(store.load(), "statistics file damaged (line 2: no record: a line starts with "
                            "'{'), set aside as statistics.jsonl.damaged-2; 2 records kept");
    EXPECT_EQ(readAll(dir / "statistics.jsonl.damaged-2"), damaged);
    EXPECT_EQ(readAll(dir / "statistics.jsonl.damaged"), "older");
    EXPECT_EQ(store.append(rec(9, 4, 4000)), "");

    TStatisticsStore again(file);
    EXPECT_EQ(again.load(), "");
    EXPECT_EQ(again.records(), (std::vector{rec(5, 1, 1000), rec(7, 3, 3000), rec(9, 4, 4000)}));
}

TEST_F(statisticsFile, failedWriteSaysSoAndLosesNothing) {
    fs::create_directories(dir);
    const fs::path file = dir / "statistics.jsonl";
    const std::string before = formatSolvedRecord(rec(5, 1, 1000)) + "\n";
    std::ofstream(file, std::ios::binary) << before;
    // The temporary file cannot be made (a folder is in its place), also for root.
    fs::create_directories(dir / "statistics.jsonl.new" / "x");
    TStatisticsStore store(file);
    EXPECT_EQ(store.load(), "");
    EXPECT_EQ(store.append(rec(6, 2, 2000)), "statistics not written: " + file.string());
    // The new record stays in memory although it was not written, while the file keeps its old
    // bytes.
    EXPECT_EQ(store.records().size(), 2U);
    EXPECT_EQ(readAll(file), before);
}

} // namespace
} // namespace ordano
