// Whether an intensifier reads as Russian right after the word before it.
#pragma once

#include <string_view>

namespace slovomol {

// previous_word: the lower-cased word that the intensifier would follow
// directly (only blanks between), empty when none does; entry: the entry of
// the intensifier list, possibly with its enclosing commas.
// False after a degree word or a determiner that already grades the adjective
// ("наиболее очень сложных"), after a preposition whose form depends on the
// next word ("со удивительно спокойным", "о именно важном", "в впрямь
// удобных"), and where the
// entry would repeat the previous word ("на на самом деле"); and where the
// adjective makes one phrase with the next word ("честно говоря", "мила ли").
// Before an attributive form (adjective, lower-cased) only the adverbs fit: a
// parenthetical phrase would split its noun phrase ("изменить, надо
// признаться, важный файл").
bool IntensifierFits(std::string_view previous_word, std::string_view entry, std::string_view adjective,
                     std::string_view next_word);

// Whether a lower-cased adjective has the ending of a full (attributive) form.
// A short form ending like one ("незаменим") counts as full, which only costs
// it the parenthetical entries.
bool IsAttributiveForm(std::string_view adjective);

}  // namespace slovomol
