#include "ui_style.h"

#include <QApplication>
#include <QProxyStyle>

namespace slovomol {
namespace {

class HintTimingStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_ToolTip_WakeUpDelay || hint == SH_ToolTip_FallAsleepDelay) return 0;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// Where the named font is missing, Liberation Sans has the metrics of Arial,
// which come closest to the designed sizes; any sans font with Cyrillic after that.
QFont SansFont(const QString& family, int pixels) {
  QFont font;
  font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

QFont WindowFont() { return SansFont(QStringLiteral("MS Sans Serif"), 11); }

QFont BannerFont() {
  QFont font = SansFont(QStringLiteral("Arial"), 21);
  font.setBold(true);
  return font;
}

QString FlatControlsStyleSheet() {
  return QStringLiteral(
      "QPushButton { border: 1px solid rgb(145, 145, 145); background: palette(button); }"
      "QPushButton:focus { background: rgb(229, 229, 229); }"
      "QPushButton:pressed { background: rgb(207, 207, 207); }");
}

void InstallHintTimings() {
  if (dynamic_cast<HintTimingStyle*>(QApplication::style()) == nullptr) {
    QApplication::setStyle(new HintTimingStyle(QApplication::style()->name()));
  }
}

}  // namespace slovomol
