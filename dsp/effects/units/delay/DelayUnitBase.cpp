/*
 * Runs the signal path round a delay loop whose memories belong to a derived class. Each piece
 * passes the ducker and reverse buffer if they are on, gets one delay time per sample from the LFO
 * and the base delay ramps, then goes through the input gain, the derived runLoop, the ducker's
 * gain and the mixer. The delayTimes buffer is reused in place: first LFO phases, then modulation
 * values, then times in samples. Call prepare first; after that, changed inputs reach the ramps
 * and filters through updateParameters or snapToInputs.
 */
#include "dsp/effects/units/delay/DelayUnitBase.h"

#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

namespace
{
int stepsFor (double seconds, double rate) noexcept
{
    return static_cast<int> (std::floor (seconds * rate));
}

// Needed ahead of the range limits: a NaN fails every comparison, so jlimit would let it through.
float finiteOr (float value, float fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}
} // namespace

// Table order must match Inputs::waveform. Both map a phase of 0..1 to -1..1, but the sine starts
// at 0 while the triangle starts at -1, crosses 0 at 0.25 and peaks at 0.5.
DelayUnitBase::DelayUnitBase()
    : waveforms { juce::dsp::LookupTableTransform<float> ([] (float p) { return std::sin (juce::MathConstants<float>::twoPi * p); },
                                                          0.0f, 1.0f, 256),
                  juce::dsp::LookupTableTransform<float> ([] (float p) { return 1.0f - 4.0f * std::abs (p - 0.5f); },
                                                          0.0f, 1.0f, 256) }
{
}

void DelayUnitBase::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    samplesPerMs = static_cast<float> (sampleRate / 1000.0);
    const auto numChannels = juce::jlimit (1u, (juce::uint32) maxChannels, spec.numChannels);
    preparedChannels = static_cast<int> (numChannels);
    const juce::dsp::ProcessSpec own { spec.sampleRate, juce::jmax (1u, spec.maximumBlockSize), numChannels };

    // Runs before updateParameters and reset, so a derived unit has its memories ready when those
    // calls reach it. The rate and channel count are already set here, but delayTimes may still
    // have its old size.
    prepareMemories (own);
    ducker.prepare (own);
    reverseBuffer.prepare (own);
    phaseBlock.prepare (own);
    mixer.prepare (own);
    inputGain.prepare (own);
    inputGain.setRampDurationSeconds (0.05);

    // Rounded up to a multiple of 4, reallocated only when the block length changes.
    preparedBlock = static_cast<int> (own.maximumBlockSize);
    // For example 510 becomes 512. Pieces are still cut to preparedBlock, the length the other
    // stages were prepared for.
    const int rounded = (preparedBlock + 3) & ~3;
    if (rounded != maximumBlock)
    {
        maximumBlock = rounded;
        delayTimes.setSize (maxChannels, maximumBlock);
        loopScratch.setSize (2 * maxChannels, maximumBlock);
    }

    // A changed delay time glides over 0.9 s, far slower than the 50 ms ramps of depth and
    // feedback.
    for (auto& ramp : baseDelayRamps)
        ramp.reset (stepsFor (0.9, sampleRate));

    // Limited cutoffs are at least 1 Hz, so -1 never matches and both coefficients are recomputed
    // for the new rate.
    highPassCutoff = lowPassCutoff = -1.0f;
    // Sets the ramp targets that reset then jumps to; in the reverse order the ramps would start
    // from old values.
    updateParameters();
    reset();
}

void DelayUnitBase::reset()
{
    feedbackValue.fill (0.0f);
    resetMemories();
    mixer.reset();
    phaseBlock.reset();
    ducker.reset();
    reverseBuffer.reset();
    reverseActive = false;
    inputGain.reset();

    for (auto& ramp : baseDelayRamps)
        ramp.setCurrentAndTargetValue (ramp.getTargetValue());

    depthRamp.reset (stepsFor (0.05, sampleRate));
    depthRamp.setCurrentAndTargetValue (depthRamp.getTargetValue());
    stereoRamp.reset (stepsFor (0.0001, sampleRate));
    stereoRamp.setCurrentAndTargetValue (stereoRamp.getTargetValue());

    for (auto& ramp : feedbackRamps)
    {
        ramp.reset (stepsFor (0.05, sampleRate));
        ramp.setCurrentAndTargetValue (ramp.getTargetValue());
    }

    highPass.state.fill (0.0f);
    lowPass.state.fill (0.0f);
}

