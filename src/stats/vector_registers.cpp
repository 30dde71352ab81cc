/*
 * Runs vzeroupper only on x86-64 GCC or Clang builds whose processor reports AVX; elsewhere the
 * call does nothing.
 */
#include "stats/vector_registers.h"

namespace vz {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

namespace {

__attribute__((target("avx"))) void ZeroUpperHalves() { __builtin_ia32_vzeroupper(); }

}  // namespace

void ClearUpperVectorRegisters() {
    if (__builtin_cpu_supports("avx")) ZeroUpperHalves();
}

#else

void ClearUpperVectorRegisters() {}

#endif

}  // namespace vz
