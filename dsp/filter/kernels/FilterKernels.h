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
/** The build the calls without one use: AVX2 with FMA where available, else SSE2. */
Build defaultBuild() noexcept;

/** For tests and benchmarks: while it lives, the calls without a build use this one (when
    the CPU runs it). */
class ScopedBuild
{
public:
    explicit ScopedBuild (Build build) noexcept;
    ~ScopedBuild();

private:
    Build previous;
};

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

/** What the loops read of an OffsetLadderFilter and write back: per channel its cutoff's
    pole, its output mix, the input and feedback saturation (the points of its curve and
    their mapping) and its five states; the resonance one value per sample of the run. */
struct LadderState
{
    const float* pole;
    const float* mix;
    float comp, gain, gain2, drive, drive2;
    float *leftStates, *rightStates;
    const float* curve;
    float curveScaler, curveOffset, curveMin, curveMax;
    const float* resonance;
};

/** One filter of the dual engine for a chunk: its drive, then its filter. */
struct DualFilterStage
{
    enum Kind { off, stateVariable, ladder, driveOnly };

    int kind = off;
    DriveGains drive {};
    SvfState svfState {};
    LadderState ladderState {};
};

/** The formant engine's four vowel filters of three band-passes each, for one sub-block:
    each band's recursion coefficients (g h, g + r, 2 g) and states, and the gains of each
    sample laid out as the loop's lanes take them. A stride of 0 means every sample has the
    first sample's gains. */
struct FormantBankState
{
    static constexpr int numFilters = 4, numBands = 3;
    /** Band b of filter f is entry numBands f + b. */
    static constexpr int numSections = numFilters * numBands;
    /** Per sample, for band b and the filter pair p (0: filters 0 and 1, 1: 2 and 3), lanes
        [8 b + 4 p .. + 3]: the first filter's gain twice (left, right), the second's twice. */
    static constexpr int bandGainLanes = 4 * numSections / 2;

    float coefficients[numSections][3];
    float* firstStates[numSections];
    float* secondStates[numSections];
    const float* bandGains;
    size_t bandGainStride;
    /** Per sample, lanes [4 p .. + 3] as for the band gains: each filter's weight. */
    const float* weights;
    size_t weightStride;
    const float* outputGains;
    size_t outputGainStride;
};

/** The three-band-pass engine's band filters for one sub-block: each band's coefficients (g,
    g + r, h, 2 g) and its two channels' states. */
struct ResoBandsState
{
    static constexpr int numBands = 3;
    float coefficients[numBands][4];
    float* firstStates[numBands];
    float* secondStates[numBands];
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

/** One chunk of the dual engine over n host-rate stereo samples in place: 2x up, the two
    filters in series (the first, then the second) or in parallel (their mean, a filter that
    is off passing its input), 2x down. States are stored as svfEngineChunk stores them, the
    ladder's tiny ones flushed as OffsetLadderFilter::process flushes them. */
void dualEngineChunk (Build build, const HalfBandOversampler::StereoStates& oversampler, const DualFilterStage& first,
                      const DualFilterStage& second, bool parallel, float* left, float* right, size_t numSamples) noexcept;

inline void dualEngineChunk (const HalfBandOversampler::StereoStates& oversampler, const DualFilterStage& first,
                             const DualFilterStage& second, bool parallel, float* left, float* right, size_t numSamples) noexcept
{
    dualEngineChunk (defaultBuild(), oversampler, first, second, parallel, left, right, numSamples);
}

/** One sub-block of the formant engine's filters over n samples in place: both channels of
    each band from the input, each band times its gain, each vowel filter's sum times 0.4 and
    its weight, the four summed, times 1.8 and the output gain. Without a right channel the
    left feeds both sides and only the left is written. States are stored as each band's
    own loop stores them. */
void formantBank (Build build, const FormantBankState& bank, float* left, float* right, size_t numSamples) noexcept;

inline void formantBank (const FormantBankState& bank, float* left, float* right, size_t numSamples) noexcept
{
    formantBank (defaultBuild(), bank, left, right, numSamples);
}

/** The three bands over n stereo samples: each band-passes the same input into its own two
    output channels. States are stored as each band's own loop stores them. */
void resoBands (Build build, const ResoBandsState& bands, const float* left, const float* right, float* const* outputs,
                size_t numSamples) noexcept;

inline void resoBands (const ResoBandsState& bands, const float* left, const float* right, float* const* outputs,
                       size_t numSamples) noexcept
{
    resoBands (defaultBuild(), bands, left, right, outputs, numSamples);
}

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
    void (*dualEngineChunk) (const HalfBandOversampler::StereoStates&, const DualFilterStage&, const DualFilterStage&, bool,
                             float*, float*, size_t) noexcept;
    void (*formantBank) (const FormantBankState&, float*, float*, size_t) noexcept;
    void (*resoBands) (const ResoBandsState&, const float*, const float*, float* const*, size_t) noexcept;
};

namespace sse2 { extern const Table table; }
namespace avx2 { extern const Table table; }
} // namespace FilterKernels
