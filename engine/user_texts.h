// The texts the user is shown when a rewrite cannot start, UTF-8: the
// windows and the command line show the same words.
#pragma once

// Macros too, so that usage texts can quote them as literals.
#define SLOVOMOL_NO_SOURCE_TEXT "Оригинал где, я тебя спрашиваю?!"
#define SLOVOMOL_NO_HUGE_DICTIONARY_TEXT "Не найден говнословарь!"

namespace slovomol {

// The source text is blank.
inline constexpr const char* kNoSourceMessage = SLOVOMOL_NO_SOURCE_TEXT;
// Mode 2 is chosen and bigfuckdic.txt is found nowhere.
inline constexpr const char* kNoHugeDictionaryMessage = SLOVOMOL_NO_HUGE_DICTIONARY_TEXT;

}  // namespace slovomol
