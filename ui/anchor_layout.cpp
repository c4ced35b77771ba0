/*
 * Keeps each control's design rectangle and anchors, and on each resize shifts or stretches that
 * rectangle by how much the parent has outgrown its design size.
 */
#include "anchor_layout.h"

#include <QWidget>

namespace slovomol {

void AnchorLayout::Add(QWidget* control, QRect design, int anchors) {
  control->setGeometry(design);
  entries_.push_back(Entry{control, design, anchors});
}

void AnchorLayout::Apply(QSize size) const {
  const int dx = size.width() - design_size_.width();
  const int dy = size.height() - design_size_.height();
  for (const Entry& entry : entries_) {
    QRect rect = entry.design;
    if (entry.anchors & kRight) {
      // Anchored left and right, a 100-wide control grows to 150 when the parent is 50 wider;
      // anchored right only, it moves 50 to the right instead.
      if (entry.anchors & kLeft) rect.setWidth(rect.width() + dx);
      else rect.moveLeft(rect.left() + dx);
    }
    if (entry.anchors & kBottom) {
      if (entry.anchors & kTop) rect.setHeight(rect.height() + dy);
      else rect.moveTop(rect.top() + dy);
    }
    entry.control->setGeometry(rect);
  }
}

}  // namespace slovomol
