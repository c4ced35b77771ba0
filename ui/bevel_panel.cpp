/*
 * Draws a one-pixel raised frame and, one pixel inside it, a sunken one over the filled
 * background; the two-pixel margins keep contents clear of both.
 */
#include "bevel_panel.h"

#include <QPainter>
#include <qdrawutil.h>

namespace slovomol {

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent) {
  setAutoFillBackground(true);
  setContentsMargins(2, 2, 2, 2);
}

void BevelPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  qDrawShadePanel(&painter, rect(), palette(), false, 1);
  qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), true, 1);
}

}  // namespace slovomol
