// Game ids, and text recognised by content: a sound puzzle of givens that
// prints and parses back the same, or a message saying what is wrong.
#include "fuzz_check.h"
#include "textformat.h"

using namespace ordano;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const TParseResult& r : {parseGameId(text), parsePuzzleText(text)}) {
        if (!r.ok) {
            fuzz::check(!r.message.empty(), "a refusal without a message");
            continue;
        }
        fuzz::checkGame(r.puzzle, 0);
        const TParseResult back = parseGameId(formatGameId(r.puzzle));
        fuzz::check(back.ok && test::sameGame(back.puzzle, r.puzzle),
                    "the game id does not round-trip");
        const TParseResult picture = parseGridPicture(formatGridPicture(r.puzzle));
        fuzz::check(picture.ok && test::sameGame(picture.puzzle, r.puzzle),
                    "the picture does not round-trip");
        fuzz::exerciseEngine(r.puzzle);
    }
    return 0;
}
