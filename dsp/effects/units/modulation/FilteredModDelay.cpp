/*
 * Runs each channel through a swept delay whose output is filtered twice and fed back to the
 * delay's input. Rate, depth, base delay, feedback, offset, cutoffs and mix take effect through
 * updateParameters, while the waveform and the stage modes are read directly by the audio loop.
 * For each piece of a block, processPiece first works out all delay times in scratch, then runs
 * the feedback loop sample by sample. The loop's states carry over from piece to piece until reset
 * clears them.
 */
#include "dsp/effects/units/modulation/FilteredModDelay.h"

#include "dsp/effects/parts/FeedbackSaturation.h"
#include "dsp/effects/parts/FxBlockPieces.h"
#include "dsp/effects/parts/FxParamMapping.h"
#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

FilteredModDelay::FilteredModDelay()
    : waveforms { juce::dsp::LookupTableTransform<float> ([] (float p) { return 0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * p); }, 0.0f, 1.0f, 257),
                  juce::dsp::LookupTableTransform<float> ([] (float p) { return 1.0f - std::abs (2.0f * p - 1.0f); }, 0.0f, 1.0f, 257) }
{
    stages[0] = { highPass, 100.0f };
    stages[1] = { lowPass, 14000.0f };
}

// A stage number out of range lands on the nearest stage, so 5 sets stage 1. The mode counts from
// the next piece on, but the cutoff waits for updateParameters to turn it into a gain.
void FilteredModDelay::setStage (int stage, int mode, float cutoffHz) noexcept
{
    auto& s = stages[(size_t) juce::jlimit (0, 1, stage)];
    s.mode = juce::jlimit (0, 2, mode);
    s.cutoff = cutoffHz;
}

void FilteredModDelay::setMix (float proportion) noexcept
{
    // mixerUsed latches: once the mix has been below 1 the mixer stays in the path, so a later
    // return to 1 still goes through it instead of cutting it out.
    mix = juce::jlimit (0.0f, 1.0f, proportion);
    mixerUsed = mixerUsed || mix < 1.0f;
}

void FilteredModDelay::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto own = prepareFrame (spec);
    phases.prepare (own, 0.05);
    memory.prepare ((int) own.numChannels, static_cast<int> (std::ceil (maximumDelaySeconds * sampleRate)));
    mixer.prepare (own);
    // Rows 0 and 1 the channels' phases (then delays), 2 the depth, 3 the base delay.
    scratch.setSize (4, static_cast<int> (maxBlock));

    depthRamp.reset (static_cast<int> (std::floor (0.05 * sampleRate)));
    baseRamp.reset (static_cast<int> (std::floor (0.055 * sampleRate)));
    for (auto& ramp : feedbackRamps)
        ramp.reset (static_cast<int> (std::floor (0.05 * sampleRate)));

    // The targets must be set before reset, which snaps every ramp to its target; the other way
    // round, playback would start with glides from old values.
    updateParameters();
    reset();
}

void FilteredModDelay::reset()
{
    memory.reset();
    phases.reset();
    depthRamp.setCurrentAndTargetValue (depthRamp.getTargetValue());
    baseRamp.setCurrentAndTargetValue (baseRamp.getTargetValue());
    for (auto& ramp : feedbackRamps)
        ramp.setCurrentAndTargetValue (ramp.getTargetValue());
    feedbackStates = {};
    // Only the filter memories are cleared; mode, cutoff and gain are settings and survive a
    // reset.
    for (auto& stage : stages)
        stage.state = {};
    mixer.reset();
    scratch.clear();
}

void FilteredModDelay::updateParameters()
{
    phases.setRate (rate);
    phases.setStereoOffset (stereoOffset);
    depthRamp.setTargetValue (juce::jlimit (0.0f, 1.0f, depth));
    baseRamp.setTargetValue (baseDelay);
    for (auto& ramp : feedbackRamps)
        ramp.setTargetValue (invertFeedback ? -feedback : feedback);

    for (auto& stage : stages)
    {
        // The tangent grows without bound towards half the sample rate, hence the upper limit; the
        // lower one keeps g above 0, where the filter state would never move. At 48 kHz, 14000 Hz
        // gives g = 1.303 and a gain of 0.566.
        const double g = std::tan (juce::MathConstants<double>::pi
                                   * FxParamMapping::limitToNyquist (juce::jmax (1.0f, stage.cutoff), sampleRate) / sampleRate);
        stage.gain = static_cast<float> (g / (1.0 + g));
    }

    mixer.setWetMixProportion (mix);
}

