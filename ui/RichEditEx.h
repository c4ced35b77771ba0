// TRichEditEx: the editor control of both text fields. It hands its text to
// the rest of the program as Windows-1251 with CR LF line breaks, each
// character that Windows-1251 lacks as a mark with the character beside the
// text (foreign_characters.h), and shows styled text.
#pragma once

#include <QPointer>
#include <QTextEdit>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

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

  // Trims the blanks at both ends of the text, writing it back when it had
  // any. Trimming takes blanks only: every mark stays, and so do the
  // characters beside them.
  struct TrimmedText {
    MarkedText text;  // the text as trimmed
    bool written_back = false;
  };
  TrimmedText TrimBlanks();

  // The selected text, Windows-1251 with CR LF line breaks.
  std::string SelectedText() const;

  // While held, the document's step-by-step layout of what is not on screen
  // waits (what is painted is still laid out): a rewrite lets the message
  // loop run every 50 items, and laying out a large text there costs more
  // than the rewrite itself. A document given meanwhile is not held.
  void HoldLayout(bool held);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Adopt(std::unique_ptr<QTextDocument> fresh);
  QPointer<QObject> held_layout_;
};

// Holds the layout of the editors back for as long as it lives.
class LayoutHold {
 public:
  explicit LayoutHold(std::initializer_list<TRichEditEx*> editors);
  ~LayoutHold();
  LayoutHold(const LayoutHold&) = delete;
  LayoutHold& operator=(const LayoutHold&) = delete;

 private:
  std::vector<QPointer<TRichEditEx>> editors_;
};

}  // namespace slovomol
