/*
 * Gives a group's checked button, or its first button when none is checked, the only Tab focus and
 * the others click focus, and applies this again on every toggle.
 */
#include "radio_group_focus.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace slovomol {
namespace {

void TabToSelectedItem(QButtonGroup& group) {
  const QList<QAbstractButton*> items = group.buttons();
  if (items.isEmpty()) return;
  QAbstractButton* selected = group.checkedButton() != nullptr ? group.checkedButton() : items.front();
  for (QAbstractButton* item : items) item->setFocusPolicy(item == selected ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace

void FocusOnSelectedItem(QButtonGroup& group) {
  TabToSelectedItem(group);
  // The signal also fires for the button that is unchecked; both calls give the same focus
  // policies.
  QObject::connect(&group, &QButtonGroup::idToggled, &group, [&group] { TabToSelectedItem(group); });
}

}  // namespace slovomol
