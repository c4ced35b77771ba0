/*
 * Builds the splash window: a fixed 185 by 41 frameless window that stays on top, filled by a
 * bevelled panel with one bold caption centred in it, and the whole window centred on the screen.
 */
#include "Unit2.h"

#include <QLabel>
#include <QVBoxLayout>

#include "bevel_panel.h"
#include "ui_style.h"
#include "window_placement.h"

namespace slovomol {

TForm2::TForm2() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Словомол 3000"));
  setFont(WindowFont());
  setFixedSize(185, 41);
  // The panel's geometry and the caption's rectangle repeat the 185 by 41 size, so a change of
  // size must be made in all three places.
  auto* panel = new BevelPanel(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setGeometry(0, 0, 185, 41);
  auto* caption = new QLabel(QStringLiteral("Подготовка к работе..."), panel);
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  caption->setAlignment(Qt::AlignCenter);
  caption->setGeometry(panel->rect());
  CentreOnScreen(this);
}

}  // namespace slovomol
