/*
 * Runs its channels through a four-pole ladder with tanh saturation on the input and in the
 * feedback. setMode() picks the weights that mix the five stage signals into the output,
 * setCutoff() gives each channel its pole coefficient, and setResonance() moves a ramp that
 * process() steps once a sample. For a kernel run in place of process(), takeResonances() draws
 * the ramp into a buffer that getKernelState() then passes on with the coefficients and states.
 */
#include "dsp/filter/OffsetLadderFilter.h"

#include "dsp/common/RampedGain.h"

#include <cmath>

OffsetLadderFilter::OffsetLadderFilter()
    : gain (std::pow (drive, -2.642f) * 0.6103f + 0.3903f),
      gain2 (std::pow (drive2, -2.642f) * 0.6103f + 0.3903f)
{
    // Inputs beyond 5 either way are held at the table's ends, where tanh is already about 0.9999
    // in magnitude.
    saturation.initialise ([] (float x) { return std::tanh (x); }, -5.0f, 5.0f, 128);
    setMode (Mode::LPF12);
    setCutoff (cutoff);
}

void OffsetLadderFilter::prepare (const juce::dsp::ProcessSpec& spec)
{
    const float fs = static_cast<float> (spec.sampleRate);
    cutoffScaler = -juce::MathConstants<float>::twoPi / fs;
    resonanceRamp.reset (static_cast<int> (std::floor (spec.sampleRate * 0.05)));
    maximumCutoff = juce::jmin (fs * 0.5f, 22000.0f);
    // The stored transforms contain the scaler and the limit, so they are worked out again once
    // both have changed.
    setCutoff (cutoff);
    reset();
}

void OffsetLadderFilter::reset() noexcept
{
    for (auto& s : states)
        s.fill (0.0f);

    resonanceRamp.setCurrentAndTargetValue (resonanceRamp.getTargetValue());
}

void OffsetLadderFilter::setMode (Mode newMode) noexcept
{
    if (newMode == mode)
        return;

    switch (newMode)
    {
        // The weights apply to a, b, c, d and e of processSample(). The high-pass and band-pass
        // sets sum to 0, such as 1 - 4 + 6 - 4 + 1, so a settled constant input cancels; the
        // low-pass sets sum to 1 before the scaling by 1.2.
        case Mode::LPF12: A = { 0.0f, 0.0f, 1.0f, 0.0f, 0.0f };    comp = 0.5f; break;
        case Mode::HPF12: A = { 1.0f, -2.0f, 1.0f, 0.0f, 0.0f };   comp = 0.0f; break;
        case Mode::BPF12: A = { 0.0f, 0.0f, -1.0f, 1.0f, 0.0f };   comp = 0.5f; break;
        case Mode::LPF24: A = { 0.0f, 0.0f, 0.0f, 0.0f, 1.0f };    comp = 0.5f; break;
        case Mode::HPF24: A = { 1.0f, -4.0f, 6.0f, -4.0f, 1.0f };  comp = 0.0f; break;
        case Mode::BPF24: A = { 0.0f, 0.0f, 1.0f, -2.0f, 1.0f };   comp = 0.5f; break;
        default: return;
    }

    for (auto& a : A)
        a *= 1.2f;

    mode = newMode;
    reset();
}

void OffsetLadderFilter::setCutoff (float hz) noexcept
{
    cutoff = hz;
    // 1000 Hz at 44100 Hz gives exp (-0.1425), about 0.867.
    cutoffTransform[0] = std::exp (cutoff * cutoffScaler);
    cutoffTransform[1] = offset == 0.0f
                             ? cutoffTransform[0]
                             : std::exp (juce::jlimit (minimumCutoff, maximumCutoff, cutoff * std::exp2 (offset)) * cutoffScaler);
}

void OffsetLadderFilter::setResonance (float resonance) noexcept
{
    resonanceRamp.setTargetValue (0.1f + 0.9f * resonance);
}

float OffsetLadderFilter::processSample (float x, std::array<float, numStates>& s, float a1, float r) const noexcept
{
    const float b0 = (1.0f - a1) * 0.7692308f;
    const float b1 = (1.0f - a1) * 0.23076923f;

    const float dx = gain * saturation.processSample (drive * x);
    // The feedback reads s[4] from the previous sample, so no implicit equation needs solving.
    // With comp = 0.5 and r = 1 this is 3 dx less 4 times the feedback: the input rises with
    // resonance to offset the level that feedback takes away.
    const float a = dx + r * -4.0f * (gain2 * saturation.processSample (drive2 * s[4]) - dx * comp);

    // b0 + b1 equals 1 - a1, which gives each stage unity gain at DC. The stages need the previous
    // sample's s, so it is replaced only after e.
    const float b = b1 * s[0] + a1 * s[1] + b0 * a;
    const float c = b1 * s[1] + a1 * s[2] + b0 * b;
    const float d = b1 * s[2] + a1 * s[3] + b0 * c;
    const float e = b1 * s[3] + a1 * s[4] + b0 * d;

    s = { a, b, c, d, e };
    return A[0] * a + A[1] * b + A[2] * c + A[3] * d + A[4] * e;
}

void OffsetLadderFilter::takeResonances (float* resonances, size_t numSamples) noexcept
{
    RampedGain::fillRamp (resonanceRamp, resonances, numSamples);
}

FilterKernels::LadderState OffsetLadderFilter::getKernelState (const float* resonances) noexcept
{
    return { cutoffTransform.data(), A.data(), comp, gain, gain2, drive, drive2, states[0].data(), states[1].data(),
             saturation.getPoints(), saturation.getScaler(), saturation.getOffset(), saturation.getMinInput(),
             saturation.getMaxInput(), resonances };
}

void OffsetLadderFilter::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto& input = context.getInputBlock();
    auto& output = context.getOutputBlock();

    if (context.isBypassed)
    {
        output.copyFrom (input);
        return;
    }

    const auto numChannels = juce::jmin (output.getNumChannels(), (size_t) maxChannels);
    const auto numSamples = output.getNumSamples();

    for (size_t i = 0; i < numSamples; ++i)
    {
        // Drawn outside the channel loop, so the channels share one resonance and the ramp lasts
        // equally long for any channel count.
        const float r = resonanceRamp.getNextValue();

        for (size_t channel = 0; channel < numChannels; ++channel)
            output.getChannelPointer (channel)[i] = processSample (input.getChannelPointer (channel)[i], states[channel],
                                                                  cutoffTransform[channel], r);
    }

    // Decaying tails end in zeros rather than denormals.
    for (auto& s : states)
        for (auto& value : s)
            if (std::abs (value) <= 1.0e-8f)
                value = 0.0f;
}
