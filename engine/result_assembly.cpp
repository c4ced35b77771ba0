#include "result_assembly.h"

#include <algorithm>

#include "cp1251.h"

namespace slovomol {
namespace {

std::string UpToEndMark(std::string text) {
  text.resize(std::min(text.size(), text.find(kEndMark)));
  return text;
}

// A changed item is "|" + new text + "|" (+ a comma from the comma step) +
// terminator; the new text itself never holds a "|".
std::string WithoutMarks(const std::string& item) {
  std::string text = item.substr(1);
  text.erase(text.rfind(kChangeMark), 1);
  return text;
}

// Spans beyond the shown text (after a code-0 character of the source) are
// cut to it, and spans of no characters are dropped.
std::vector<ChangeSpan> ClipSpans(const std::vector<ChangeSpan>& spans, int text_length) {
  std::vector<ChangeSpan> clipped;
  for (ChangeSpan span : spans) {
    span.length = std::min(span.length, text_length - span.start);
    if (span.length > 0) clipped.push_back(span);
  }
  return clipped;
}

}  // namespace

AssembledResult AssembleResult(const TokenItems& items) {
  std::string joined;
  std::vector<ChangeSpan> spans;
  for (std::size_t n = 0; n < items.size(); ++n) {
    std::string item = items.changed[n] ? WithoutMarks(items.items[n]) : items.items[n];
    if (items.changed[n]) {
      spans.push_back({static_cast<int>(joined.size()), static_cast<int>(item.size()) - 1});
    }
    if (n == 0 && !item.empty()) item[0] = ToUpperChar(item[0]);
    joined += item;
  }
  AssembledResult result{UpToEndMark(std::move(joined)), {}};
  result.spans = ClipSpans(spans, static_cast<int>(result.text.size()));
  return result;
}

std::string JoinMarkedItems(const TokenItems& items) {
  std::string joined;
  for (const std::string& item : items.items) joined += item;
  return UpToEndMark(std::move(joined));
}

std::string JoinUnmarkedItems(const TokenItems& items) {
  std::string joined;
  for (std::size_t n = 0; n < items.size(); ++n) {
    joined += items.changed[n] ? WithoutMarks(items.items[n]) : items.items[n];
  }
  return UpToEndMark(std::move(joined));
}

}  // namespace slovomol
