#include "dsp/filter/KwPluckResonator2.h"

#include <cmath>

KwPluckResonator2::KwPluckResonator2() = default;

void KwPluckResonator2::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    // The loop holds two channels, whatever the block brings; as the framework's delay line,
    // one sample more than the longest delay, and at least four.
    lineSize = juce::jmax (4, juce::roundToInt (1.5 * spec.sampleRate) + 1);
    for (auto& line : lines)
        line.assign ((size_t) lineSize, 0.0f);

    delayTimeCoefficient = onePoleCoefficient (120.0, spec.sampleRate);
    feedbackCoefficient = onePoleCoefficient (50.0f, spec.sampleRate);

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
    for (auto& line : lines)
        std::fill (line.begin(), line.end(), 0.0f);

    positions = {};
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

    const float g = feedbackGain.getNextValue();
    const float a = colourCoefficient.getNextValue();
    const auto numChannels = juce::jmin<size_t> (block.getNumChannels(), 2);
    const auto numSamples = block.getNumSamples();
    const double longest = lineSize - 1;
    const double target = period;
    const double smoothing = delayTimeCoefficient;
    const float highPass = feedbackCoefficient;
    const int size = lineSize;

    float* samples[2] { block.getChannelPointer (0), numChannels > 1 ? block.getChannelPointer (1) : nullptr };
    float* memory[2] { lines[0].data(), lines[1].data() };
    float loop[2] { loopStates[0], loopStates[1] };
    double time[2] { delayTimeStates[0], delayTimeStates[1] };
    float filter[2] { feedbackStates[0], feedbackStates[1] };
    int p[2] { positions[0], positions[1] };

    for (size_t i = 0; i < numSamples; ++i)
    {
        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            // The 50 Hz high-pass of the loop, the input added.
            const float v = highPass * (loop[channel] - filter[channel]);
            const float y = v + filter[channel];
            filter[channel] = y + v;
            const float w = (loop[channel] - y) + samples[channel][i];

            // The delay time's low-pass, then the line: write, read at that delay, move on.
            const double tv = smoothing * (target - time[channel]);
            const double t = tv + time[channel];
            time[channel] = t + tv;

            const float delay = static_cast<float> (t >= 0.0 ? juce::jmin (t, longest) : 0.0);
            const float held = juce::jlimit (0.0f, static_cast<float> (longest), delay);
            const auto whole = static_cast<int> (held); // held >= 0: the framework's floor

            const float fraction = held - static_cast<float> (whole);

            int& at = p[channel];
            memory[channel][at] = w;
            int index1 = at + whole, index2 = index1 + 1;
            if (index2 >= size)
            {
                index1 %= size;
                index2 %= size;
            }

            const float value1 = memory[channel][index1], value2 = memory[channel][index2];
            const float out = value1 + fraction * (value2 - value1);
            samples[channel][i] = out;

            const float fed = g * out;
            loop[channel] = fed + a * (loop[channel] - fed);
            at = at == 0 ? size - 1 : at - 1;
        }
    }

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        positions[channel] = p[channel];
        loopStates[channel] = std::abs (loop[channel]) <= 1.0e-8f ? 0.0f : loop[channel];
        delayTimeStates[channel] = time[channel];
        // The framework's snap of the high-pass state after every block (a NaN goes too).
        feedbackStates[channel] = filter[channel] < -1.0e-8f || filter[channel] > 1.0e-8f ? filter[channel] : 0.0f;
    }
}
