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
// terminator; the new text itself never holds a "|". Appends the item with
// its marks removed.
void AppendItem(std::string& out, std::string_view item, bool changed) {
  if (!changed) {
    out += item;
    return;
  }
  const std::size_t closing = item.rfind(kChangeMark);
  out.append(item.substr(1, closing - 1)).append(item.substr(closing + 1));
}

// The sources are one per changed item, in order.
AssembledResult Assemble(const TokenItems& items, std::vector<ChangeSource> sources) {
  std::string joined;
  joined.reserve(items.Joined().size());
  AssembledResult result;
  items.ForEach([&](const TokenItems::Item& item) {
    const std::size_t start = joined.size();
    AppendItem(joined, item.text, item.changed);
    if (item.changed) result.spans.push_back({static_cast<int>(start), static_cast<int>(joined.size() - start) - 1});
  });
  result.sources = std::move(sources);
  result.sources.resize(result.spans.size());
  result.lines = items.lines;
  if (!joined.empty()) joined[0] = ToUpperChar(joined[0]);
  result.text = UpToEndMark(std::move(joined));
  // Spans beyond the shown text (after a code-0 character of the source) are cut to it.
  const auto length = static_cast<int>(result.text.size());
  std::size_t kept = 0;
  for (std::size_t n = 0; n < result.spans.size(); ++n) {
    ChangeSpan span = result.spans[n];
    span.length = std::min(span.length, length - span.start);
    if (span.length <= 0) continue;
    result.spans[kept] = span;
    if (kept != n) result.sources[kept] = std::move(result.sources[n]);
    ++kept;
  }
  result.spans.resize(kept);
  result.sources.resize(kept);
  return result;
}

}  // namespace

AssembledResult AssembleResult(const TokenItems& items) { return Assemble(items, items.sources); }

AssembledResult AssembleResult(TokenItems&& items) {
  TokenItems taken = std::move(items);  // its buffer goes with the call
  return Assemble(taken, std::move(taken.sources));
}

std::vector<ChangeSpan> SoundSpans(const std::vector<ChangeSpan>& spans, std::size_t text_length) {
  const auto length = static_cast<long long>(text_length);
  std::vector<ChangeSpan> sound;
  long long done = 0;
  for (ChangeSpan span : spans) {
    if (span.start < done || span.start >= length) continue;
    span.length = static_cast<int>(std::min<long long>(span.length, length - span.start));
    if (span.length <= 0) continue;
    sound.push_back(span);
    done = static_cast<long long>(span.start) + span.length;
  }
  return sound;
}

std::string JoinMarkedItems(const TokenItems& items) {
  return UpToEndMark(items.Joined());
}

std::string JoinUnmarkedItems(const TokenItems& items) {
  std::string joined;
  joined.reserve(items.Joined().size());
  items.ForEach([&](const TokenItems::Item& item) { AppendItem(joined, item.text, item.changed); });
  return UpToEndMark(std::move(joined));
}

}  // namespace slovomol
