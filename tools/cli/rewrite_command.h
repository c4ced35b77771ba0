// `slovomol-cli rewrite`: one rewrite of a text with the options given as flags.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "string_list.h"

namespace slovomol::cli {

struct Streams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

// The lists that the program decodes from its built-in resources.
struct BuiltinLists {
  StringList synadj;
  StringList adjectives;
  StringList syngverbs;
};

extern const char* const kRewriteUsage;

// Returns the exit code; messages go to err.
int RunRewrite(const std::vector<std::string>& args, Streams streams, const BuiltinLists& lists);

}  // namespace slovomol::cli
