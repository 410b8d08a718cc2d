// Handlers not built yet.
#include "core/TMainForm.h"

namespace tessarin {
void TMainForm::b_exportBMPClick() {}
}  // namespace tessarin
