// The 332-byte record as a load reads it: it loads into a sound game that a
// save writes back unchanged, or it is refused with the game untouched.
#include "fuzz_check.h"

#include <cstring>

using namespace ordano;

namespace {

// A game in progress that a refused load must leave as it is.
TPuzzle startGame() {
    TPuzzle p;
    p.setGridSize(6);
    TCell& x = p.cell(2, 3);
    x.number = numToBit(4);
    x.options = 0;
    p.strikeNumber(2, 3, x.number);
    p.cell(1, 1).rightMark = rlLess;
    p.cell(5, 6).options = numToBit(1) | numToBit(6);
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A short input reads as if padded with zero bytes.
    TRecordBytes bytes{};
    std::memcpy(bytes.data(), data, size < bytes.size() ? size : bytes.size());
    TPuzzleRecord rec{};
    recordFromBytes(bytes.data(), bytes.size(), rec);

    static const TPuzzle start = startGame();
    TPuzzle p = start;
    std::uint8_t hintCount = 7;
    const TLoadResult r = unpackRecord(rec, p, hintCount);
    if (r != lrLoaded) {
        fuzz::check(r == lrWrongId || r == lrInvalid, "unexpected load result");
        fuzz::check(test::sameGame(p, start) && hintCount == 7, "a refused load changed the game");
        return 0;
    }
    fuzz::checkGame(p, hintCount);
    // The record itself comes back but for the two header bytes a load ignores.
    TPuzzleRecord again = buildRecord(p, hintCount);
    again[1] = (again[1] & 0x0000FFFF) | (rec[1] & 0xFFFF0000);
    fuzz::check(again == rec, "a loaded record is written back differently");
    fuzz::exerciseEngine(p);
    return 0;
}
