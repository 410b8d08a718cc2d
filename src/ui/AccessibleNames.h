#pragma once
// What assistive technology reads for the controls that show no caption of their own: the
// pictures, the cursor frames and the recolour lists get names a person understands,
// while their object names stay the controls' own (I_fn, i_ch …), which the code and the
// tests go by. And a widget that is hidden is not there for it at all, as it is not there
// for the eye.
#include <QString>
#include <string_view>

namespace tessarin {

// Whether the control of that name has a name of its own for assistive technology, rather
// than the caption it shows.
bool HasAccessibleName(std::string_view controlName);
// That name; the control's name itself for a control that has none.
QString AccessibleNameOf(std::string_view controlName);

// From now on the main window's hidden widgets are left out of what assistive technology
// sees of it, which is told as they come and go. Any call after the first does nothing.
void ShowOnlyVisibleWidgetsToAssistiveTechnology();

}  // namespace tessarin
