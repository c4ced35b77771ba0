#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace slovomol {
namespace {

// Before a window is first shown its frame is not known yet; its client
// area stands in for it.
QRect Frame(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  return frame.isValid() ? frame : window->geometry();
}

void CentreAt(QWidget* window, QPoint centre) {
  const QRect frame = Frame(window);
  window->move(window->pos() + centre - frame.center());
}

}  // namespace

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) CentreAt(window, screen->availableGeometry().center());
}

void CentreOn(QWidget* window, const QWidget* on) { CentreAt(window, Frame(on).center()); }

}  // namespace slovomol
