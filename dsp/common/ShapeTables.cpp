#include "dsp/common/ShapeTables.h"

#include "dsp/common/ModAmountCurves.h"

#include "base/VectorClones.h"

#include <cmath>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
float powerCurve (float base, float x, float scale, float floor)
{
    return static_cast<float> ((std::pow (static_cast<double> (base), x) - 1.0) / (base - 1.0) * scale + floor);
}

float expRise (float x)   { return static_cast<float> ((std::exp2 (5.3 * x) - 1.0) / (std::exp2 (5.3) - 1.0)); }
float logRise (float x)   { return static_cast<float> ((std::exp2 (-5.3 * x) - 1.0) / (std::exp2 (-5.3) - 1.0)); }

KW_VECTOR_CLONES void weighSquares (float c, float* samples, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        samples[i] = c * samples[i] * samples[i];
}

// Lanes by hand: std::sqrt may set errno, so the compiler keeps it one at a time. The
// instruction rounds each lane exactly as the scalar root does.
void squareRoots (float* samples, int n) noexcept
{
    int i = 0;
   #if defined (__SSE2__)
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps (samples + i, _mm_sqrt_ps (_mm_loadu_ps (samples + i)));
   #endif
    for (; i < n; ++i)
        samples[i] = std::sqrt (samples[i]);
}

float bowl (float x)
{
    if (x < 0.5f)
    {
        const float t = 2.0f * x;
        return 0.67f + 0.66333336f * (1.0f - t * t * t);
    }

    const float t = 2.0f * x - 1.0f;
    return 0.67f + 0.66333336f * t * t * t;
}
} // namespace

ShapeTables::ShapeTables()
{
    using Curve = std::function<float (float)>;

    const std::array<Curve, numTables> curves {
        [] (float x) { return powerCurve (300.0f, x, 19.99f, 0.01f); },
        [] (float x) { return powerCurve (300.0f, x, 9.99f, 0.01f); },
        [] (float x) { return powerCurve (300.0f, x, 63.99f, 0.01f); },
        [] (float x) { return powerCurve (600.0f, x, 0.4999f, 0.0001f); },
        [] (float x) { return powerCurve (600.0f, x, 0.995f, 0.005f); },
        [] (float x) { return 1.0f - x; },
        [] (float x) { return 1.0f - logRise (x); },
        [] (float x) { return 1.0f - expRise (x); },
        [] (float x) { return x; },
        expRise,
        logRise,
        [] (float x) { return (x * std::abs (x) + 1.0f) * 0.5f; },
        [] (float x) { return std::sqrt (x); },
        bowl,
        [] (float x) { return std::pow (x, 1.8f); },
        [] (float x) { return x * x * (3.0f - 2.0f * x); },
        [] (float x) { return powerCurve (300.0f, x, 1.0f, 0.0f); },
        [] (float x) { return skewedExpCurve (x); },
        [] (float x) { return powerCurve (6.0f, x, 0.375f, 0.005f); },
    };

    for (size_t i = 0; i < tables.size(); ++i)
    {
        tables[i].initialise (curves[i], i == 11 ? -1.0f : 0.0f, 1.0f, numPoints);
        blockTables[i].initialise (curves[i], i == 11 ? -1.0f : 0.0f, 1.0f, numPoints);
    }
}

float saturationCurve (float x) noexcept
{
    return std::tanh (1.5f * x) / std::tanh (1.5f);
}

float bezierEase (float x, float x1, float y1, float x2, float y2) noexcept
{
    // X(t) = ax t^3 + bx t^2 + cx t, and Y(t) likewise.
    const float ax = 1.0f - 3.0f * x2 + 3.0f * x1, bx = 3.0f * x2 - 6.0f * x1, cx = 3.0f * x1;
    const float ay = 1.0f - 3.0f * y2 + 3.0f * y1, by = 3.0f * y2 - 6.0f * y1, cy = 3.0f * y1;

    float t = x;

    for (int i = 0; i < 5; ++i)
    {
        const float slope = (3.0f * ax * t + 2.0f * bx) * t + cx;

        if (slope == 0.0f) // flat spot: further steps would divide by zero
            break;

        const float error = ((ax * t + bx) * t + cx) * t - x;
        t = juce::jlimit (0.0f, 1.0f, t - error / slope);
    }

    return ((ay * t + by) * t + cy) * t;
}

void rmsEnvelope (RmsDetector& detector, float* samples, int numSamples) noexcept
{
    // Only the running mean is a recursion: the squares before it and the roots after it
    // run in lanes, with the same arithmetic as one sample at a time.
    const float c = detector.coefficient;
    const float keep = 1.0f - c;
    float m = detector.mean;

    weighSquares (c, samples, numSamples);

    // Four steps a turn: the recursion is serial, so only its loop's counting is left to save.
    int i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        samples[i] = m = samples[i] + keep * m;
        samples[i + 1] = m = samples[i + 1] + keep * m;
        samples[i + 2] = m = samples[i + 2] + keep * m;
        samples[i + 3] = m = samples[i + 3] + keep * m;
    }

    for (; i < numSamples; ++i)
        samples[i] = m = samples[i] + keep * m;

    squareRoots (samples, numSamples);

    detector.mean = (m > -1.0e-8f && m < 1.0e-8f) ? 0.0f : m;
}
