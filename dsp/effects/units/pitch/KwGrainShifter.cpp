/*
 * Shifts pitch by reading one delay line through two moving taps, the grains, half a cycle apart
 * and crossfaded by a raised-cosine window. The oscillator's phase sets both the tap distance and
 * the window, and its frequency is the pitch over the grain length, so the distance shrinks by
 * pitch seconds per second and the reading speed is 1 + pitch: 1 gives an octave up, -0.5 an
 * octave down. All channels share the distances and weights, which keeps them aligned.
 */
#include "dsp/effects/units/pitch/KwGrainShifter.h"

#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

KwGrainShifter::KwGrainShifter()
{
    window.initialise ([] (float h) { return 0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * h); },
                       0.0f, 1.0f, 1024);
    grains[1].offset = 0.5f;
}

KwGrainShifter::~KwGrainShifter() = default;

void KwGrainShifter::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    rate = static_cast<float> (spec.sampleRate);
    oscillator.prepare (spec.sampleRate);
    // At least one entry, as process advances by this size and would never end with 0.
    phases.assign (juce::jmax<size_t> (1, spec.maximumBlockSize), 0.0f);

    const int size = static_cast<int> (std::floor (0.25 * spec.sampleRate));
    line.prepare (spec);
    line.setMaximumDelayInSamples (size);
    pitch.reset (static_cast<int> (std::floor (0.0001 * spec.sampleRate)));
    reset();
}

void KwGrainShifter::reset()
{
    line.reset();
    pitch.setCurrentAndTargetValue (pitch.getTargetValue());
    oscillator.setFrequency (pitch.getTargetValue() / grainLength);
    oscillator.reset();

    // Each grain starts with the grain length; a length of 0 would hold the distance at its floor.
    for (auto& grain : grains)
    {
        grain.length = grainLength;
        grain.armed = false;
        // The grain's place while the oscillator stands at phase 0, so the first sample is not
        // taken for a wrap.
        grain.lastPhase = grain.offset;
    }
}

void KwGrainShifter::setPitch (float newPitch) noexcept
{
    // A non-finite pitch becomes 0, no shift, whereas a non-finite grain length below leaves the
    // last one in force.
    pitch.setTargetValue (std::isfinite (newPitch) ? newPitch : 0.0f);
}

void KwGrainShifter::setGrainLength (float seconds) noexcept
{
    if (std::isfinite (seconds))
        grainLength = juce::jlimit (minimumDistance, maximumDistance, seconds);
}

void KwGrainShifter::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& input = context.getInputBlock();
    auto& output = context.getOutputBlock();
    const auto numChannels = juce::jmin (output.getNumChannels(), (size_t) spec.numChannels);
    const int total = static_cast<int> (output.getNumSamples());

    if (context.isBypassed)
    {
        output.copyFrom (input);
        return;
    }

    const float maximumLine = static_cast<float> (line.getMaximumDelayInSamples());
    // Start values at the opposite extremes, so the first distance of the call replaces both.
    shortestDistance = maximumDistance;
    longestDistance = 0.0f;

    for (int start = 0; start < total;)
    {
        const int n = juce::jmin (total - start, (int) phases.size());

        // The pitch ramp moves on by the piece, so its glide lasts its length in samples.
        oscillator.setFrequency (pitch.skip (n) / grainLength);
        oscillator.process (phases.data(), n);

        // Lets each grain take a new length at most once per piece.
        for (auto& grain : grains)
            grain.armed = true;

        for (int i = 0; i < n; ++i)
        {
            std::array<float, 2> distances {};
            std::array<float, 2> weights {};

            for (size_t k = 0; k < grains.size(); ++k)
            {
                auto& grain = grains[k];
                float h = phases[(size_t) i] + grain.offset;
                // Keeps the fraction: 0.7 + 0.5 = 1.2 becomes 0.2.
                h -= std::floor (h);
                const float t = window.processSample (h);
                // A jump such as 0.99 to 0.02 marks a new cycle even when the step passes over the
                // narrow zone, h below about 0.003, where the window is under 0.0001.
                const bool wrapped = std::abs (h - grain.lastPhase) > 0.5f;
                grain.lastPhase = h;

                if ((t < 0.0001f || wrapped) && grain.armed)
                {
                    // The length changes near the window's zero, where the jump in distance is
                    // faded out.
                    grain.length = grainLength;
                    grain.armed = false;
                }

                // At h = 0.25 a grain of 0.08 s reads 0.06 s back, 2880 samples at 48000 Hz.
                const float seconds = juce::jlimit (minimumDistance, maximumDistance, (1.0f - h) * grain.length);
                shortestDistance = juce::jmin (shortestDistance, seconds);
                longestDistance = juce::jmax (longestDistance, seconds);
                distances[k] = juce::jmin (seconds * rate, maximumLine);
                weights[k] = t;
            }

            for (size_t j = 0; j < numChannels; ++j)
            {
                const int channel = static_cast<int> (j);
                line.pushSample (channel, FxStateGuard::finiteOrZero (input.getSample (channel, start + i)));
                // The two weights sum to 1 at any phase, for instance 0.5 each at h = 0.25, so the
                // level holds through the crossfade.
                const float sum = line.popSample (channel, distances[0], true) * weights[0]
                                + line.popSample (channel, distances[1], false) * weights[1];
                output.setSample (channel, start + i, outputGain * sum);
            }
        }

        start += n;
    }
}
