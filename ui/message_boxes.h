// The two ways the program speaks to the user: its message box and the
// standard error box, both captioned with the application title.
#pragma once

#include <QString>

class QWidget;

namespace slovomol {

inline const QString kApplicationTitle = QStringLiteral("Словомол 3000: Тинник");

// Modal, no icon, one button "OK".
void ShowMessage(QWidget* parent, const QString& text);

// Modal, the error icon, the message with a full stop added when it has none.
void ShowErrorBox(QWidget* parent, const QString& message);

// Runs a handler; an error that escapes it is shown in the error box and the program goes on.
template <typename Handler>
void RunHandler(QWidget* parent, Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorBox(parent, QString::fromUtf8(error.what()));
  }
}

}  // namespace slovomol
