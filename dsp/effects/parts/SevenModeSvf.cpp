/*
 * Filters audio with a state-variable filter whose seven responses differ only in their
 * coefficients and output weights. The setters just store values and mark them dirty; process
 * turns them into coefficients once per block, runs the samples and then cleans the states.
 * Changing a setting therefore keeps the states, which only reset or the cleaning clears.
 */
#include "dsp/effects/parts/SevenModeSvf.h"

#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

void SevenModeSvf::prepare (const juce::dsp::ProcessSpec& spec)
{
    setSampleRate (spec.sampleRate);
    reset();
}

void SevenModeSvf::reset()
{
    for (auto& s : state)
        s = {};
}

void SevenModeSvf::setSampleRate (double rate) noexcept
{
    // A rate that is not finite becomes 48000, and the floor of 8000 keeps the reciprocal finite
    // for a rate of 0.
    sampleRate = juce::jmax (8000.0, std::isfinite (rate) ? rate : 48000.0);
    reciprocal = 1.0 / sampleRate;
    dirty = true;
}

void SevenModeSvf::setParameters (float cutoffHz, float quality, float linearGain, int mode) noexcept
{
    cutoff = std::isfinite (cutoffHz) ? cutoffHz : 1000.0f;
    q = std::isfinite (quality) ? quality : 0.70710678f;
    gain = std::isfinite (linearGain) ? linearGain : 1.0f;
    modeIndex = juce::jlimit (0, numModes - 1, mode);
    dirty = true;
}

void SevenModeSvf::updateCoefficients() noexcept
{
    if (! dirty)
        return;

    dirty = false;
    // tan grows without bound towards half the rate, so 22001 Hz at 44100 is held at 21609 Hz.
    const double hz = juce::jlimit (1.0, 0.49 * sampleRate, (double) cutoff);
    const double A = juce::jmax (1.0e-3, (double) gain);
    double g = std::tan (juce::MathConstants<double>::pi * hz * reciprocal);
    const double quality = (double) juce::jmax (q, 0.1f);
    double k = 1.0 / quality;
    double w0 = 0.0, w1 = 0.0, w2 = 1.0;

    switch (modeIndex)
    {
        case lowPass:  w0 = 0.0; w1 = 0.0; w2 = 1.0; break;
        case bandPass: w0 = 0.0; w1 = 1.0; w2 = 0.0; break;
        // The input minus k times the band-pass minus the low-pass leaves the high-pass.
        case highPass: w0 = 1.0; w1 = -k; w2 = -1.0; break;
        case notch:    w0 = 1.0; w1 = -k; w2 = 0.0; break;
        case lowShelf:
            // Moves the corner so that the gain at the cutoff is A, half the shelf's dB. For +12
            // dB, A is about 1.995: the lows get A * A, about 3.98, and the highs stay at 1.
            g /= std::sqrt (A);
            w0 = 1.0; w1 = k * (A - 1.0); w2 = A * A - 1.0;
            break;
        case bell:
            // Dividing by A makes a cut the exact mirror of the equal boost; the gain at the
            // centre is A * A.
            k = 1.0 / (quality * A);
            w0 = 1.0; w1 = k * (A * A - 1.0); w2 = 0.0;
            break;
        default: // high shelf
            // The opposite shift to the low shelf's, again putting gain A at the cutoff, with A *
            // A above and 1 below.
            g *= std::sqrt (A);
            w0 = A * A; w1 = k * (1.0 - A) * A; w2 = 1.0 - A * A;
            break;
    }

    // Stored after the shelf and bell adjustments, because getEquivalentBiquad needs the values
    // that the weights belong to.
    usedG = g;
    usedK = k;
    const double c1 = 1.0 / (1.0 + g * (g + k));
    const double c2 = g * c1;
    a1 = (float) c1;
    a2 = (float) c2;
    a3 = (float) (g * c2);
    m0 = (float) w0;
    m1 = (float) w1;
    m2 = (float) w2;
}

// Returns b0, b1, b2, 1, a1, a2 as of the last updateCoefficients; newer settings don't show until
// that has run.
std::array<float, 6> SevenModeSvf::getEquivalentBiquad() const noexcept
{
    // H(s) = (m0 s^2 + (m0 k + m1) s + m0 + m2) / (s^2 + k s + 1), s = (1/g)(1 - z^-1)/(1 + z^-1).
    const double g = usedG, k = usedK, g2 = g * g;
    const double n2 = m0, n1 = m0 * k + m1, n0 = m0 + m2;
    const double a0 = 1.0 + k * g + g2;
    return { (float) ((n2 + n1 * g + n0 * g2) / a0), (float) ((2.0 * n0 * g2 - 2.0 * n2) / a0),
             (float) ((n2 - n1 * g + n0 * g2) / a0), 1.0f, (float) ((2.0 * g2 - 2.0) / a0),
             (float) ((1.0 - k * g + g2) / a0) };
}

void SevenModeSvf::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    updateCoefficients();

    const auto& in = context.getInputBlock();
    auto& out = context.getOutputBlock();
    const auto numSamples = out.getNumSamples();

    if (context.isBypassed)
    {
        if (in != out)
            out.copyFrom (in);
        return;
    }

    for (size_t channel = 0; channel < out.getNumChannels(); ++channel)
    {
        const auto* x = in.getChannelPointer (juce::jmin (channel, in.getNumChannels() - 1));
        auto* y = out.getChannelPointer (channel);

        // Channels beyond maxChannels have no state to filter with, so they pass unchanged.
        if (channel >= (size_t) maxChannels)
        {
            if (x != y)
                std::copy (x, x + numSamples, y);
            continue;
        }

        for (size_t i = 0; i < numSamples; ++i)
            y[i] = processSample ((int) channel, x[i]);
    }

    flushStates();
}

void SevenModeSvf::flushStates() noexcept
{
    for (auto& s : state)
        FxStateGuard::settleChannel (s);
}
