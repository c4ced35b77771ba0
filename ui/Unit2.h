// TForm2: the splash window shown while the built-in dictionaries are decoded.
#pragma once

#include <QWidget>

namespace slovomol {

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  TForm2();
};

}  // namespace slovomol
