/*
 * Maps each sample through a curve without memory that has a silent centre; process runs it over
 * every channel unless the context is bypassed.
 */
#include "dsp/effects/units/distortion/CrossoverShaper.h"

#include "dsp/common/RationalSaturation.h"

#include <cmath>

namespace
{
inline float branch (float u) noexcept
{
    const float open = 2.0f * juce::jmax (0.0f, std::abs (u) - 0.667f);
    const float q = 0.0432476588f * open * open;
    return u < 0.0f ? -q : q;
}
} // namespace

float CrossoverShaper::shape (float x) noexcept
{
    // The 3x branch opens at |x| = 0.222, the -x branch only at 0.667, from where it pulls
    // slightly the other way. For x = 0.5 they give 0.12 and 0, so y is about 1.92.
    const float y = 16.0f * (branch (3.0f * x) + branch (-x));
    return 0.75f * RationalSaturation::curve (y);
}

void CrossoverShaper::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& input = context.getInputBlock();
    const auto& output = context.getOutputBlock();

    if (context.isBypassed)
    {
        if (context.usesSeparateInputAndOutputBlocks())
            output.copyFrom (input);
        return;
    }

    for (size_t c = 0; c < output.getNumChannels(); ++c)
    {
        const auto* in = input.getChannelPointer (c);
        auto* out = output.getChannelPointer (c);
        for (size_t i = 0; i < output.getNumSamples(); ++i)
            out[i] = shape (in[i]);
    }
}
