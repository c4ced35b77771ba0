/*
 * Parses and formats settings values. Any decimal number or the words true/false read as booleans.
 * Integers take a sign and decimal or hexadecimal digits, saturating on overflow. Anything else
 * throws SettingValueError, quoting the value converted from Windows-1251 to UTF-8.
 */
#include "setting_values.h"

#include <charconv>
#include <limits>

#include "cp1251.h"
#include "cp1251_codec.h"

namespace slovomol {
namespace {

[[noreturn]] void Invalid(std::string_view value, const char* type) {
  throw SettingValueError("'" + Cp1251ToUtf8(value) + "' is not a valid " + type + " value");
}

// A number such as "1", "-0.5", "2e3"; digits must come before any exponent.
bool IsDecimalNumber(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  // One sign is stripped because from_chars for double refuses a leading '+'. A second sign, as in
  // "+-1", is refused here.
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  // This filter keeps out blanks, hex letters, and words such as inf or nan that from_chars would
  // accept. An overflowing "1e999" still counts as a number, but a partial parse such as "1.2.3"
  // or "1e" does not.
  if (text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) return false;
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error != std::errc::invalid_argument && end == text.data() + text.size();
}

// A number is zero when the first character that is not a sign, '0' or '.' is the exponent, or
// when there is none. So "-0.0" and "0e5" are zero, while "0.5" and "1e0" are not.
bool IsZero(std::string_view number) { return number.find_first_not_of("+-0.") == number.find_first_of("eE"); }

}  // namespace

bool ParseBoolean(std::string_view value) {
  if (IsDecimalNumber(value)) return !IsZero(value);
  const std::string word = LowerCase(value);
  if (word == "true") return true;
  if (word == "false") return false;
  Invalid(value, "boolean");
}

long long ParseInteger(std::string_view value) {
  std::string_view digits = value;
  // The sign is noted before the "$" or "0x" prefix is checked, so "-$10" gives -16. A second sign
  // reaches from_chars and is refused.
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  int base = 10;
  if (digits.starts_with('$')) {
    base = 16;
    digits.remove_prefix(1);
  } else if (digits.starts_with("0x") || digits.starts_with("0X")) {
    base = 16;
    digits.remove_prefix(2);
  }
  if (digits.empty()) Invalid(value, "integer");
  unsigned long long magnitude = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
  if (end != digits.data() + digits.size() || error == std::errc::invalid_argument) Invalid(value, "integer");
  constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
  // On overflow from_chars still consumes every digit, so the end check passes and the value
  // saturates. "-9223372036854775808" exceeds the maximum magnitude and returns the minimum, which
  // is its exact value.
  if (error == std::errc::result_out_of_range || magnitude > kMax) {
    return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
  }
  const auto number = static_cast<long long>(magnitude);
  return negative ? -number : number;
}

std::string FormatBoolean(bool value) { return value ? "-1" : "0"; }

}  // namespace slovomol
