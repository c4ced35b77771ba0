/*
 * A dialog that edits the user dictionary file as one word or phrase per line. Reload fills the
 * memo from the file. Save writes the memo's non-empty lines in Windows-1251, then reloads so the
 * memo shows what the file now holds. Close only hides the dialog, so it can be shown again.
 */
#include "keep_list_editor.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "message_boxes.h"
#include "text_conversion.h"
#include "ui_style.h"
#include "user_dictionary.h"

namespace slovomol {

KeepListEditor::KeepListEditor(std::filesystem::path file, QWidget* parent)
    : QDialog(parent), file_(std::move(file)) {
  setObjectName(QStringLiteral("keepEditor"));
  setWindowTitle(QStringLiteral("Слова, которые не трогать"));
  setFont(WindowFont());
  setStyleSheet(FlatControlsStyleSheet());
  setFixedSize(320, 380);
  auto* label = new QLabel(QStringLiteral("Слова и фразы, по одной в строке (в любой форме):"), this);
  label->setGeometry(8, 8, 304, 13);
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("keepMemo"));
  memo_->setGeometry(8, 24, 304, 309);
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo_->setTabChangesFocus(true);
  auto* save = new QPushButton(QStringLiteral("Сохранить"), this);
  save->setObjectName(QStringLiteral("keepSave"));
  save->setGeometry(8, 345, 148, 25);
  auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
  close->setObjectName(QStringLiteral("keepClose"));
  close->setGeometry(164, 345, 148, 25);
  // Save runs through RunHandler with this dialog as parent.
  connect(save, &QPushButton::clicked, this, [this] { RunHandler(this, [this] { Save(); }); });
  connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

void KeepListEditor::Reload() {
  QStringList shown;
  // When the file gives no lines, the memo is left empty.
  if (const auto lines = ReadUserDictionary(file_)) {
    for (const std::string& line : *lines) shown << FromCp1251(line);
  }
  memo_->setPlainText(shown.join('\n'));
}

void KeepListEditor::Save() {
  // Blank lines are dropped before writing.
  WriteUserDictionary(file_, NonEmptyLines(ToCp1251(memo_->toPlainText())));
  // Reloading shows the text exactly as stored after conversion.
  Reload();
}

}  // namespace slovomol
