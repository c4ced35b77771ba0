// Flag values shared by the commands: numbers and the list of checked options.
#pragma once

#include <charconv>
#include <string>

#include "cli_io.h"
#include "rewrite_options.h"

namespace slovomol::cli {

template <typename Number>
Number ParseNumber(const std::string& flag, const std::string& value) {
  Number number{};
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size()) {
    throw UsageError("invalid value for " + flag + ": '" + value + "'");
  }
  return number;
}

// "adjcheck,synadj,syngverb,synuser" or a part of it; an empty list checks none.
void ParseOptionList(const std::string& list, RewriteOptions& options);

// --mode: 0, 1, 2 or -1.
int ParseMode(const std::string& flag, const std::string& value);

}  // namespace slovomol::cli
