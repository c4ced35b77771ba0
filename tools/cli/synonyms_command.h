// `slovomol-cli synonyms`: the candidates the result editor's menu offers for
// each word, in the menu's order and sections.
#pragma once

#include <string>
#include <vector>

#include "builtin_dictionaries.h"
#include "rewrite_command.h"

namespace slovomol::cli {

extern const char* const kSynonymsUsage;

// Returns the exit code; messages go to err.
int RunSynonyms(const std::vector<std::string>& args, Streams streams, const BuiltinDictionaries& lists);

}  // namespace slovomol::cli
