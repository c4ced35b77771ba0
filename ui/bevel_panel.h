// A panel with a raised outer and a lowered inner bevel, one pixel each, as
// the splash and the easter-egg panel have.
#pragma once

#include <QFrame>

namespace slovomol {

class BevelPanel : public QFrame {
  Q_OBJECT

 public:
  explicit BevelPanel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace slovomol
