// Game ids, and text recognised by content: a sound puzzle of givens that
// prints and parses back the same, or a message saying what is wrong.
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ordano::fuzz::checkParsed(ordano::parseGameId(text));
    ordano::fuzz::checkParsed(ordano::parsePuzzleText(text));
    return 0;
}
