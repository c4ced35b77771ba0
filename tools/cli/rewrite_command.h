// `slovomol-cli rewrite`: one rewrite of a text with the options given as flags.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "builtin_dictionaries.h"

namespace slovomol::cli {

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

extern const char* const kRewriteUsage;

// Returns the exit code; messages go to err.
int RunRewrite(const std::vector<std::string>& args, Streams streams, const BuiltinDictionaries& lists);

}  // namespace slovomol::cli
