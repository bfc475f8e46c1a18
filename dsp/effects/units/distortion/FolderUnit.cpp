/*
 * Folds an oversampled block in place, each sample through a gain, a wrap and three parabolas. The
 * stored fold gain is the target of one ramp per channel, and a reset jumps straight to it.
 */
#include "dsp/effects/units/distortion/FolderUnit.h"

#include <cmath>

namespace
{
inline float stage (float u) noexcept
{
    return 1.5f * u - 0.5f * std::abs (u) * u;
}
} // namespace

void FolderUnit::setFoldGain (float newGain) noexcept
{
    foldGain = newGain;
    for (auto& ramp : gainRamps)
        ramp.setTargetValue (foldGain);
}

float FolderUnit::fold (float x, float g) noexcept
{
    // The wrap that follows turns a product of 3, for example, into 3 - 4 = -1.
    float y0 = -1.9342f * g * x;
    // Into -2..2 with period 4; the clamp catches the rounding of huge values.
    y0 = juce::jlimit (-2.0f, 2.0f, y0 - 4.0f * std::floor ((y0 + 2.0f) * 0.25f));
    // Each pass amounts to y (|y| - 2), which is 0 at 0 and +-2, and -1 at 1. Doubled, it spans
    // -2..2 again, the range the next pass needs; the last pass is not doubled and ends within
    // +-1.
    const float y1 = 2.0f * (y0 - 2.0f * stage (y0));
    const float y2 = 2.0f * (y1 - 2.0f * stage (y1));
    return y2 - 2.0f * stage (y2);
}

void FolderUnit::prepareShaper (const juce::dsp::ProcessSpec&)
{
    // Counted at the host rate and stepped per processed sample: 48 kHz gives 2400 steps, or 25 ms
    // at twice that rate.
    for (auto& ramp : gainRamps)
        ramp.reset (static_cast<int> (std::floor (0.05 * rate)));
}

void FolderUnit::resetShaper() noexcept
{
    for (auto& ramp : gainRamps)
        ramp.setCurrentAndTargetValue (foldGain);
}

void FolderUnit::shape (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto channels = juce::jmin ((size_t) maxChannels, block.getNumChannels());

    for (size_t c = 0; c < channels; ++c)
    {
        auto* x = block.getChannelPointer (c);
        auto& ramp = gainRamps[c];

        if (! ramp.isSmoothing())
        {
            const float g = ramp.getTargetValue();
            for (size_t i = 0; i < block.getNumSamples(); ++i)
                x[i] = fold (x[i], g);
            continue;
        }

        for (size_t i = 0; i < block.getNumSamples(); ++i)
            x[i] = fold (x[i], ramp.getNextValue());
    }
}
