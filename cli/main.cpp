// ordano-cli: shows, imports, solves and hints puzzles in batch.
#include "cli.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ordano::runCli(args, {std::cin, std::cout, std::cerr});
}
