// The two general text routines that several subsystems share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace slovomol {

// A growable array of texts, indexed from 0.
using exparr = std::vector<std::string>;

// Cuts a text at every separator; empty pieces are dropped except the
// remainder after the last separator, which is always the last element.
exparr SplitByChar(std::string_view text, char separator);

// Replaces every occurrence of find, left to right without overlapping;
// an empty find text is never found.
std::string ReplaceEvery(std::string_view text, std::string_view find, std::string_view replacement);

// The value of a hexadecimal digit of either case, or -1.
int HexDigitValue(char c);

// Reads S two hexadecimal digits at a time (a pair that is no number counts
// as 32) and XORs each value with the text key, cycled; an empty key leaves
// the values as they are. Gives (length of S) div 2 characters.
std::string DescrambleHexText(std::string_view key, std::string_view scrambled);

}  // namespace slovomol
