#include "dsp/effects/units/pitch/FreqShiftUnit.h"

#include "dsp/common/ModAmountCurves.h"

#include <cmath>

namespace
{
constexpr int polesPerChain = 4;

/** Normalised pole values of the 2n-pole elliptic 90-degree network for the band edge ratio
    k' = low / high: sqrt(1 / k') x cn / sn of (2r - 1) K / (4n) at modulus sqrt(1 - k'^2),
    the elliptic functions found by descending Landen steps from the circular ones. */
std::array<double, 2 * polesPerChain> networkPoles (double ratio)
{
    constexpr int steps = 8;
    std::array<double, steps + 1> k {}, kPrime {};
    kPrime[0] = ratio;

    for (int j = 1; j <= steps; ++j)
    {
        k[(size_t) j] = (1.0 - kPrime[(size_t) j - 1]) / (1.0 + kPrime[(size_t) j - 1]);
        kPrime[(size_t) j] = std::sqrt (1.0 - k[(size_t) j] * k[(size_t) j]);
    }

    std::array<double, 2 * polesPerChain> poles {};
    const int total = 2 * polesPerChain;

    for (int r = 1; r <= total; ++r)
    {
        double sn = std::sin ((2 * r - 1) * juce::MathConstants<double>::halfPi / (2.0 * total));

        for (int j = steps - 1; j >= 0; --j)
            sn = (1.0 + k[(size_t) j + 1]) * sn / (1.0 + k[(size_t) j + 1] * sn * sn);

        const double cn = std::sqrt (juce::jmax (0.0, 1.0 - sn * sn));
        poles[(size_t) r - 1] = cn / (sn * std::sqrt (ratio));
    }

    return poles;
}
} // namespace

FreqShiftUnit::FreqShiftUnit()
{
    sidebandMixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    sidebandMixer.setWetMixProportion (1.0f);
}

FreqShiftUnit::~FreqShiftUnit() = default;

float FreqShiftUnit::shiftHz (float c, float f) noexcept
{
    float coarseHz = 0.0f, fineHz = 0.0f;

    if (c != 0.5f)
        coarseHz = std::copysign (1000.1f * skewedExpCurve (std::abs (2.0f * c - 1.0f)) + 1.0f, c - 0.5f);

    if (f != 0.5f)
        fineHz = std::copysign (std::floor (std::abs (2.0f * f - 1.0f) * 100.0f), f - 0.5f);

    return coarseHz + fineHz;
}

std::array<std::array<double, 4>, 2> FreqShiftUnit::allpassPoles (double sampleRate)
{
    // Designed on the warped axis tan (pi f / fs), so the bilinear map keeps the phase
    // difference exactly; the top edge stays below Nyquist at any rate.
    const double low = 50.0;
    const double high = juce::jmin (15000.0, 0.45 * sampleRate);
    const double warpedLow = std::tan (juce::MathConstants<double>::pi * low / sampleRate);
    const double warpedHigh = std::tan (juce::MathConstants<double>::pi * high / sampleRate);
    const double centre = std::sqrt (warpedLow * warpedHigh);
    const auto poles = networkPoles (warpedLow / warpedHigh);

    std::array<std::array<double, 4>, 2> chains {};

    // The odd poles form the chain that lags by 90 degrees (Q), the even ones I.
    for (int r = 0; r < 2 * polesPerChain; ++r)
    {
        const double warped = centre / poles[(size_t) r];
        const double hz = std::atan (warped) * sampleRate / juce::MathConstants<double>::pi;
        chains[(size_t) (r % 2 == 0 ? 1 : 0)][(size_t) (r / 2)] = hz;
    }

    return chains;
}

void FreqShiftUnit::designAllpasses (double sampleRate)
{
    const auto chains = allpassPoles (sampleRate);

    for (size_t chain = 0; chain < 2; ++chain)
    {
        for (size_t pair = 0; pair < 2; ++pair)
        {
            // Two first-order allpasses (a + z^-1) / (1 + a z^-1) in one section.
            std::array<double, 2> a {};
            for (size_t n = 0; n < 2; ++n)
            {
                const double hz = juce::jmin (chains[chain][2 * pair + n], 0.49 * sampleRate);
                const double t = std::tan (juce::MathConstants<double>::pi * hz / sampleRate);
                a[n] = (t - 1.0) / (t + 1.0);
            }

            sections[2 * chain + pair].setCoefficients ((float) (a[0] * a[1]), (float) (a[0] + a[1]), 1.0f,
                                                        (float) (a[0] + a[1]), (float) (a[0] * a[1]));
        }
    }
}

void FreqShiftUnit::setSideband (float proportion) noexcept
{
    sidebandMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, proportion));
}

