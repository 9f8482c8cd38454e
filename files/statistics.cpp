/*
 * Turns records of solved puzzles into JSON lines and back, keeps them in a file and computes
 * figures from them. A line goes through TLineReader into parseSolvedRecord, which checks fields
 * and ranges; parseStatistics applies that to a whole text and notes the first bad line.
 * TStatisticsStore holds the records in memory: load fills them, append adds one and write
 * replaces the file. Its loaded_ flag guards that rewrite: while it is false, append loads first
 * and writes nothing if that fails. The summaries work on values passed in and touch no file.
 */
#include "statistics.h"

#include "daily.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

namespace ordano {

namespace {

// Escapes what TLineReader::string undoes: a quote or a backslash gets a backslash before it.
// Dropping bytes below 0x20 also keeps a newline out, so a record stays on one line.
std::string jsonQuoted(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue; // no control bytes in a date
        out += c;
    }
    return out + "\"";
}

// A reader of one flat JSON object: string and integer values only.
class TLineReader {
  public:
    explicit TLineReader(std::string_view s) : s_(s) {}

    void blanks() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r'))
            ++pos_;
    }
    // On false the blanks are consumed but the character is not, so the caller can try another
    // one.
    bool take(char c) {
        blanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool atEnd() {
        blanks();
        return pos_ == s_.size();
    }
    bool peek(char c) {
        blanks();
        return pos_ < s_.size() && s_[pos_] == c;
    }
    std::optional<std::string> string() {
        if (!take('"')) return std::nullopt;
        std::string out;
        while (pos_ < s_.size()) {
            char c = s_[pos_++];
            if (c == '"') return out;
            if (c == '\\') {
                if (pos_ == s_.size()) return std::nullopt;
                c = s_[pos_++];
                if (c != '"' && c != '\\' && c != '/') return std::nullopt;
            }
            out += c;
        }
        return std::nullopt;
    }
    // from_chars reports a value too large for long as an error, and it stops at the first
    // non-digit: 12.5 yields 12 and leaves ".5", on which the caller then fails.
    std::optional<long> number() {
        blanks();
        long v = 0;
        const char* first = s_.data() + pos_;
        const auto [end, ec] = std::from_chars(first, s_.data() + s_.size(), v);
        if (ec != std::errc() || end == first) return std::nullopt;
        pos_ += static_cast<std::size_t>(end - first);
        return v;
    }

  private:
    std::string_view s_;
    // Index of the next unread byte. It never passes s_.size(), so atEnd can test for equality.
    std::size_t pos_ = 0;
};

bool inRange(long v, long lo, long hi) {
    return v >= lo && v <= hi;
}

} // namespace

std::string formatSolvedRecord(const TSolvedRecord& r) {
    std::ostringstream out;
    out << "{\"date\":" << jsonQuoted(r.date) << ",\"size\":" << r.size << ",\"grade\":" << r.grade
        << ",\"ms\":" << r.milliseconds << ",\"hints\":" << r.hints
        << ",\"compares\":" << r.compares << ",\"undos\":" << r.undos;
    // Left out when empty; parseSolvedRecord leaves daily empty when the key is missing, so the
    // record reads back equal.
    if (!r.daily.empty()) out << ",\"daily\":" << jsonQuoted(r.daily);
    out << "}";
    return out.str();
}

