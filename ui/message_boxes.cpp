#include "message_boxes.h"

#include <QMessageBox>
#include <QShowEvent>
#include <iostream>

#include "errors.h"

namespace slovomol {
namespace {

// Takes the keyboard focus when shown, also before any other window of the program is.
class FocusedMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    raise();
    activateWindow();
  }
};

void Show(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& details = {}) {
  // A box over a window not shown yet (during start-up) would be placed by
  // that window's unset position; with no parent it is centred on the screen.
  if (parent != nullptr && !parent->window()->isVisible()) parent = nullptr;
  FocusedMessageBox box(icon, kApplicationTitle, text, QMessageBox::NoButton, parent);
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  if (!details.isEmpty()) box.setDetailedText(details);
  box.exec();
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text) { Show(parent, QMessageBox::NoIcon, text); }

void ShowErrorBox(QWidget* parent, const QString& message, const QString& details) {
  const QString shown = message.endsWith('.') ? message : message + '.';
  if (!details.isEmpty()) std::cerr << "slovomol: " << shown.toStdString() << " (" << details.toStdString() << ")\n";
  Show(parent, QMessageBox::Critical, shown, details);
}

void ShowErrorBox(QWidget* parent, const std::exception& error) {
  const auto* ours = dynamic_cast<const SlovomolError*>(&error);
  ShowErrorBox(parent, QString::fromUtf8(error.what()), ours ? QString::fromUtf8(ours->details()) : QString());
}

}  // namespace slovomol
