// The file-open and file-save dialogs of the main window, replaceable so that
// tests can answer them without a person.
#pragma once

#include <QString>
#include <optional>

class QFileDialog;
class QWidget;

namespace slovomol {

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen file, or nothing when the user cancels.
  virtual std::optional<QString> OpenSource(QWidget* parent) = 0;
  virtual std::optional<QString> SaveResult(QWidget* parent) = 0;
  // The batch run's base name: folder and file name without extension.
  virtual std::optional<QString> ChooseBaseName(QWidget* parent) = 0;
};

// `od` and `sd`: one filter "Нули и единички" (every file); saving proposes "out.txt"
// and replaces an existing file without a question. Both open in the folder
// last used in either of them during this run.
class QtFileDialogs : public FileDialogs {
 public:
  std::optional<QString> OpenSource(QWidget* parent) override;
  std::optional<QString> SaveResult(QWidget* parent) override;
  // `sd` of the batch window: proposes the name last chosen in it.
  std::optional<QString> ChooseBaseName(QWidget* parent) override;

 private:
  std::optional<QString> Run(QFileDialog& dialog);

  QString last_folder_;
  QString last_base_name_;
};

}  // namespace slovomol
