// Documents for the editors, built apart from the shown one: an editor takes
// a finished document at once, and lays out only what it shows before the
// first paint, where inserting into its live document would lay out all of it.
#pragma once

#include <QFont>
#include <memory>
#include <string_view>

#include "result_assembly.h"
#include "styled_text.h"

class QTextDocument;

namespace slovomol {

// The text of a rewrite with its changed words in bold, each carrying its
// source; built from two prepared formats, plain and bold. The marks of the
// text stand for the characters of `foreign`, in order.
std::unique_ptr<QTextDocument> BuildResultDocument(const AssembledResult& result, std::u32string_view foreign,
                                                   const QFont& font);

// Styled text, as loaded from a file; CR LF (or a lone CR or LF) starts a paragraph.
std::unique_ptr<QTextDocument> BuildStyledDocument(const StyledText& runs, const QFont& font);

}  // namespace slovomol
