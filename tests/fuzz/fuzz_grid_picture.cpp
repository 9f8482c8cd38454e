// Grid pictures: a sound puzzle of givens that prints and parses back the
// same, or a message saying what is wrong.
#include "fuzz_check.h"
#include "textformat.h"

using namespace ordano;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const TParseResult r = parseGridPicture(text);
    if (!r.ok) {
        fuzz::check(!r.message.empty(), "a refusal without a message");
        return 0;
    }
    fuzz::checkGame(r.puzzle, 0);
    const TParseResult back = parseGridPicture(formatGridPicture(r.puzzle));
    fuzz::check(back.ok && test::sameGame(back.puzzle, r.puzzle),
                "the picture does not round-trip");
    const TParseResult asId = parseGameId(formatGameId(r.puzzle));
    fuzz::check(asId.ok && test::sameGame(asId.puzzle, r.puzzle),
                "the game id does not round-trip");
    fuzz::exerciseEngine(r.puzzle);
    return 0;
}
