#pragma once

/** e^a by its [4/4] Pade approximant (1680 + 840a + 180a^2 + 20a^3 + a^4) / (1680 - 840a + ...):
    close for |a| up to about 3, and cheap enough for per-sample use. */
template <typename Float>
constexpr Float padeExp (Float a) noexcept
{
    const Float a2 = a * a;
    const Float even = Float (1680) + Float (180) * a2 + a2 * a2;
    const Float odd = a * (Float (840) + Float (20) * a2);
    return (even + odd) / (even - odd);
}

/** (20^x - 1) / 19 with 20^x = padeExp (x ln 20): 0 at 0 and 0.99896 (not 1) at 1. The engines
    use it in single precision and the panels' value texts in double, so a knob's text and the
    value its unit hears come from one formula. */
template <typename Float>
constexpr Float padeExpCurve20 (Float x) noexcept
{
    return (padeExp (x * static_cast<Float> (2.99573227355399099344)) - Float (1)) / Float (19);
}
