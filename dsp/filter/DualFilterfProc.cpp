/*
 * Runs one filter of a pair: a drive stage followed by a state-variable filter, a ladder or
 * nothing, depending on the kind in the record. updateParameters() reads the modulated settings
 * into targets, and startChunk() moves the working values towards them once per chunk. The audio
 * then goes through process(), or chunkStage() packs the chunk's drive gains and filter state for
 * a kernel. chunkStage() does not move the parameters itself, so startChunk() has to come before
 * it.
 */
#include "dsp/filter/DualFilterfProc.h"

#include "dsp/filter/Filter_EngineBase.h"

#include <cmath>

namespace
{
// Keeps the state-variable filter's Q finite: 1 / sqrt (2 (1 - r)) has its pole at r = 1.
constexpr float maximumSvfResonance = 0.99998f;

juce::dsp::LadderFilterMode ladderModeFor (int key) noexcept
{
    switch (key)
    {
        case 1:  return juce::dsp::LadderFilterMode::BPF24;
        case 2:  return juce::dsp::LadderFilterMode::HPF24;
        default: return juce::dsp::LadderFilterMode::LPF24; // 0, and anything a damaged state holds
    }
}

// Rounds down to whole steps: 48000 * 0.0001 = 4.8 gives 4.
int stepsFor (double sampleRate, double seconds) { return static_cast<int> (std::floor (sampleRate * seconds)); }
} // namespace

DualFilterfProc::DualFilterfProc (int filterIndex) : index (juce::jlimit (0, 1, filterIndex))
{
    // Turns 0..1 into -1..1, so a shift of 0.5 leaves the cutoff alone.
    shiftMap.initialise ([] (float x) { return 2.0f * x - 1.0f; }, 0.0f, 1.0f, 128);
}

DualFilterfProc::~DualFilterfProc() = default;

void DualFilterfProc::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    svf.prepare (spec);
    ladder.prepare (spec);
    drive.prepare (spec);

    const float fs = static_cast<float> (spec.sampleRate);
    // Half the rate, held within 8000 to 22000 Hz: a 32 kHz rate gives 16000.
    const float top = juce::jlimit (8000.0f, 22000.0f, fs * 0.5f);
    // Exponential, so equal steps in x are equal frequency ratios. With a top of 22000, x = 0.5
    // lands near 663 Hz.
    cutoffMap.initialise ([=] (float x) { return 20.0f * std::pow (top / 20.0f, x); }, 0.0f, 1.0f, 256);
    // Lifts the middle of the range: x = 0.5 gives about 0.715. The curve rises slightly above 1
    // just before x = 1, hence the clamp.
    resoMap.initialise ([] (float x) { return juce::jlimit (0.0f, 1.0f, 3.0f * std::pow (x, 1.3f) - 2.0f * std::pow (x, 1.99f)); },
                        0.0f, 1.0f, 128);

    reset();
}

// cutoffState is not changed here, so the cutoff glides on from its last value.
void DualFilterfProc::reset()
{
    morphRamp.reset (stepsFor (spec.sampleRate, 0.0005));
    resoRamp.reset (stepsFor (spec.sampleRate, 0.0001));
    driveRamp.reset (stepsFor (spec.sampleRate, 0.0005));
    offsetRamp.reset (stepsFor (spec.sampleRate, 0.0015625));
    ladder.reset();
    svf.zeroStates();
}

// amountCurves has to point at valid curves before this is called. The shift, octave offset and
// smoothing come from the section and are shared; the rest comes from the filter chosen by index.
void DualFilterfProc::updateParameters (const FilterEngineData::DualSection& section,
                                        const juce::dsp::AudioBlock<float>& bus, int numSamples) noexcept
{
    const auto& record = section.filters[(size_t) index];
    const auto& curves = *amountCurves;
    const auto offsetOf = [&] (const ModulatedParam& param)
    {
        float offset = 0.0f;
        // Gathers the modulation alone, without the base value, so that the cutoff can be clamped
        // once after everything is added.
        modulationOffset (curves, offset, bus, param, numSamples, 128, 2, 0);
        return offset;
    };
    const auto valueOf = [&] (const ModulatedParam& param, float lo, float hi)
    {
        return modulatedValue (curves, bus, param, numSamples, lo, hi);
    };

    kind = record.kind;

    if (kind == ladderKind)
        ladder.setMode (ladderModeFor (record.ladderMode));

    const float shift = shiftMap.processSample (valueOf (section.shift, 1.0e-6f, 0.999999f));
    // A base of 0.7 with a shift value of 0.75 adds 0.5, and the sum of 1.2 is held at 1.
    cutoffTarget = juce::jlimit (0.0f, 1.0f, record.cutoff.base + offsetOf (record.cutoff) + shift);

    resoRamp.setTargetValue (valueOf (record.reso, 0.0f, 1.0f));
    morphRamp.setTargetValue (valueOf (record.morph, 0.0f, 1.0f));
    driveRamp.setTargetValue (valueOf (record.drive, 0.0f, 1.0f));
    offsetRamp.setTargetValue (valueOf (section.octaveOffset, 0.0f, 1.0f));

    smoothingCoefficient = Filter_EngineBase::chunkSmoothingCoefficient (valueOf (section.smoothing, 1.0e-7f, 0.999999f),
                                                                         workingRate);
}

