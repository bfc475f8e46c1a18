/*
 * Clips the oversampled block in place, two channels at most, with the curve that the mode picks.
 * The hard mode averages the clamp over the stretch between neighbouring samples, so it keeps each
 * channel's last input from block to block; the other modes map each sample by itself.
 */
#include "dsp/effects/units/distortion/ClipperUnit.h"

#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

namespace
{
// Antiderivative of the clamp to +-1.
inline float clampIntegral (float u) noexcept
{
    // The two halves meet at |u| = 1, where both give 0.5, so differences taken across the corner
    // have no jump.
    const float a = std::abs (u);
    return a <= 1.0f ? 0.5f * u * u : a - 0.5f;
}
} // namespace

float ClipperUnit::curve (int curveMode, float x) noexcept
{
    switch (curveMode)
    {
        case soft:
            return x / std::sqrt (x * x + 1.0f);
        case cubic:
        {
            const float c = juce::jlimit (-1.0f, 1.0f, x);
            return c - c * c * c / 3.0f;
        }
        case sine:
            // Peaks at 0.9 for x = 1, is back at 0 for x = 2 and holds about -0.085 once x passes
            // 2.06.
            return 0.9f * std::sin (juce::jlimit (-3.236068f, 3.236068f, 1.570796f * x));
        default:
            return juce::jlimit (-1.0f, 1.0f, x);
    }
}

void ClipperUnit::shape (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto channels = juce::jmin ((size_t) maxChannels, block.getNumChannels());
    const auto n = block.getNumSamples();

    for (size_t c = 0; c < channels; ++c)
    {
        auto* x = block.getChannelPointer (c);

        if (mode == hard)
        {
            float previous = previousInput[c];
            float previousIntegral = clampIntegral (previous);

            for (size_t i = 0; i < n; ++i)
            {
                const float in = x[i];
                const float integral = clampIntegral (in);
                const float step = in - previous;
                // Going from 0.5 to 2 the integrals are 0.125 and 1.5, which gives 1.375 / 1.5 =
                // 0.917. Below a step of 1e-7 the quotient would be rounding noise or 0 / 0, so
                // the plain clamp takes over.
                x[i] = std::abs (step) >= 1.0e-7f ? (integral - previousIntegral) / step
                                                  : juce::jlimit (-1.0f, 1.0f, in);
                previous = in;
                previousIntegral = integral;
            }

            // A non-finite input must not stay in the difference for good.
            previousInput[c] = FxStateGuard::finiteOrZero (previous);
            continue;
        }

        for (size_t i = 0; i < n; ++i)
            x[i] = curve (mode, x[i]);
    }
}
