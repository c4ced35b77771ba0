#include "Unit3.h"

#include "message_boxes.h"
#include "ui_style.h"

namespace slovomol {

TForm3::TForm3() {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(kApplicationTitle);
  setFont(WindowFont());
}

}  // namespace slovomol
