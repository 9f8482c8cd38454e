// What comes in other than as a record that load opens: a file of any kind,
// text with a game id or grid picture, a picture. Worked out apart from the
// game (and, for a file or picture, away from the window, where it may take
// a second); the flow then opens what was found. Plain C++.
#pragma once

#include "message.h"
#include "picture.h"
#include "puzzle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ordano {

// The picture a puzzle was read from, shown beside the board.
struct TPictureShown {
    TPictureReading reading;
    // The file's bytes for the window to decode in colour; else (pasted)
    // the grey pixels the reader saw.
    std::string bytes;
    std::vector<unsigned char> gray;
    TMessage name;
};

struct TImported {
    enum TKind : std::uint8_t { ikNothing, ikRecord, ikPuzzle };
    TKind kind = ikNothing;
    // ikNothing: why, with the name; ikPuzzle: what was read.
    TMessage said;
    TPuzzle puzzle;
    // The name the window's caption gives the puzzle.
    TMessage name;
    // Places read unsure, to be framed on the board.
    std::vector<TPlace> doubtful;
    // Nothing unsure: what the puzzle is follows on the message line.
    bool diagnose = false;
    // Where the puzzle was read from a picture with its board found.
    std::shared_ptr<const TPictureShown> picture;
};

// Grey pixels of a picture in a format the reader does not decode itself;
// false when it is none.
using TPictureDecoder = std::function<bool(const std::string& bytes,
                                           std::vector<unsigned char>& gray, int& width,
                                           int& height)>;

// The file at path, read whole (up to a cap): a record (ikRecord, opened as
// load opens one), a picture or text.
TImported readImportFile(const std::string& path, const TPictureDecoder& decode);
// Text; name is the file's, empty for the clipboard.
TImported readImportText(const std::string& text, const std::string& name);
// A picture's reading under name.
TImported readImportPicture(const TPictureReading& reading, const TMessage& name);
// The same, keeping the picture (its file's bytes, or its grey pixels) to be shown.
TImported readImportPicture(const TPictureReading& reading, const TMessage& name, std::string bytes,
                            std::vector<unsigned char> gray);

} // namespace ordano
