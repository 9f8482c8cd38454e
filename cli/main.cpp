// ordano-cli: shows, imports, checks, solves, hints and makes puzzles in batch.
#include "cli.h"

#include <iostream>

int main(int argc, char** argv) {
    // Standard input is read a byte at a time for a stream of puzzles.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ordano::runCli(args, {std::cin, std::cout, std::cerr});
}
