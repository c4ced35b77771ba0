#include "editor_document.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "span_sources.h"
#include "text_conversion.h"

namespace slovomol {
namespace {

// "MS Sans Serif", the face the windows were designed in and the one saved
// results name, is missing here: the editor's own font stands in for it, its
// 8 points being the editor's size, as the window font stands in for it.
const QString kDesignFont = QStringLiteral("MS Sans Serif");
constexpr int kDesignHalfPoints = 16;

void SetSizeInDesignFont(QTextCharFormat& format, int half_points, const QFont& editor_font) {
  const double scale = static_cast<double>(half_points) / kDesignHalfPoints;
  if (editor_font.pixelSize() > 0) {
    format.setProperty(QTextFormat::FontPixelSize, std::max(1, qRound(editor_font.pixelSize() * scale)));
  } else {
    format.setFontPointSize(editor_font.pointSizeF() * scale);
  }
}

QTextCharFormat FormatOf(const CharacterStyle& style, const QFont& editor_font) {
  QTextCharFormat format;
  format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(style.italic);
  format.setFontUnderline(style.underline);
  const QString family = FromCp1251(style.font);
  if (family.compare(kDesignFont, Qt::CaseInsensitive) == 0) {
    if (style.half_points > 0 && style.half_points != kDesignHalfPoints) {
      SetSizeInDesignFont(format, style.half_points, editor_font);
    }
  } else {
    if (!family.isEmpty()) format.setFontFamilies({family});
    if (style.half_points > 0) format.setFontPointSize(style.half_points / 2.0);
  }
  if (style.color) format.setForeground(QColor::fromRgb(*style.color));
  return format;
}

// An empty document that keeps no undo steps while it is being filled. Its
// page size is empty, which keeps its layout from laying out the whole text
// once created: the editor taking it gives it its width and lays out no more
// than it shows before the first paint, the rest step by step.
std::unique_ptr<QTextDocument> EmptyDocument(const QFont& font) {
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(font);
  document->setUndoRedoEnabled(false);
  document->setPageSize(QSizeF(0, 0));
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
std::unique_ptr<QTextDocument> BuildResultDocument(const AssembledResult& result, std::u32string_view foreign,
                                                   const QFont& font) {
  auto document = EmptyDocument(font);
  QTextCharFormat plain;
  plain.setFontWeight(QFont::Normal);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  const std::string_view text = result.text;
  const auto size = static_cast<qsizetype>(text.size());
  // The spans count Windows-1251 characters; each piece takes its marks' characters in turn.
  ForeignReader characters(foreign);
  const auto piece = [&](qsizetype from, qsizetype to) {
    return FromMarkedCp1251(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)),
                            characters);
  };
  QTextCursor cursor(document.get());
  cursor.beginEditBlock();
  qsizetype done = 0;
  for (std::size_t n = 0; n < result.spans.size(); ++n) {
    const ChangeSpan& span = result.spans[n];
    if (span.start < done || span.start >= size) continue;
    const qsizetype end = std::min<qsizetype>(size, qsizetype{span.start} + span.length);
    if (end <= span.start) continue;
    if (span.start > done) cursor.insertText(piece(done, span.start), plain);
    const QString shown = piece(span.start, end);
    // A span cut to the text is shown bold but keeps no source.
    const bool whole = end == qsizetype{span.start} + span.length && n < result.sources.size();
    cursor.insertText(shown, whole ? ChangedWordFormat(bold, SourceOf(result.sources[n]), shown) : bold);
    done = end;
  }
  if (done < size) cursor.insertText(piece(done, size), plain);
  cursor.endEditBlock();
  return Finished(std::move(document));
}

std::unique_ptr<QTextDocument> BuildStyledDocument(const StyledText& runs, const QFont& font) {
  auto document = EmptyDocument(font);
  QTextCursor cursor(document.get());
  cursor.beginEditBlock();
  for (const StyledRun& run : runs) {
    ForeignReader characters(run.foreign);
    cursor.insertText(FromMarkedCp1251(run.text, characters), FormatOf(run.style, font));
  }
  cursor.endEditBlock();
  return Finished(std::move(document));
}

}  // namespace slovomol
