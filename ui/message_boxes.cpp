#include "message_boxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QShowEvent>
#include <iostream>

#include "errors.h"

namespace slovomol {
namespace {

// Window managers draw a title bold and larger than the program's font,
// between a window icon and up to three buttons, and cut it in the middle
// when the window is narrower: room for both sides, as the title is often centred.
constexpr int kTitleBarPointSize = 11;
constexpr int kTitleBarSideRoom = 90;

int TitleBarWidth(const QString& title) {
  QFont font = QApplication::font();
  font.setBold(true);
  font.setPointSize(kTitleBarPointSize);
  return QFontMetrics(font).horizontalAdvance(title) + 2 * kTitleBarSideRoom;
}

// The box sizes itself to its layout whenever it is shown or laid out again:
// an empty row as wide as the title bar needs widens it from the start.
void MakeRoomForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const QMargins margins = grid->contentsMargins();
  const int width = TitleBarWidth(box.windowTitle()) - margins.left() - margins.right();
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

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
  MakeRoomForTitle(box);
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
