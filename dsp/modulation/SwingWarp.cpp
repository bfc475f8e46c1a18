#include "dsp/modulation/SwingWarp.h"

#include <cmath>

void SwingWarp::setSwing (float control) noexcept
{
    const float e = shapeTables->tables[11].processSample (std::isfinite (control) ? control : 0.0f);
    factor = e == 0.5f ? 1.0f : minFactor + (maxFactor - minFactor) * e;

    if (factor != builtFactor)
    {
        builtFactor = factor;
        rebuildTable();
    }
}

void SwingWarp::rebuildTable() noexcept
{
    const float c = factor;
    const int pairsPerCycle = stepsPerCycle / 2;

    for (int i = 0; i < tableSize; ++i)
    {
        const float u = static_cast<float> (i) / static_cast<float> (tableSize - 1) * static_cast<float> (pairsPerCycle);
        const float pair = std::floor (u);
        const float w = 2.0f * (u - pair); // position within the pair, in steps (0..2)
        const float g = w < c ? w / c : 1.0f + (w - c) / (2.0f - c);
        table[static_cast<size_t> (i)] = (g + 2.0f * pair) / static_cast<float> (stepsPerCycle);
    }

    table[static_cast<size_t> (tableSize)] = table[0];
}

float SwingWarp::warp (float phase) const noexcept
{
    // Phases run 0..1; clamping (NaN to 0) keeps every read inside the table.
    const float position = (phase > 0.0f ? juce::jmin (phase, 1.0f) : 0.0f) * indexScale;
    const int index = juce::jmin (static_cast<int> (position), tableSize - 2);
    const float fraction = position - static_cast<float> (index);
    const float a = table[static_cast<size_t> (index)];
    const float b = table[static_cast<size_t> (index + 1)];
    return a + (b - a) * fraction;
}

void SwingWarp::process (const juce::dsp::AudioBlock<float>& block, int numSamples) const noexcept
{
    const int n = juce::jmin (numSamples, static_cast<int> (block.getNumSamples()));

    if (n < 1 || block.getNumChannels() == 0)
        return;

    // Without shuffle the table is the identity.
    if (factor == 1.0f && builtFactor == 1.0f)
        return;

    auto* phases = block.getChannelPointer (0);

    for (int i = 0; i < n; ++i)
        phases[i] = warp (phases[i]);
}
