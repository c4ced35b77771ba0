/*
 * Builds benchmark data that is the same for the same sizes: random Windows-1251 lower-case words,
 * pipe-delimited synonym-group lines drawn from them, and prose that mixes Zipf-weighted
 * vocabulary words with fresh random ones. One generator with a fixed seed feeds all three in
 * turn, so changing an earlier step changes every later output.
 */
#include "bench_data.h"

#include <random>

namespace slovomol::bench {
namespace {

std::string RandomWord(std::mt19937& rng) {
  // Windows-1251 lower-case letters а..я are 0xE0..0xFF.
  std::uniform_int_distribution<int> length(4, 12);
  std::uniform_int_distribution<int> letter(0xE0, 0xFF);
  std::string word(static_cast<std::size_t>(length(rng)), ' ');
  for (char& c : word) c = static_cast<char>(letter(rng));
  return word;
}

}  // namespace

BenchData MakeBenchData(std::size_t dictionary_bytes, std::size_t text_bytes) {
  std::mt19937 rng(12345);
  BenchData data;
  // The +100 keeps the vocabulary non-empty even at zero bytes, so pick and zipf never get an
  // empty range; 3000 bytes gives 200 words.
  const std::size_t vocabulary_size = dictionary_bytes / 30 + 100;
  data.vocabulary.reserve(vocabulary_size);
  for (std::size_t i = 0; i < vocabulary_size; ++i) data.vocabulary.push_back(RandomWord(rng));

  std::uniform_int_distribution<std::size_t> pick(0, vocabulary_size - 1);
  std::uniform_int_distribution<int> group_size(2, 10);
  data.huge_dictionary.reserve(dictionary_bytes + 256);
  // Each line reads |w1|w2|...| then CR LF, with 2 to 10 words; the loop checks only between
  // lines, so the result can overshoot by up to one line of at most 133 bytes.
  while (data.huge_dictionary.size() < dictionary_bytes) {
    data.huge_dictionary += '|';
    for (int n = group_size(rng); n > 0; --n) data.huge_dictionary.append(data.vocabulary[pick(rng)]) += '|';
    data.huge_dictionary += "\r\n";
  }

  // Word frequencies follow Zipf's law, as in real prose: a few words are
  // very common, most are rare. One word in three is unknown to the dictionary.
  std::vector<double> weights(vocabulary_size);
  // Weight 1/(rank+1): the first word is drawn twice as often as the second and ten times as often
  // as the tenth.
  for (std::size_t rank = 0; rank < vocabulary_size; ++rank) weights[rank] = 1.0 / static_cast<double>(rank + 1);
  std::discrete_distribution<std::size_t> zipf(weights.begin(), weights.end());
  static const char* const kSeparators[] = {" ", " ", " ", " ", ", ", ". ", "\r\n"};
  std::uniform_int_distribution<int> separator(0, 6);
  std::uniform_int_distribution<int> known(0, 2);
  data.text.reserve(text_bytes + 32);
  while (data.text.size() < text_bytes) {
    data.text += known(rng) != 0 ? data.vocabulary[zipf(rng)] : RandomWord(rng);
    data.text += kSeparators[separator(rng)];
  }
  return data;
}

}  // namespace slovomol::bench
