#pragma once
// A document header reaching right by a relative path.
#include "../render/Inline.h"
inline int DocumentStep(int x) { return InlineRenderStep(x); }
