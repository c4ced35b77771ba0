/*
 * Builds the hidden panel and drives it from events on two widgets. Filters on the author label
 * and the picture turn a left click into Label4Click and a pointer move into Image1MouseMove. Both
 * methods share jumps_: each show or hide resets it, and each jump raises it.
 */
#include "easter_egg.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "bevel_panel.h"
#include "message_boxes.h"

namespace slovomol {
namespace {

// Halfway values go to the even neighbour, as the default rounding mode does.
int RoundHalfToEven(double value) { return static_cast<int>(std::nearbyint(value)); }

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint position) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(position);
  return label;
}

}  // namespace

EasterEgg::EasterEgg(QWidget* window, QLabel* label4, RandomGenerator& random, SeedClock clock)
    : QObject(window), window_(window), label4_(label4), random_(random), clock_(std::move(clock)) {
  Panel1_ = new BevelPanel(window);
  Panel1_->setObjectName(QStringLiteral("Panel1"));
  Panel1_->setGeometry(400, 8, 120, 75);
  Image1_ = new QLabel(Panel1_);
  Image1_->setObjectName(QStringLiteral("Image1"));
  Image1_->setPixmap(QPixmap(QStringLiteral(":/mentor.png")));
  Image1_->setGeometry(2, 2, 116, 70);
  Image1_->setMouseTracking(true);
  QLabel* Label10 = MakeLabel(Panel1_, "Label10", QStringLiteral("Болтик"), QPoint(4, 2));
  QFont nickname = Label10->font();
  nickname.setBold(true);
  nickname.setPixelSize(16);
  Label10->setFont(nickname);
  Label10->setStyleSheet(QStringLiteral("color: white;"));
  Label10->adjustSize();
  QLabel* Label11 = MakeLabel(Panel1_, "Label11", QStringLiteral("идейный наставник"), QPoint(14, 58));
  Label11->adjustSize();
  // A font wider than the designed one would push the caption over the bevel.
  Label11->move(std::clamp(Panel1_->width() - 2 - Label11->width(), 2, 14), 58);
  Panel1_->hide();
  // The panel is raised so it lies over the window's other children.
  Panel1_->raise();
  label4_->installEventFilter(this);
  Image1_->installEventFilter(this);
}

bool EasterEgg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == label4_ && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A release outside the label cancels the click, as a button does.
    if (mouse->button() == Qt::LeftButton && label4_->rect().contains(mouse->position().toPoint())) Label4Click();
  } else if (watched == Image1_ && event->type() == QEvent::MouseMove) {
    Image1MouseMove();
  }
  // The base result is passed on, so the watched widgets still get their events.
  return QObject::eventFilter(watched, event);
}

// Click on the author label: shows or hides the panel, centred on the window's outer size
void EasterEgg::Label4Click() {
  Panel1_->setVisible(!Panel1_->isVisible());
  const QSize outer = window_->frameGeometry().size();
  // Uses the frame size, title bar included. For example, 800×600 with a 120×75 panel gives (340,
  // 262).
  Panel1_->move(RoundHalfToEven(outer.width() / 2.0 - Panel1_->width() / 2.0),
                RoundHalfToEven(outer.height() / 2.0 - Panel1_->height() / 2.0));
  jumps_ = 0;
}

// Pointer over the picture: the panel jumps away, and the user is told to stop
void EasterEgg::Image1MouseMove() {
  // The generator is reseeded from the clock before every jump.
  random_.Seed(clock_());
  const QSize outer = window_->frameGeometry().size();
  // The bound leaves a 20-pixel margin. For example, an 800-wide frame and a 120-wide panel give a
  // left edge from 0 to 659.
  const int left = RandomBelow(outer.width() - Panel1_->width() - 20);
  const int top = RandomBelow(outer.height() - Panel1_->height() - 20);
  Panel1_->move(left, top);
  ++jumps_;
  switch (jumps_) {
    case 20: return ShowMessage(window_, QStringLiteral("Не надоело ещё?"));
    case 40: return ShowMessage(window_, QStringLiteral("А работа-то стоит!"));
    case 60: return ShowMessage(window_, QStringLiteral("Ну как дитя малое, уже брось это дело"));
    case 80:
      ShowMessage(window_, QStringLiteral("Всё, хватит уже! Пшол работать!"));
      return Panel1_->hide();
    default: return;
  }
}

int EasterEgg::RandomBelow(int bound) {
  // A bound of zero or less gives 0 instead of reaching Below.
  return bound > 0 ? static_cast<int>(random_.Below(static_cast<std::uint32_t>(bound))) : 0;
}

}  // namespace slovomol
