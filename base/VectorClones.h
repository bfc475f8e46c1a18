#pragma once

/** Marks a function whose loops vectorise to be built twice, for the SSE2 baseline and for
    AVX2 (eight floats a step instead of four), the loader choosing by the CPU it runs on.
    AVX2 without FMA: each operation rounds as in the baseline, so both builds give the same
    bits. Only where the loader can choose (ELF on x86); elsewhere the baseline alone. Not under
    ThreadSanitizer: it instruments the choosers, which the loader runs before its runtime is up. */
#if defined (__GNUC__) && ! defined (__clang__) && defined (__ELF__) && (defined (__x86_64__) || defined (__i386__)) \
    && ! defined (__SANITIZE_THREAD__)
 #define KW_VECTOR_CLONES __attribute__ ((target_clones ("avx2", "default")))
#else
 #define KW_VECTOR_CLONES
#endif
