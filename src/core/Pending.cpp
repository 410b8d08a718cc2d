// Handlers not built yet.
#include "core/TMainForm.h"

namespace tessarin {
}  // namespace tessarin
