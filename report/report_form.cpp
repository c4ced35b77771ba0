/*
 * Checks a selected phrase and turns it into the urlencoded form body of a report. FitsReportLimit
 * predicts the body's size with the same per-byte rule EncodeFormValue uses, without building the
 * body.
 */
#include "report_form.h"

#include "cp1251.h"

namespace slovomol {
namespace {

constexpr std::string_view kFieldPrefix = "badwords=";

bool KeptAsIs(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

CheckedPhrase CheckPhrase(std::string_view selection) {
  std::string phrase = Trim(selection);
  if (phrase.empty()) return {PhraseCheck::kEmpty, {}};
  // Only a space marks more than one word, so "a\tb" comes back as kOneWord.
  const PhraseCheck check = phrase.find(' ') == std::string::npos ? PhraseCheck::kOneWord : PhraseCheck::kReady;
  return {check, std::move(phrase)};
}

std::string EncodeFormValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  // Each byte takes at most three characters, so one reservation is enough.
  encoded.reserve(value.size() * 3);
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (KeptAsIs(c)) {
      encoded += c;
    } else if (byte == ' ') {
      encoded += '+';
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

std::string ReportFormBody(std::string_view phrase) { return std::string(kFieldPrefix) + EncodeFormValue(phrase); }

bool FitsReportLimit(std::string_view phrase) {
  std::size_t size = kFieldPrefix.size();
  // The prefix is nine bytes, and "ab c" adds 4 for a total of 13; each byte that is neither kept
  // nor a space adds 3.
  for (const char c : phrase) size += KeptAsIs(c) || c == ' ' ? 1 : 3;
  return size <= kReportBodyLimit;
}

}  // namespace slovomol
