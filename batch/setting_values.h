// How the settings file's values are read and written: booleans as "-1"/"0",
// read back from any number or the words True/False; whole numbers in decimal
// or hexadecimal. A value that is neither raises SettingValueError.
#pragma once

#include <string>
#include <string_view>

#include "errors.h"

namespace slovomol {

// Carries the user's text, e.g. "'yes' is not a valid boolean value".
class SettingValueError : public SlovomolError {
 public:
  using SlovomolError::SlovomolError;
};

// Not zero for a number in decimal notation, else "True"/"False" in any case.
bool ParseBoolean(std::string_view value);
// An optional sign, then decimal digits, or hexadecimal after "$" or "0x";
// numbers beyond the 64-bit range saturate.
long long ParseInteger(std::string_view value);

std::string FormatBoolean(bool value);  // "-1" or "0"

}  // namespace slovomol
