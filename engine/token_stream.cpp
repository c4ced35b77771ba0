/*
 * Cuts the text lazily: Next hands out tokens from batch_, and Refill cuts up to 64 tokens at a
 * time and then looks up all their words in one dictionary call. A returned reference lasts until
 * the next refill.
 */
#include "token_stream.h"

#include "cp1251.h"
#include "foreign_characters.h"

namespace slovomol {
namespace {

constexpr std::size_t kBatchSize = 64;

}  // namespace

TokenStream::TokenStream(std::string_view text, std::string_view delimiters, const DictionaryView& dictionary)
    : text_(text), dictionary_(dictionary) {
  for (char c : delimiters) is_delimiter_[static_cast<unsigned char>(c)] = true;
  batch_.reserve(kBatchSize);
}

const Token& TokenStream::Next() {
  if (next_ == batch_.size()) Refill();
  return batch_[next_++];
}

void TokenStream::Refill() {
  batch_.clear();
  next_ = 0;
  bool ended = false;
  while (batch_.size() < kBatchSize && !ended) {
    std::size_t end = pos_;
    while (end < text_.size() && !is_delimiter_[static_cast<unsigned char>(text_[end])]) ++end;
    const bool delimited = end < text_.size();
    const std::string_view token = text_.substr(pos_, end - pos_);
    // The delimiter is taken with its token: for "ab,,c" and ',' the cuts are 3, 1, 1, then 0 for
    // the empty token at the end, which stops the batch.
    const std::size_t cut = delimited ? token.size() + 1 : token.size();
    const bool word = !token.empty() && token.find('|') == std::string_view::npos && !HoldsForeignMark(token);
    batch_.push_back(Token{token, delimited ? text_[end] : '\0', cut, LowerCase(token), word, nullptr});
    pos_ += cut;
    ended = cut == 0;
  }
  std::array<std::string_view, kBatchSize> words;
  std::array<Token*, kBatchSize> owners;
  std::size_t count = 0;
  for (Token& token : batch_) {
    if (!token.word) continue;
    words[count] = token.lower;
    owners[count++] = &token;
  }
  std::array<const std::string_view*, kBatchSize> lines;
  // Only words go to the dictionary; every other token keeps a null line.
  dictionary_.FirstLinesHolding(std::span(words.data(), count), std::span(lines.data(), count));
  for (std::size_t i = 0; i < count; ++i) owners[i]->line = lines[i];
}

}  // namespace slovomol
