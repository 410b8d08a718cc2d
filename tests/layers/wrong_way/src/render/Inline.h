#pragma once
// An inline function of the renderer: a use of it leaves no undefined symbol to catch.
inline int InlineRenderStep(int x) { return x + 1; }
