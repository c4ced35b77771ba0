// The adverbs and parenthetical phrases that may stand before an adjective.
#pragma once

#include "string_list.h"

namespace slovomol {

// The 21 entries in their fixed order; entries that begin with a comma carry
// their own enclosing commas.
StringList BuildIntensifierList();

}  // namespace slovomol
