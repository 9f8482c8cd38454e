// The picture reader on any bytes: it reads a puzzle whose givens and marks
// make a sound game, or says why not; never a crash, and bounded work.
#include "fuzz_check.h"
#include "picture.h"

#include <opencv2/core/utility.hpp>

using namespace ordano;

// libFuzzer runs one input at a time, and the test command runs two targets
// side by side: the image library's worker threads only spin beside them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cv::setNumThreads(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TPictureReading r = readPicture(data, size);
    if (r.status != TPictureStatus::read) {
        fuzz::check(!r.error.empty(), "a picture not read says why");
        fuzz::check(!r.sure(), "a picture not read is not sure");
        return 0;
    }
    fuzz::check(r.error.empty(), "a picture read has no error");
    fuzz::check(r.puzzle.gridSize >= minSize && r.puzzle.gridSize <= maxSize, "size 4 to 9");
    fuzz::checkGame(r.puzzle, 0);
    for (const TPlace& p : r.doubtful)
        fuzz::check(p.at.col >= 1 && p.at.col <= r.puzzle.gridSize && p.at.row >= 1 &&
                        p.at.row <= r.puzzle.gridSize,
                    "a doubtful place on the board");
    for (const TPictureReading& other : r.others) {
        fuzz::check(other.status == TPictureStatus::read && other.others.empty() &&
                        !other.twoPuzzles,
                    "another grid is read, as a board alone");
        fuzz::checkGame(other.puzzle, 0);
    }
    return 0;
}
