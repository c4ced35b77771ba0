// Helpers for the window tests: answered dialogs and caught message boxes.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <optional>

#include "file_dialogs.h"

namespace slovomol::test {

class ScriptedDialogs : public FileDialogs {
 public:
  std::optional<QString> OpenSource(QWidget*) override { return open; }
  std::optional<QString> SaveResult(QWidget*) override { return save; }
  std::optional<QString> ChooseBaseName(QWidget*) override {
    ++base_name_asked;
    return base_name;
  }

  std::optional<QString> open;
  std::optional<QString> save;
  std::optional<QString> base_name;
  int base_name_asked = 0;
};

struct CaughtBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QPoint centre;         // of its frame, on the screen
  bool focused = false;  // the active window, with the keyboard focus inside
  QString details;       // the box's detailed text
  int width = 0;
};

// Closes every message box that opens while it lives, keeping what it said.
class MessageBoxCatcher : public QObject {
 public:
  MessageBoxCatcher() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { CloseOpenBox(); });
    timer_.start();
  }

  QList<CaughtBox> boxes;

 private:
  // A box just shown may take a few turns of the event loop to be activated.
  void CloseOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    if (box != seen_) {
      seen_ = box;
      seen_for_.start();
    }
    const bool focused = QApplication::activeWindow() == box && box->isAncestorOf(QApplication::focusWidget());
    if (!focused && seen_for_.elapsed() < 200) return;
    boxes.append(CaughtBox{box->windowTitle(), box->text(), box->icon(), box->frameGeometry().center(), focused,
                           box->detailedText(), box->width()});
    seen_ = nullptr;
    box->accept();
  }

  QTimer timer_;
  QMessageBox* seen_ = nullptr;
  QElapsedTimer seen_for_;
};

}  // namespace slovomol::test
