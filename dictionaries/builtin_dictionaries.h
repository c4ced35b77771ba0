// Decodes the three built-in dictionaries, the context check and the menu's
// suggestions at start-up.
#pragma once

#include "context_check.h"
#include "string_list.h"

namespace slovomol {

struct BuiltinDictionaries {
  StringList synadj;
  StringList adjectives;
  StringList syngverbs;
  // The check that the words of the built-in lines pass; empty, it allows all.
  ContextCheck context;
  // Broader pairs for a person to choose from; rewrites never draw from them.
  StringList suggestions;
};

// Decodes SYNADJ, ADJ, SYNGVERBS, CONTEXT and SUGGEST in that order. The
// first failure raises its error; the lists not decoded by then stay empty.
void LoadBuiltinDictionaries(BuiltinDictionaries& into);

}  // namespace slovomol
