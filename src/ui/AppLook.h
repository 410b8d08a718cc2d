#pragma once
// The application's look: one style and one compact font on every machine, so that the
// fixed layout's captions fit and the windows look the same under every desktop.
class QApplication;

namespace tessarin {

void ApplyApplicationLook(QApplication& app);

}  // namespace tessarin
