/*
 * Recognises pictures among the input, has them read and prints what was found. pictureInput looks
 * at a stream's first bytes, gathers the rest under a size cap, hands the whole file to the reader
 * program and leaves the reading, or an error, in a TInput. cmdRead parses the options and, for
 * each input it is given through forEachInput, prints that input's reading with printReading, as
 * lines of text or as one JSON object. The main reading alone decides the status returned for an
 * input.
 */
#include "read.h"

#include "commands.h"
#include "common.h"

#include "json.h"
#include "pictureprogram.h"
#include "textformat.h"

#include <istream>

namespace ordano {

// The line prefixes, JSON keys and their conditions described here are written by printReading, so
// a change to one needs the same change in the other.
const char* const readHelp = R"txt(
Reads the puzzle from a picture (PNG or JPEG: a photo of a printed
puzzle, a scan, a screenshot) and prints it as a game id, then
"check: PLACES" with every cell and sign it is unsure of (and "which way
up the board is" when no givens tell it), "picked: ..." when
the solution count chose between close readings of one of them, and
"solutions: one", "none" or "several", and "left out: ..." when digits
written in by hand or pencil marks were not taken as givens. A picture may hold more grids
than the puzzle (last week's solution, another kind of puzzle): the
reader takes a grid with signs between its cells and empty cells, and
when two grids are such it reads the larger and says "note: two puzzles
in the picture, read the larger". With several pictures each answer
follows a line "NAME:" and a blank line separates them; "-" is a picture
on standard input.
--json prints one JSON object a line instead, with the keys file, id,
doubtful (a list of cells and signs, by name), solutions and
way_up_known (and two_puzzles when there are two, left_out when digits
written in were left out).
--all prints every grid found in the picture, the puzzle first, each
after a line "place: X Y WIDTH HEIGHT" (the box around it in the
picture's pixels, the picture stood up by its orientation tag) and
separated by blank lines; with --json each grid is an object with
"place": [x, y, width, height].
Exit status 0 when every reading is sure and has exactly one solution, 1
when a place or the way up is doubtful, a picture holds two puzzles or a
puzzle has not exactly one solution, 2 when no puzzle is found in a picture or a file is not a
picture.
)txt";

namespace {

// Both output forms share these words. A verdict that is neither vdOneSolution nor vdSeveral comes
// out as "none".
std::string solutionsKey(TVerdict v) {
    return v == vdOneSolution ? "one" : v == vdSeveral ? "several" : "none";
}

// The whole stream up to the picture cap.
bool readBytes(std::istream& in, std::string& bytes) {
    bytes.clear();
    char buffer[1 << 16];
    // The last, short block sets the stream's fail bit and so ends the loop, but gcount still
    // counts its bytes and they are appended first.
    while (in) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each block, so bytes grows past the cap by one buffer (64 KiB) at most.
        if (bytes.size() > maxPictureBytes) return false;
    }
    // Reaching the end sets the eof and fail bits but not the bad bit, so a normal end returns
    // true.
    return !in.bad();
}

} // namespace

// True means the stream held a picture, not that it could be read: on failure input.error is set
// and input.ok is left as it was.
bool pictureInput(std::istream& in, TInput& input, std::string& head, const char* program) {
    char start[16];
    in.read(start, sizeof start);
    // A stream shorter than the buffer gives a shorter head: 5 bytes of input make a head of 5,
    // not 16 with garbage behind them.
    head.assign(start, static_cast<std::size_t>(in.gcount()));
    if (!looksLikePicture(reinterpret_cast<const unsigned char*>(head.data()), head.size()))
        return false;
    std::string bytes;
    if (!readBytes(in, bytes)) {
        // readBytes returns false for two reasons; the stream's bad bit tells a read error from a
        // file over the cap.
        input.error = in.bad() ? "read error" : "picture too large: more than 64 MiB";
        return true;
    }
    // The bytes taken for the check go back in front, since the reader program needs the file from
    // its first byte.
    bytes.insert(0, head);
    TPictureReading r = readPictureWithProgram(bytes, program);
    if (r.status != TPictureStatus::read) {
        input.error = r.error;
        return true;
    }
    input.ok = true;
    // Copied before the next line moves r away; the other way round it would read a moved-from
    // puzzle.
    input.puzzle = r.puzzle;
    input.reading = std::move(r);
    return true;
}

namespace {

std::string placeText(const TPictureBox& b, const char* between) {
    return std::to_string(b.x) + between + std::to_string(b.y) + between + std::to_string(b.width) +
           between + std::to_string(b.height);
}

void printReading(const TCliIo& io, const TOptions& options, const std::string& file,
                  const TPictureReading& r) {
    const std::string id = formatGameId(r.puzzle);
    if (options.json) {
        // The opening bracket counts as one character, so a size above 1 means that a name is
        // already there and a comma is due.
        std::string places = "[";
        for (const TPlace& p : r.doubtful)
            places += (places.size() > 1 ? "," : "") + jsonString(p.name());
        TJsonObject o;
        o.add("file", file);
        if (options.all) o.addRaw("place", "[" + placeText(r.place, ",") + "]");
        o.add("id", id)
            .addRaw("doubtful", places + "]")
            .add("solutions", solutionsKey(r.solutions))
            .addRaw("way_up_known", r.turnDoubtful ? "false" : "true");
        if (r.twoPuzzles) o.addRaw("two_puzzles", "true");
        // Only where something was: the keys of a plain reading stay.
        if (!r.leftOut().empty()) o.add("left_out", r.leftOut().english());
        io.out << o.text() << "\n";
        return;
    }
    if (options.all) io.out << "place: " << placeText(r.place, " ") << "\n";
    io.out << id << "\n";
    // A doubtful way up alone also calls for this line. The comma appears only when both places
    // and the way up are listed.
    if (!r.doubtful.empty() || r.turnDoubtful) {
        const std::string wayUp = r.turnDoubtful ? TMessage(mgWayUp).english() : "";
        io.out << "check: " << r.doubtfulText() << (r.doubtful.empty() || wayUp.empty() ? "" : ", ")
               << wayUp << "\n";
    }
    if (r.twoPuzzles) io.out << "note: " << TMessage(mgTwoPuzzles).english() << "\n";
    if (!r.picked.empty()) io.out << "picked: " << r.picked << "\n";
    if (!r.leftOut().empty()) io.out << "left out: " << r.leftOut().english() << "\n";
    io.out << "solutions: " << solutionsKey(r.solutions) << "\n";
}

} // namespace

int cmdRead(const TCliIo& io, const std::vector<std::string>& args) {
    TOptions options;
    if (!parseFileOptions(io, "read", {"--json", "--all"}, args, options, "PICTURE"))
        return exitBadInput;
    options.picturesOnly = true;
    return forEachInput(io, options, !options.json, [&](const TInput& input, bool) {
        // Dereferenced unchecked: this relies on being called only for inputs that hold a reading,
        // as pictureInput leaves them when it sets ok.
        const TPictureReading& r = *input.reading;
        printReading(io, options, input.name, r);
        if (options.all)
            for (const TPictureReading& other : r.others) {
                // Text grids need a blank line between them; JSON objects are already one a line.
                if (!options.json) io.out << "\n";
                printReading(io, options, input.name, other);
            }
        // The other grids printed by --all have no say in the status.
        return r.sure() ? exitOk : exitNone;
    });
}

const TCommand readCommand{"read", "PICTURE... [--all] [--json]",
                           "read the puzzle from a photo, a scan or a screenshot", cmdRead,
                           readHelp};

} // namespace ordano
