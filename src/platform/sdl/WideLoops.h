#pragma once

// A pixel loop built twice, for processors with AVX2 and for the rest, the one to run picked once
// when the game loads: the compiler then takes twice as many pixels at a time where it can. The
// arithmetic is the same either way, so are the pixels.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__linux__)
#define MURKDELVE_WIDE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define MURKDELVE_WIDE_LOOP
#endif