void DelayUnitBase::setStageCutoff (OnePole& stage, float& current, float hz) noexcept
{
    // Staying below half the rate keeps the tangent finite and positive. At 48 kHz a cutoff of 12
    // kHz gives t = 1 and G = 0.5.
    hz = juce::jlimit (1.0f, static_cast<float> (0.49 * sampleRate), finiteOr (hz, 1000.0f));

    if (hz != current)
    {
        current = hz;
        const double t = std::tan (juce::MathConstants<double>::pi * hz / sampleRate);
        stage.G = static_cast<float> (t / (1.0 + t));
    }
}

void DelayUnitBase::updateParameters()
{
    phaseBlock.setRate (std::abs (finiteOr (inputs.lfoRateHz, 0.0f)));
    stereoRamp.setTargetValue (juce::jlimit (0.0f, 1.0f, finiteOr (inputs.lfoStereoOffset, 0.0f)));
    // This ramp moves one step per call, not per sample. At 48 kHz it has 4 steps, so a change
    // from 0 to 1 gives 0.25, 0.5, 0.75 and 1 over four calls.
    phaseBlock.setStereoOffset (stereoRamp.getNextValue());
    depthRamp.setTargetValue (finiteOr (inputs.lfoDepth, 0.0f) * 0.5f);
    mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, finiteOr (inputs.mix, 0.0f)));
    baseDelayRamps[0].setTargetValue (juce::jmax (0.0f, finiteOr (inputs.leftDelayMs, 1.0f)));
    baseDelayRamps[1].setTargetValue (juce::jmax (0.0f, finiteOr (inputs.rightDelayMs, 1.0f)));

    // The polarity is folded into the ramp target, so inverting 0.8 slides through zero to -0.8
    // instead of flipping the sign at once.
    const float feedback = finiteOr (inputs.feedback, 0.0f) * (inputs.invert ? -1.0f : 1.0f);
    for (auto& ramp : feedbackRamps)
        ramp.setTargetValue (feedback);

    inputGain.setGainDecibels (juce::jlimit (-100.0f, 24.0f, finiteOr (inputs.inputGainDb, 0.0f)));
    setStageCutoff (highPass, highPassCutoff, inputs.highPassHz);
    setStageCutoff (lowPass, lowPassCutoff, inputs.lowPassHz);
    ducker.setSensitivity (inputs.duckSensitivity);
    ducker.setReleaseSeconds (inputs.duckReleaseSeconds);
}

void DelayUnitBase::snapToInputs()
{
    updateParameters();

    for (auto* ramp : { &baseDelayRamps[0], &baseDelayRamps[1], &depthRamp, &stereoRamp, &feedbackRamps[0], &feedbackRamps[1] })
        ramp->setCurrentAndTargetValue (ramp->getTargetValue());

    inputGain.reset();
    // updateParameters passed on only the ramp's next step, so the full offset is set here.
    phaseBlock.setStereoOffset (stereoRamp.getTargetValue());
    phaseBlock.reset();
    snapOwnRamps();
}

// Counts the reverse buffer only; the loop memories belong to the derived unit.
size_t DelayUnitBase::getMemoryBytes() const noexcept
{
    return reverseBuffer.getMemoryBytes();
}

void DelayUnitBase::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& output = context.getOutputBlock();

    if (context.isBypassed)
    {
        output.copyFrom (context.getInputBlock());
        return;
    }

    // Still zero if prepare has not run; the audio then passes unchanged.
    if (maximumBlock == 0)
        return;

    const int numChannels = juce::jmin (preparedChannels, static_cast<int> (output.getNumChannels()));
    const auto block = output.getSubsetChannelBlock (0, (size_t) numChannels);
    const size_t total = block.getNumSamples();
    const auto pieceLength = static_cast<size_t> (preparedBlock);

    // A block longer than the prepared maximum runs in pieces.
    for (size_t start = 0; start < total; start += pieceLength)
        processPiece (block.getSubBlock (start, juce::jmin (pieceLength, total - start)), numChannels);

    settleStates();
}

