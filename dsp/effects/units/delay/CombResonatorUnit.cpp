#include "dsp/effects/units/delay/CombResonatorUnit.h"

#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>
#include <complex>

namespace
{
double tptCoefficient (double hz, double rate) noexcept
{
    const double t = std::tan (juce::MathConstants<double>::pi * juce::jmin (hz, 0.49 * rate) / rate);
    return t / (1.0 + t);
}
} // namespace

float CombResonatorUnit::ringSeconds (float decay) noexcept
{
    return std::pow (1.5f * juce::jmax (0.0f, decay), 0.7f);
}

void CombResonatorUnit::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    const auto numChannels = juce::jlimit (1u, (juce::uint32) maxChannels, spec.numChannels);
    preparedChannels = static_cast<int> (numChannels);
    memory = decltype (memory)();
    memory.prepare ({ spec.sampleRate, spec.maximumBlockSize, numChannels });
    memory.setMaximumDelayInSamples (juce::roundToInt (memorySeconds * sampleRate));
    smootherG = tptCoefficient (delaySmootherHz, sampleRate);
    loopG = static_cast<float> (tptCoefficient (loopHighPassHz, sampleRate));

    noteSet = false;
    setNote (0.0f);
    reset();
}

void CombResonatorUnit::reset()
{
    memory.reset();
    smootherState.fill (targetDelay);
    loopState.fill (0.0f);
    feedback.fill (0.0f);
}

size_t CombResonatorUnit::getMemoryBytes() const noexcept
{
    return static_cast<size_t> (memory.getMaximumDelayInSamples() + 1) * maxChannels * sizeof (float);
}

void CombResonatorUnit::setNote (float newNote) noexcept
{
    if (! std::isfinite (newNote) || (noteSet && newNote == note))
        return;

    note = newNote;
    noteSet = true;
    frequency = 440.0f * std::exp2 ((note - 21.0f) / 12.0f);
    updateTuning();
}

void CombResonatorUnit::setDecay (float decay) noexcept
{
    decayInput = std::isfinite (decay) ? juce::jlimit (0.0f, 1.0f, decay) : 0.0f;
    updateTuning();
}

void CombResonatorUnit::setColour (float newColour) noexcept
{
    newColour = std::isfinite (newColour) ? juce::jlimit (0.0f, 0.99f, newColour) : 0.0f;

    if (newColour != colour)
    {
        colour = newColour;
        updateTuning();
    }
}

void CombResonatorUnit::updateTuning() noexcept
{
    // The loop's response at the note: high-pass (a lead), damping low-pass (a lag).
    const double w = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    const std::complex<double> z1 = std::polar (1.0, -w);
    const double t = std::tan (juce::MathConstants<double>::pi * juce::jmin ((double) loopHighPassHz, 0.49 * sampleRate) / sampleRate);
    const std::complex<double> highPass = (1.0 - z1) / ((1.0 + t) - (1.0 - t) * z1);
    const std::complex<double> damping = (1.0 - (double) colour) / (1.0 - (double) colour * z1);
    const auto loop = highPass * damping;

    // The period plus the loop's phase delay gives one whole cycle; a note beyond what the
    // memory holds rings at its longest period.
    const double period = sampleRate / frequency + std::arg (loop) / w;
    targetDelay = juce::jlimit (1.0, static_cast<double> (memory.getMaximumDelayInSamples()), period - 1.0);

    // The decay time is met by the partial that the loop loses least of: the high-pass
    // takes from the low partials, the linear read from the high ones. Without this the
    // ring would fall short of its time by up to a fifth.
    const double fraction = targetDelay - std::floor (targetDelay);
    double leastLoss = 0.0;
    for (int k = 1; k <= 64 && k * frequency < 0.45 * sampleRate; ++k)
    {
        const std::complex<double> zk = std::polar (1.0, -w * k);
        const auto hp = (1.0 - zk) / ((1.0 + t) - (1.0 - t) * zk);
        const auto read = (1.0 - fraction) + fraction * zk;
        leastLoss = juce::jmax (leastLoss, std::abs (hp * read));
    }

    const float T = ringSeconds (decayInput);
    const double g = std::exp (-6.9077554 / juce::jmax ((double) T * frequency, 0.000001));
    gain = static_cast<float> (juce::jmin (0.99999, g / juce::jmax (leastLoss, 0.5)));
}

void CombResonatorUnit::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();

    if (context.isBypassed)
    {
        block.copyFrom (context.getInputBlock());
        return;
    }

    const int numChannels = juce::jmin (preparedChannels, static_cast<int> (block.getNumChannels()));
    const int numSamples = static_cast<int> (block.getNumSamples());
    const float maximum = static_cast<float> (memory.getMaximumDelayInSamples());

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* data = block.getChannelPointer ((size_t) channel);
        auto& r = feedback[(size_t) channel];
        auto& s = loopState[(size_t) channel];
        auto& L = smootherState[(size_t) channel];

        for (int k = 0; k < numSamples; ++k)
        {
            // High-pass of the feedback value (TPT one-pole: x minus its low-pass).
            const float v = (r - s) * loopG;
            const float low = v + s;
            s = low + v;
            const float e = r - low;

            const double u = (targetDelay - L) * smootherG;
            const double smoothed = u + L;
            L = smoothed + u;

            // The repeat re-enters with its sign, so the loop rings at the note.
            memory.pushSample (channel, FxStateGuard::finiteOrZero (data[k] + e));
            const float y = memory.popSample (channel, juce::jlimit (0.0f, maximum, static_cast<float> (smoothed)), true);
            data[k] = y;

            const float yg = y * gain;
            r = yg + colour * (r - yg);
        }

        FxStateGuard::settle (r);
        FxStateGuard::settle (s);
        if (! std::isfinite (L))
            L = targetDelay;
    }
}
