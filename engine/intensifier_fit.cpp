#include "intensifier_fit.h"

#include <span>
#include <string>
#include <unordered_set>

#include "cp1251.h"
#include "cp1251_codec.h"

namespace slovomol {
namespace {

// Words that grade or single out the adjective after them, in every form the
// rewriter meets before an adjective.
constexpr const char* kDegreeWords[] = {
    "самый", "самая", "самое", "самые", "самого", "самой", "самому", "самым", "самом", "самую", "самых",
    "самыми", "такой", "такая", "такое", "такие", "такого", "такому", "таким", "таком", "такую", "таких",
    "такими", "какой", "какая", "какое", "какие", "какого", "какому", "каким", "каком", "какую", "каких",
    "какими", "наиболее", "наименее", "более", "менее", "довольно", "слишком", "настолько", "насколько",
    "достаточно", "так", "как", "столь", "сколь", "крайне", "совсем", "совершенно", "вполне", "весьма",
    "очень", "чрезвычайно", "чересчур", "необычайно", "особенно", "исключительно", "предельно",
    "максимально", "сравнительно", "относительно", "почти", "гораздо", "намного", "значительно", "куда", "абсолютно", "невероятно", "безумно", "ужасно", "страшно",
    "жизненно", "смертельно", "чертовски", "жутко", "дико", "бесконечно", "безмерно", "редкость", "уж", "больше", "меньше",
    "не", "ни", "угодно",
    // The adverbs of the intensifier list itself.
    "действительно", "именно", "сильно", "необыкновенно", "неимоверно", "несказанно", "потрясающе", "удивительно",
    "взаправду", "впрямь", "истинно", "реально",
};

// Words after the adjective that make one phrase with it ("честно говоря",
// "мила ли"): nothing may come between, nor be put before the pair.
constexpr const char* kBoundFollowers[] = {
    "говоря", "сказать", "признаться", "ли",
};

// The case endings of the full forms; no short form ends in one but
// -ым/-им/-ом/-ем ("незаменим").
constexpr const char* kFullFormEndings[] = {
    "ый", "ий", "ой", "ая", "яя", "ое", "ее", "ые", "ие", "ого", "его", "ому", "ему",
    "ым", "им", "ом", "ем", "ую", "юю", "ых", "их", "ыми", "ими",
};

// Prepositions whose spelling follows the sound of the next word.
constexpr const char* kSoundBoundPrepositions[] = {
    "со", "во", "об", "обо", "ко", "изо", "подо", "надо", "передо", "ото", "безо",
};

// The one-letter prepositions that become "во", "со", "ко" before a cluster
// that begins with their own sound or its pair ("во впрямь", "со сложными").
constexpr const char* kClusterBoundPrepositions[][2] = {
    {"в", "вф"}, {"с", "сзшж"}, {"к", "кг"},
};

bool IsVowel(char c) {
  static const std::string vowels = Utf8ToCp1251("аеёиоуыэюяaeiouy");
  return vowels.find(ToLowerChar(c)) != std::string::npos;
}

std::unordered_set<std::string> Converted(std::span<const char* const> words) {
  std::unordered_set<std::string> set;
  for (const char* word : words) set.insert(Utf8ToCp1251(word));
  return set;
}

bool ClosesThePhrase(std::string_view word) {
  static const auto degree = Converted(kDegreeWords);
  static const auto prepositions = Converted(kSoundBoundPrepositions);
  const std::string key(word);
  return degree.contains(key) || prepositions.contains(key);
}

std::string_view FirstWord(std::string_view entry) {
  const std::size_t start = entry.find_first_not_of(',');
  if (start == std::string_view::npos) return {};
  entry.remove_prefix(start);
  return entry.substr(0, entry.find_first_of(" ,"));
}

bool IsParenthetical(std::string_view entry) { return !entry.empty() && entry[0] == ','; }

// Whether the preposition before would need its longer form before the word.
bool NeedsLongerPreposition(std::string_view preposition, std::string_view word) {
  if (word.size() < 2 || IsVowel(word[1])) return false;
  for (const auto& [letter, sounds] : kClusterBoundPrepositions) {
    if (preposition == Utf8ToCp1251(letter)) return Utf8ToCp1251(sounds).find(word[0]) != std::string::npos;
  }
  return false;
}

}  // namespace

bool IsAttributiveForm(std::string_view adjective) {
  static const auto endings = Converted(kFullFormEndings);
  for (const std::string& ending : endings) {
    if (adjective.size() > ending.size() + 1 && adjective.ends_with(ending)) return true;
  }
  return false;
}

bool IntensifierFits(std::string_view previous_word, std::string_view entry, std::string_view adjective,
                     std::string_view next_word) {
  static const auto followers = Converted(kBoundFollowers);
  if (followers.contains(std::string(next_word))) return false;
  if (IsParenthetical(entry) && IsAttributiveForm(adjective)) return false;
  if (previous_word.empty()) return true;
  if (ClosesThePhrase(previous_word)) return false;
  const std::string first = LowerCase(FirstWord(entry));
  if (first == previous_word) return false;
  if (IsParenthetical(entry)) return true;
  if (NeedsLongerPreposition(previous_word, first)) return false;
  // "о" becomes "об" before a vowel.
  static const std::string o = Utf8ToCp1251("о");
  return !(previous_word == o && !first.empty() && IsVowel(first[0]));
}

}  // namespace slovomol
