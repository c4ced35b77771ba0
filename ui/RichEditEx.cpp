#include "RichEditEx.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "cp1251_input.h"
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

// Inserts Windows-1251 text; CR LF (or a lone CR or LF) starts a new paragraph.
void InsertText(QTextCursor& cursor, std::string_view text, const QTextCharFormat& format) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    if (i > start) cursor.insertText(FromCp1251(text.substr(start, i - start)), format);
    if (i == text.size()) break;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    cursor.insertBlock(QTextBlockFormat(), format);
    start = i + 1;
  }
}

// A block's text; a line break inside a paragraph counts as a line break too.
std::string BlockText(QString text) {
  text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  return ToCp1251(text);
}

}  // namespace

TRichEditEx::TRichEditEx(QWidget* parent) : QTextEdit(parent) {
  setAcceptRichText(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setTabChangesFocus(true);
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int position, int, int added) { ReplaceUnknownCharacters(position, added); });
}

std::string TRichEditEx::Text() const {
  std::string text;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (block != document()->begin()) text += "\r\n";
    text += BlockText(block.text());
  }
  return text;
}

StyledText TRichEditEx::Content() const {
  StyledText runs;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (block != document()->begin()) AppendRun(runs, "\r\n", runs.empty() ? CharacterStyle{} : runs.back().style);
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      const CharacterStyle style{format.fontWeight() >= QFont::Bold, format.fontItalic(), format.fontUnderline()};
      AppendRun(runs, ToCp1251(fragment.fragment().text()), style);
    }
  }
  return runs;
}

void TRichEditEx::SetContent(const StyledText& runs) {
  // Windows-1251 text has nothing to replace.
  replacing_ = true;
  QTextDocument* doc = document();
  doc->clear();
  QTextCursor cursor(doc);
  cursor.beginEditBlock();
  for (const StyledRun& run : runs) InsertText(cursor, run.text, FormatOf(run.style));
  cursor.endEditBlock();
  replacing_ = false;
  setTextCursor(QTextCursor(doc));
}

void TRichEditEx::SetText(std::string_view text) { SetContent({StyledRun{std::string(text), {}}}); }

void TRichEditEx::SetResult(const AssembledResult& result) {
  StyledText runs;
  int done = 0;
  const auto text = std::string_view(result.text);
  for (const ChangeSpan& span : SoundSpans(result.spans, text.size())) {
    AppendRun(runs, text.substr(static_cast<std::size_t>(done), static_cast<std::size_t>(span.start - done)), {});
    AppendRun(runs, text.substr(static_cast<std::size_t>(span.start), static_cast<std::size_t>(span.length)),
              CharacterStyle{true, false, false});
    done = span.start + span.length;
  }
  AppendRun(runs, text.substr(static_cast<std::size_t>(done)), {});
  SetContent(runs);
  MarkSpanSources(*document(), result);
}

std::string TRichEditEx::SelectedText() const {
  QString selected = textCursor().selectedText();
  selected.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  selected.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  return ToCp1251(selected);
}

void TRichEditEx::ReplaceUnknownCharacters(int position, int added) {
  if (replacing_) return;
  replacing_ = true;
  ReplaceCharactersWithoutCp1251Form(*document(), position, added);
  replacing_ = false;
}

}  // namespace slovomol
