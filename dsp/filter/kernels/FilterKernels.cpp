/*
 * Routes each filter kernel call to an SSE2 or AVX2 function table, according to the build the
 * caller passes in. The CPU is tested once, and that result sets the initial process-wide default
 * and guards every later choice. The kernel entry points never read the default themselves; a
 * caller gets it from defaultBuild(), which ScopedBuild can change for a while.
 */
#include "dsp/filter/kernels/FilterKernels.h"

#include "dsp/filter/MorphSvf.h"

#include <atomic>
#include <cmath>

#if ! defined (__SSE2__)
 #error "The filter kernels are written for SSE2"
#endif
#include <immintrin.h>

namespace FilterKernels
{
namespace sse2
{
// Included inside the namespace so that these definitions stay apart from the avx2 ones.
#define KW_KERNEL_FMA 0
#include "dsp/filter/kernels/FilterKernelSteps.h"
#undef KW_KERNEL_FMA
} // namespace sse2

namespace
{
bool cpuRunsAvx2() noexcept
{
#if defined (__GNUC__) && (defined (__x86_64__) || defined (__i386__))
    // Needed because this runs during static initialisation, possibly before the compiler runtime
    // has filled in its CPU data.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
#else
    return false;
#endif
}

// Decided once as the library loads; before that (a static constructor elsewhere) it reads
// as the baseline, which runs everywhere.
const bool avx2Available = cpuRunsAvx2();
// Must stay below avx2Available, since initialisation follows declaration order within a file.
std::atomic<Build> chosenBuild { avx2Available ? Build::avx2 : Build::sse2 };

const Table& tableFor (Build build) noexcept
{
    // An avx2 request on a CPU without it falls back to sse2 rather than hitting an illegal
    // instruction.
    return build == Build::avx2 && avx2Available ? avx2::table : sse2::table;
}
} // namespace

bool isAvailable (Build build) noexcept
{
    return build == Build::sse2 || avx2Available;
}

Build defaultBuild() noexcept
{
    // Relaxed is enough, as no other data is published through this value.
    return chosenBuild.load (std::memory_order_relaxed);
}

ScopedBuild::ScopedBuild (Build build) noexcept : previous (defaultBuild())
{
    // An unavailable build leaves the current choice in place. The change is seen by all threads,
    // and nested scopes must end in reverse order to restore correctly.
    chosenBuild.store (isAvailable (build) ? build : previous, std::memory_order_relaxed);
}

ScopedBuild::~ScopedBuild()
{
    chosenBuild.store (previous, std::memory_order_relaxed);
}

void svfBlock (Build build, const SvfState& svf, float* left, float* right, size_t numSamples) noexcept
{
    tableFor (build).svfBlock (svf, left, right, numSamples);
}

void svfEngineChunk (Build build, const HalfBandOversampler::StereoStates& oversampler, const SvfState& svf,
                     DriveGains drive, int drivePosition, float* left, float* right, size_t numSamples) noexcept
{
    tableFor (build).svfEngineChunk (oversampler, svf, drive, drivePosition, left, right, numSamples);
}
void dualEngineChunk (Build build, const HalfBandOversampler::StereoStates& oversampler, const DualFilterStage& first,
                      const DualFilterStage& second, bool parallel, float* left, float* right, size_t numSamples) noexcept
{
    tableFor (build).dualEngineChunk (oversampler, first, second, parallel, left, right, numSamples);
}
void formantBank (Build build, const FormantBankState& bank, float* left, float* right, size_t numSamples) noexcept
{
    tableFor (build).formantBank (bank, left, right, numSamples);
}
void resoBands (Build build, const ResoBandsState& bands, const float* left, const float* right, float* const* outputs,
                size_t numSamples) noexcept
{
    tableFor (build).resoBands (bands, left, right, outputs, numSamples);
}
} // namespace FilterKernels
