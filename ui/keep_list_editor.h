// The list of words that stay: keep.txt beside user.txt, one word or phrase
// a line, which every rewrite, batch run and menu of the result leaves as it
// is, in every form. Opened from the user-dictionary editor; "Сохранить"
// writes the file at once, so the next rewrite uses it.
#pragma once

#include <QDialog>
#include <filesystem>

class QPlainTextEdit;

namespace slovomol {

class KeepListEditor : public QDialog {
  Q_OBJECT

 public:
  KeepListEditor(std::filesystem::path file, QWidget* parent);

  // Shows the file as it is now.
  void Reload();
  // Writes the list's non-empty lines to the file.
  void Save();

 private:
  std::filesystem::path file_;
  QPlainTextEdit* memo_ = nullptr;
};

}  // namespace slovomol
