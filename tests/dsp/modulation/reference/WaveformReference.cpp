/*
 * Turns phases into LFO waveforms and 2-D figures. The waveforms overwrite the first channel of
 * their block; the figures read a phase buffer and a bend angle per sample from y, then write
 * their points over x and y. Both choose the shape once per block and hand it on as a template
 * constant.
 */
#include "tests/dsp/modulation/reference/WaveformReference.h"

#include "dsp/common/SineApprox.h"
#include "dsp/modulation/TwodShapes.h"

#include <cmath>

namespace
{
constexpr float pi = 3.14159265358979f;

float waveform (int shape, float ph) noexcept
{
    switch (shape)
    {
        // The offset of three quarters of a turn starts the sine at its lowest: phase 0 gives
        // about 0 and phase 0.5 about 1.
        case 0: return 0.5f + 0.5f * sineApprox (juce::MathConstants<float>::twoPi * (ph + 0.75f));
        // Rises to 1 at phase 0.5 and falls back: 0.75 gives t = 1.5 and so 0.5.
        case 1: { const float t = 2.0f * ph; return t <= 1.0f ? t : 2.0f - t; }
        case 2: return ph;
        // At phase 0 the exponential is about 74 and the result 0; at phase 1 it is about 0.003
        // and the result about 0.997.
        case 3: return ph / (ph + std::exp (4.3f - 10.0f * ph));
        // Three straight pieces that join up: up to 0.65 at phase 0.35, down to 0.35 at phase
        // 0.65, then up to 1.
        case 4:
            if (ph < 0.35f) return 1.85714f * ph;
            if (ph < 0.65f) return 1.0f - ph;
            return 1.85714f * ph - 0.85714f;
        case 5: return ph >= 0.5f ? 1.0f : 0.0f;
        // A phase exactly on a boundary belongs to the lower step, while the square above is
        // already high at 0.5.
        case 6: return ph <= 1.0f / 3.0f ? 0.0f : (ph <= 2.0f / 3.0f ? 0.5f : 1.0f);
        case 7:
            if (ph <= 0.25f) return 0.0f;
            if (ph <= 0.5f) return 1.0f / 3.0f;
            return ph <= 0.75f ? 2.0f / 3.0f : 1.0f;
        // Not reached from referencePhaseToWaveform, which returns early for shapes outside 0..7.
        default: return ph;
    }
}

// One waveform over a block: the shape is a constant of the loop, so nothing is chosen per sample.
template <int shape>
void shapeBlock (float* data, size_t n, bool invert) noexcept
{
    if (invert)
        for (size_t i = 0; i < n; ++i)
            data[i] = 1.0f - waveform (shape, data[i]);
    else
        for (size_t i = 0; i < n; ++i)
            data[i] = waveform (shape, data[i]);
}
} // namespace

namespace twod
{
// Inlined into the block loop, which then vectorises (the compiler would otherwise call it).
template <int type>
forcedinline TwodPoint pointOf (float t, float phi) noexcept
{
    // t is in turns and phi in radians, so only t is scaled.
    const float theta = 2.0f * pi * t;

    switch (type)
    {
        case 0:
            return { sineApprox (theta + phi), sineApprox (2.0f * theta) };
        case 1:
        {
            const float c = cosineApprox (phi + theta), s = sineApprox (theta - phi);
            // Cubing keeps the sign and pulls middling values in: with phi = 0, an eighth of a
            // turn gives about (0.35, 0.35).
            return { c * c * c, s * s * s };
        }
        case 2:
            return { 0.666667f * cosineApprox (phi + theta) + 0.333333f * cosineApprox (-2.000003f * theta),
                     0.666667f * sineApprox (theta - phi) + 0.333333f * sineApprox (-2.000003f * theta) };
        case 3:
        {
            // The radius is negative where the cosine is below -3/7, which puts the point on the
            // opposite side and draws an inner loop.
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

// One figure over a block: the type is a constant of the loop, which then vectorises.
template <int type>
void evalBlock (float* x, float* y, const float* phase, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        // y[i] holds the bend angle on entry and is read before the point replaces it, so a second
        // call on the same y would take points for angles.
        const auto p = pointOf<type> (phase[i], y[i]);
        x[i] = p.x;
        y[i] = p.y;
    }
}
} // namespace twod

void referencePhaseToWaveform (const juce::dsp::AudioBlock<float>& block, int shape, bool invert) noexcept
{
    if (shape < 0 || shape > 7 || block.getNumChannels() == 0)
        return;

    auto* data = block.getChannelPointer (0);
    const auto n = block.getNumSamples();

    switch (shape)
    {
        case 0:  shapeBlock<0> (data, n, invert); break;
        case 1:  shapeBlock<1> (data, n, invert); break;
        case 2:  shapeBlock<2> (data, n, invert); break;
        case 3:  shapeBlock<3> (data, n, invert); break;
        case 4:  shapeBlock<4> (data, n, invert); break;
        case 5:  shapeBlock<5> (data, n, invert); break;
        case 6:  shapeBlock<6> (data, n, invert); break;
        // Stands for shape 7, since the check above lets no other value get here.
        default: shapeBlock<7> (data, n, invert); break;
    }
}

void referenceEvalTwodShape (int type, float* x, float* y, const float* phase, int numSamples) noexcept
{
    switch (type)
    {
        case 0: twod::evalBlock<0> (x, y, phase, numSamples); break;
        case 1: twod::evalBlock<1> (x, y, phase, numSamples); break;
        case 2: twod::evalBlock<2> (x, y, phase, numSamples); break;
        case 3: twod::evalBlock<3> (x, y, phase, numSamples); break;
        case 4: twod::evalBlock<4> (x, y, phase, numSamples); break;
        case 5: twod::evalBlock<5> (x, y, phase, numSamples); break;
        // Other types leave x untouched and y still holding its bend angles.
        default: break;
    }
}

void referenceEvalScaledTwodShape (int type, float* x, float* y, const float* phase, int numSamples, float scale) noexcept
{
    // The points must come first, as y holds bend angles and not coordinates until then.
    referenceEvalTwodShape (type, x, y, phase, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        x[i] = x[i] * scale * 0.5f;
        y[i] = y[i] * scale * 0.5f;
    }
}
