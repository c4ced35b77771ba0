// The two ways the program speaks to the user: its message box and the
// standard error box, both captioned with the application title.
#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace slovomol {

inline const QString kApplicationTitle = QStringLiteral("Словомол 3000: Тинник");

// Modal, no icon, one button "OK".
void ShowMessage(QWidget* parent, const QString& text);

// Modal, the error icon, the message with a full stop added when it has none;
// details, when given, go below it in the box and to standard error.
void ShowErrorBox(QWidget* parent, const QString& message, const QString& details = {});
// The same for an error that escaped a handler, with the details it carries.
void ShowErrorBox(QWidget* parent, const std::exception& error);

// Runs a handler; an error that escapes it is shown in the error box and the program goes on.
template <typename Handler>
void RunHandler(QWidget* parent, Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorBox(parent, error);
  }
}

}  // namespace slovomol
