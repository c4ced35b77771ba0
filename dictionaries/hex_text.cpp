/*
 * Converts between the resources' hexadecimal text and raw bytes, raising ConvertError with the
 * offending digits quoted after "0x".
 */
#include "hex_text.h"

#include "dictionary_errors.h"
#include "toolfunc.h"

namespace slovomol {
namespace {

[[noreturn]] void NotAnInteger(std::string_view pair) {
  throw ConvertError("'0x" + std::string(pair) + "' is not a valid integer value");
}

}  // namespace

std::string HexToBytes(std::string_view text) {
  // Rounded up for an odd digit count, so 5 digits give 3 bytes.
  std::string bytes((text.size() + 1) / 2, '\0');
  std::size_t n = 0;
  std::size_t i = 0;
  for (; i + 1 < text.size(); i += 2) {
    const int high = HexDigitValue(text[i]);
    const int low = HexDigitValue(text[i + 1]);
    // HexDigitValue is negative for a non-digit, so the OR of the two values is negative when
    // either one is; one test covers both places.
    if ((high | low) < 0) NotAnInteger(text.substr(i, 2));
    bytes[n++] = static_cast<char>(high * 16 + low);
  }
  if (i < text.size()) {
    const int last = HexDigitValue(text[i]);
    if (last < 0) NotAnInteger(text.substr(i, 1));
    // A lone last digit fills the last byte by itself. For example, "ABC" gives 0xAB, 0x0C.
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
    // The high nibble comes first, so byte 0x2C becomes "2C".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

}  // namespace slovomol
