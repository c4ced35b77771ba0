#include "span_sources.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "rewriter.h"
#include "text_conversion.h"

namespace slovomol {
namespace {

enum SpanProperty : int {
  kSourceToken = QTextFormat::UserProperty + 170,
  kSourceLine,
  kShownText,  // what was put there; a span whose text differs was typed into
};

// Document positions of the spans that have a source: every CR LF before a
// span is one position less. A span outside the text, or overlapping the one
// before, is left out ({-1, -1}), as the bold leaves it out.
std::vector<std::pair<int, int>> DocumentRanges(const AssembledResult& result) {
  std::vector<std::pair<int, int>> ranges;
  const std::string& text = result.text;
  int pairs = 0;
  long long done = 0;
  std::size_t scanned = 0;
  for (std::size_t n = 0; n < result.spans.size() && n < result.sources.size(); ++n) {
    const ChangeSpan span = result.spans[n];
    const long long end = static_cast<long long>(span.start) + span.length;
    if (span.start < done || span.length <= 0 || end > static_cast<long long>(text.size())) {
      ranges.emplace_back(-1, -1);
      continue;
    }
    for (; scanned < static_cast<std::size_t>(span.start); ++scanned) {
      pairs += text[scanned] == '\r' && scanned + 1 < text.size() && text[scanned + 1] == '\n';
    }
    ranges.emplace_back(span.start - pairs, static_cast<int>(end) - pairs);
    done = end;
  }
  return ranges;
}

bool SameSpan(const QTextCharFormat& a, const QTextCharFormat& b) {
  return a.property(kShownText) == b.property(kShownText) && a.property(kSourceToken) == b.property(kSourceToken) &&
         a.property(kSourceLine) == b.property(kSourceLine);
}

bool IsDelimiter(QChar c) {
  if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) return true;
  return c.unicode() < 128 && kDelimiters.find(static_cast<char>(c.unicode())) != std::string_view::npos;
}

// The fragments of a block that carry the span of the fragment at `index`.
std::pair<int, int> SpanAround(const std::vector<QTextFragment>& fragments, std::size_t index) {
  std::size_t first = index, last = index;
  const QTextCharFormat format = fragments[index].charFormat();
  while (first > 0 && SameSpan(fragments[first - 1].charFormat(), format)) --first;
  while (last + 1 < fragments.size() && SameSpan(fragments[last + 1].charFormat(), format)) ++last;
  return {fragments[first].position(), fragments[last].position() + fragments[last].length()};
}

std::optional<ResultWord> SourcedSpanAt(const QTextBlock& block, int position) {
  std::vector<QTextFragment> fragments;
  for (auto it = block.begin(); !it.atEnd(); ++it) fragments.push_back(it.fragment());
  // The fragment the position is in first, then the one that ends there.
  std::optional<std::size_t> at;
  for (const bool ending : {false, true}) {
    for (std::size_t n = 0; n < fragments.size() && !at; ++n) {
      const int start = fragments[n].position(), end = start + fragments[n].length();
      const bool here = ending ? end == position : start <= position && position < end;
      if (here && fragments[n].charFormat().hasProperty(kShownText)) at = n;
    }
  }
  if (!at) return std::nullopt;
  const auto [start, end] = SpanAround(fragments, *at);
  const QTextCharFormat format = fragments[*at].charFormat();
  const QString text = block.text().mid(start - block.position(), end - start);
  if (text != format.stringProperty(kShownText)) return std::nullopt;
  return ResultWord{start, end, ToCp1251(text),
                    SpanSource{ToCp1251(format.stringProperty(kSourceToken)),
                               ToCp1251(format.stringProperty(kSourceLine))}};
}

std::optional<ResultWord> TokenAt(const QTextBlock& block, int position) {
  const QString text = block.text();
  int start = position - block.position(), end = start;
  while (start > 0 && !IsDelimiter(text[start - 1])) --start;
  while (end < text.size() && !IsDelimiter(text[end])) ++end;
  const QString word = text.mid(start, end - start);
  if (word.isEmpty() || word.contains('|')) return std::nullopt;
  return ResultWord{block.position() + start, block.position() + end, ToCp1251(word)};
}

}  // namespace

void MarkSpanSources(QTextDocument& document, const AssembledResult& result) {
  const auto ranges = DocumentRanges(result);
  QTextCursor cursor(&document);
  cursor.joinPreviousEditBlock();
  for (std::size_t n = 0; n < ranges.size(); ++n) {
    const auto [start, end] = ranges[n];
    if (start < 0) continue;
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setProperty(kSourceToken, FromCp1251(result.sources[n].token));
    format.setProperty(kSourceLine, FromCp1251(result.sources[n].line));
    format.setProperty(kShownText, cursor.selectedText());
    cursor.mergeCharFormat(format);
  }
  cursor.endEditBlock();
}

QTextCharFormat ChangedWordFormat(QTextCharFormat format, const SpanSource& source, const QString& shown) {
  format.setFontWeight(QFont::Bold);
  format.setProperty(kSourceToken, FromCp1251(source.token));
  format.setProperty(kSourceLine, FromCp1251(source.line));
  format.setProperty(kShownText, shown);
  return format;
}

QTextCharFormat RestoredWordFormat(QTextCharFormat format) {
  format.setFontWeight(QFont::Normal);
  for (const int property : {kSourceToken, kSourceLine, kShownText}) format.clearProperty(property);
  return format;
}

std::optional<ResultWord> ResultWordAt(const QTextDocument& document, int position) {
  const QTextBlock block = document.findBlock(position);
  if (!block.isValid()) return std::nullopt;
  if (auto span = SourcedSpanAt(block, position)) return span;
  return TokenAt(block, position);
}

}  // namespace slovomol
