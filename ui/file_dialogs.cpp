#include "file_dialogs.h"

#include <QFileDialog>

namespace slovomol {
namespace {

const QString kFilter = QStringLiteral("Нули и единички (*.*)");

std::optional<QString> Chosen(const QString& file) {
  if (file.isEmpty()) return std::nullopt;
  return file;
}

}  // namespace

std::optional<QString> QtFileDialogs::OpenSource(QWidget* parent) {
  return Chosen(QFileDialog::getOpenFileName(parent, QString(), QString(), kFilter));
}

std::optional<QString> QtFileDialogs::SaveResult(QWidget* parent) {
  QFileDialog dialog(parent, QString(), QString(), kFilter);
  dialog.setObjectName(QStringLiteral("sd"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.selectFile(QStringLiteral("out.txt"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return Chosen(dialog.selectedFiles().first());
}

std::optional<QString> QtFileDialogs::ChooseBaseName(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("и имя файла"), QString(),
                     QStringLiteral("Укажите имя файла, без расширения! (*.)"));
  dialog.setObjectName(QStringLiteral("sd"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!last_base_name_.isEmpty()) dialog.selectFile(last_base_name_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const auto chosen = Chosen(dialog.selectedFiles().first());
  if (chosen) last_base_name_ = *chosen;
  return chosen;
}

}  // namespace slovomol
