// The source of every changed word of the result, kept on the word's own
// characters as properties of their character format. It thus moves with the
// text through edits elsewhere and undo, and goes along with the document
// wherever the document goes.
#pragma once

#include <QString>
#include <QTextCharFormat>
#include <optional>
#include <string>

#include "result_assembly.h"

class QTextDocument;

namespace slovomol {

// A word of the result as it stands in the document (positions are the
// document's, where a paragraph break is one).
struct ResultWord {
  int start = 0;
  int end = 0;
  std::string shown;  // Windows-1251
  // For a changed word whose text is still what was put there: where it came from.
  std::optional<SpanSource> source{};
};

// The format of a changed word: bold, with its source; or of a word put back: plain, without one.
QTextCharFormat ChangedWordFormat(QTextCharFormat format, const SpanSource& source, const QString& shown);
QTextCharFormat RestoredWordFormat(QTextCharFormat format);

// The word at a position (the one the position is in, else the one it ends):
// a changed word's whole span, or the token between two delimiters. A span
// the user has typed into has no source any more. Nothing where no word is.
std::optional<ResultWord> ResultWordAt(QTextDocument& document, int position);

}  // namespace slovomol
