// The picture reader as a program of its own, ordano-read-picture: it alone
// links OpenCV and its libraries, so that ordano-cli starts in a few
// milliseconds when no picture is given. It reads the picture's bytes on
// standard input and prints the reading as lines of text.
#pragma once

#include "picture.h"

#include <string>

namespace ordano {

inline constexpr char pictureProgramName[] = "ordano-read-picture";

// The reading as the program prints it, and back; false for text that is
// no whole reading.
std::string formatReading(const TPictureReading& r);
bool parseReading(const std::string& text, TPictureReading& r);

// Reads the picture through the program at path, or, when path is null,
// the one installed with the running program. When the program cannot be
// run or fails, the reading's error says so.
TPictureReading readPictureWithProgram(const std::string& bytes, const char* path);

} // namespace ordano