void DualFilterfProc::startChunk (int length) noexcept
{
    // The glide runs in the map's 0..1 domain, before the conversion to Hz, so it is even in
    // pitch. The coefficient is adjusted to the length because the last chunk of a block can be
    // short.
    cutoffState += (cutoffTarget - cutoffState)
                   * Filter_EngineBase::partialChunkCoefficient (smoothingCoefficient, length, chunkLength);
    const float cutoffHz = cutoffMap.processSample (juce::jlimit (1.0e-5f, 1.0f, cutoffState));

    if (kind == stateVariable)
    {
        // Ramps advance one step per chunk, and only those the active kind uses: the morph ramp
        // waits while the ladder runs. An offset value of 0.5 means no offset.
        svf.setOffset (2.0f * offsetRamp.getNextValue() - 1.0f);
        const float r = juce::jmin (resoMap.processSample (resoRamp.getNextValue()), maximumSvfResonance);
        svf.setCutoff (cutoffHz);
        // r = 0 gives a Q of 0.707, r = 0.5 gives 1, and the cap on r holds it near 158.
        svf.setQ (1.0f / std::sqrt (2.0f * (1.0f - r)));
        // Offset, cutoff and Q are set before this pair of calls so that the coefficients belong
        // to the current chunk.
        svf.computeOffsetCutoff();
        svf.updateCoefficients();
        svf.setMorph (morphRamp.getNextValue());
    }
    else if (kind == ladderKind)
    {
        ladder.setOffset (2.0f * offsetRamp.getNextValue() - 1.0f);
        ladder.setCutoff (cutoffHz);
        ladder.setResonance (shapeBipolar (amountCurves->tables[4], resoRamp.getNextValue()));
    }

    drive.setDrive (driveRamp.getNextValue());
}

// The resonances buffer belongs to the caller and is used only for the ladder. The stage's ladder
// state is built on it, so keep it valid while the stage is in use.
FilterKernels::DualFilterStage DualFilterfProc::chunkStage (size_t length, float* resonances) noexcept
{
    FilterKernels::DualFilterStage stage;
    stage.drive = drive.nextChunkGains (length);

    if (kind == stateVariable)
    {
        stage.kind = FilterKernels::DualFilterStage::stateVariable;
        stage.svfState = svf.getKernelState();
    }
    else if (kind == ladderKind)
    {
        stage.kind = FilterKernels::DualFilterStage::ladder;
        ladder.takeResonances (resonances, length);
        stage.ladderState = ladder.getKernelState (resonances);
    }
    else
    {
        stage.kind = FilterKernels::DualFilterStage::driveOnly;
    }

    return stage;
}

void DualFilterfProc::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& block = context.getOutputBlock();
    const auto total = block.getNumSamples();

    for (size_t start = 0; start < total; start += (size_t) chunkLength)
    {
        auto chunk = block.getSubBlock (start, juce::jmin ((size_t) chunkLength, total - start));
        // The context refers to its block instead of copying it, so chunk must be a named object
        // that outlives it.
        const juce::dsp::ProcessContextReplacing<float> chunkContext (chunk);
        // Settings are fixed for the chunk before audio runs; the drive then comes ahead of the
        // filter.
        startChunk ((int) chunk.getNumSamples());
        drive.process (chunkContext);

        if (kind == stateVariable)
            svf.process (chunkContext);
        else if (kind == ladderKind)
            ladder.process (chunkContext);
    }
}
