// A rewriter wired to in-memory lists and a temporary program folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "intensifiers.h"
#include "result_assembly.h"
#include "rewriter.h"
#include "test_support.h"

namespace slovomol::test {

class RewriterFixture : public ::testing::Test {
 protected:
  // Lists take UTF-8 lines, stored as Windows-1251.
  static void Fill(StringList& list, std::initializer_list<const char*> lines) {
    list.Clear();
    for (const char* line : lines) list.Add(W(line));
  }

  RewriteOptions& Options() { return options_; }

  TokenItems Rewrite(std::string_view utf8_text) {
    FixedOptions source(options_);
    return RewriteWith(source, utf8_text);
  }

  TokenItems RewriteWith(const OptionSource& source, std::string_view utf8_text) {
    Rewriter rewriter{source, dictionary, adjectives, intensifiers, random, CountingSeedClock(seed++), pump};
    return SynonymizeText(W(utf8_text), kDelimiters, rewriter);
  }

  // The items joined with their marks, as UTF-8.
  std::string Marked(std::string_view utf8_text) { return U(JoinMarkedItems(Rewrite(utf8_text))); }

  test::TempFolder folder;
  StringList synadj, syngverbs, adjectives;
  StringList intensifiers = BuildIntensifierList();
  WorkingDictionary dictionary{synadj, syngverbs, folder.Path()};
  RandomGenerator random{1};
  std::uint64_t seed = 1;
  std::function<void()> pump;

 private:
  RewriteOptions options_;
};

}  // namespace slovomol::test
