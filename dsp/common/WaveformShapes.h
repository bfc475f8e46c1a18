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

/** The step shapes 5..7 (square, three steps, four steps) hold stepCount (shape) values, the
    lowest phases' first: their own are stepLevels[shape - 5]. stepAt gives the one phase ph
    falls on from levels in their place, so a caller can shape the few values once instead
    of every sample. */
constexpr int stepCount (int shape) noexcept { return shape - 3; }

inline constexpr float stepLevels[3][4] { { 0.0f, 1.0f }, { 0.0f, 0.5f, 1.0f }, { 0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f } };

template <int shape>
forcedinline float stepAt (float ph, const float* levels) noexcept
{
    static_assert (shape >= 5 && shape <= 7, "a step shape");

    if constexpr (shape == 5)
        return chooseFloat (ph >= 0.5f, levels[1], levels[0]);
    else if constexpr (shape == 6)
        return chooseFloat (ph <= 1.0f / 3.0f, levels[0], chooseFloat (ph <= 2.0f / 3.0f, levels[1], levels[2]));
    else
        return chooseFloat (ph <= 0.25f, levels[0],
                            chooseFloat (ph <= 0.5f, levels[1], chooseFloat (ph <= 0.75f, levels[2], levels[3])));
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
        case 5: return stepAt<5> (ph, stepLevels[0]);
        case 6: return stepAt<6> (ph, stepLevels[1]);
        case 7: return stepAt<7> (ph, stepLevels[2]);
        default: return ph;
    }
}
