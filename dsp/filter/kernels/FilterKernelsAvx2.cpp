// The AVX2 build of the filter kernels (FilterKernelSteps.h): the same loops, VEX-encoded,
// the filters' multiply-adds fused. Only the operations written as such fuse: contraction is
// off here, so every other operation rounds as in the SSE2 build.

#include "dsp/filter/kernels/FilterKernels.h"

#include "dsp/filter/MorphSvf.h"

#include <cmath>
#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target ("avx2,fma")
#pragma GCC optimize ("fp-contract=off")

namespace FilterKernels::avx2
{
#define KW_KERNEL_FMA 1
#include "dsp/filter/kernels/FilterKernelSteps.h"
#undef KW_KERNEL_FMA
} // namespace FilterKernels::avx2

#pragma GCC pop_options
