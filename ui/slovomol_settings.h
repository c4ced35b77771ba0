// Build-time settings of the program.
#pragma once

namespace slovomol {

// Where the huge dictionary can be downloaded; its path ends in "/bigfuckdic.rar".
inline constexpr const char* kHugeDictionaryUrl = SLOVOMOL_HUGE_DICTIONARY_URL;

}  // namespace slovomol
