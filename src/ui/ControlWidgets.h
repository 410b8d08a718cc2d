#pragma once
// The standard Qt widget of each kind of model control, and copying a control's state
// onto its widget. Images and frames have widgets of their own (ImageWidget, FrameWidget).
#include <QWidget>

#include "core/Controls.h"

namespace tessarin {

// A panel, button, speed button, label, combo box, check box, list box or memo, named
// after the control so that tests and assistive technology find it.
QWidget* CreateStandardWidget(const TControl& control, QWidget* parent);

// Geometry, visibility, enabled state, caption, hint and the kind's own state (checked,
// down, items, chosen item). Touches the widget only where it differs, with its signals
// blocked so that the copy does not come back as a user action. The offset moves the
// widget from the control's place (a dialog smaller than designed keeps its bottom row in
// sight).
void SyncControl(const TControl& control, QWidget* widget, bool enabled, QPoint offset = {});

}  // namespace tessarin
