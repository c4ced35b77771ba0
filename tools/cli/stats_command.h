// `slovomol-cli stats`: the counts of two texts and their shingle similarity.
#pragma once

#include <string>
#include <vector>

#include "rewrite_command.h"

namespace slovomol::cli {

extern const char* const kStatsUsage;

int RunStats(const std::vector<std::string>& args, Streams streams);

}  // namespace slovomol::cli
