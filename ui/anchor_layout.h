// Places controls as the designed layout says when their parent is resized:
// each control keeps its distance to the parent's edges it is anchored to.
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace slovomol {

enum Anchor { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

class AnchorLayout {
 public:
  explicit AnchorLayout(QSize design_size) : design_size_(design_size) {}

  // Places the control at its design geometry and remembers how it follows resizes.
  void Add(QWidget* control, QRect design, int anchors = kLeft | kTop);
  void Apply(QSize size) const;

 private:
  struct Entry {
    QWidget* control;
    QRect design;
    int anchors;
  };

  QSize design_size_;
  std::vector<Entry> entries_;
};

}  // namespace slovomol
