#include "report_form.h"

#include "cp1251.h"

namespace slovomol {

CheckedPhrase CheckPhrase(std::string_view selection) {
  std::string phrase = Trim(selection);
  if (phrase.empty()) return {PhraseCheck::kEmpty, {}};
  const PhraseCheck check = phrase.find(' ') == std::string::npos ? PhraseCheck::kOneWord : PhraseCheck::kReady;
  return {check, std::move(phrase)};
}

std::string EncodeFormValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(value.size() * 3);
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) {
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

std::string ReportFormBody(std::string_view phrase) { return "badwords=" + EncodeFormValue(phrase); }

}  // namespace slovomol
