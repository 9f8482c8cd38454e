/*
 * Reads the arguments of the commands and writes their error lines. parseOptions looks each option
 * up in optionRules and either sets the TOptions flag that the rule points to or hands the next
 * argument to the rule's reader, which stores the value or returns an error text. Errors leave
 * through errorLine, which keeps each on one line of io.err, and usageError adds the status for
 * bad input. Names and values given by the user are cut by shownName before they go into a
 * message.
 */
#include "common.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <ostream>

namespace ordano {
namespace {

// A 9 x 9 game id with many marks stays whole; a name beyond this is no
// longer read by anyone.
constexpr std::size_t shownLimit = 200;
constexpr std::string_view cutMark = "...";

// In UTF-8 the later bytes of a character have the top bits 10. An e with acute accent is C3 A9:
// A9 masked with C0 gives 80, a continuation, while C3 gives C0, a first byte.
bool continuationByte(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

enum class TNumber { ok, bad, tooLarge };

// A whole number written in decimal digits only, up to limit.
TNumber parseNumber(const std::string& s, std::uint64_t limit, std::uint64_t& value) {
    if (s.empty()) return TNumber::bad;
    value = 0;
    // Once set, the scan still goes on to the end, so a long number with a letter in it is
    // reported as bad and not as too large.
    bool large = false;
    for (char ch : s) {
        if (ch < '0' || ch > '9') return TNumber::bad;
        const auto digit = static_cast<std::uint64_t>(ch - '0');
        // Compares before multiplying, so nothing overflows even when limit is UINT64_MAX. With
        // limit 256 and "257", value is 25 at the last digit and (256 - 7) / 10 is 24: too large.
        // For "256" it is 25, which passes. limit must be at least 9, or limit - digit would wrap
        // round.
        if (large || value > (limit - digit) / 10)
            large = true;
        else
            value = value * 10 + digit;
    }
    return large ? TNumber::tooLarge : TNumber::ok;
}

// K of --max, --count and the like: 1 up to limit. Empty on success, else
// the error line.
std::string parseCount(const std::string& option, const std::string& s, int& k,
                       int limit = INT_MAX) {
    std::uint64_t value = 0;
    switch (parseNumber(s, static_cast<std::uint64_t>(limit), value)) {
    case TNumber::tooLarge:
        return option + " " + shownName(s) + ": too large (at most " + std::to_string(limit) + ")";
    case TNumber::bad: break;
    case TNumber::ok:
        // 0 is a well-formed number but no count, so it falls through to the same message as a
        // malformed one, and k keeps its value.
        if (value >= 1) {
            k = static_cast<int>(value);
            return "";
        }
        break;
    }
    return option + " needs a whole number of at least 1";
}

std::string parseSeed(const std::string& s, std::optional<std::uint64_t>& seed) {
    std::uint64_t value = 0;
    switch (parseNumber(s, UINT64_MAX, value)) {
    case TNumber::tooLarge:
        return "--seed " + shownName(s) + ": too large (at most " + std::to_string(UINT64_MAX) +
               ")";
    case TNumber::bad: return "--seed needs a whole number";
    case TNumber::ok: break;
    }
    // 0 is a valid seed, unlike a count; the optional keeps "--seed 0" apart from no seed at all.
    seed = value;
    return "";
}

// More threads than this only wait for each other.
constexpr int maxJobs = 256;

// This reader and those after it give the parsers the one signature that optionRules can hold,
// each fixed to its own field.
std::string readMax(const std::string& v, TOptions& o) {
    return parseCount("--max", v, o.maxCount);
}
std::string readCount(const std::string& v, TOptions& o) {
    return parseCount("--count", v, o.count);
}
std::string readJobs(const std::string& v, TOptions& o) {
    return parseCount("--jobs", v, o.jobs, maxJobs);
}
std::string readAttempts(const std::string& v, TOptions& o) {
    return parseCount("--attempts", v, o.attempts);
}
std::string readSeed(const std::string& v, TOptions& o) {
    return parseSeed(v, o.seed);
}
std::string readOut(const std::string& v, TOptions& o) {
    // parseOptions also passes an empty value when --out is the last argument.
    if (v.empty()) return "--out needs a folder";
    o.out = v;
    return "";
}

// Every option of every command, once: a switch sets its flag, an option
// with a value reads the next argument (the error line when it is bad).
struct TOptionRule {
    std::string_view name;
    // Each row sets either flag or readValue and leaves the other null; parseOptions calls
    // readValue unchecked whenever flag is null.
    bool TOptions::*flag;
    std::string (*readValue)(const std::string& value, TOptions& o);
};

const TOptionRule optionRules[] = {
    {"--json", &TOptions::json, nullptr},
    {"--summary", &TOptions::summary, nullptr},
    {"--count-only", &TOptions::countOnly, nullptr},
    {"--force", &TOptions::force, nullptr},
    {"--id", &TOptions::id, nullptr},
    {"--all", &TOptions::all, nullptr},
    {"--max", nullptr, readMax},
    {"--count", nullptr, readCount},
    {"--jobs", nullptr, readJobs},
    {"--attempts", nullptr, readAttempts},
    {"--seed", nullptr, readSeed},
    {"--out", nullptr, readOut},
};

} // namespace

std::string shownName(std::string_view name) {
    if (name.size() <= shownLimit) return std::string(name);
    // (200 - 3) / 2 is 98, so a cut name has at most 98 + 3 + 98 = 199 bytes.
    const std::size_t keep = (shownLimit - cutMark.size()) / 2;
    // Cut between characters, not inside one.
    std::size_t head = keep;
    while (head > 0 && continuationByte(name[head])) --head;
    // head moved back and tail moves forward, so a character split by either cut is left out whole
    // and the result only gets shorter.
    std::size_t tail = name.size() - keep;
    while (tail < name.size() && continuationByte(name[tail])) ++tail;
    return std::string(name.substr(0, head)) + std::string(cutMark) +
           std::string(name.substr(tail));
}

void errorLine(const TCliIo& io, const std::string& message) {
    // A name may hold a line break (a file name, a picture given as an
    // argument): written out, so that the message stays one line.
    std::string line;
    // Read as unsigned, the bytes of UTF-8 text from 0x80 up pass unchanged; as negative char
    // values they would fall under the control characters.
    for (const unsigned char ch : message) {
        if (ch == '\n')
            line += "\\n";
        else if (ch == '\r')
            line += "\\r";
        else if (ch < 0x20 || ch == 0x7f) {
            // The high half of the byte comes first: an escape character, 0x1b, is written as
            // \x1b.
            static const char hex[] = "0123456789abcdef";
            line += "\\x";
            line += hex[ch >> 4];
            line += hex[ch & 15];
        } else
            line += static_cast<char>(ch);
    }
    io.err << "ordano-cli: " << line << "\n";
}

int usageError(const TCliIo& io, const std::string& message) {
    errorLine(io, message);
    return exitBadInput;
}

bool interrupted(const TCliIo& io) {
    // Without a stop flag a command cannot be interrupted. Relaxed order is enough, as only the
    // flag's own value is read here.
    return io.stop != nullptr && io.stop->load(std::memory_order_relaxed);
}

// Fields that no option touches keep what the caller put there, which is how cmdGenerate sets its
// own default for attempts. A repeated option with a value overwrites the earlier one, and after a
// failure options may be partly filled.
bool parseOptions(const TCliIo& io, const std::string& command,
                  const std::vector<std::string_view>& allowed,
                  const std::vector<std::string>& args, TOptions& options) {
    bool filesOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" stands for standard input and is kept like a file name.
        if (filesOnly || a == "-" || !a.starts_with("-")) {
            options.files.push_back(a);
            continue;
        }
        if (a == "--") {
            filesOnly = true;
            continue;
        }
        // The whole argument has to match, so "--max=3" is unknown; the value must be an argument
        // of its own.
        const auto rule = std::find_if(std::begin(optionRules), std::end(optionRules),
                                       [&](const TOptionRule& r) { return r.name == a; });
        if (rule == std::end(optionRules) ||
            std::find(allowed.begin(), allowed.end(), a) == allowed.end()) {
            usageError(io, command + ": unknown option '" + shownName(a) + "'");
            return false;
        }
        if (rule->flag != nullptr) {
            options.*(rule->flag) = true;
            continue;
        }
        // Takes the next argument whatever it looks like: "--out --json" names a folder "--json".
        // At the end of the line the value is empty, which every reader refuses.
        const std::string value = ++i < args.size() ? args[i] : std::string();
        const std::string error = rule->readValue(value, options);
        if (!error.empty()) {
            usageError(io, error);
            return false;
        }
    }
    return true;
}

bool parseFileOptions(const TCliIo& io, const std::string& command,
                      const std::vector<std::string_view>& allowed,
                      const std::vector<std::string>& args, TOptions& options,
                      std::string_view what) {
    if (!parseOptions(io, command, allowed, args, options)) return false;
    // Standard input is not assumed when no file is named; it has to be asked for with "-".
    if (options.files.empty()) {
        usageError(io, command + " needs a " + std::string(what));
        return false;
    }
    return true;
}

int reportBadInput(const TCliIo& io, const TInput& input, bool json) {
    errorLine(io, shownName(input.name) + ": " + input.error);
    // The error also goes to standard output as an object, with the name uncut, so a script
    // reading the answers finds one for this puzzle too.
    if (json)
        io.out << TJsonObject().add("file", input.name).add("error", input.error).text() << "\n";
    return exitBadInput;
}

} // namespace ordano
