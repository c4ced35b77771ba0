/*
 * Builds the result editor's context menu from the word at a document position and applies the
 * action the user picks. eventFilter turns right clicks, the menu key and Shift+F10 into Popup,
 * which builds the menu with MenuAt and lets it delete itself when it closes. A changed word gets
 * its source back, candidates and a pair for the user dictionary. An unchanged token gets the same
 * without the restore, but only when it has candidates. Replace rewrites the word's span in one
 * undo step, and Placed and PartsOf keep the rewrite's intensifier and comma around a candidate.
 */
#include "synonym_menu.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>

#include "cp1251.h"
#include "text_conversion.h"

namespace slovomol {
namespace {

// A changed word's text around the word proper: the intensifier the rewrite
// put before it, and the comma it put after it for the next word's phrase.
struct WordParts {
  std::string_view prefix;
  std::string_view suffix;
};

// Example: the shown "very quick," from the token "fast" gives the suffix "," and the prefix "very
// ". A comma that the source token itself ends with stays part of the word.
WordParts PartsOf(const ResultWord& word) {
  if (!word.source) return {};
  std::string_view shown = word.shown;
  WordParts parts;
  if (shown.ends_with(',') && !word.source->token.ends_with(',')) {
    parts.suffix = shown.substr(shown.size() - 1);
    shown.remove_suffix(1);
  }
  const std::size_t space = shown.rfind(' ');
  if (space != std::string_view::npos) parts.prefix = shown.substr(0, space + 1);
  return parts;
}

// A single & in a menu caption marks a mnemonic, so it is doubled to show as text.
QString ActionText(std::string_view text) { return FromCp1251(text).replace('&', QStringLiteral("&&")); }

QString WithShortcut(const QString& caption, QKeySequence::StandardKey key) {
  return caption + '\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

}  // namespace

SynonymMenu::SynonymMenu(QTextEdit& editor, Candidates candidates, AddToUserDictionary add)
    : QObject(&editor), editor_(editor), candidates_(std::move(candidates)), add_(std::move(add)) {
  editor_.installEventFilter(this);
  editor_.viewport()->installEventFilter(this);
}

bool SynonymMenu::eventFilter(QObject* watched, QEvent* event) {
  // Keyboard requests open at the bottom-left of the caret, mapped to screen coordinates.
  const auto at_caret = [this] {
    Popup(editor_.textCursor().position(), editor_.viewport()->mapToGlobal(editor_.cursorRect().bottomLeft()));
    return true;
  };
  if (event->type() == QEvent::ContextMenu) {
    auto* request = static_cast<QContextMenuEvent*>(event);
    if (request->reason() == QContextMenuEvent::Keyboard) return at_caret();
    // The events come from both the editor and its viewport, and cursorForPosition takes viewport
    // coordinates.
    const QPoint in_viewport =
        watched == editor_.viewport() ? request->pos() : editor_.viewport()->mapFrom(&editor_, request->pos());
    Popup(editor_.cursorForPosition(in_viewport).position(), request->globalPos());
    return true;
  }
  if (event->type() == QEvent::KeyPress && watched == &editor_) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Returning true keeps the editor from handling the key itself.
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) return at_caret();
  }
  return false;
}

void SynonymMenu::Popup(int position, QPoint global) {
  QMenu* menu = MenuAt(position).release();
  // The editor parent would free the menu only with the editor; WA_DeleteOnClose frees it as soon
  // as it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(global);
}

std::unique_ptr<QMenu> SynonymMenu::MenuAt(int position) {
  auto menu = std::make_unique<QMenu>(&editor_);
  menu->setObjectName(QStringLiteral("synonymMenu"));
  // Word actions come first, then the window's, then the editor's; with no word at the position,
  // only the last two appear.
  if (const auto word = ResultWordAt(*editor_.document(), position)) AddWordActions(*menu, *word);
  if (window_actions_) window_actions_(*menu);
  AddEditorActions(*menu);
  return menu;
}

