/*
 * Turns a file, a text or a picture into one TImported, which tells the caller what was found,
 * what to say and whether to diagnose it. readImportFile sorts a file by its bytes, not its
 * extension, and hands it to readImportText or readImportPicture, which also serve input that
 * comes without a file. A failure is not thrown but returned as a result that carries just its
 * message.
 */
#include "importing.h"

#include "puzzlesource.h"
#include "record.h"

#include <filesystem>
#include <fstream>

namespace ordano {

namespace {

// Larger than any photo; keeps a device or a huge file from filling memory.
constexpr std::size_t maxImportBytes = std::size_t(64) << 20;

TImported nothing(TMessage why) {
    TImported out;
    out.said = std::move(why);
    return out;
}

} // namespace

TImported readImportFile(const std::string& path, const TPictureDecoder& decode) {
    const std::string name = std::filesystem::path(path).filename().string();
    // The words ordano-cli has for what no file of a puzzle is.
    if (const TMessage problem = pathProblem(path); problem.id != mgNone)
        return nothing(TMessage(mgColon, name, problem));
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    char buffer[1 << 16];
    // A file of exactly the limit needs one more read to meet its end, hence the <=. The last read
    // usually comes up short and fails, but the bytes it counted still belong to the file.
    while (in && bytes.size() <= maxImportBytes) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Meeting the end sets eof. A file that would not open and a loop stopped by the size both
    // leave it unset; the size tells the two apart.
    if (!in.eof() || in.bad())
        return nothing(bytes.size() > maxImportBytes
                           ? TMessage(mgFileTooLarge, name)
                           : TMessage(mgColon, TMessage(mgReadError), name));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (looksLikePicture(data, bytes.size())) {
        // The reading has to be finished before bytes is moved on, since data points into it.
        const TPictureReading reading = readPicture(data, bytes.size());
        return readImportPicture(reading, TMessage::verbatim(name), std::move(bytes), {});
    }
    switch (classifyBytes(data, bytes.size())) {
    // A record brings neither puzzle nor message, only its kind; unpacking it is left to the
    // caller.
    case bkRecord: {
        TImported out;
        out.kind = TImported::ikRecord;
        return out;
    }
    case bkText: return readImportText(bytes, name);
    default: break;
    }
    // Other picture formats, as the window's toolkit reads them.
    std::vector<unsigned char> gray;
    int width = 0, height = 0;
    // The decoder may be empty. Its rows have no gaps, so the row length handed on is the width:
    // at width 300, row 2 starts at byte 600.
    if (decode && decode(bytes, gray, width, height)) {
        const TPictureReading reading =
            readPicture(TGrayPicture{width, height, std::size_t(width), gray.data()});
        return readImportPicture(reading, TMessage::verbatim(name), std::move(bytes), {});
    }
    // Reached when nothing could read the bytes; puzzleFromBytes is called just for its reason.
    return nothing(TMessage(mgColon, name, puzzleFromBytes(bytes).why));
}

// An empty name means pasted text, which changes the messages; only then does blank text get a
// message of its own.
TImported readImportText(const std::string& text, const std::string& name) {
    if (name.empty() && text.find_first_not_of(" \t\r\n") == std::string::npos)
        return nothing(TMessage(mgPasteNothing));
    const TPuzzleSource parsed = puzzleFromText(text);
    if (!parsed.ok)
        return nothing(name.empty() ? TMessage(mgPaste, parsed.why)
                                    : TMessage(mgColon, name, parsed.why));
    TImported out;
    out.kind = TImported::ikPuzzle;
    out.puzzle = parsed.puzzle;
    out.name = name.empty() ? TMessage(mgPastedPuzzle) : TMessage::verbatim(name);
    out.said = name.empty() ? TMessage(mgPasted) : TMessage(mgLoaded, name);
    out.diagnose = true;
    return out;
}

TImported readImportPicture(const TPictureReading& reading, const TMessage& name) {
    // The reader's plain error text stands in when it gives no message as data.
    if (reading.status != TPictureStatus::read)
        return nothing(TMessage(
            mgColon, reading.why.empty() ? TMessage::verbatim(reading.error) : reading.why, name));
    TImported out;
    out.kind = TImported::ikPuzzle;
    out.puzzle = reading.puzzle;
    out.name = name;
    // Digits a player wrote in are said at once: the puzzle is the print's.
    const TMessage leftOut = reading.leftOut();
    const TMessage read = leftOut.empty() ? TMessage(mgRead, name)
                                          : TMessage(mgComma, TMessage(mgRead, name), leftOut);
    if (reading.doubtful.empty() && !reading.turnDoubtful) {
        out.said =
            reading.twoPuzzles ? TMessage(mgWithDiagnosis, read, TMessage(mgTwoPuzzles)) : read;
        // The note on two puzzles takes the place in the message that a diagnosis would fill, so
        // none is asked for then.
        out.diagnose = !reading.twoPuzzles;
        return out;
    }
    std::vector<TMessage> places;
    for (const TPlace& p : reading.doubtful) places.push_back(p.message());
    // A doubtful way up is named in the message but has no cell to frame, so it does not go into
    // out.doubtful.
    if (reading.turnDoubtful) places.push_back(TMessage(mgWayUp));
    TMessage check(mgCheckPlaces, commaList(places));
    // The choice of the count, short when it is the one doubtful place.
    TMessage picked = reading.pickedMessage;
    // If the one doubtful place is P and it was read as 3, the long form would name P twice; the
    // short one keeps only the 3. The size is tested first, so places.front() exists.
    if (reading.doubtful.size() == 1 && picked.id == mgReadAs && picked.args.size() == 2 &&
        picked.args[0] == places.front())
        picked = TMessage(mgOneReading, picked.args[1]);
    if (!picked.empty()) check = TMessage(mgInParentheses, check, picked);
    // The message is built from the inside out: the places, the choice in parentheses, the two
    // puzzles before them, and all of it after what was read.
    if (reading.twoPuzzles) check = TMessage(mgComma, TMessage(mgTwoPuzzles), check);
    out.said = TMessage(mgWithDiagnosis, read, check);
    out.doubtful = reading.doubtful;
    return out;
}

TImported readImportPicture(const TPictureReading& reading, const TMessage& name, std::string bytes,
                            std::vector<unsigned char> gray) {
    TImported out = readImportPicture(reading, name);
    // A failed reading, or one without a picture width, goes back without the picture, and the
    // bytes are dropped.
    if (out.kind != TImported::ikPuzzle || reading.pictureWidth <= 0) return out;
    // Copies of the result share this one unchangeable picture, so the file's bytes are not copied
    // with them.
    out.picture = std::make_shared<const TPictureShown>(
        TPictureShown{reading, std::move(bytes), std::move(gray), name});
    return out;
}

} // namespace ordano
