/*
 * Runs a single modulated delay tap per channel with feedback. Settings are stored first and
 * become ramp targets in updateParameters. Each piece is tone filtered, then a phase per channel
 * is looked up in a one-directional sweep table and scaled by depth to move the delay. The scaled
 * read is kept in feedbackStates and subtracted from the next input sample, so that state carries
 * across pieces and calls.
 */
#include "dsp/effects/units/modulation/FeedbackModDelay.h"

#include "dsp/effects/parts/FxBlockPieces.h"
#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

namespace
{
// Rises linearly over 90 % of the cycle and returns along a half cosine over the rest, so
// the sweep has one direction without a jump the single tap would click on.
float riseAndReturn (float p)
{
    // Phase 0.45 gives 0.5, the peak of 1 comes at 0.9, and the cosine passes 0.5 at 0.95 on its
    // way back to 0 at phase 1.
    constexpr float rise = 0.9f;
    if (p < rise)
        return p / rise;
    return 0.5f + 0.5f * std::cos (juce::MathConstants<float>::pi * (p - rise) / (1.0f - rise));
}
} // namespace

// The second table reads the same curve backwards: a quick rise over the first tenth, then a long
// linear fall.
FeedbackModDelay::FeedbackModDelay()
    : waveforms { juce::dsp::LookupTableTransform<float> ([] (float p) { return riseAndReturn (p); }, 0.0f, 1.0f, 513),
                  juce::dsp::LookupTableTransform<float> ([] (float p) { return riseAndReturn (1.0f - p); }, 0.0f, 1.0f, 513) }
{
}

void FeedbackModDelay::setMix (float proportion) noexcept
{
    mix = juce::jlimit (0.0f, 1.0f, proportion);
    // Never cleared here, so the mixer keeps running after the mix returns to 1.
    mixerUsed = mixerUsed || mix < 1.0f;
}

void FeedbackModDelay::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto own = prepareFrame (spec);
    phases.prepare (own, 0.04);
    tone.prepare (own);
    memory.prepare ((int) own.numChannels, static_cast<int> (std::ceil (maximumDelaySeconds * sampleRate)));
    mixer.prepare (own);
    scratch.setSize (3, static_cast<int> (maxBlock));

    const int length = static_cast<int> (std::floor (0.05 * sampleRate));
    depthRamp.reset (length);
    for (auto& ramp : baseRamps)
        ramp.reset (length);
    for (auto& ramp : feedbackRamps)
        ramp.reset (length);

    // The order matters: reset copies the targets set here into the current values, so the unit
    // starts without a glide.
    updateParameters();
    reset();
}

void FeedbackModDelay::reset()
{
    memory.reset();
    phases.reset();
    depthRamp.setCurrentAndTargetValue (depthRamp.getTargetValue());
    for (auto& ramp : baseRamps)
        ramp.setCurrentAndTargetValue (ramp.getTargetValue());
    for (auto& ramp : feedbackRamps)
        ramp.setCurrentAndTargetValue (ramp.getTargetValue());
    // Clearing the memory alone would leave the last feedback sample to leak into the first new
    // input.
    feedbackStates = {};
    tone.reset();
    mixer.reset();
    scratch.clear();
}

void FeedbackModDelay::updateParameters()
{
    phases.setRate (rate);
    phases.setStereoOffset (stereoOffset);
    depthRamp.setTargetValue (juce::jlimit (0.0f, 1.0f, depth) * 0.99999f);
    for (auto& ramp : baseRamps)
        ramp.setTargetValue (baseDelay);
    // The sign is part of the ramp target, so flipping the switch glides through zero instead of
    // jumping.
    for (auto& ramp : feedbackRamps)
        ramp.setTargetValue (negateFeedback ? -feedback : feedback);
    tone.setCutoffs (highPass, lowPass);
    mixer.setWetMixProportion (mix);
}

void FeedbackModDelay::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processInPieces (context, numChannels, maxBlock,
                     [this] (const juce::dsp::AudioBlock<float>& piece) { processPiece (piece); });

    for (auto& state : feedbackStates)
        FxStateGuard::settle (state);
    tone.snapToZero();
}

void FeedbackModDelay::processPiece (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const int n = static_cast<int> (block.getNumSamples());
    const auto channels = block.getNumChannels();

    if (mixerUsed)
        mixer.pushDrySamples (block);

    tone.process (block);

    // Scratch rows 0 and 1 hold the channels' phases; row 2 holds the depth, shared by both
    // channels so they stay in step.
    auto lfo = juce::dsp::AudioBlock<float> (scratch).getSubsetChannelBlock (0, channels).getSubBlock (0, (size_t) n);
    phases.process (lfo, n);

    auto* depthValues = scratch.getWritePointer (2);
    depthRamp.render (depthValues, n);

    const auto& table = waveforms[(size_t) waveformIndex];
    const float maxDelay = static_cast<float> (getMaximumDelayInSamples());

    for (size_t c = 0; c < channels; ++c)
    {
        const auto* p = lfo.getChannelPointer (c);
        auto* x = block.getChannelPointer (c);
        auto& base = baseRamps[c];
        auto& fb = feedbackRamps[c];
        float& state = feedbackStates[c];
        const int ch = static_cast<int> (c);

        for (int i = 0; i < n; ++i)
        {
            // The table runs from 0 to 1, so the sweep only adds to the base delay; depth 0 leaves
            // the base alone, held to at least 1 ms.
            const float value = table.processSampleUnchecked (p[i]) * depthValues[i];
            const float delay = juce::jmax (1.0f, modulationWidthMs * value + base.getNextValue()) * samplesPerMs;
            const float input = x[i];
            // Positive feedback is subtracted here, so the negated setting adds instead. The state
            // comes from the previous sample's read.
            memory.push (ch, input - state);
            const float read = memory.read (ch, juce::jlimit (0.0f, maxDelay, delay));
            state = read * fb.getNextValue();
            // Works out to 1.495 times the delayed signal plus 0.195 times the filtered input, so
            // the comb effect is present even at full wet.
            x[i] = 1.3f * (1.15f * read + 0.15f * input);
        }
    }

    if (mixerUsed)
        mixer.mixWetSamples (block);
}
