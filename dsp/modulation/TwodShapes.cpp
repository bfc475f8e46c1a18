#include "dsp/modulation/TwodShapes.h"

#include <cmath>

namespace
{
constexpr float pi = 3.14159265358979f;
} // namespace

float twodShapeAngle (int type) noexcept
{
    switch (type)
    {
        case 0: return 3.14f;
        case 3: return 2.0f * pi;
        case 5: return 0.5f * pi;
        default: return pi;
    }
}

TwodPoint twodShapePoint (int type, float t, float phi) noexcept
{
    const float theta = 2.0f * pi * t;

    switch (type)
    {
        case 0:
            return { std::sin (theta + phi), std::sin (2.0f * theta) };
        case 1:
        {
            const float c = std::cos (phi + theta), s = std::sin (theta - phi);
            return { c * c * c, s * s * s };
        }
        case 2:
            return { 0.666667f * std::cos (phi + theta) + 0.333333f * std::cos (-2.000003f * theta),
                     0.666667f * std::sin (theta - phi) + 0.333333f * std::sin (-2.000003f * theta) };
        case 3:
        {
            const float radius = 0.7f * std::cos (theta) + 0.3f;
            return { std::cos (phi + theta) * radius, std::sin (theta - phi) * radius };
        }
        case 4:
            return { std::cos (phi + theta), std::sin (theta - phi) };
        case 5:
            return { 0.8f * std::cos (phi + theta) - 0.2f * std::cos (4.0f * theta),
                     0.8f * std::sin (theta - phi) - 0.2f * std::sin (4.0f * theta) };
        default:
            return {};
    }
}

void evalTwodShape (int type, float* x, float* y, const float* phase, int numSamples) noexcept
{
    if (type < 0 || type >= numTwodShapes)
        return;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto p = twodShapePoint (type, phase[i], y[i]);
        x[i] = p.x;
        y[i] = p.y;
    }
}
