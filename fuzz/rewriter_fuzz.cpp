// The rewriter over a dictionary and a text taken from the input, in every
// synonym mode: the spans of the shown result never overlap and never leave
// the text, and every token the rewriter did not change stands as the source
// has it; a token holding a foreign mark is never changed, and no change
// brings one in. The built-in lines pass a context check whose exceptions
// come from the input too. Input: the option bits in the first byte, the dictionary and
// the context lines (escaped as FuzzedDataProvider reads a string), the text.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "cp1251.h"
#include "foreign_characters.h"
#include "intensifiers.h"
#include "result_assembly.h"
#include "rewriter.h"

namespace {

using namespace slovomol;

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "slovomol-fuzz-XXXXXX").string();
    return std::filesystem::path(mkdtemp(pattern.data()));
  }();
  return folder;
}

void Write(const std::string& name, const std::string& bytes) {
  std::ofstream(Folder() / name, std::ios::binary | std::ios::trunc) << bytes;
}

struct SourceToken {
  std::string text;
  char terminator;
};

// The tokens as the rewriter cuts them, one per token item.
std::vector<SourceToken> SourceTokens(std::string_view text) {
  std::vector<SourceToken> tokens;
  for (;;) {
    const std::size_t cut = text.find_first_of(kDelimiters);
    if (cut == std::string_view::npos) {
      tokens.push_back({std::string(text), kEndMark});
      if (!text.empty()) tokens.push_back({"", kEndMark});
      return tokens;
    }
    tokens.push_back({std::string(text.substr(0, cut)), text[cut]});
    text.remove_prefix(cut + 1);
  }
}

// An unchanged item is its source token and terminator, at most with the
// comma that sets off a parenthetical intensifier after it and a change of
// case (which is no change); a changed one is the new text in change marks
// before the same terminator.
void CheckItems(std::string_view text, const TokenItems& items) {
  const std::vector<SourceToken> tokens = SourceTokens(text);
  FUZZ_CHECK(items.size() == tokens.size());
  const exparr texts = items.Texts();
  for (std::size_t n = 0; n < tokens.size(); ++n) {
    const std::string& item = texts[n];
    const std::string& token = tokens[n].text;
    const char terminator = tokens[n].terminator;
    FUZZ_CHECK(!item.empty() && item.back() == terminator);
    if (items.Changed()[n]) {
      // A mark stands for a character the rewriter can't see: never taken away, never brought in.
      FUZZ_CHECK(!HoldsForeignMark(token) && !HoldsForeignMark(item));
      FUZZ_CHECK(item.size() >= 4 && item.front() == kChangeMark);
      FUZZ_CHECK(token.find(kChangeMark) == std::string::npos);
      const std::string_view body(item.data() + 1, item.size() - 2);
      FUZZ_CHECK(body.back() == kChangeMark || (body.size() > 2 && body.ends_with("|,")));
    } else {
      const std::string lower = LowerCase(item);
      FUZZ_CHECK(lower == LowerCase(token + terminator) || lower == LowerCase(token + ',' + terminator));
    }
  }
}

void CheckResult(const TokenItems& items) {
  const AssembledResult result = AssembleResult(items);
  FUZZ_CHECK(SoundSpans(result.spans, result.text.size()) == result.spans);
  FUZZ_CHECK(result.text.find(kEndMark) == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto bits = input.ConsumeIntegral<std::uint8_t>();
  const std::string dictionary = input.ConsumeRandomLengthString(4096);
  const std::string context_lines = input.ConsumeRandomLengthString(1024);
  const std::string text = input.ConsumeRemainingBytesAsString();
  Write(kUserDictionaryFile, dictionary);
  Write(kHugeDictionaryFile, dictionary);

  StringList synadj(SplitLines(dictionary));
  StringList syngverbs;
  StringList adjectives;
  for (const std::string& line : synadj.Lines()) {
    for (const std::string& word : SplitByChar(line, '|')) adjectives.Add(word);
  }
  const StringList intensifiers = BuildIntensifierList();
  const ContextCheck check(StringList(SplitLines("*\tsame-stem\n*\tcapital\n*\tcapital-before\n*\tcapital-after\n" +
                                                 context_lines)));
  WorkingDictionary working(synadj, syngverbs, Folder());
  for (const int mode : {kNoModeSelected, kFewVariants, kManyVariants, kHugeDictionary}) {
    RewriteOptions options{mode, (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
    FUZZ_CHECK(working.ChangeMode(mode));
    const FixedOptions source(options);
    RandomGenerator random(bits);
    Rewriter rewriter{source, working, adjectives, intensifiers, random, CountingSeedClock(bits), {},
                      (bits & 16) != 0 ? &check : nullptr};
    const TokenItems items = SynonymizeText(text, kDelimiters, rewriter);
    CheckItems(text, items);
    CheckResult(items);
  }
  return 0;
}
