#pragma once
// SSE2 where the processor has it, as every x86-64 one does; TESSARIN_SSE2 is 0 elsewhere,
// and the code beside each use reads one byte at a time instead.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define TESSARIN_SSE2 1
#else
#define TESSARIN_SSE2 0
#endif
