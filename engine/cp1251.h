// Windows-1251 character rules shared by the whole core: the 73 casing pairs,
// trimming and the alphabetical (case-blind) collation used by plain sorts.
#pragma once

#include <string>
#include <string_view>

namespace slovomol {

char ToLowerChar(char c);
char ToUpperChar(char c);
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);

// Code 32 or less: what trimming removes.
inline bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Removes every character of code 32 or less from both ends.
std::string_view TrimView(std::string_view text);
inline std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

// Case-insensitive equality: equal after both are lower-cased.
bool SameText(std::string_view a, std::string_view b);

// Russian alphabetical order with case ignored: negative, zero or positive.
int CompareText(std::string_view a, std::string_view b);

}  // namespace slovomol
