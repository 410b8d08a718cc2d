#pragma once
// A header of one window-model folder reaching into a sibling's own header.
#include "../display/Unpublished.h"
inline int EditingStep(int x) { return DisplayStep(x); }
