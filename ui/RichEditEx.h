// TRichEditEx: the editor control of both text fields. It hands its text to
// the rest of the program as Windows-1251 with CR LF line breaks, each
// character that Windows-1251 lacks as a mark with the character beside the
// text (foreign_characters.h), and shows styled text.
#pragma once

#include <QTextEdit>
#include <memory>
#include <string>

#include "foreign_characters.h"
#include "result_assembly.h"
#include "styled_text.h"

namespace slovomol {

class TRichEditEx : public QTextEdit {
  Q_OBJECT

 public:
  explicit TRichEditEx(QWidget* parent = nullptr);

  // The whole text, Windows-1251, each paragraph break as CR LF.
  std::string Text() const { return Marked().text; }
  MarkedText Marked() const;
  StyledText Content() const;

  // Each replaces the whole document; the editor takes it over finished.
  // The marks of the text stand for the characters of `foreign`, in order.
  void SetContent(const StyledText& runs);
  void SetText(std::string_view text, std::u32string_view foreign = {});
  // The result of a rewrite, its changed words in bold.
  void SetResult(const AssembledResult& result, std::u32string_view foreign = {});

  // The selected text, Windows-1251 with CR LF line breaks.
  std::string SelectedText() const;

 private:
  void Adopt(std::unique_ptr<QTextDocument> fresh);
};

}  // namespace slovomol
