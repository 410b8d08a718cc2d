#pragma once
// SSE2 where the processor has it, as every x86-64 one does; TESSARIN_SSE2 is 0 elsewhere,
// and the plain code beside each use does the same work without it. Building with
// -DTESSARIN_SSE2=0 takes the plain code on any processor, so that its tests run here too.
#ifndef TESSARIN_SSE2
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define TESSARIN_SSE2 1
#else
#define TESSARIN_SSE2 0
#endif
#endif

#if TESSARIN_SSE2
#include <emmintrin.h>
#endif
