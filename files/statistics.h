// The record of puzzles solved in mode play: one JSON object a line, and what
// the statistics window shows of it. No Qt here: the window gives the file's
// place and the date.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ordano {

struct TSolvedRecord {
    std::string date; // when it was solved, ISO 8601 ("2026-12-16T02:45:00Z")
    int size = 0;     // 4..9
    int grade = 0;    // 1..maxGrade; 0 when the hints cannot solve it or it was not known
    long milliseconds = 0;
    int hints = 0;
    int compares = 0; // uses of "where did I go wrong"
    int undos = 0;
    std::string daily; // the day ("2026-12-18") of a puzzle of the day; empty for others
    friend bool operator==(const TSolvedRecord&, const TSolvedRecord&) = default;
};

// {"date":"...","size":5,"grade":3,"ms":81234,"hints":0,"compares":1,"undos":4}, then
// ,"daily":"2026-12-18" for a puzzle of the day
std::string formatSolvedRecord(const TSolvedRecord& r);
// One line as formatSolvedRecord writes it; keys in any order, blanks
// around the tokens, unknown keys ignored. Empty with error set when the
// line is no record.
std::optional<TSolvedRecord> parseSolvedRecord(std::string_view line, std::string& error);

struct TStatisticsText {
    std::vector<TSolvedRecord> records; // the good lines, in file order
    // The first bad line, 1 for the first; 0 when every line is good.
    std::size_t badLine = 0;
    std::string error;
};
// Blank lines are skipped; so is a last line without its line end, which an
// interrupted write may leave (it cannot have been complete).
TStatisticsText parseStatistics(std::string_view text);

// What the window shows for one size and grade.
struct TStatisticsGroup {
    int size = 0;
    int grade = 0;
    int solved = 0;
    long best = 0;          // milliseconds
    long median = 0;        // of an even count, the mean of the middle two
    std::vector<long> last; // the latest times, oldest first
};
// Groups ordered by size, then grade; last holds up to lastCount times.
std::vector<TStatisticsGroup> summarizeStatistics(const std::vector<TSolvedRecord>& records,
                                                  std::size_t lastCount = 50);

// The days in a row whose puzzle of the day was solved, up to today ("YYYY-MM-DD"),
// or up to yesterday while today's is still to be played.
int dailyDaysInARow(const std::vector<TSolvedRecord>& records, const std::string& today);

// "1:05", "12:00", "1:02:03".
std::string clockText(long milliseconds);

// The statistics file. Reads once, then each record appended rewrites the
// file whole through a temporary file and a rename, so a crash leaves either
// the old file or the new one.
class TStatisticsStore {
  public:
    explicit TStatisticsStore(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& file() const { return file_; }
    // Reads the file (none yet: no records). A damaged file is renamed
    // beside itself (statistics.jsonl.damaged, .damaged-2, ...) and a new one
    // written with the records that could be read; the message says so.
    // Empty message: all well.
    std::string load();
    // Adds a record and writes the file; the message says what went wrong
    // (the record stays in memory all the same).
    std::string append(const TSolvedRecord& r);
    const std::vector<TSolvedRecord>& records() const { return records_; }

  private:
    std::string write();
    std::filesystem::path file_;
    std::vector<TSolvedRecord> records_;
    bool loaded_ = false;
};

} // namespace ordano