void DelayUnitBase::scaleModulation (int numSamples, int numChannels) noexcept
{
    // Only once the depth has settled at zero; during a fade-out the table is still read, so the
    // modulation ends without a jump.
    if (! depthRamp.isSmoothing() && depthRamp.getTargetValue() == 0.0f)
    {
        for (int channel = 0; channel < numChannels; ++channel)
            juce::FloatVectorOperations::clear (delayTimes.getWritePointer (channel), numSamples);
        depthRamp.skip (numSamples);
        return;
    }

    auto& table = waveforms[(size_t) juce::jlimit (0, 1, inputs.waveform)];
    auto* left = delayTimes.getWritePointer (0);
    auto* right = delayTimes.getWritePointer (1);

    for (int k = 0; k < numSamples; ++k)
    {
        const float depth = depthRamp.getNextValue();
        // The unchecked lookup does not test its input, so the phases must lie within 0..1.
        left[k] = table.processSampleUnchecked (left[k]) * depth;
        if (numChannels > 1)
            right[k] = table.processSampleUnchecked (right[k]) * depth;
    }
}

void DelayUnitBase::processPiece (const juce::dsp::AudioBlock<float>& block, int numChannels) noexcept
{
    const int numSamples = static_cast<int> (block.getNumSamples());
    auto io = block;

    // Taken before the ducker, reverse and input gain, so none of them colours the dry part of the
    // mix.
    mixer.pushDrySamples (block);

    if (inputs.ducking)
    {
        ducker.process (juce::dsp::ProcessContextReplacing<float> (io));
        duckerActive = true;
    }

    if (inputs.reverse)
    {
        reverseBuffer.process (block);
        reverseActive = true;
    }
    else if (reverseActive)
    {
        reverseBuffer.reset();
        reverseActive = false;
    }

    // LFO phases, then the modulation value, then the delay times in samples.
    const auto lfo = juce::dsp::AudioBlock<float> (delayTimes).getSubBlock (0, (size_t) numSamples);
    phaseBlock.process (lfo, numSamples);
    scaleModulation (numSamples, numChannels);

    const float width = finiteOr (inputs.modulationWidthMs, 0.0f);
    const float maximum = getMaximumDelaySamples();

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* d = delayTimes.getWritePointer (channel);
        auto& base = baseDelayRamps[(size_t) channel];

        for (int k = 0; k < numSamples; ++k)
        {
            // The added width moves the sweep above the base time. With a base of 100 ms, a width
            // of 10 ms and lfoDepth 1, d runs from -0.5 to 0.5 and the delay from 105 to 115 ms.
            // At depth 0 it stays at 110 ms.
            const float ms = juce::jmax (width * d[k] + base.getNextValue() + width, 1.0f);
            d[k] = juce::jlimit (1.0f, maximum, ms * samplesPerMs);
        }
    }

    inputGain.process (juce::dsp::ProcessContextReplacing<float> (io));
    runLoop (block, numChannels);

    if (inputs.ducking)
    {
        // The gain is applied after the loop, so it lowers the wet output without changing what
        // recirculates.
        ducker.applyGain (block);
    }
    else if (duckerActive)
    {
        // Off: the ducker restarts from rest (once reset it stays so).
        ducker.reset();
        duckerActive = false;
    }

    mixer.mixWetSamples (block);
}

// Runs once per process call, after the last piece, on the feedback and filter states that carry
// over into the next block.
void DelayUnitBase::settleStates() noexcept
{
    for (auto& value : feedbackValue)
        FxStateGuard::settle (value);

    for (auto* stage : { &highPass, &lowPass })
        for (auto& state : stage->state)
            FxStateGuard::settle (state);
}
