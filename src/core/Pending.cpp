// Handlers not built yet.
#include "core/TMainForm.h"

namespace tessarin {
void TMainForm::i_colMouseDown(TMouseButton, TShiftState, int, int) {}
void TMainForm::b_exportBMPClick() {}
}  // namespace tessarin
