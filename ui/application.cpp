#include "application.h"

#include "message_boxes.h"
#include "ui_style.h"

namespace slovomol {

SlovomolApplication::SlovomolApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(kApplicationTitle);
  setApplicationDisplayName(kApplicationTitle);
  setFont(WindowFont());
}

bool SlovomolApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowErrorBox(nullptr, QString::fromUtf8(error.what()));
    return false;
  }
}

}  // namespace slovomol
