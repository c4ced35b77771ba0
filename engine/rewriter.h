// SynonymizeText: walks a text token by token and returns one token item per
// token (see token_items.h).
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "context_check.h"
#include "protected_words.h"
#include "random_source.h"
#include "rewrite_options.h"
#include "string_list.h"
#include "token_items.h"
#include "toolfunc.h"
#include "working_dictionary.h"

namespace slovomol {

inline constexpr char kEndMark = '\0';
inline constexpr char kChangeMark = '|';

// The delimiters that both the main window and the batch run pass.
inline constexpr std::string_view kDelimiters{".() \",\t\n\v\f\r", 11};

struct Rewriter {
  const OptionSource& options;
  WorkingDictionary& dictionary;
  const StringList& adjectives;
  const StringList& intensifiers;
  RandomGenerator& random;
  SeedClock clock;
  // Lets the window handle waiting messages; called after every 50 items.
  std::function<void()> pump;
  // Judges the words of built-in lines in their sentence; null passes them all.
  const ContextCheck* context = nullptr;
  // Words and phrases that stay as they are; null keeps none.
  const ProtectedWords* protected_words = nullptr;
  // Whether everything in quotation marks stays as it is.
  bool keep_quoted = false;
};

// The same rewriter reading other options (a similarity limit's broader mode).
inline Rewriter WithOptions(const Rewriter& rewriter, const OptionSource& options) {
  return Rewriter{options,         rewriter.dictionary, rewriter.adjectives, rewriter.intensifiers,
                  rewriter.random, rewriter.clock,      rewriter.pump,       rewriter.context,
                  rewriter.protected_words, rewriter.keep_quoted};
}

struct Token;
// The words of the token's dictionary line that a rewrite may draw for it
// in `text`, each once, in line order.
std::vector<std::string> AllowedSynonyms(const Token& token, std::string_view text, const DictionaryView& dictionary,
                                         const Rewriter& rewriter);

// The ranges of `text` that a rewrite leaves alone.
KeptSpans KeptSpansOf(std::string_view text, const Rewriter& rewriter);

TokenItems SynonymizeText(std::string_view text, std::string_view delimiters, Rewriter& rewriter);

}  // namespace slovomol
