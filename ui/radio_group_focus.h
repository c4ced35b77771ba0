// A radio group takes the keyboard focus on its selected item: Tab passes
// over the other items, which the arrow keys still reach.
#pragma once

class QButtonGroup;

namespace slovomol {

// Keeps it so for every later selection, also one the program makes (Qt
// itself follows only clicks); with none selected, the first item takes the focus.
void FocusOnSelectedItem(QButtonGroup& group);

}  // namespace slovomol
