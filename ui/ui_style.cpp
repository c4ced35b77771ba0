#include "ui_style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace slovomol {
namespace {

// Hints without delay, and check boxes in the flat colours of the buttons.
class SlovomolStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_ToolTip_WakeUpDelay || hint == SH_ToolTip_FallAsleepDelay) return 0;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element != PE_IndicatorCheckBox) return QProxyStyle::drawPrimitive(element, option, painter, widget);
    const QRect box = option->rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->setPen(QColor(145, 145, 145));
    painter->setBrush(option->state & State_Sunken ? QColor(207, 207, 207) : option->palette.base().color());
    painter->drawRect(box);
    if (option->state & (State_On | State_NoChange)) {
      const QPalette::ColorGroup group = option->state & State_Enabled ? QPalette::Active : QPalette::Disabled;
      painter->setRenderHint(QPainter::Antialiasing);
      painter->setPen(QPen(option->palette.color(group, QPalette::Text), 1.6));
      const QRectF mark = QRectF(box).adjusted(3, 3, -3, -3);
      const QPointF tick[] = {{mark.left(), mark.center().y()},
                              {mark.left() + mark.width() * 0.4, mark.bottom()},
                              {mark.right(), mark.top()}};
      painter->drawPolyline(tick, 3);
    }
    painter->restore();
  }
};

// Liberation Sans (the package fonts-liberation2) has the metrics of Arial;
// Arial itself stands in where it is installed instead.
QFont SansFont(int pixels) {
  QFont font;
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

// The windows were laid out for "MS Sans Serif" 11 pixels high, which Linux
// lacks; Arial's metrics at 10 pixels keep every caption inside its designed
// box (at 11 pixels several overrun by a few pixels).
QFont WindowFont() { return SansFont(10); }

QFont BannerFont() {
  QFont font = SansFont(21);
  font.setBold(true);
  return font;
}

QString FlatControlsStyleSheet() {
  return QStringLiteral(
      "QPushButton { border: 1px solid rgb(145, 145, 145); background: palette(button); }"
      "QPushButton:focus { background: rgb(229, 229, 229); }"
      "QPushButton:pressed { background: rgb(207, 207, 207); }");
}

void InstallApplicationStyle() {
  if (dynamic_cast<SlovomolStyle*>(QApplication::style()) == nullptr) {
    QApplication::setStyle(new SlovomolStyle(QApplication::style()->name()));
  }
}

}  // namespace slovomol
