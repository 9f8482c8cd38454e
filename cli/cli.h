// The commands of ordano-cli, on the same engine as the program; the
// streams are passed in so that the commands run the same in tests.
#pragma once

#include <atomic>
#include <iosfwd>
#include <string>
#include <vector>

namespace ordano {

struct TCliIo {
    std::istream& in; // "-" as import SOURCE
    std::ostream& out;
    std::ostream& err;
    // Set from outside (Ctrl+C) to end the command early: what is under way
    // stops, no answer or file is left half-written, and the status is 130.
    const std::atomic<bool>* stop = nullptr;
    // The picture reader program; null for the one installed with the
    // running program.
    const char* pictureProgram = nullptr;
};

// Runs one command line (without the program's name); returns the exit
// status: 0 success, 1 no solution or unsolved, 2 bad input or arguments,
// 130 stopped through io.stop.
int runCli(const std::vector<std::string>& args, const TCliIo& io);

} // namespace ordano
