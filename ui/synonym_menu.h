// The result editor's context menu: put a changed word's source back, pick
// another word in the same grammatical form, or take the pair into the user
// dictionary; then the editor's own actions. It opens on a right click, the
// menu key and Shift+F10, for the word under the mouse or the caret.
//
// Lives on the UI thread and is owned by the editor it serves.
#pragma once

#include <QMenu>
#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "span_sources.h"
#include "synonym_candidates.h"

class QTextEdit;

namespace slovomol {

class SynonymMenu : public QObject {
  Q_OBJECT

 public:
  // The candidates for a word as shown, with its source token and line (empty for an unchanged word).
  using Candidates =
      std::function<CandidateSections(std::string_view word, std::string_view source, std::string_view line)>;
  // Opens the user-dictionary editor with these words (Windows-1251) filled in.
  using AddToUserDictionary = std::function<void(const std::vector<std::string>& words)>;

  SynonymMenu(QTextEdit& editor, Candidates candidates, AddToUserDictionary add);

  // Actions that the window adds to the menu, after the word's own.
  void SetWindowActions(std::function<void(QMenu&)> add) { window_actions_ = std::move(add); }

  // The menu for the word at a document position, as it would open there.
  std::unique_ptr<QMenu> MenuAt(int position);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Popup(int position, QPoint global);
  void AddWordActions(QMenu& menu, const ResultWord& word);
  void AddEditorActions(QMenu& menu);
  // Puts text in place of the word: bold with its source, or plain when it is the source put back.
  void Replace(const ResultWord& word, const std::string& text, const std::optional<SpanSource>& source);
  // A candidate cased as the capital step cases a replacement, and placed
  // after the intensifier and before the comma the rewrite put around the word.
  std::string Placed(const ResultWord& word, std::string_view candidate) const;

  QTextEdit& editor_;
  Candidates candidates_;
  AddToUserDictionary add_;
  std::function<void(QMenu&)> window_actions_;
};

}  // namespace slovomol
