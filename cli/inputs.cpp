/*
 * Turns the arguments of a command into TInput values, one puzzle each. TInputs walks the
 * arguments and queues what it reads in ahead_, from which next() hands it out; a path or puzzle
 * text goes through loadInput, while "-" passes control to TStdinPuzzles until that has nothing
 * left. Whatever the source, text and bytes end in the same parsers, and take() copies their
 * result over. A failure travels as an input with ok false and an error text, so one bad argument
 * does not end the walk.
 */
#include "inputs.h"

#include "puzzlesource.h"
#include "read.h"
#include "record.h"
#include "textformat.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <istream>
#include <system_error>

namespace ordano {
namespace {

// Leaves name and reading alone, so a name set before parsing survives.
void take(TPuzzleSource&& read, TInput& input) {
    input.ok = read.ok;
    input.error = std::move(read.error);
    input.puzzle = read.puzzle;
    input.hintCount = read.hintCount;
    input.fromRecord = read.fromRecord;
}

void fromText(const std::string& text, TInput& input) {
    take(puzzleFromText(text), input);
}

// The bytes of a file or of a record on standard input.
void fromBytes(const std::string& bytes, TInput& input) {
    take(puzzleFromBytes(bytes), input);
}

std::string openErrorText(int error) {
    return error == EACCES ? "permission denied" : loadResultText(lrReadError);
}

// The first line of standard input says whether it is text or a record.
bool binaryStart(const std::string& line) {
    // The - 1 leaves out the array's closing zero byte. A line shorter than the mark compares
    // unequal and goes on to the byte test.
    if (line.compare(0, sizeof fileID - 1, fileID) == 0) return true;
    // Unsigned, because bytes from 0x80 up, as in UTF-8 text, would be negative in a signed char
    // and pass for control bytes.
    for (const unsigned char ch : line)
        if (ch < 0x20 && ch != '\t' && ch != '\r') return true;
    return false;
}

} // namespace

TRead readAll(std::istream& in, std::string& text) {
    text.clear();
    char buffer[4096];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read usually fails for want of a full buffer, yet gcount() still tells how many
        // bytes came, so they are appended before the stream is tested again.
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Tested after every block, so text exceeds the cap by at most one buffer. 256 full blocks
        // make exactly 1 MiB and pass; one byte more is too large.
        if (text.size() > maxInputBytes) return TRead::tooLarge;
    }
    // At the end of the file failbit is set as well as eofbit, so only bad() tells a real read
    // error from a normal end.
    return in.bad() ? TRead::failed : TRead::ok;
}

// The order matters: the path is judged first, then a picture is tried, and only then are the
// bytes read as a record or text.
TInput loadInput(const std::string& arg, const TInputRules& rules) {
    TInput input;
    input.name = arg;
    const TMessage problem =
        pathProblem(arg, rules.picturesOnly ? mgFolderNotPicture : mgFolderNotPuzzleFile);
    if (problem.id != mgNone) {
        // A puzzle given in place of a file; a long game id is no valid file
        // name anyway.
        const bool folder = problem.id == mgFolderNotPicture || problem.id == mgFolderNotPuzzleFile;
        // A folder stays an error even if its name could pass for a puzzle, and with picturesOnly
        // text is never accepted.
        if (!folder && !rules.picturesOnly &&
            (looksLikeGameId(arg) || arg.find('\n') != std::string::npos)) {
            fromText(arg, input);
            return input;
        }
        input.error = problem.english();
        return input;
    }
    // Cleared so that a "permission denied" left by an earlier call is not reported for this file.
    errno = 0;
    std::ifstream in(arg, std::ios::binary);
    if (!in) {
        input.error = openErrorText(errno);
        return input;
    }
    std::string head;
    // When this returns false, head holds the bytes already taken from the stream; they have to be
    // put back in front of the rest below.
    if (pictureInput(in, input, head, rules.pictureProgram)) return input;
    if (rules.picturesOnly) {
        input.error = head.empty() ? "empty file" : "not a picture";
        return input;
    }
    std::string bytes;
    switch (readAll(in, bytes)) {
    case TRead::tooLarge: input.error = tooLargeText; return input;
    case TRead::failed: input.error = loadResultText(lrReadError); return input;
    case TRead::ok: break;
    }
    bytes.insert(0, head);
    // readAll counted only what followed head, so the sum needs its own test.
    if (bytes.size() > maxInputBytes) {
        input.error = tooLargeText;
        return input;
    }
    fromBytes(bytes, input);
    return input;
}

// A held line is returned without touching lineNo_, which still has that line's number because
// nothing was read since.
TStdinPuzzles::TLine TStdinPuzzles::readLine(std::string& line, bool& newline) {
    if (held_) {
        held_ = false;
        line = line_;
        newline = true;
        return TLine::ok;
    }
    line.clear();
    newline = false;
    // Reading the buffer directly leaves the stream's state flags unset, so readAll can still be
    // called on in_ after a last line without a line break.
    std::streambuf* buffer = in_.rdbuf();
    int ch = buffer->sbumpc();
    // The end is reported only when no byte is left: "ab" without a line break is first returned
    // as a line with newline false, and the next call gives the end.
    if (ch == std::char_traits<char>::eof()) return TLine::end;
    ++lineNo_;
    for (; ch != std::char_traits<char>::eof(); ch = buffer->sbumpc()) {
        if (ch == '\n') {
            newline = true;
            break;
        }
        line += static_cast<char>(ch);
        if (line.size() > maxInputBytes) return TLine::tooLong;
    }
    return TLine::ok;
}

