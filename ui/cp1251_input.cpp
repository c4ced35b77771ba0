/*
 * Rewrites each freshly added span of a document, turning every character without a Windows-1251
 * form into "?" within one undo step.
 */
#include "cp1251_input.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "text_conversion.h"

namespace slovomol {

void ReplaceCharactersWithoutCp1251Form(QTextDocument& document, int position, int added) {
  if (added <= 0) return;
  QTextCursor range(&document);
  range.setPosition(position);
  // Clamped to characterCount() - 1 because the count includes the document's final paragraph
  // separator, which the range must not reach past.
  range.setPosition(std::min(position + added, document.characterCount() - 1), QTextCursor::KeepAnchor);
  const QString text = range.selectedText();
  const auto known = [](QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || HasCp1251Form(c);
  };
  if (std::all_of(text.begin(), text.end(), known)) return;
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  // From the end, so that a surrogate pair turned into one "?" shifts nothing still to do.
  for (qsizetype i = text.size() - 1; i >= 0; --i) {
    if (known(text[i])) continue;
    // For a surrogate pair the replaced range runs from the high half to the low one, so an emoji
    // becomes a single "?", and i skips back over the high half.
    const qsizetype start = text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate() ? i - 1 : i;
    cursor.setPosition(position + static_cast<int>(start));
    cursor.setPosition(position + static_cast<int>(i) + 1, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("?"));
    i = start;
  }
  cursor.endEditBlock();
}

void KeepCp1251Only(QTextDocument& document) {
  // The handler also runs for its own "?" insertions; those contain only known characters and
  // return at the all_of check.
  QObject::connect(&document, &QTextDocument::contentsChange, &document,
                   [&document](int position, int, int added) {
                     ReplaceCharactersWithoutCp1251Form(document, position, added);
                   });
}

}  // namespace slovomol
