/*
 * Turns its input into a pitched, decaying ring by feeding a delay line back into itself. Each
 * pass goes through a high-pass, the delay, a gain that sets the decay and a one-pole low-pass
 * that sets the colour. The setters only store targets; process moves the gain and colour ramps
 * one step per block and smooths the delay time per sample. Pitch depends on the sample rate, so
 * prepare must come first, and it returns the note to 48.
 */
#include "tests/dsp/filter/reference/KwPluckResonator2Reference.h"

#include <cmath>

namespace reference
{
KwPluckResonator2::KwPluckResonator2()
{
    delayTimeSmoother.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
    feedbackFilter.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
}

void KwPluckResonator2::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    // The loop holds two channels, whatever the block brings.
    const juce::dsp::ProcessSpec stereo { spec.sampleRate, spec.maximumBlockSize, 2 };
    delay.setMaximumDelayInSamples (juce::roundToInt (1.5 * spec.sampleRate));
    delay.prepare (stereo);
    delayTimeSmoother.prepare (stereo);
    feedbackFilter.prepare (stereo);
    delayTimeSmoother.setCutoffFrequency (120.0);
    feedbackFilter.setCutoffFrequency (50.0f);

    // At 48 kHz this is 48 steps, which span 48 blocks because process takes one per block.
    const auto rampSteps = static_cast<int> (std::floor (0.001 * spec.sampleRate));
    feedbackGain.reset (rampSteps);
    colourCoefficient.reset (rampSteps);

    // The period belongs to the rate: a new rate tunes afresh even to the same note.
    note = -1;
    setNoteAndFine (48, 0.0f);
    reset();
}

void KwPluckResonator2::reset()
{
    delay.reset();
    delayTimeSmoother.reset();
    feedbackFilter.reset();
    loopStates = {};
    // Both ramps jump to their targets, so nothing is still moving after a reset.
    feedbackGain.setCurrentAndTargetValue (feedbackGain.getTargetValue());
    colourCoefficient.setCurrentAndTargetValue (colourCoefficient.getTargetValue());
    colour = -1.0f;
}

void KwPluckResonator2::setNoteAndFine (int newNote, float newFine) noexcept
{
    if (newNote == note && newFine == fine)
        return;

    note = newNote;
    fine = newFine;
    // Note 48 with fine 0 gives 440 * 2^(-21/12), about 130.8 Hz; fine is in semitones.
    frequency = 440.0f * std::exp2 ((static_cast<float> (note) - 69.0f + fine) / 12.0f);
    // One sample is taken off because the loop value is fed back on the following sample. At 48
    // kHz, note 48 needs about 366.9 samples, so the line supplies 365.9.
    period = static_cast<float> (spec.sampleRate) / frequency - 1.0f;
    updateFeedback();
}

void KwPluckResonator2::setDecay (float seconds) noexcept
{
    if (seconds == decay)
        return;

    decay = seconds;
    updateFeedback();
}

// One second at 130.8 Hz gives exp(-0.0528), about 0.949 per pass. The lower limit keeps a zero
// decay from dividing by zero; the gain then becomes 0.
void KwPluckResonator2::updateFeedback() noexcept
{
    // -60 dB (ln 1000 = 6.9077554) over decay x frequency passes of the loop.
    const float target = std::exp (-6.9077554f / juce::jmax (decay * frequency, 1.0e-6f));

    if (target != feedbackTarget)
    {
        feedbackTarget = target;
        feedbackGain.setTargetValue (target);
    }
}

void KwPluckResonator2::setColour (float newColour) noexcept
{
    if (newColour == colour)
        return;

    colour = newColour;
    // Colour 0 gives 0.93, the darkest; 0.5 gives about 0.33; 1 gives 0, no filtering. The limit
    // keeps the base of pow from going negative.
    const float target = 0.93f * std::pow (1.0f - juce::jlimit (0.0f, 1.0f, newColour), 1.5f);

    if (target != colourTarget)
    {
        colourTarget = target;
        colourCoefficient.setTargetValue (target);
    }
}

void KwPluckResonator2::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();

    if (context.isBypassed)
        return;

    // Read once before the channel loop, so both channels share the same values.
    const float g = feedbackGain.getNextValue();
    const float a = colourCoefficient.getNextValue();
    const auto numChannels = juce::jmin<size_t> (block.getNumChannels(), 2);
    const auto numSamples = block.getNumSamples();
    const auto longest = static_cast<double> (delay.getMaximumDelayInSamples());

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        const int ch = static_cast<int> (channel);
        auto* samples = block.getChannelPointer (channel);
        float loop = loopStates[channel];
        delayTimes[channel] = period;

        for (size_t i = 0; i < numSamples; ++i)
        {
            // The high-pass keeps DC from building up in the loop.
            const float w = feedbackFilter.processSample (ch, loop) + samples[i];
            const double t = delayTimeSmoother.processSample (ch, delayTimes[channel]);

            delay.pushSample (ch, w);
            // The read position is held between 0 and the line's maximum; a NaN becomes 0.
            const float y = delay.popSample (ch, static_cast<float> (t >= 0.0 ? juce::jmin (t, longest) : 0.0));
            samples[i] = y;

            const float fed = g * y;
            // Equals (1 - a) * fed + a * loop. With a = 0.5 and fed held at 1, loop goes from 0 to
            // 0.5, then 0.75.
            loop = fed + a * (loop - fed);
        }

        // Tiny remainders become zero so a faded ring does not linger in subnormal values.
        loopStates[channel] = std::abs (loop) <= 1.0e-8f ? 0.0f : loop;
    }

    feedbackFilter.snapToZero();
}
} // namespace reference
