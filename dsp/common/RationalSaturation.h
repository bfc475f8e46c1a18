#pragma once

#include <juce_core/juce_core.h>

/** The rational saturation curve t(x) = x (x^2 + 27) / (9 x^2 + 27): tanh's [3/2] Pade
    form, exactly +-1 at +-3 with zero slope there. */
namespace RationalSaturation
{
/** t(x) itself; beyond +-3 it turns back towards x / 9. */
inline float curve (float x) noexcept
{
    const float x2 = x * x;
    return x * (x2 + 27.0f) / (9.0f * x2 + 27.0f);
}

/** t(x) held at -1 below -3 and at 1 above 3. Clamping the input gives that curve and
    lets loops over it vectorise. */
inline float clamped (float x) noexcept
{
    return curve (juce::jlimit (-3.0f, 3.0f, x));
}
} // namespace RationalSaturation
