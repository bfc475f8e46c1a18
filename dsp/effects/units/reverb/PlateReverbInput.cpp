/*
 * Turns a stereo or mono signal into the diffused mono feed of a plate reverb. process() works in
 * place on channel 0: sum, pre-delay, low-pass, then four allpasses in series, and a stereo block
 * gets the result copied to channel 1. prepare() has to size the rings first; the setters change
 * only a ramp target or a flag, which the next block picks up.
 */
#include "dsp/effects/units/reverb/PlateReverbInput.h"

#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

namespace
{
constexpr std::array<float, 4> diffusion { 0.75f, 0.75f, 0.625f, 0.625f };
constexpr float bandLimitHz = 12000.0f;
} // namespace

void PlateReverbInput::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    // A cutoff at or above Nyquist would turn the tan() coefficient negative or infinite.
    const double g = std::tan (juce::MathConstants<double>::pi * juce::jmin (static_cast<double> (bandLimitHz), 0.49 * sampleRate)
                               / sampleRate);
    // Gain of a trapezoidal one-pole. At 48 kHz, g = tan (pi * 0.25) = 1, so the gain is 0.5.
    bandLimitGain = static_cast<float> (g / (1.0 + g));

    for (size_t i = 0; i < diffusers.size(); ++i)
        diffusers[i].prepare (diffuserLengths[i], diffusion[i]);

    preDelay.prepare (static_cast<int> (maxPreDelaySeconds * sampleRate));
    reset();
}

void PlateReverbInput::reset()
{
    bandLimitState = 0.0f;

    for (auto& diffuser : diffusers)
        diffuser.reset();

    preDelay.reset();
    // 1440 steps at 48 kHz. No glide is pending after a reset, so the next block takes the
    // constant-delay path.
    preDelayRamp.reset (static_cast<int> (std::floor (0.03 * sampleRate)));
    preDelayRamp.setCurrentAndTargetValue (preDelayRamp.getTargetValue());
}

void PlateReverbInput::setPreDelay (float samples) noexcept
{
    // Clamped where it is read, to what the line delivers.
    preDelayRamp.setTargetValue (std::isfinite (samples) ? juce::jmax (0.0f, samples) : 0.0f);
}

size_t PlateReverbInput::getMemorySamples() const noexcept
{
    // Counted as a power of two with room for two extra samples: a maximum delay of 24960 counts
    // as 32768.
    size_t total = static_cast<size_t> (juce::nextPowerOfTwo (preDelay.getMaximumDelay() + 2));
    for (const auto& diffuser : diffusers)
        total += diffuser.getMemorySamples();
    return total;
}

void PlateReverbInput::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& input = context.getInputBlock();
    auto& output = context.getOutputBlock();

    if (context.isBypassed)
    {
        // Bypass returns before any state moves, so the rings, filter and glide resume later from
        // where they stopped.
        output.copyFrom (input);
        return;
    }

    if (output.getNumChannels() == 0)
        return;

    const int n = static_cast<int> (output.getNumSamples());
    const bool stereo = output.getNumChannels() > 1;
    auto* samples = output.getChannelPointer (0);

    if (context.usesSeparateInputAndOutputBlocks())
        output.copyFrom (input);

    if (stereo)
    {
        // Two equal channels at 0.5 give 0.707, 3 dB above either one.
        juce::FloatVectorOperations::add (samples, output.getChannelPointer (1), n);
        juce::FloatVectorOperations::multiply (samples, 0.707f, n);
    }

    // A NaN or infinity enters as silence: the pre-delay and the diffusers would keep it.
    for (int i = 0; i < n; ++i)
        samples[i] = FxStateGuard::finiteOrZero (samples[i]);

    // The line clamps the delay to what it holds.
    if (! preDelayRamp.isSmoothing())
    {
        preDelay.setDelay (preDelayRamp.getTargetValue());
        preDelay.process (samples, n);
    }
    else
    {
        // During a glide each sample needs its own delay, so the line runs one sample at a time.
        for (int i = 0; i < n; ++i)
        {
            preDelay.setDelay (preDelayRamp.getNextValue());
            preDelay.process (samples + i, 1);
        }
    }

    if (! bypass[4])
    {
        float s = bandLimitState;
        for (int i = 0; i < n; ++i)
        {
            // v is half the state's move. With gain 0.5, state 0 and input 1, v is 0.5, the output
            // 0.5 and the new state 1.
            const float v = bandLimitGain * (samples[i] - s);
            samples[i] = v + s;
            s = samples[i] + v;
        }
        bandLimitState = s;
    }

    // A skipped stage is not advanced and keeps its old contents until it is switched back in.
    for (size_t stage = 0; stage < diffusers.size(); ++stage)
        if (! bypass[stage])
            diffusers[stage].process (samples, n);

    FxStateGuard::settle (bandLimitState);

    if (stereo)
        juce::FloatVectorOperations::copy (output.getChannelPointer (1), samples, n);
}
