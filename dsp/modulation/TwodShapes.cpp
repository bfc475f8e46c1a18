#include "dsp/modulation/TwodShapes.h"
#include "base/VectorClones.h"

#include "dsp/common/SineApprox.h"

#include <juce_core/juce_core.h>

#include <cstring>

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

namespace
{
// Inlined into the block loop, which then vectorises (the compiler would otherwise call it).
template <int type>
forcedinline TwodPoint pointOf (float t, float phi) noexcept
{
    const float theta = 2.0f * pi * t;

    switch (type)
    {
        case 0:
            return { sineApprox (theta + phi), sineApprox (2.0f * theta) };
        case 1:
        {
            const float c = cosineApprox (phi + theta), s = sineApprox (theta - phi);
            return { c * c * c, s * s * s };
        }
        case 2:
            return { 0.666667f * cosineApprox (phi + theta) + 0.333333f * cosineApprox (-2.000003f * theta),
                     0.666667f * sineApprox (theta - phi) + 0.333333f * sineApprox (-2.000003f * theta) };
        case 3:
        {
            const float radius = 0.7f * cosineApprox (theta) + 0.3f;
            return { cosineApprox (phi + theta) * radius, sineApprox (theta - phi) * radius };
        }
        case 4:
            return { cosineApprox (phi + theta), sineApprox (theta - phi) };
        default:
            return { 0.8f * cosineApprox (phi + theta) - 0.2f * cosineApprox (4.0f * theta),
                     0.8f * sineApprox (theta - phi) - 0.2f * sineApprox (4.0f * theta) };
    }
}

// One figure over a run of samples: the type is a constant of the loop, which then vectorises.
// Scaled, each value is times the scale and then times 0.5, as two passes over the block did.
template <int type, bool scaled>
forcedinline void evalRun (float* x, float* y, const float* phase, int numSamples, float scale) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto p = pointOf<type> (phase[i], y[i]);

        if constexpr (scaled)
        {
            x[i] = p.x * scale * 0.5f;
            y[i] = p.y * scale * 0.5f;
        }
        else
        {
            x[i] = p.x;
            y[i] = p.y;
        }
    }
}

// Blocks are short, and a scalar tail of up to seven samples cost about as much as the
// vectors before it; the tail runs instead as one chunk of scratch (a vector of eight lanes,
// each with the scalar arithmetic). x may be the phases.
template <int type, bool scaled>
forcedinline void evalBlock (float* x, float* y, const float* phase, int numSamples, float scale) noexcept
{
    constexpr int chunk = 8;
    const int whole = numSamples - numSamples % chunk;
    evalRun<type, scaled> (x, y, phase, whole, scale);

    if (whole == numSamples)
        return;

    float tailX[chunk] {}, tailY[chunk] {}, tailPhase[chunk] {};
    const auto bytes = static_cast<size_t> (numSamples - whole) * sizeof (float);
    std::memcpy (tailPhase, phase + whole, bytes);
    std::memcpy (tailY, y + whole, bytes);
    evalRun<type, scaled> (tailX, tailY, tailPhase, chunk, scale);
    std::memcpy (x + whole, tailX, bytes);
    std::memcpy (y + whole, tailY, bytes);
}

template <bool scaled>
forcedinline void evalAnyShape (int type, float* x, float* y, const float* phase, int numSamples, float scale) noexcept
{
    switch (type)
    {
        case 0: evalBlock<0, scaled> (x, y, phase, numSamples, scale); break;
        case 1: evalBlock<1, scaled> (x, y, phase, numSamples, scale); break;
        case 2: evalBlock<2, scaled> (x, y, phase, numSamples, scale); break;
        case 3: evalBlock<3, scaled> (x, y, phase, numSamples, scale); break;
        case 4: evalBlock<4, scaled> (x, y, phase, numSamples, scale); break;
        case 5: evalBlock<5, scaled> (x, y, phase, numSamples, scale); break;
        default:
            if constexpr (scaled)
                for (int i = 0; i < numSamples; ++i)
                {
                    x[i] = x[i] * scale * 0.5f;
                    y[i] = y[i] * scale * 0.5f;
                }
            break;
    }
}
} // namespace

TwodPoint twodShapePoint (int type, float t, float phi) noexcept
{
    switch (type)
    {
        case 0: return pointOf<0> (t, phi);
        case 1: return pointOf<1> (t, phi);
        case 2: return pointOf<2> (t, phi);
        case 3: return pointOf<3> (t, phi);
        case 4: return pointOf<4> (t, phi);
        case 5: return pointOf<5> (t, phi);
        default: return {};
    }
}

KW_VECTOR_CLONES void evalTwodShape (int type, float* x, float* y, const float* phase, int numSamples) noexcept
{
    evalAnyShape<false> (type, x, y, phase, numSamples, 1.0f);
}

KW_VECTOR_CLONES void evalScaledTwodShape (int type, float* x, float* y, const float* phase, int numSamples,
                                           float scale) noexcept
{
    evalAnyShape<true> (type, x, y, phase, numSamples, scale);
}
