/*
 * Turns a shape number into a function over one cycle, x in 0..1, and samples eight of those
 * functions into lookup tables. The small helpers hold the curves that several shape numbers
 * share, shifted or inverted by the lambdas. The constructor runs the factory once per table, so
 * reading a table later evaluates no shape.
 */
#include "dsp/modulation/LfoWaveTables.h"

#include "dsp/common/ShapeTables.h"

#include <cmath>

namespace
{
float raisedCosine (float x)
{
    const float twoPi = juce::MathConstants<float>::twoPi;
    return 0.46f - 0.5f * std::cos (twoPi * x) + 0.04f * std::cos (2.0f * twoPi * x);
}

float triangle (float x) { return x <= 0.5f ? 2.0f * x : 2.0f - 2.0f * x; }

float sCurve (float x)
{
    // Scales each half to reach 0.5 at the centre (0.5^2.8 * 0.5^-1.8 = 0.5), so the two meet
    // without a jump.
    const float scale = std::pow (0.5f, -1.8f);
    return x < 0.5f ? std::pow (x, 2.8f) * scale : 1.0f - std::pow (1.0f - x, 2.8f) * scale;
}

float bentRamp (float x)
{
    // The pieces join at about 0.65 (x = 0.35) and 0.35 (x = 0.65); changing one slope alone opens
    // a step.
    if (x < 0.35f) return x * 1.85714f;
    if (x < 0.65f) return 1.0f - x;
    return x * 1.85714f - 0.85714f;
}
} // namespace

std::function<float (float)> makeWaveShape (int type)
{
    switch (type)
    {
        case 1: return [] (float x) { return raisedCosine (x + 0.5f); };
        case 2: return triangle;
        case 3:
            return [] (float x)
            {
                float u = x + 0.5f;
                if (u >= 1.0f)
                    u -= 1.0f;
                const float y = 2.0f * u;
                return y <= 1.0f ? y : 2.0f - y;
            };
        case 4: return [] (float x) { return std::pow (1.0f - 2.0f * std::abs (x - 0.5f), 2.3f); };
        case 5:
            return [] (float x)
            {
                const float b = 1.0f - 2.0f * std::abs (x - 0.5f);
                // Slow rise, late fall: b is 0.5 at both x = 0.25 and 0.75, giving about 0.14 and
                // 0.81.
                return std::pow (b, x <= 0.5f ? 2.8f : 0.3f);
            };
        case 6: return [] (float x) { return x; };
        case 7: return sCurve;
        case 8: return [] (float x) { return bezierEase (x, 0.1f, 1.5f, 0.9f, -0.5f); };
        case 9: return [] (float x) { return 1.0f - x; };
        case 10: return [] (float x) { return 1.0f - sCurve (x); };
        case 11: return [] (float x) { return 1.0f - x * x * x * x; };
        case 12: return bentRamp;
        case 13: return [] (float x) { return 1.0f - bentRamp (x); };
        case 14: return [] (float x) { return x <= 0.5f ? 1.0f : 0.0f; };
        case 15:
        case 16: return [] (float x) { return x <= 0.5f ? 0.0f : 1.0f; };
        case 17: return [] (float) { return 1.0f; };
        case 19: return [] (float x) { return x <= 0.333333f ? 0.0f : (x <= 0.666666f ? 0.5f : 1.0f); };
        case 20:
            return [] (float x)
            {
                if (x <= 0.25f) return 0.0f;
                if (x <= 0.5f) return 0.33333f;
                return x <= 0.75f ? 0.66666f : 1.0f;
            };
        // Type 18 lands here too; the clamp removes rounding just outside 0..1.
        default: return [] (float x) { return juce::jlimit (0.0f, 1.0f, raisedCosine (x)); };
    }
}

LfoWaveTables::LfoWaveTables()
{
    for (size_t i = 0; i < tables.size(); ++i)
        tables[i].initialise (makeWaveShape (factoryTypes[i]), 0.0f, 1.0f, numPoints);
}
