// The hidden panel of the main window: a click on the author label shows it
// in the middle of the window or hides it, and every pointer move over its
// picture makes it jump to a random place, with a message after the 20th,
// 40th, 60th and 80th jump and the panel hidden after the 80th.
//
// The window, the label and the generator must outlive the object; all of it
// runs on the user-interface thread.
#pragma once

#include <QObject>

#include "random_source.h"

class QLabel;
class QWidget;

namespace slovomol {

class BevelPanel;

class EasterEgg : public QObject {
  Q_OBJECT

 public:
  // Creates Panel1 with Image1, Label10 and Label11, hidden, in the window.
  EasterEgg(QWidget* window, QLabel* label4, RandomGenerator& random, SeedClock clock);

  void Label4Click();
  void Image1MouseMove();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // 0 <= r < bound; the main window's minimum size keeps the bound positive.
  int RandomBelow(int bound);

  QWidget* window_;
  QLabel* label4_;
  BevelPanel* Panel1_ = nullptr;
  QLabel* Image1_ = nullptr;
  RandomGenerator& random_;
  SeedClock clock_;
  int jumps_ = 0;
};

}  // namespace slovomol
