#include "hex_text.h"

#include <array>

#include "dictionary_errors.h"

namespace slovomol {
namespace {

// Digit values by character; -1 for everything that is no hexadecimal digit.
constexpr std::array<signed char, 256> kDigitValues = [] {
  std::array<signed char, 256> values{};
  values.fill(-1);
  for (int c = '0'; c <= '9'; ++c) values[c] = static_cast<signed char>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) values[c] = static_cast<signed char>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) values[c] = static_cast<signed char>(c - 'A' + 10);
  return values;
}();

int DigitValue(char c) { return kDigitValues[static_cast<unsigned char>(c)]; }

[[noreturn]] void NotAnInteger(std::string_view pair) {
  throw ConvertError("'0x" + std::string(pair) + "' is not a valid integer value");
}

}  // namespace

std::string HexToBytes(std::string_view text) {
  std::string bytes((text.size() + 1) / 2, '\0');
  std::size_t n = 0;
  std::size_t i = 0;
  for (; i + 1 < text.size(); i += 2) {
    const int high = DigitValue(text[i]);
    const int low = DigitValue(text[i + 1]);
    if ((high | low) < 0) NotAnInteger(text.substr(i, 2));
    bytes[n++] = static_cast<char>(high * 16 + low);
  }
  if (i < text.size()) {
    const int last = DigitValue(text[i]);
    if (last < 0) NotAnInteger(text.substr(i, 1));
    bytes[n] = static_cast<char>(last);
  }
  return bytes;
}

std::string BytesToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

}  // namespace slovomol