void FreqShiftUnit::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    const auto numChannels = juce::jmin<size_t> (2, spec.numChannels);
    const auto length = juce::jmax<size_t> (1, spec.maximumBlockSize);

    designAllpasses (spec.sampleRate);
    oscillatorA.prepare (spec.sampleRate);
    oscillatorB.prepare (spec.sampleRate);

    const int rampLength = static_cast<int> (std::floor (0.0003 * spec.sampleRate));
    for (auto* ramp : { &coarse, &fine, &offset })
        ramp->reset (rampLength);

    // Phases of A and B (then their sines and cosines in place), I and Q.
    phaseBlock = juce::dsp::AudioBlock<float> (scratchMemory, 4 + 2 * numChannels, length);
    inPhase = phaseBlock.getSubsetChannelBlock (4, numChannels);
    quadrature = phaseBlock.getSubsetChannelBlock (4 + numChannels, numChannels);
    phaseBlock = phaseBlock.getSubsetChannelBlock (0, 4);

    sidebandMixer.prepare ({ spec.sampleRate, (juce::uint32) length, (juce::uint32) numChannels });
    reset();
}

void FreqShiftUnit::reset()
{
    for (auto* ramp : { &coarse, &fine, &offset })
        ramp->setCurrentAndTargetValue (0.5f);

    for (auto& section : sections)
        section.reset();

    oscillatorA.reset();
    oscillatorB.reset();
    sidebandMixer.reset();
    phaseBlock.clear();
    inPhase.clear();
    quadrature.clear();
}

void FreqShiftUnit::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& input = context.getInputBlock();
    auto& output = context.getOutputBlock();

    if (context.isBypassed)
    {
        output.copyFrom (input);
        return;
    }

    const auto numChannels = juce::jmin (output.getNumChannels(), inPhase.getNumChannels());
    const size_t total = output.getNumSamples();
    const size_t maxLength = phaseBlock.getNumSamples();

    for (size_t start = 0; start < total; start += maxLength)
    {
        const size_t n = juce::jmin (maxLength, total - start);
        const auto block = output.getSubBlock (start, n).getSubsetChannelBlock (0, numChannels);
        const auto phases = phaseBlock.getSubBlock (0, n);

        // The ramps move on by the piece, so a glide lasts its length in samples whatever the
        // host's block length.
        const float shift = shiftHz (coarse.skip ((int) n), fine.skip ((int) n));
        oscillatorA.setFrequency (shift);
        oscillatorA.process (phases.getChannelPointer (0), (int) n);

        if (offset.isSmoothing() || offset.getTargetValue() != 0.5f)
        {
            oscillatorB.setFrequency ((0.6f * offset.skip ((int) n) + 0.7f) * shift);
            oscillatorB.process (phases.getChannelPointer (2), (int) n);
        }
        else
        {
            // Without an offset the right channel takes A's phases exactly; B follows along.
            oscillatorB.setFrequency (shift);
            oscillatorB.process (phases.getChannelPointer (2), (int) n);
            juce::FloatVectorOperations::copy (phases.getChannelPointer (2), phases.getChannelPointer (0), (int) n);
        }

        for (const size_t osc : { (size_t) 0, (size_t) 2 })
        {
            auto* sine = phases.getChannelPointer (osc);
            auto* cosine = phases.getChannelPointer (osc + 1);

            for (size_t i = 0; i < n; ++i)
            {
                const float angle = juce::MathConstants<float>::twoPi * sine[i];
                cosine[i] = std::cos (angle);
                sine[i] = std::sin (angle);
            }
        }

        const auto i = inPhase.getSubBlock (0, n);
        const auto q = quadrature.getSubBlock (0, n);
        i.copyFrom (block);
        q.copyFrom (block);
        sections[0].process (i);
        sections[1].process (i);
        sections[2].process (q);
        sections[3].process (q);

        // D goes to the mixer as its dry input, U replaces the block as its wet input.
        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            const auto osc = channel == 0 ? (size_t) 0 : (size_t) 2;
            const auto* sine = phases.getChannelPointer (osc);
            const auto* cosine = phases.getChannelPointer (osc + 1);
            auto* iSamples = i.getChannelPointer (channel);
            const auto* qSamples = q.getChannelPointer (channel);
            auto* out = block.getChannelPointer (channel);

            for (size_t s = 0; s < n; ++s)
            {
                const float a = iSamples[s] * sine[s];
                const float b = qSamples[s] * cosine[s];
                iSamples[s] = a - b;
                out[s] = a + b;
            }
        }

        sidebandMixer.pushDrySamples (i);
        sidebandMixer.mixWetSamples (block);
    }
}
