// A rewrite as a template for the tools that expand one: every word for
// which a rewrite may draw more than one word becomes {synonym|synonym},
// each in the word's case and form, under the checks of the selected mode.
// A rewrite never keeps a word it can replace, so the word itself is no
// choice, and a word with one synonym is written replaced. Intensifiers are
// not templated: an expansion is a text that a rewrite with intensifiers off
// could write.
#pragma once

#include <string>
#include <string_view>

#include "rewriter.h"

namespace slovomol {

inline constexpr char kSpinOpen = '{';
inline constexpr char kSpinChoice = '|';
inline constexpr char kSpinClose = '}';

// Walks `text` as SynonymizeText does, drawing nothing.
std::string SpintaxOf(std::string_view text, std::string_view delimiters, Rewriter& rewriter);

}  // namespace slovomol
