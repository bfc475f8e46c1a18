#pragma once

#include "dsp/common/HalfBandOversampler.h"

#include <cstddef>

/** The main filter's per-sample loops for stereo pairs, in SSE2 registers, with their stages
    fused: an engine's oversampler, drive and filters run in one pass over a chunk, their
    states in registers, so the work of one stage fills the waits of another's recursion.

    Each loop is built twice: the SSE2 baseline, and AVX2 with FMA where the CPU has them
    (chosen once at load; the bench and the tests can ask for either). The oversampler and
    the drive round every operation as the framework and the plain units do, in both builds;
    the filters' recursions are arranged for a short dependency chain, with one rounding per
    multiply-add in the FMA build. */
namespace FilterKernels
{
enum class Build { sse2, avx2 };

/** Whether this CPU runs the build. */
bool isAvailable (Build build) noexcept;
/** The build the plug-in uses: AVX2 with FMA where available, else SSE2. */
Build defaultBuild() noexcept;

/** The coefficients a MorphSvf works out for its two channels, its output weights and its
    states, which the loops read at the start of a run and write back at its end. */
struct SvfState
{
    const float *g, *h, *r, *a, *k;
    float lowPassWeight, bandPassWeight, highPassWeight;
    float *s1, *s2;
};

/** The pre- and post-gain of a KwOverDrive for one chunk. */
struct DriveGains
{
    float pre, post;
};

/** The state-variable filter over n stereo samples in place. Afterwards the states are
    stored (rounded to float) and tiny ones flushed, as MorphSvf::process does. */
void svfBlock (Build build, const SvfState& svf, float* left, float* right, size_t numSamples) noexcept;

/** One chunk of the state-variable engine over n host-rate stereo samples in place: 2x up,
    then with drivePosition 0 the drive and the filter, with 1 the filter and the drive,
    otherwise neither, then 2x down. The oversampler's states are stored but not flushed
    (HalfBandOversampler::flushStates, once a block); the filter's as in svfBlock. */
void svfEngineChunk (Build build, const HalfBandOversampler::StereoStates& oversampler, const SvfState& svf,
                     DriveGains drive, int drivePosition, float* left, float* right, size_t numSamples) noexcept;

inline void svfBlock (const SvfState& svf, float* left, float* right, size_t numSamples) noexcept
{
    svfBlock (defaultBuild(), svf, left, right, numSamples);
}

inline void svfEngineChunk (const HalfBandOversampler::StereoStates& oversampler, const SvfState& svf,
                            DriveGains drive, int drivePosition, float* left, float* right, size_t numSamples) noexcept
{
    svfEngineChunk (defaultBuild(), oversampler, svf, drive, drivePosition, left, right, numSamples);
}

/** One build's loops, for the dispatch above. */
struct Table
{
    void (*svfBlock) (const SvfState&, float*, float*, size_t) noexcept;
    void (*svfEngineChunk) (const HalfBandOversampler::StereoStates&, const SvfState&, DriveGains, int, float*, float*,
                            size_t) noexcept;
};

namespace sse2 { extern const Table table; }
namespace avx2 { extern const Table table; }
} // namespace FilterKernels
