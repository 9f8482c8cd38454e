// ordano-cli read, and pictures wherever a command takes FILE.
#pragma once

#include "cli.h"
#include "inputs.h"

#include <istream>
#include <string>
#include <vector>

namespace ordano {

extern const char* const readHelp;
int cmdRead(const TCliIo& io, const std::vector<std::string>& args);

// A picture file is larger than any puzzle text; this bounds what is read.
constexpr std::size_t maxPictureBytes = std::size_t(64) << 20;

// The first bytes of in say it is a picture: fills input with the puzzle read
// from it by the picture reader program (or why none) and returns true.
// Otherwise returns false with the bytes taken from in (a pipe cannot go
// back) in head.
bool pictureInput(std::istream& in, TInput& input, std::string& head, const char* program);

} // namespace ordano
