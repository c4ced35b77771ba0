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

}  // namespace slovomol