std::optional<TSolvedRecord> parseSolvedRecord(std::string_view line, std::string& error) {
    TLineReader in(line);
    if (!in.take('{')) {
        error = "no record: a line starts with '{'";
        return std::nullopt;
    }
    std::map<std::string, long> numbers;
    std::optional<std::string> date, daily;
    bool first = true;
    // Each turn reads one key and value. The comma is required from the second pair on, and a
    // comma must be followed by a key, so {"size":5,} is refused.
    while (!in.take('}')) {
        if (!first && !in.take(',')) {
            error = "',' or '}' expected";
            return std::nullopt;
        }
        first = false;
        const auto key = in.string();
        if (!key || !in.take(':')) {
            error = "a key in quotes and ':' expected";
            return std::nullopt;
        }
        if (in.peek('"')) {
            const auto v = in.string();
            if (!v) {
                error = "unterminated text of " + *key;
                return std::nullopt;
            }
            if (*key == "date") date = *v;
            if (*key == "daily") daily = *v;
        } else if (const auto v = in.number()) {
            // Unknown keys land here too and are never looked up. A repeated key keeps its last
            // value. A number under "date" does not count as a date, and a text under "size" does
            // not count as a size.
            numbers[*key] = *v;
        } else {
            error = "bad value of " + *key;
            return std::nullopt;
        }
    }
    if (!in.atEnd()) {
        error = "text after the record";
        return std::nullopt;
    }
    TSolvedRecord r;
    if (!date) {
        error = "no date";
        return std::nullopt;
    }
    r.date = *date;
    if (daily) {
        if (!parseDate(*daily)) {
            error = "bad daily";
            return std::nullopt;
        }
        r.daily = *daily;
    }
    struct TField {
        const char* key;
        long lo, hi;
        long* longOut;
        int* intOut;
    };
    // Each row sets one of the two output pointers and leaves the other null. The limits of the
    // int fields are small enough for the cast below to lose nothing.
    const TField fields[] = {
        {"size", 4, 9, nullptr, &r.size},
        {"grade", 0, 99, nullptr, &r.grade},
        {"ms", 0, 1L << 40, &r.milliseconds, nullptr},
        {"hints", 0, 1 << 20, nullptr, &r.hints},
        {"compares", 0, 1 << 20, nullptr, &r.compares},
        {"undos", 0, 1 << 20, nullptr, &r.undos},
    };
    for (const TField& f : fields) {
        const auto it = numbers.find(f.key);
        if (it == numbers.end() || !inRange(it->second, f.lo, f.hi)) {
            // The first failing field in table order names the error: "no size" when the key is
            // missing, "bad size" when it is 3.
            error = std::string(it == numbers.end() ? "no " : "bad ") + f.key;
            return std::nullopt;
        }
        if (f.longOut) *f.longOut = it->second;
        if (f.intOut) *f.intOut = static_cast<int>(it->second);
    }
    return r;
}

TStatisticsText parseStatistics(std::string_view text) {
    TStatisticsText out;
    std::size_t lineNr = 0, pos = 0;
    while (pos < text.size()) {
        ++lineNr;
        const std::size_t end = text.find('\n', pos);
        const bool complete = end != std::string_view::npos;
        const std::string_view line = text.substr(pos, complete ? end - pos : text.size() - pos);
        pos = complete ? end + 1 : text.size();
        // Skipped after lineNr was raised, so the reported line number still counts blank lines.
        if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        std::string error;
        if (auto r = parseSolvedRecord(line, error)) {
            // A last line without its newline is kept if it parses; only its failure goes
            // unreported. Lines after a bad one are still read.
            out.records.push_back(std::move(*r));
        } else if (complete && out.badLine == 0) {
            out.badLine = lineNr;
            out.error = std::move(error);
        }
    }
    return out;
}

int dailyDaysInARow(const std::vector<TSolvedRecord>& records, const std::string& today) {
    const std::optional<TDate> now = parseDate(today);
    if (!now) return 0;
    // A set, so a day solved twice counts once. A daily that is no date adds nothing.
    std::set<long long> days;
    for (const TSolvedRecord& r : records)
        if (const std::optional<TDate> d = parseDate(r.daily)) days.insert(dayNumber(*d));
    long long day = dayNumber(*now);
    // Today may still be open, so the run can end yesterday. With days 8, 9 and 10 solved and
    // today 11, counting starts at 10 and gives 3; with 10 missing as well, the result is 0.
    if (!days.contains(day)) --day;
    int run = 0;
    while (days.contains(day--)) ++run;
    return run;
}

