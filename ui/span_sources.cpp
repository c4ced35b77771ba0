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

bool SameSpan(const QTextCharFormat& a, const QTextCharFormat& b) {
  return a.property(kShownText) == b.property(kShownText) && a.property(kSourceToken) == b.property(kSourceToken) &&
         a.property(kSourceLine) == b.property(kSourceLine);
}

bool IsDelimiter(QChar c) {
  if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) return true;
  return c.unicode() < 128 && kDelimiters.find(static_cast<char>(c.unicode())) != std::string_view::npos;
}

// A word longer than this is in no dictionary; the search for its ends stops there.
constexpr int kLongestWord = 256;

// The format of the character at a position, found in the document's fragment
// map rather than by walking a paragraph that may hold the whole text.
QTextCharFormat FormatAt(QTextDocument& document, int position) {
  QTextCursor cursor(&document);
  cursor.setPosition(position + 1);
  return cursor.charFormat();
}

QString TextBetween(QTextDocument& document, int start, int end) {
  QTextCursor cursor(&document);
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  return cursor.selectedText();
}

std::optional<ResultWord> SourcedSpanAt(QTextDocument& document, const QTextBlock& block, int position) {
  const int first = block.position(), last = block.position() + block.length() - 1;  // the break is no character
  auto span_format = [&](int at) -> std::optional<QTextCharFormat> {
    if (at < first || at >= last) return std::nullopt;
    QTextCharFormat format = FormatAt(document, at);
    if (!format.hasProperty(kShownText)) return std::nullopt;
    return format;
  };
  // The character at the position first, then the one before it: the word that ends there.
  int at = position;
  std::optional<QTextCharFormat> format = span_format(at);
  if (!format) format = span_format(--at);
  if (!format) return std::nullopt;
  const int reach = static_cast<int>(format->stringProperty(kShownText).size());
  auto same = [&](int p) {
    const auto other = span_format(p);
    return other && SameSpan(*other, *format);
  };
  // One character beyond the shown length is enough to tell a span typed into.
  int start = at, end = at + 1;
  while (at - start <= reach && same(start - 1)) --start;
  while (end - at <= reach && same(end)) ++end;
  const QString text = TextBetween(document, start, end);
  if (text != format->stringProperty(kShownText)) return std::nullopt;
  return ResultWord{start, end, ToMarkedCp1251(text).text,
                    SpanSource{ToCp1251(format->stringProperty(kSourceToken)),
                               ToCp1251(format->stringProperty(kSourceLine))}};
}

std::optional<ResultWord> TokenAt(QTextDocument& document, const QTextBlock& block, int position) {
  const int first = block.position(), last = block.position() + block.length() - 1;
  auto in_word = [&](int at) { return at >= first && at < last && !IsDelimiter(document.characterAt(at)); };
  int start = position, end = position;
  while (position - start <= kLongestWord && in_word(start - 1)) --start;
  while (end - position <= kLongestWord && in_word(end)) ++end;
  if (end - start > kLongestWord || end == start) return std::nullopt;
  const QString word = TextBetween(document, start, end);
  if (word.contains('|')) return std::nullopt;
  return ResultWord{start, end, ToMarkedCp1251(word).text};
}

}  // namespace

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

std::optional<ResultWord> ResultWordAt(QTextDocument& document, int position) {
  const QTextBlock block = document.findBlock(position);
  if (!block.isValid()) return std::nullopt;
  if (auto span = SourcedSpanAt(document, block, position)) return span;
  return TokenAt(document, block, position);
}

}  // namespace slovomol
