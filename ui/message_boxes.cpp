#include "message_boxes.h"

#include <QMessageBox>

namespace slovomol {
namespace {

void Show(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, kApplicationTitle, text, QMessageBox::NoButton, parent);
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.exec();
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text) { Show(parent, QMessageBox::NoIcon, text); }

void ShowErrorBox(QWidget* parent, const QString& message) {
  Show(parent, QMessageBox::Critical, message.endsWith('.') ? message : message + '.');
}

}  // namespace slovomol
