#include "editor_document.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "span_sources.h"
#include "text_conversion.h"

namespace slovomol {
namespace {

QTextCharFormat FormatOf(const CharacterStyle& style) {
  QTextCharFormat format;
  format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(style.italic);
  format.setFontUnderline(style.underline);
  if (!style.font.empty()) format.setFontFamilies({FromCp1251(style.font)});
  if (style.half_points > 0) format.setFontPointSize(style.half_points / 2.0);
  if (style.color) format.setForeground(QColor::fromRgb(*style.color));
  return format;
}

// An empty document that keeps no undo steps while it is being filled.
std::unique_ptr<QTextDocument> EmptyDocument(const QFont& font) {
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(font);
  document->setUndoRedoEnabled(false);
  return document;
}

// Undo is wanted again for what the user types next.
std::unique_ptr<QTextDocument> Finished(std::unique_ptr<QTextDocument> document) {
  document->setUndoRedoEnabled(true);
  document->setModified(false);
  return document;
}

SpanSource SourceOf(const ChangeSource& source) { return SpanSource{source.token, std::string(source.line)}; }

}  // namespace

// The cursor's insertText starts a paragraph at CR LF, a lone CR or a lone LF.
// A changed word takes the bold format with its source added; spans that
// overlap the one before or leave the text are passed over.
std::unique_ptr<QTextDocument> BuildResultDocument(const AssembledResult& result, const QFont& font) {
  auto document = EmptyDocument(font);
  QTextCharFormat plain;
  plain.setFontWeight(QFont::Normal);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  const QString text = FromCp1251(result.text);
  QTextCursor cursor(document.get());
  cursor.beginEditBlock();
  qsizetype done = 0;
  for (std::size_t n = 0; n < result.spans.size(); ++n) {
    const ChangeSpan& span = result.spans[n];
    if (span.start < done || span.start >= text.size()) continue;
    const qsizetype end = std::min<qsizetype>(text.size(), qsizetype{span.start} + span.length);
    if (end <= span.start) continue;
    if (span.start > done) cursor.insertText(text.sliced(done, span.start - done), plain);
    const QString shown = text.sliced(span.start, end - span.start);
    // A span cut to the text is shown bold but keeps no source.
    const bool whole = end == qsizetype{span.start} + span.length && n < result.sources.size();
    cursor.insertText(shown, whole ? ChangedWordFormat(bold, SourceOf(result.sources[n]), shown) : bold);
    done = end;
  }
  if (done < text.size()) cursor.insertText(text.sliced(done), plain);
  cursor.endEditBlock();
  return Finished(std::move(document));
}

std::unique_ptr<QTextDocument> BuildStyledDocument(const StyledText& runs, const QFont& font) {
  auto document = EmptyDocument(font);
  QTextCursor cursor(document.get());
  cursor.beginEditBlock();
  for (const StyledRun& run : runs) cursor.insertText(FromCp1251(run.text), FormatOf(run.style));
  cursor.endEditBlock();
  return Finished(std::move(document));
}

}  // namespace slovomol
