#pragma once

#include "dsp/common/SineApprox.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>

/** a if take, else b, by bit masks. A choice between float results that the compiler would
    branch on keeps their arithmetic inside the branches (under trapping maths it may not run
    it unconditionally), and a loop with a branch does not vectorise; the masks do. */
forcedinline float chooseFloat (bool take, float a, float b) noexcept
{
    std::uint32_t x, y;
    std::memcpy (&x, &a, sizeof x);
    std::memcpy (&y, &b, sizeof y);
    const std::uint32_t mask = take ? ~0u : 0u;
    const std::uint32_t chosen = (x & mask) | (y & ~mask);
    float result;
    std::memcpy (&result, &chosen, sizeof result);
    return result;
}

/** Waveform shape 0..7 at phase ph (0..1), as phaseToWaveform lists them (other shapes give
    ph). Shape 3 takes its exponential from exp, so a caller picks std::exp's bits or a
    form that vectorises. The shape is a template argument so that a block loop over it
    chooses nothing per sample. */
template <int shape, typename Exponential>
forcedinline float waveformAt (float ph, Exponential exp) noexcept
{
    switch (shape)
    {
        case 0: return 0.5f + 0.5f * sineApprox (juce::MathConstants<float>::twoPi * (ph + 0.75f));
        case 1: { const float t = 2.0f * ph; return chooseFloat (t <= 1.0f, t, 2.0f - t); }
        case 2: return ph;
        case 3: return ph / (ph + exp (4.3f - 10.0f * ph));
        case 4:
        {
            const float rise = 1.85714f * ph;
            return chooseFloat (ph < 0.35f, rise, chooseFloat (ph < 0.65f, 1.0f - ph, rise - 0.85714f));
        }
        case 5: return ph >= 0.5f ? 1.0f : 0.0f;
        case 6: return chooseFloat (ph <= 1.0f / 3.0f, 0.0f, chooseFloat (ph <= 2.0f / 3.0f, 0.5f, 1.0f));
        case 7:
            return chooseFloat (ph <= 0.25f, 0.0f, chooseFloat (ph <= 0.5f, 1.0f / 3.0f,
                                                                chooseFloat (ph <= 0.75f, 2.0f / 3.0f, 1.0f)));
        default: return ph;
    }
}
