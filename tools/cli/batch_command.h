// `slovomol-cli batch`: many variants of one text in one run, as numbered text
// files or one XML file, the same outputs as the batch window makes.
#pragma once

#include <string>
#include <vector>

#include "rewrite_command.h"

namespace slovomol::cli {

extern const char* const kBatchUsage;

// Returns the exit code; messages go to err, progress too when it is a terminal.
int RunBatchCommand(const std::vector<std::string>& args, Streams streams);

}  // namespace slovomol::cli
