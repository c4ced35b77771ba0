#include "toolfunc.h"

namespace slovomol {

exparr SplitByChar(std::string_view text, char separator) {
  exparr pieces;
  std::size_t start = 0;
  for (std::size_t p = text.find(separator); p != std::string_view::npos;
       p = text.find(separator, start)) {
    if (p > start) pieces.emplace_back(text.substr(start, p - start));
    start = p + 1;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::string ReplaceEvery(std::string_view text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t p = text.find(find); p != std::string_view::npos; p = text.find(find, start)) {
    result.append(text.substr(start, p - start)).append(replacement);
    start = p + find.size();
  }
  result.append(text.substr(start));
  return result;
}

}  // namespace slovomol
