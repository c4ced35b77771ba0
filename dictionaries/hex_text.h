// Hexadecimal text <-> bytes, as the dictionary resources store them.
#pragma once

#include <string>
#include <string_view>

namespace slovomol {

// Two digits per byte, either case; a lone last digit becomes one byte of
// 0 to 15. Raises ConvertError for a character that is no hexadecimal digit.
std::string HexToBytes(std::string_view text);

// Two upper-case digits per byte.
std::string BytesToHex(std::string_view bytes);

}  // namespace slovomol
