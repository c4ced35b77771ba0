#include "Unit4.h"

#include "message_boxes.h"
#include "ui_style.h"

namespace slovomol {

TForm4::TForm4() {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(kApplicationTitle);
  setFont(WindowFont());
}

}  // namespace slovomol
