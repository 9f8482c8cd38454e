// The digits' shapes the reader compares a printed digit with, drawn at build
// time from the fonts of the Debian font packages (tools/digit_shapes).
#pragma once

#include <cstddef>

namespace ordano {

extern const unsigned char digitShapeData[];
extern const std::size_t digitShapeBytes;

} // namespace ordano
