// Where windows appear: the main window in the middle of its screen, the
// other windows in the middle of the main window.
#pragma once

class QWidget;

namespace slovomol {

void CentreOnScreen(QWidget* window);

// Centres the window, frame included, on the other window's frame.
void CentreOn(QWidget* window, const QWidget* on);

}  // namespace slovomol
