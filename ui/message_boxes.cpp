#include "message_boxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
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

// Takes the keyboard focus when shown, also before any other window of the
// program is, and is wide enough for its whole title.
class FocusedMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    MakeRoomForTitle();
    raise();
    activateWindow();
  }

  // The box fits itself to its text again on every layout request.
  bool event(QEvent* event) override {
    const bool done = QMessageBox::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible()) MakeRoomForTitle();
    return done;
  }

 private:
  void MakeRoomForTitle() {
    const int needed = TitleBarWidth(windowTitle());
    if (width() >= needed) return;
    setFixedSize(needed, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(needed) : height());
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
