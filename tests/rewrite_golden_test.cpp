// A fixed text and seed give the same rewrite, byte for byte, in every mode:
// the digests were recorded from the rewriter as it stood, so any change to
// how it walks, stores or joins its items that alters a result shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>

#include "cp1251.h"
#include "result_assembly.h"
#include "rewriter_fixture.h"

namespace slovomol {
namespace {

using test::W;

// Prose with capitals, commas, quotes, brackets, line breaks, digits, a
// "|" of the source and runs of delimiters.
constexpr const char* kProse =
    "Старый дом стоял на краю большой деревни, и никто уже не помнил, кто его построил. "
    "Красивый сад за домом зарос травой; ветер гнал по дорожкам сухие листья.\r\n"
    "Однажды утром (это было в 1987 году) в деревню приехал новый учитель. Он был молодой, "
    "весёлый и очень добрый человек, «но строгий», как говорили дети.\r\n\r\n"
    "Учитель снял комнату в старом доме и начал приводить сад в порядок: он косил траву, "
    "чинил забор, сажал яблони.  Соседи смотрели на него с удивлением...\t"
    "ДОМ ожил, сад расцвёл, а деревня полюбила своего учителя. a|b, ||, , ,  .\n";

constexpr int kCopies = 40;

std::string Text() {
  std::string text;
  for (int n = 0; n < kCopies; ++n) text += W(kProse);
  return text;
}

// The lower-cased words of the prose, each once, in order of first appearance.
std::vector<std::string> Vocabulary() {
  const std::string text = LowerCase(W(kProse));
  std::vector<std::string> words;
  std::set<std::string> seen;
  std::string word;
  for (char c : text + " ") {
    if (ToLowerChar(c) != ToUpperChar(c)) {
      word += c;
    } else if (!word.empty()) {
      if (seen.insert(word).second) words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// Group lines "|a|b|c|" of words of the prose mixed with made-up ones; a
// parenthetical candidate now and then.
std::vector<std::string> GroupLines(const std::vector<std::string>& words, std::size_t step, std::size_t size) {
  std::vector<std::string> lines;
  for (std::size_t n = 0; n < words.size(); ++n) {
    std::string line = "|";
    for (std::size_t k = 0; k < size; ++k) line += words[(n + k * step) % words.size()] + "|";
    if (n % 5 == 0) line += W(",впрочем,") + "|";
    if (n % 3 == 0) line += W("синоним") + std::to_string(n) + "|";
    lines.push_back(line);
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::uint64_t Fnv1a(std::uint64_t hash, std::string_view bytes) {
  for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001B3ull;
  return hash;
}

// Everything a rewrite hands on: the marked items, the shown text, its spans and their sources.
std::uint64_t Digest(const TokenItems& items) {
  std::uint64_t hash = Fnv1a(0xCBF29CE484222325ull, JoinMarkedItems(items));
  const AssembledResult result = AssembleResult(items);
  hash = Fnv1a(hash, result.text);
  for (std::size_t n = 0; n < result.spans.size(); ++n) {
    hash = Fnv1a(hash, std::to_string(result.spans[n].start) + "," + std::to_string(result.spans[n].length));
    hash = Fnv1a(hash, result.sources[n].token + "\x01" + std::string(result.sources[n].line) + "\x02");
  }
  return hash;
}

class RewriteGoldenTest : public test::RewriterFixture {
 protected:
  void SetUp() override {
    const std::vector<std::string> words = Vocabulary();
    for (const std::string& line : GroupLines(words, 7, 3)) synadj.Add(line);
    for (const std::string& line : GroupLines(words, 11, 2)) syngverbs.Add(line);
    for (std::size_t n = 0; n < words.size(); n += 3) adjectives.Add(words[n]);
    // user.txt, consulted first, holds some of the words only, so that the
    // built-in lines decide the rest in the order the mode gives them.
    std::vector<std::string> user = GroupLines(words, 5, 4);
    user.resize(user.size() / 4);
    folder.Write(kUserDictionaryFile, Joined(user));
    folder.Write(kHugeDictionaryFile, Joined(GroupLines(words, 3, 5)));
    pump = [] {};
  }

  std::uint64_t DigestOf(RewriteOptions options) {
    if (!dictionary.ChangeMode(options.mode)) throw std::runtime_error("mode not available");
    const FixedOptions source(options);
    random = RandomGenerator(2024);
    Rewriter rewriter{source, dictionary, adjectives, intensifiers, random, CountingSeedClock(2024), pump};
    return Digest(SynonymizeText(Text(), kDelimiters, rewriter));
  }
};

TEST_F(RewriteGoldenTest, SameSeedSameResultInEveryMode) {
  struct Case {
    RewriteOptions options;
    std::uint64_t digest;
  };
  const Case cases[] = {
      {{kFewVariants, true, true, true, true}, 0xb2e03971b7ffda04},
      {{kManyVariants, true, true, true, true}, 0xb8a76595429937d0},
      {{kHugeDictionary, false, false, false, false}, 0xad9b4fc8438a0975},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DigestOf(c.options), c.digest) << "mode " << c.options.mode;
  }
}

}  // namespace
}  // namespace slovomol
