#include "message_boxes.h"

#include <QMessageBox>
#include <QShowEvent>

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

void Show(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  // A box over a window not shown yet (during start-up) would be placed by
  // that window's unset position; with no parent it is centred on the screen.
  if (parent != nullptr && !parent->window()->isVisible()) parent = nullptr;
  FocusedMessageBox box(icon, kApplicationTitle, text, QMessageBox::NoButton, parent);
  box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.exec();
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text) { Show(parent, QMessageBox::NoIcon, text); }

void ShowErrorBox(QWidget* parent, const QString& message) {
  Show(parent, QMessageBox::Critical, message.endsWith('.') ? message : message + '.');
}

}  // namespace slovomol
