// TForm4: the user-dictionary editor. It exists from start-up on, hidden
// until "Свои синонимы" shows it.
#pragma once

#include <QWidget>

namespace slovomol {

class TForm4 : public QWidget {
  Q_OBJECT

 public:
  TForm4();
};

}  // namespace slovomol
