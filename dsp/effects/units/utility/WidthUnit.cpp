/*
 * Rescales the sum and the difference of two channels to change their stereo width, with scales
 * refreshed at a fixed interval.
 */
#include "dsp/effects/units/utility/WidthUnit.h"

#include <cmath>

void WidthUnit::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    reset();
}

void WidthUnit::reset()
{
    width.reset (static_cast<int> (std::floor (0.001 * sampleRate)));
    width.setCurrentAndTargetValue (width.getTargetValue());
    // Makes the first sample after a reset refresh both scales.
    countdown = 0;
}

void WidthUnit::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& in = context.getInputBlock();
    auto& out = context.getOutputBlock();
    if (in != out)
        out.copyFrom (in);

    if (context.isBypassed || out.getNumChannels() < 2)
        return;

    auto* left = out.getChannelPointer (0);
    auto* right = out.getChannelPointer (1);
    const auto n = out.getNumSamples();

    for (size_t i = 0; i < n; ++i)
    {
        // The count carries over between blocks, so refreshes stay 64 samples apart whatever the
        // block length.
        if (--countdown < 0)
        {
            // The ramp moves on by the update's samples, so it still takes its 1 ms.
            const float e = width.skip (updateInterval);
            midScale = 1.0f / juce::jmax (2.0f, e + 1.0f);
            sideScale = e * midScale;
            countdown = updateInterval - 1;
        }

        // At e = 3 the scales are 0.25 and 0.75, so the pair 1, 0 becomes 1, -0.5. At e = 0 both
        // channels get the average.
        const float m = (left[i] + right[i]) * midScale;
        const float s = (left[i] - right[i]) * sideScale;
        left[i] = m + s;
        right[i] = m - s;
    }
}
