#include "file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace slovomol {
namespace {

// Every file, as "*.*" means on Windows: "*" also matches names without a dot.
const QString kFilter = QStringLiteral("Нули и единички (*)");

// The filters show their names only: "(*.)" and "(*)" say nothing to a user.
// The option applies to the filters set after it; setting them again puts
// the first filter's extension in place of a proposed name's, so a name is
// proposed only after this.
void ShowFilterNamesOnly(QFileDialog& dialog) {
  const QStringList filters = dialog.nameFilters();
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(filters);
}

std::optional<QString> Chosen(const QString& file) {
  if (file.isEmpty()) return std::nullopt;
  return file;
}

}  // namespace

// A name typed that does not exist is handed on, so that loading reports it
// in the standard error box naming the file.
std::optional<QString> QtFileDialogs::OpenSource(QWidget* parent) {
  QFileDialog dialog(parent, QString(), last_folder_, kFilter);
  dialog.setObjectName(QStringLiteral("od"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  ShowFilterNamesOnly(dialog);
  return Run(dialog);
}

std::optional<QString> QtFileDialogs::SaveResult(QWidget* parent) {
  QFileDialog dialog(parent, QString(), last_folder_, kFilter);
  dialog.setObjectName(QStringLiteral("sd"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  ShowFilterNamesOnly(dialog);
  dialog.selectFile(QStringLiteral("out.txt"));
  return Run(dialog);
}

std::optional<QString> QtFileDialogs::Run(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const std::optional<QString> file = Chosen(dialog.selectedFiles().first());
  if (file) last_folder_ = QFileInfo(*file).absolutePath();
  return file;
}

std::optional<QString> QtFileDialogs::ChooseBaseName(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("и имя файла"), last_folder_,
                     QStringLiteral("Укажите имя файла, без расширения! (*.)"));
  dialog.setObjectName(QStringLiteral("sd"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  ShowFilterNamesOnly(dialog);
  if (!last_base_name_.isEmpty()) dialog.selectFile(last_base_name_);
  const auto chosen = Run(dialog);
  if (chosen) last_base_name_ = *chosen;
  return chosen;
}

}  // namespace slovomol
