#include "result_assembly.h"

#include <algorithm>

#include "cp1251.h"
#include "rewriter.h"

namespace slovomol {
namespace {

std::string UpToEndMark(std::string text) {
  text.resize(std::min(text.size(), text.find(kEndMark)));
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

AssembledResult AssembleResult(const exparr& items) {
  std::string joined;
  std::vector<ChangeSpan> spans;
  for (std::size_t n = 0; n < items.size(); ++n) {
    std::string item = items[n];
    if (!item.empty() && item[0] == kChangeMark) {
      spans.push_back({static_cast<int>(joined.size()), static_cast<int>(item.size()) - 3});
      item = ReplaceEvery(item, std::string(1, kChangeMark), "");
    }
    if (n == 0 && !item.empty()) item[0] = ToUpperChar(item[0]);
    joined += item;
  }
  AssembledResult result{UpToEndMark(std::move(joined)), {}};
  result.spans = ClipSpans(spans, static_cast<int>(result.text.size()));
  return result;
}

std::string JoinMarkedItems(const exparr& items) {
  std::string joined;
  for (const std::string& item : items) joined += item;
  return UpToEndMark(std::move(joined));
}

}  // namespace slovomol
