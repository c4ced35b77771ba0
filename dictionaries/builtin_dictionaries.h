// Decodes the three built-in dictionaries at start-up.
#pragma once

#include "string_list.h"

namespace slovomol {

struct BuiltinDictionaries {
  StringList synadj;
  StringList adjectives;
  StringList syngverbs;
  // Broader pairs for a person to choose from; rewrites never draw from them.
  StringList suggestions;
};

// Decodes SYNADJ, ADJ, SYNGVERBS and SUGGEST in that order. The first failure
// raises its error; the lists not decoded by then stay empty.
void LoadBuiltinDictionaries(BuiltinDictionaries& into);

}  // namespace slovomol
