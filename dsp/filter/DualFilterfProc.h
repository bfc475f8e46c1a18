#pragma once

#include "dsp/filter/FilterEngineData.h"
#include "dsp/common/GlideRamp.h"
#include "dsp/filter/KwOverDrive.h"
#include "dsp/common/ModAmountCurves.h"
#include "dsp/filter/MorphSvf.h"
#include "dsp/filter/OffsetLadderFilter.h"

/** One of the dual engine's two filters: a drive stage, then a morphing state-variable
    filter or a ladder filter, with a smoothed cutoff and an octave offset of the right
    channel. Parameters come once per block from its record of the dual section and are
    applied per chunk of the (oversampled) signal it runs on. Coefficients use the host
    rate given to prepare. */
class DualFilterfProc : public juce::dsp::ProcessorBase
{
public:
    explicit DualFilterfProc (int filterIndex);
    ~DualFilterfProc() override;

    /** Host spec; at most two channels are filtered. */
    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Rate the filter's signal runs at, for the cutoff smoothing, and its chunk length. */
    void setWorkingRate (float rate) noexcept { workingRate = rate; }
    void setChunkLength (int length) noexcept { chunkLength = juce::jmax (1, length); }

    /** Reads this filter's record and the shared fields of the section for a block of n
        samples (n >= 1) of the bus view. */
    void updateParameters (const FilterEngineData::DualSection& section, const juce::dsp::AudioBlock<float>& bus,
                           int numSamples) noexcept;

    /** For the fused loops (FilterKernels::dualEngineChunk), which stand in for process: the
        smoothed cutoff and the ramps one chunk of `length` samples on, into the filter and
        the drive, as process does before each chunk. */
    void startChunk (int length) noexcept;
    /** Then the filter's stage for that chunk: the drive's gains and the filter's state; a
        ladder takes its chunk's resonances into `resonances` (length of them). */
    FilterKernels::DualFilterStage chunkStage (size_t length, float* resonances) noexcept;

    enum Kind { stateVariable = 0, ladderKind = 1 };

private:
    juce::SharedResourcePointer<ModAmountCurves> amountCurves;
    juce::dsp::ProcessSpec spec { 44100.0, 512, 2 };
    int index;
    MorphSvf svf;
    OffsetLadderFilter ladder;
    KwOverDrive drive;
    float workingRate = 44100.0f;
    int kind = stateVariable;
    float cutoffTarget = 1.0f;
    float cutoffState = 0.0f;
    float smoothingCoefficient = 1.0f;
    int chunkLength = 64;
    // Glides that a modulated target re-aims rather than restarts, so they move alike
    // whatever the host's blocks.
    GlideRamp morphRamp { 0.0f };
    GlideRamp resoRamp { 0.0f };
    GlideRamp driveRamp { 0.0f };
    GlideRamp offsetRamp { 0.5f };
    juce::dsp::LookupTableTransform<float> cutoffMap;
    juce::dsp::LookupTableTransform<float> resoMap;
    juce::dsp::LookupTableTransform<float> shiftMap;
};
