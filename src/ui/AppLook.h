#pragma once
// The application's look: one style and one compact font on every machine, so that the
// fixed layout's captions fit and the windows look the same under every desktop.
class QApplication;

namespace tessarin {

void ApplyApplicationLook(QApplication& app);
// The desktop entry's icon on every window. It takes decoding its pictures, so the start
// sets it once the main window is on the screen.
void ApplyWindowIcon();

}  // namespace tessarin