std::vector<TStatisticsGroup> summarizeStatistics(const std::vector<TSolvedRecord>& records,
                                                  std::size_t lastCount) {
    // The map's key order gives the order of the groups. A group exists only once a time is pushed
    // into it, so t.front() below always has an element.
    std::map<std::pair<int, int>, std::vector<long>> times;
    for (const TSolvedRecord& r : records) times[{r.size, r.grade}].push_back(r.milliseconds);
    std::vector<TStatisticsGroup> out;
    for (auto& [key, t] : times) {
        TStatisticsGroup g;
        g.size = key.first;
        g.grade = key.second;
        g.solved = static_cast<int>(t.size());
        // Must be taken before the sort, which destroys the order in which the times were
        // recorded.
        g.last.assign(t.end() - static_cast<std::ptrdiff_t>(std::min(lastCount, t.size())),
                      t.end());
        std::sort(t.begin(), t.end());
        g.best = t.front();
        // For 10, 20, 30 and 45, m is 2 and the median is (20 + 30) / 2 = 25. For three times, m
        // is 1, the middle one. The division drops a half millisecond.
        const std::size_t m = t.size() / 2;
        g.median = t.size() % 2 ? t[m] : (t[m - 1] + t[m]) / 2;
        out.push_back(std::move(g));
    }
    return out;
}

std::string clockText(long milliseconds) {
    // Part seconds are dropped, so 65999 ms shows as 1:05; a negative time shows as 0:00.
    const long s = std::max(0L, milliseconds) / 1000;
    char buf[32];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
    return buf;
}

// ============================================================ the file

std::string TStatisticsStore::load() {
    namespace fs = std::filesystem;
    // Taken as loaded until one of the two failures below resets it. A missing file counts as
    // loaded, so append may create it.
    loaded_ = true;
    records_.clear();
    std::error_code ec;
    if (!fs::exists(file_, ec)) return {};
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        // Unread, it must not be rewritten with the new records alone.
        loaded_ = false;
        return "statistics not read: " + file_.string();
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    TStatisticsText text = parseStatistics(buf.str());
    records_ = std::move(text.records);
    if (text.badLine == 0) return {};

    // Set aside under a name not taken yet; the records read stay.
    fs::path aside = file_;
    aside += ".damaged";
    for (int i = 2; fs::exists(aside, ec); ++i) {
        aside = file_;
        aside += ".damaged-" + std::to_string(i);
    }
    // The rename has to come before write(), which would otherwise replace the damaged file and
    // lose its bad lines.
    fs::rename(file_, aside, ec);
    if (ec) {
        // Kept as it is: appends would rewrite it without the bad lines.
        loaded_ = false;
        return "statistics file damaged (line " + std::to_string(text.badLine) +
               "), left as it is: " + file_.string();
    }
    std::string msg = "statistics file damaged (line " + std::to_string(text.badLine) + ": " +
                      text.error + "), set aside as " + aside.filename().string();
    // Without a readable record no new file is made here; the next append creates it.
    if (!records_.empty()) {
        const std::string werr = write();
        if (!werr.empty()) return msg + "; " + werr;
        msg += "; " + std::to_string(records_.size()) + " records kept";
    }
    return msg;
}

std::string TStatisticsStore::append(const TSolvedRecord& r) {
    if (!loaded_) {
        const std::string msg = load();
        // The file's own records are not in records_, so writing now would erase them from the
        // file.
        if (!loaded_) {
            records_.push_back(r);
            return msg;
        }
    }
    records_.push_back(r);
    return write();
}

std::string TStatisticsStore::write() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A failure here is not tested: opening the temporary file then fails, and the check after the
    // flush reports it.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    fs::path temp = file_;
    temp += ".new";
    {
        // The inner block closes the stream before the rename. The flush brings out write errors
        // while the old file is still in place.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const TSolvedRecord& r : records_) out << formatSolvedRecord(r) << '\n';
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return "statistics not written: " + file_.string();
        }
    }
    fs::rename(temp, file_, ec);
    if (ec) {
        fs::remove(temp, ec);
        return "statistics not written: " + file_.string();
    }
    return {};
}

} // namespace ordano