TInput TStdinPuzzles::parsed(const std::string& text, int firstLine) {
    TInput input;
    input.name = "-:" + std::to_string(firstLine);
    fromText(text, input);
    return input;
}

bool TStdinPuzzles::next(TInput& input) {
    // Hands out the error as a last input: done_ makes the next call return false.
    const auto fail = [&](std::string name, std::string error) {
        input = TInput{};
        input.name = std::move(name);
        input.error = std::move(error);
        done_ = true;
        any_ = true;
        return true;
    };
    std::string line;
    bool newline = false;
    while (!done_) {
        const TLine got = readLine(line, newline);
        if (got == TLine::tooLong) return fail("-:" + std::to_string(lineNo_), tooLargeText);
        if (got == TLine::end) break;
        // Only the first line decides, even a blank one, and it is tested before a '\r' is
        // removed, so a record keeps its bytes.
        if (!started_ && binaryStart(line)) {
            started_ = true;
            std::string rest;
            const TRead read = readAll(in_, rest);
            if (read == TRead::tooLarge || line.size() + rest.size() + 1 > maxInputBytes)
                return fail("-", tooLargeText);
            if (read == TRead::failed) return fail("-", loadResultText(lrReadError));
            input = TInput{};
            input.name = "-";
            // readLine dropped the line break, so it is restored, but only if there was one.
            fromBytes(line + (newline ? "\n" : "") + rest, input);
            done_ = true;
            any_ = true;
            return true;
        }
        started_ = true;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (isBlankLine(line)) continue;

        // Taken now, since reading the following lines moves lineNo_ on.
        const int first = lineNo_;
        std::string text = line + "\n";
        if (!looksLikeGameId(line)) {
            // A picture's mark lines may be blank, so its first line, a row
            // of 2N-1 characters, says how many lines follow; text of any
            // other width runs to the next blank line.
            const std::size_t width = lineWidth(line);
            const bool row = width % 2 == 1 && width >= 2 * minSize - 1 &&
                             width <= 2 * maxSize - 1 && looksLikePictureRow(line);
            // For N = 5 the row is 9 wide and 8 more lines follow. npos, the largest size_t,
            // stands for no limit.
            std::size_t left = row ? width - 1 : std::string::npos;
            while (left-- > 0) {
                const TLine more = readLine(line, newline);
                if (more == TLine::tooLong)
                    return fail("-:" + std::to_string(lineNo_), tooLargeText);
                if (more == TLine::end) {
                    // What was read so far is still parsed and returned; the next call then finds
                    // done_ set.
                    done_ = true;
                    break;
                }
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (!row && isBlankLine(line)) break;
                // A game id ends a picture cut short: it is the next puzzle.
                if (looksLikeGameId(line)) {
                    held_ = true;
                    line_ = line;
                    break;
                }
                text += line + "\n";
            }
        }
        input = parsed(text, first);
        any_ = true;
        return true;
    }
    // Empty input gives one "no puzzle" error, which sets any_, so the call after it returns
    // false.
    done_ = true;
    if (any_) return false;
    return fail("-", "no puzzle");
}

TInputs::TInputs(std::vector<std::string> args, std::istream& in, TInputRules rules)
    : args_(std::move(args)), in_(in), rules_(rules), stdin_(in) {}

// Queues one input, or returns false once the arguments are used up. A second "-" adds nothing, as
// stdin_ is then done and has any_ set.
bool TInputs::fill() {
    while (true) {
        if (inStdin_) {
            TInput input;
            if (stdin_.next(input)) {
                ahead_.push_back(std::move(input));
                return true;
            }
            inStdin_ = false;
        }
        if (at_ >= args_.size()) return false;
        const std::string& arg = args_[at_++];
        if (arg == "-" && rules_.picturesOnly) {
            TInput input;
            input.name = arg;
            std::string head;
            if (!pictureInput(in_, input, head, rules_.pictureProgram))
                input.error = head.empty() ? "empty file" : "not a picture";
            ahead_.push_back(std::move(input));
            return true;
        }
        if (arg == "-") {
            inStdin_ = true;
            continue;
        }
        ahead_.push_back(loadInput(arg, rules_));
        return true;
    }
}

bool TInputs::next(TInput& input) {
    if (ahead_.empty() && !fill()) return false;
    input = std::move(ahead_.front());
    ahead_.pop_front();
    ++taken_;
    return true;
}

// Counts inputs already handed out too, so the answer is the same before and during the walk: 0
// taken and 2 queued, or 1 taken and 1 queued. On standard input this may wait for the second
// puzzle.
bool TInputs::several() {
    while (taken_ + ahead_.size() < 2 && fill()) {
    }
    return taken_ + ahead_.size() >= 2;
}

} // namespace ordano
