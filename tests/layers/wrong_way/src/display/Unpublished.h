#pragma once
// A header of the colour folder's own, which it does not publish.
inline int DisplayStep(int x) { return x + 2; }
