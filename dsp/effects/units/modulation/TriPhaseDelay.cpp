/*
 * Sums three delay voices per channel, each faded by a window while its delay jumps, into a
 * chorus. Setters store the inputs, updateParameters hands them to the ramps, phases, tone stages
 * and mixer, and process cuts the context into pieces that fit the scratch rows. For each piece
 * the phases, depth and feedback gain are rendered first, then each voice's window and delay are
 * derived from them, and last the memories run sample by sample, since their feedback needs the
 * previous output.
 */
#include "dsp/effects/units/modulation/TriPhaseDelay.h"

#include "dsp/effects/parts/FeedbackSaturation.h"
#include "dsp/effects/parts/FxBlockPieces.h"
#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

TriPhaseDelay::TriPhaseDelay()
    // (1 - cos 2 pi p) / 3: 0 where a voice jumps, and three of them a third apart sum to 1.
    : window ([] (float p) { return (1.0f - std::cos (juce::MathConstants<float>::twoPi * p)) / 3.0f; }, 0.0f, 1.0f, 257)
{
}

void TriPhaseDelay::setMix (float proportion) noexcept
{
    mix = juce::jlimit (0.0f, 1.0f, proportion);
    // Stays set once a mix below 1 has been asked for: after 1, 0.5, 1 the mixer still runs, so
    // the glide back to fully wet passes through it.
    mixerUsed = mixerUsed || mix < 1.0f;
}

void TriPhaseDelay::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto own = prepareFrame (spec);
    phases.prepare (own, 0.05);

    for (auto& voice : voices)
    {
        // Room for the longest sweep, 4800 samples at 48000 Hz.
        voice.prepare ((int) own.numChannels, static_cast<int> (std::ceil (maximumDelaySeconds * sampleRate)));
    }

    tone.prepare (own);
    mixer.prepare (own);
    // Rows 0 and 1 the two channels' phases, 2 the depth, 3 the feedback gain, then two rows
    // per voice (window, delay).
    scratch.setSize (4 + 2 * numVoices, static_cast<int> (maxBlock));

    const int length = static_cast<int> (std::floor (0.05 * sampleRate));
    depthRamp.reset (length);
    feedbackRamp.reset (length);

    // Targets first, then reset, which snaps the ramps to them; the other way round the first
    // block would glide in from old values.
    updateParameters();
    reset();
}

void TriPhaseDelay::reset()
{
    for (auto& voice : voices)
        voice.reset();

    depthRamp.setCurrentAndTargetValue (depthRamp.getTargetValue());
    feedbackRamp.setCurrentAndTargetValue (feedbackRamp.getTargetValue());

    feedbackStates = {};
    tone.reset();
    phases.reset();
    mixer.reset();
    scratch.clear();
}

void TriPhaseDelay::updateParameters()
{
    depthRamp.setTargetValue (juce::jmax (0.0f, sweepDepth));

    phases.setRate (rate);
    phases.setStereoOffset (stereoOffset);

    // The sign is part of the ramp's target, so switching the inversion at 0.5 glides through 0 to
    // -0.5 instead of flipping.
    feedbackRamp.setTargetValue (invertFeedback ? -feedback : feedback);

    tone.setCutoffs (highPass, lowPass);
    mixer.setWetMixProportion (mix);
}

void TriPhaseDelay::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processInPieces (context, numChannels, maxBlock,
                     [this] (const juce::dsp::AudioBlock<float>& piece) { processPiece (piece); });

    // The feedback states outlive the call, so they are settled here once, after the last piece.
    for (auto& channelStates : feedbackStates)
        for (auto& state : channelStates)
            FxStateGuard::settle (state);
    tone.snapToZero();
}

void TriPhaseDelay::processPiece (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const int n = static_cast<int> (block.getNumSamples());
    const auto channels = block.getNumChannels();

    // Taken before the tone stages, so the dry part is the unfiltered input.
    if (mixerUsed)
        mixer.pushDrySamples (block);

    tone.process (block);

    // Scratch rows: 0 and 1 the channels' phases, 2 the depth, 3 the feedback gain, then per
    // voice its window and delay.
    auto rows = juce::dsp::AudioBlock<float> (scratch).getSubBlock (0, (size_t) n);
    phases.process (rows.getSubsetChannelBlock (0, channels), n);

    const auto windowRow = [&rows] (int k) { return rows.getChannelPointer ((size_t) (4 + k)); };
    const auto delayRow = [&rows] (int k) { return rows.getChannelPointer ((size_t) (4 + numVoices + k)); };

    // The depth and feedback gain are shared by the voices and both channels: stepped once.
    float* depth = rows.getChannelPointer (2);
    depthRamp.render (depth, n);
    // Read before the ramp is stepped below: a piece in which the glide to 0 ends still counts as
    // having feedback.
    const bool feedbackOff = ! feedbackRamp.isSmoothing() && feedbackRamp.getTargetValue() == 0.0f;
    float* gains = rows.getChannelPointer (3);
    for (int i = 0; i < n; ++i)
        gains[i] = feedbackRamp.getNextValue();

    const float maxDelay = static_cast<float> (getMaximumDelayInSamples());
    // Thirds of a cycle, which the windows need to sum to 1.
    constexpr float voiceShift[numVoices] { 0.0f, 2.0f / 3.0f, 1.0f / 3.0f };

    for (size_t c = 0; c < channels; ++c)
    {
        const auto* p = rows.getChannelPointer (c);

        // Each voice's window and delay for the whole piece, before the memories are run.
        for (int k = 0; k < numVoices; ++k)
        {
            float* w = windowRow (k);
            float* d = delayRow (k);
            const float shift = voiceShift[k];

            for (int i = 0; i < n; ++i)
            {
                // The falling direction mirrors the phase. With p = 0.5 and a shift of 2/3 the sum
                // is 1.167, which wraps to 0.167.
                const float shifted = (direction ? p[i] : 1.0f - p[i]) + shift;
                const float phase = shifted >= 1.0f ? shifted - 1.0f : shifted; // below 2: one wrap
                w[i] = window.processSampleUnchecked (phase);
                // At phase 0.5 and a depth of 2 ms this is 6 ms, or 288 samples at 48000 Hz. The
                // upper limit keeps large depths inside the memory.
                d[i] = juce::jlimit (0.0f, maxDelay, juce::jmax (6.0f * phase * depth[i], 0.0f) * samplesPerMs);
            }
        }

        auto* x = block.getChannelPointer (c);
        auto& states = feedbackStates[c];
        const int ch = static_cast<int> (c);
        const float* w[numVoices] { windowRow (0), windowRow (1), windowRow (2) };
        const float* d[numVoices] { delayRow (0), delayRow (1), delayRow (2) };

        for (int i = 0; i < n; ++i)
        {
            const float input = x[i];
            const float gain = gains[i];
            float out = 0.0f;

            for (int k = 0; k < numVoices; ++k)
            {
                auto& voice = voices[(size_t) k];
                // The state added here was stored at the previous sample, so the loop holds one
                // sample more than the delay.
                voice.push (ch, input + states[(size_t) k]);
                const float y = voice.read (ch, d[k][i]);
                out += y * w[k][i];
                // Fed back before the window is applied, so the fades shape the output but not the
                // loop. With the feedback off the state is cleared and no old value returns later.
                states[(size_t) k] = feedbackOff ? 0.0f : saturateFeedback (y * gain);
            }

            x[i] = out;
        }
    }

    if (mixerUsed)
        mixer.mixWetSamples (block);
}