void SynonymMenu::AddWordActions(QMenu& menu, const ResultWord& word) {
  // A changed word is looked up by CandidateKey of its shown text. An unchanged token is looked up
  // as shown, with an empty source and line.
  const std::string key(word.source ? CandidateKey(word.shown) : std::string_view(word.shown));
  const CandidateSections sections =
      word.source ? candidates_(key, word.source->token, word.source->line) : candidates_(key, "", "");
  if (!word.source && sections.Empty()) return;
  // An unchanged word becomes its own source, so a candidate put in its place is bold and can be
  // put back.
  const SpanSource source = word.source.value_or(SpanSource{word.shown, ""});
  if (word.source) {
    // The restore keeps the comma the rewrite added and drops the intensifier; at the document's
    // start its first letter is made a capital.
    const std::string restored = word.source->token + std::string(PartsOf(word).suffix);
    std::string text = restored;
    if (word.start == 0 && !text.empty()) text[0] = ToUpperChar(text[0]);
    menu.addAction(QStringLiteral("Вернуть «%1»").arg(ActionText(word.source->token)),
                   [this, word, text] { Replace(word, text, std::nullopt); });
    menu.addSeparator();
  }
  auto add_candidates = [&](const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates) {
      const std::string text = Placed(word, candidate);
      menu.addAction(ActionText(text), [this, word, text, source] { Replace(word, text, source); });
    }
  };
  add_candidates(sections.line);
  add_candidates(sections.dictionaries);
  if (!sections.suggestions.empty()) {
    menu.addSection(QStringLiteral("Ещё варианты"));
    add_candidates(sections.suggestions);
  }
  menu.addSeparator();
  std::vector<std::string> pair;
  // The pair is the lower-cased source followed by the lower-cased key; an unchanged word gives
  // one word.
  if (word.source) pair.push_back(LowerCase(word.source->token));
  pair.push_back(LowerCase(key));
  menu.addAction(QStringLiteral("Добавить в свои синонимы…"), [this, pair] { add_(pair); });
  menu.addSeparator();
}

void SynonymMenu::AddEditorActions(QMenu& menu) {
  const bool selected = editor_.textCursor().hasSelection();
  const bool writable = !editor_.isReadOnly();
  // The caption shows the platform's shortcut text after a tab; the shortcut is only shown, not
  // set on the action.
  auto add = [&](const QString& caption, QKeySequence::StandardKey key, bool enabled, void (QTextEdit::*slot)()) {
    QAction* action = menu.addAction(WithShortcut(caption, key), &editor_, slot);
    action->setEnabled(enabled);
  };
  add(QStringLiteral("Отменить"), QKeySequence::Undo, writable && editor_.document()->isUndoAvailable(),
      &QTextEdit::undo);
  menu.addSeparator();
  add(QStringLiteral("Вырезать"), QKeySequence::Cut, writable && selected, &QTextEdit::cut);
  add(QStringLiteral("Копировать"), QKeySequence::Copy, selected, &QTextEdit::copy);
  add(QStringLiteral("Вставить"), QKeySequence::Paste, writable && editor_.canPaste(), &QTextEdit::paste);
  menu.addSeparator();
  add(QStringLiteral("Выделить всё"), QKeySequence::SelectAll, !editor_.document()->isEmpty(),
      &QTextEdit::selectAll);
}

std::string SynonymMenu::Placed(const ResultWord& word, std::string_view candidate) const {
  const WordParts parts = PartsOf(word);
  std::string text(candidate);
  const std::string& source = word.source ? word.source->token : word.shown;
  // The source's capital is copied only when no intensifier comes first. Example: the source
  // "Fast" and the candidate "quick" give "Quick". With the prefix "very " the result is "very
  // quick", and at the document's start it is "Very quick".
  if (parts.prefix.empty() && !source.empty() && !text.empty() && ToUpperChar(source[0]) == source[0]) {
    text[0] = ToUpperChar(text[0]);
  }
  text = std::string(parts.prefix) + text + std::string(parts.suffix);
  if (word.start == 0 && !text.empty()) text[0] = ToUpperChar(text[0]);
  return text;
}

void SynonymMenu::Replace(const ResultWord& word, const std::string& text, const std::optional<SpanSource>& source) {
  QTextCursor cursor(editor_.document());
  // A cursor's format is that of the character before it, so this takes the word's first
  // character's format, and the new text keeps its font apart from weight and source.
  cursor.setPosition(word.start + 1);
  const QTextCharFormat base = cursor.charFormat();
  const QString shown = FromCp1251(text);
  cursor.setPosition(word.start);
  cursor.setPosition(word.end, QTextCursor::KeepAnchor);
  // The edit block makes the replacement a single undo step.
  cursor.beginEditBlock();
  cursor.insertText(shown, source ? ChangedWordFormat(base, *source, shown) : RestoredWordFormat(base));
  cursor.endEditBlock();
  // After insertText the cursor has no selection and stands at the end of the new text, where the
  // caret is put.
  editor_.setTextCursor(cursor);
}

}  // namespace slovomol
