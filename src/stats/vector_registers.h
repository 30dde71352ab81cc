#pragma once
// The exact statistics clear the upper halves of the x86 vector registers before they start.
//
// Once the Qt application has started, the main thread runs with those upper halves in use (some
// code in the libraries beneath it leaves them so), and every thread it starts afterwards inherits
// that register state. On current Intel processors each plain SSE instruction then waits on the
// upper halves: the same Fisher–Freeman–Halton test took 80 ms instead of 5 ms (the libm exp at
// its heart most of that), the O(1) fourfold statistics 50 µs instead of 10 µs. The AVX instruction
// vzeroupper clears them; it costs a few cycles, and nothing happens on a processor without AVX or
// on another architecture.

namespace vz {

void ClearUpperVectorRegisters();

}  // namespace vz
