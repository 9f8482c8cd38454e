// One row per command of ordano-cli: the table in cli.cpp lists them, and
// the top-level help and every "usage:" line are made from it. A command in
// a file of its own declares its row here.
#pragma once

#include "cli.h"

#include <string>
#include <vector>

namespace ordano {

struct TCommand {
    const char* name;
    const char* synopsis; // its arguments, as the usage lines show them
    const char* summary;  // one line of ordano-cli --help
    int (*run)(const TCliIo& io, const std::vector<std::string>& args);
    const char* help; // what COMMAND --help says below the usage line
};

extern const TCommand showCommand;
extern const TCommand importCommand;
extern const TCommand checkCommand;
extern const TCommand solveCommand;
extern const TCommand hintsCommand;
extern const TCommand rateCommand;
extern const TCommand generateCommand; // cmd_generate.cpp
extern const TCommand readCommand;     // read.cpp
extern const TCommand dailyCommand;    // cmd_daily.cpp

} // namespace ordano
