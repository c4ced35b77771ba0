#include "spintax.h"

#include "cp1251.h"
#include "token_stream.h"

namespace slovomol {
namespace {

// The word as a rewrite would write it in place of the token.
std::string InTokenCase(std::string word, std::string_view token) {
  if (!word.empty() && ToUpperChar(token[0]) == token[0]) word[0] = ToUpperChar(word[0]);
  return word;
}

// A rewrite always replaces a word that has an allowed synonym, so the
// word itself is no choice: one synonym is written as it is, more become a
// choice among them.
void AppendChoices(std::string& out, const Token& token, const std::vector<std::string>& synonyms) {
  if (synonyms.size() == 1) {
    out += InTokenCase(synonyms.front(), token.text);
    return;
  }
  out += kSpinOpen;
  for (std::size_t i = 0; i < synonyms.size(); ++i) {
    if (i > 0) out += kSpinChoice;
    out += InTokenCase(synonyms[i], token.text);
  }
  out += kSpinClose;
}

}  // namespace

std::string SpintaxOf(std::string_view text, std::string_view delimiters, Rewriter& rewriter) {
  const RewriteOptions options = rewriter.options.Current();
  const auto dictionary = rewriter.dictionary.PrepareWorkingDictionary(options);
  struct Release {
    Rewriter& rewriter;
    int mode;
    ~Release() { rewriter.dictionary.ReleaseWorkingDictionary(mode); }
  } release{rewriter, options.mode};
  TokenStream tokens(text, delimiters, *dictionary);
  const KeptSpans kept = KeptSpansOf(text, rewriter);
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (;;) {
    const Token& token = tokens.Next();
    const auto begin = static_cast<std::size_t>(token.text.data() - text.data());
    const bool templated = token.word && token.line != nullptr && options.SynonymsOn() &&
                           !kept.Covers(begin, begin + token.text.size());
    const std::vector<std::string> synonyms =
        templated ? AllowedSynonyms(token, text, *dictionary, rewriter) : std::vector<std::string>();
    if (synonyms.empty()) {
      out += token.text;
    } else {
      AppendChoices(out, token, synonyms);
    }
    if (token.cut == 0 || token.terminator == kEndMark) break;
    out += token.terminator;
  }
  return out;
}

}  // namespace slovomol
