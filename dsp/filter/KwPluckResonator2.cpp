/*
 * Runs up to two channels in place through a tuned feedback loop, one sample at a time. The
 * setters turn note, decay and colour into a delay target and two ramped coefficients; process()
 * reads these once a block and keeps each channel's loop, filter and delay-time states in locals
 * until the block ends. prepare() has to come first, because line lengths, filter coefficients and
 * period derive from the sample rate.
 */
#include "dsp/filter/KwPluckResonator2.h"

#include <cmath>

KwPluckResonator2::KwPluckResonator2() = default;

void KwPluckResonator2::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    // The loop holds two channels, whatever the block brings.
    for (auto& line : lines)
        line.setMaximumDelay (juce::roundToInt (1.5 * spec.sampleRate));

    delayTimeCoefficient = onePoleCoefficient (120.0, spec.sampleRate);
    feedbackCoefficient = onePoleCoefficient (50.0f, spec.sampleRate);

    const auto rampSteps = static_cast<int> (std::floor (0.001 * spec.sampleRate));
    feedbackGain.reset (rampSteps);
    colourCoefficient.reset (rampSteps);

    // The period belongs to the rate: a new rate tunes afresh even to the same note.
    note = -1;
    setNoteAndFine (48, 0.0f);
    // Comes last so that the feedback gain just set for note 48 is snapped to, not ramped.
    reset();
}

void KwPluckResonator2::reset()
{
    for (auto& line : lines)
        line.clear();

    delayTimeStates = {};
    feedbackStates = {};
    loopStates = {};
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
    // Note 69 with no fine offset gives 440 Hz and, at 44100 Hz, a period of 100.23 - 1 = 99.23
    // samples. The decay gain depends on the frequency too, hence updateFeedback() below.
    frequency = 440.0f * std::exp2 ((static_cast<float> (note) - 69.0f + fine) / 12.0f);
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

// One second at 440 Hz gives exp (-6.9078 / 440), about 0.984 per pass. The 1.0e-6 floor keeps a
// zero decay from dividing by zero; the gain then comes out as 0.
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
    // Colour 0 gives 0.93, 0.5 about 0.329 and 1 gives 0. The clamp also keeps pow() from a
    // negative base, which would yield NaN.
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

    // One ramp step per call: both values hold for the whole block, and the 44 steps set at 44100
    // Hz span 44 blocks.
    const float g = feedbackGain.getNextValue();
    const float a = colourCoefficient.getNextValue();
    const auto numChannels = juce::jmin<size_t> (block.getNumChannels(), 2);
    const auto numSamples = block.getNumSamples();
    const double longest = lines[0].getMaximumDelay();
    const double target = period;
    const double smoothing = delayTimeCoefficient;
    const float highPass = feedbackCoefficient;

    float* samples[2] { block.getChannelPointer (0), numChannels > 1 ? block.getChannelPointer (1) : nullptr };
    float loop[2] { loopStates[0], loopStates[1] };
    double time[2] { delayTimeStates[0], delayTimeStates[1] };
    float filter[2] { feedbackStates[0], feedbackStates[1] };

    for (size_t i = 0; i < numSamples; ++i)
    {
        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            // The 50 Hz high-pass of the loop, the input added.
            const float v = highPass * (loop[channel] - filter[channel]);
            const float y = v + filter[channel];
            filter[channel] = y + v;
            const float w = (loop[channel] - y) + samples[channel][i];

            // The delay time's low-pass, then the line at that delay.
            const double tv = smoothing * (target - time[channel]);
            const double t = tv + time[channel];
            time[channel] = t + tv;

            auto& line = lines[channel];
            // A NaN fails the comparison and, like a negative time, selects a delay of 0.
            line.setDelay (static_cast<float> (t >= 0.0 ? juce::jmin (t, longest) : 0.0));
            const float out = line.pushAndRead (w);
            samples[channel][i] = out;

            const float fed = g * out;
            // Here a is the share of the previous value that is kept, so a = 0 passes fed
            // unchanged. The next sample reads the result at the top of the loop.
            loop[channel] = fed + a * (loop[channel] - fed);
        }
    }

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        loopStates[channel] = std::abs (loop[channel]) <= 1.0e-8f ? 0.0f : loop[channel];
        delayTimeStates[channel] = time[channel];
        // The framework's snap of the high-pass state after every block (a NaN goes too).
        feedbackStates[channel] = filter[channel] < -1.0e-8f || filter[channel] > 1.0e-8f ? filter[channel] : 0.0f;
    }
}
