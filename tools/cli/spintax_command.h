// slovomol-cli spintax: a text as a template of the rewrites it may get.
#pragma once

#include <string>
#include <vector>

#include "builtin_dictionaries.h"
#include "rewrite_command.h"

namespace slovomol::cli {

extern const char* const kSpintaxUsage;

int RunSpintax(const std::vector<std::string>& args, Streams streams, const BuiltinDictionaries& lists);

}  // namespace slovomol::cli
