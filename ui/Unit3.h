// TForm3: the batch window. It exists from start-up on, hidden until
// "Многоклад..." shows it.
#pragma once

#include <QWidget>

namespace slovomol {

class TForm3 : public QWidget {
  Q_OBJECT

 public:
  TForm3();
};

}  // namespace slovomol