void FilteredModDelay::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processInPieces (context, numChannels, maxBlock,
                     [this] (const juce::dsp::AudioBlock<float>& piece) { processPiece (piece); });

    for (auto& state : feedbackStates)
        FxStateGuard::settle (state);
    for (auto& stage : stages)
        for (auto& state : stage.state)
            FxStateGuard::settle (state);
}

void FilteredModDelay::processPiece (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const int n = static_cast<int> (block.getNumSamples());
    const auto channels = block.getNumChannels();

    if (mixerUsed)
        mixer.pushDrySamples (block);

    auto lfo = juce::dsp::AudioBlock<float> (scratch).getSubsetChannelBlock (0, channels).getSubBlock (0, (size_t) n);
    phases.process (lfo, n);

    // Depth and base delay are rendered once into rows of their own, so both channels read the
    // same values; stepping these ramps inside the channel loop would advance them twice.
    auto* depthValues = scratch.getWritePointer (2);
    depthRamp.render (depthValues, n);

    const auto& table = waveforms[(size_t) waveformIndex];
    const float maxDelay = static_cast<float> (getMaximumDelayInSamples());
    auto* baseValues = scratch.getWritePointer (3);
    baseRamp.render (baseValues, n);

    for (size_t c = 0; c < channels; ++c)
    {
        // The piece's delays first, in place of the phases.
        auto* d = lfo.getChannelPointer (c);
        for (int i = 0; i < n; ++i)
        {
            const float value = table.processSampleUnchecked (d[i]) * depthValues[i];
            // With a value of 1 at depth 0.5 and a base of 2 ms, the delay is 5.5 x 0.5 + 2 = 4.75
            // ms, which is 228 samples at 48 kHz and 259 with the read offset.
            const float delay = juce::jmax (1.0f, modulationWidthMs * value + baseValues[i]) * samplesPerMs;
            d[i] = juce::jlimit (0.0f, maxDelay, delay + (float) readOffset);
        }

        auto* x = block.getChannelPointer (c);
        auto& fb = feedbackRamps[c];
        float state = feedbackStates[c];
        const int ch = static_cast<int> (c);
        // One-pole TPT per stage: v = (x - s) G, low-pass v + s, high-pass x - low-pass,
        // all-pass 2 low-pass - x.
        const int mode1 = stages[0].mode, mode2 = stages[1].mode;
        const float g1 = stages[0].gain, g2 = stages[1].gain;
        float s1 = stages[0].state[c], s2 = stages[1].state[c];

        for (int i = 0; i < n; ++i)
        {
            // The feedback added here was computed one sample earlier. Non-finite input is
            // replaced first, since a NaN would otherwise keep circulating in the loop.
            memory.push (ch, FxStateGuard::finiteOrZero (x[i]) + state);
            const float read = memory.read (ch, d[i]);

            // With a gain of 0.5, a state of 0 and a steady input of 1, v is 0.5, the low-pass
            // gives 0.5 and the state becomes 1; the next sample gives v = 0 and a low-pass of 1.
            const float v1 = (read - s1) * g1;
            const float lp1 = v1 + s1;
            s1 = lp1 + v1;
            const float y1 = mode1 == lowPass ? lp1 : (mode1 == highPass ? read - lp1 : 2.0f * lp1 - read);

            const float v2 = (y1 - s2) * g2;
            const float lp2 = v2 + s2;
            s2 = lp2 + v2;
            const float y = mode2 == lowPass ? lp2 : (mode2 == highPass ? y1 - lp2 : 2.0f * lp2 - y1);

            // Only the fed-back copy is saturated; the output takes y as the second stage leaves
            // it.
            state = saturateFeedback (y * fb.getNextValue());
            x[i] = y;
        }

        feedbackStates[c] = state;
        stages[0].state[c] = s1;
        stages[1].state[c] = s2;
    }

    if (mixerUsed)
        mixer.mixWetSamples (block);
}
