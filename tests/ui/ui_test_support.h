// Helpers for the window tests: answered dialogs and caught message boxes.
#pragma once

#include <QApplication>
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
  QString details;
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
  void CloseOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    boxes.append(CaughtBox{box->windowTitle(), box->text(), box->icon(), box->detailedText()});
    box->accept();
  }

  QTimer timer_;
};

}  // namespace slovomol::test
