/*
 * Implements the editor control. Reading walks the QTextDocument block by block, joins blocks with
 * CR LF, and converts each to Windows-1251 with marks for the characters it lacks. Writing builds
 * a whole new document and hands it to Adopt, which swaps it in and manages its ownership.
 * HoldLayout and eventFilter stall the timer-driven steps of the document's layout, and LayoutHold
 * ties that stall to a scope spanning several editors.
 */
#include "RichEditEx.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "cp1251.h"
#include "editor_document.h"
#include "text_conversion.h"

namespace slovomol {
namespace {

// A block's text; a line break inside a paragraph counts as a line break too.
void AppendBlockText(MarkedText& out, QString text) {
  // A break inside a paragraph is stored in the block as U+2028; replacing it makes it read like a
  // break between blocks.
  text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  AppendMarked(out, text);
}

}  // namespace

TRichEditEx::TRichEditEx(QWidget* parent) : QTextEdit(parent) {
  // Pasted rich text arrives as plain text, and Tab moves focus instead of inserting a tab.
  setAcceptRichText(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setTabChangesFocus(true);
}

// Comparing the trimmed text with the original tells whether anything was trimmed. Writing back
// goes through SetText as one unstyled run, so the editor's styles are dropped.
TRichEditEx::TrimmedText TRichEditEx::TrimBlanks() {
  MarkedText text = Marked();
  std::string trimmed = Trim(text.text);
  if (trimmed == text.text) return {std::move(text), false};
  text.text = std::move(trimmed);
  SetText(text.text, text.foreign);
  return {std::move(text), true};
}

MarkedText TRichEditEx::Marked() const {
  MarkedText text;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    // The separator goes before every block but the first, so n blocks give n-1 breaks, and an
    // empty document gives "".
    if (block != document()->begin()) text.text += "\r\n";
    AppendBlockText(text, block.text());
  }
  return text;
}

StyledText TRichEditEx::Content() const {
  StyledText runs;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    // The break takes the style of the previous run so that a styled span is not split; with
    // nothing before it, the default style is used.
    if (block != document()->begin()) AppendRun(runs, "\r\n", runs.empty() ? CharacterStyle{} : runs.back().style);
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      // Any weight at or above QFont::Bold counts as bold, heavier ones included.
      const CharacterStyle style{format.fontWeight() >= QFont::Bold, format.fontItalic(), format.fontUnderline()};
      const MarkedText text = ToMarkedCp1251(fragment.fragment().text());
      AppendRun(runs, text.text, style, text.foreign);
    }
  }
  return runs;
}

void TRichEditEx::SetContent(const StyledText& runs) { Adopt(BuildStyledDocument(runs, font())); }

void TRichEditEx::SetText(std::string_view text, std::u32string_view foreign) {
  SetContent({StyledRun{std::string(text), {}, std::u32string(foreign)}});
}

void TRichEditEx::SetResult(const AssembledResult& result, std::u32string_view foreign) {
  Adopt(BuildResultDocument(result, foreign, font()));
}

void TRichEditEx::Adopt(std::unique_ptr<QTextDocument> fresh) {
  // The first document belongs to the control, which deletes it; later ones are ours.
  QTextDocument* const old = document();
  // The first document's parent is not this control, because it belongs to the control itself, so
  // only documents that Adopt has parented here are deleted.
  const bool ours = old->parent() == this;
  fresh->setParent(this);
  setDocument(fresh.release());
  if (ours) delete old;
  // The old cursor pointed into the replaced document, so a new cursor at the start of the fresh
  // one is set.
  setTextCursor(QTextCursor(document()));
}

std::string TRichEditEx::SelectedText() const {
  QString selected = textCursor().selectedText();
  // QTextCursor::selectedText marks paragraph breaks with U+2029, so both separators are mapped to
  // CR LF.
  selected.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  selected.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  return ToCp1251(selected);
}

void TRichEditEx::HoldLayout(bool held) {
  // Any earlier filter is removed first, so holding again after a document change moves the filter
  // to the current layout. The QPointer becomes null if that layout is deleted.
  if (held_layout_) held_layout_->removeEventFilter(this);
  held_layout_ = held ? document()->documentLayout() : nullptr;
  if (held_layout_) held_layout_->installEventFilter(this);
}

// The layout steps on timer events; a held one stays due and comes once released.
bool TRichEditEx::eventFilter(QObject* watched, QEvent* event) {
  // Swallowing only the layout's timer events stops its background steps; other events still reach
  // it.
  if (watched == held_layout_ && event->type() == QEvent::Timer) return true;
  return QTextEdit::eventFilter(watched, event);
}

// QPointers let the destructor skip an editor deleted while the hold lived.
LayoutHold::LayoutHold(std::initializer_list<TRichEditEx*> editors) : editors_(editors.begin(), editors.end()) {
  for (TRichEditEx* editor : editors) editor->HoldLayout(true);
}

LayoutHold::~LayoutHold() {
  for (const QPointer<TRichEditEx>& editor : editors_) {
    if (editor) editor->HoldLayout(false);
  }
}

}  // namespace slovomol
