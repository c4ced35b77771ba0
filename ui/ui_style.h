// The looks shared by the windows: fonts, flat controls, hint timings.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace slovomol {

inline constexpr int kHintHidePauseMs = 10000;

// The smallest client area: the outer 780 x 445 less a common frame.
inline const QSize kMinimumClientSize(772, 411);

// The windows' font: Liberation Sans (Arial's metrics), sized so that every
// caption fits its designed box.
QFont WindowFont();
// The huge-dictionary banner: "Arial", bold, 21 pixels high.
QFont BannerFont();
QString FlatControlsStyleSheet();

// Hints show without delay and stay 10 seconds, in every window; check boxes
// take the flat controls' border and pressed colours.
void InstallApplicationStyle();

}  // namespace slovomol
