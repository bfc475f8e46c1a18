#include "dsp/common/TensionSegment.h"

#include "base/VectorClones.h"
#include "dsp/common/ExpApprox.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <juce_core/juce_core.h>

TensionSegment::TensionSegment (float startX, float startY, float endX, float endY, float tension) noexcept
    : x0 (startX), x1 (endX), y0 (startY), y1 (endY),
      width (std::max (static_cast<double> (endX) - startX, 1.0)), rise (static_cast<double> (endY) - startY)
{
    if (std::abs (tension) < 0.001f)
    {
        // From level 0 to 1 the line is d / width + 0 in double rounded to float: where the
        // width is a float, one division of floats rounded twice, which gives the float
        // division's bits (double holds more than twice float's digits and two more). A
        // distance of -0, which no phase gives, stays -0 there.
        floatWidth = static_cast<double> (static_cast<float> (width)) == width;
        // From 1 to 0 the product with the rise is the quotient's negation, exact: a subtraction.
        line = rise == 1.0 && y0 == 0.0 && floatWidth ? Line::unitRise
             : rise == -1.0                          ? Line::unitFall
             : rise >= 0.0                           ? Line::rising
                                                     : Line::falling;
        return;
    }

    bend = tension > 0.0f ? Bend::late : Bend::early;
    const double magnitude = std::abs (static_cast<double> (tension));
    const double k = 0.91 * std::pow ((magnitude + 1.0e-20) * 1.2, 0.41);
    h = k / (1.0 - k);
    expMinusOne = std::exp (h) - 1.0;
    perX = h / width;
    perRise = rise / expMinusOne;
}

template <typename PositionAt>
forcedinline void TensionSegment::renderAt (PositionAt positionAt, float* out, int numSamples, float scale) const noexcept
{
    const auto clamped = [] (double value) noexcept
    {
        const auto v = static_cast<float> (value);
        return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    };

    // Each bend as at() works it out, with e^u - 1 from the polynomial. The members are read
    // into locals: out could alias them for all the compiler knows, which cost every call a
    // test of the overlap.
    const float from = x0, to = x1;
    const double base = y0, top = y1, perStep = perX, perLevel = perRise;

    if (bend == Bend::late)
    {
        for (int i = 0; i < numSamples; ++i)
            out[i] = clamped (expm1Approx (static_cast<double> (scale * positionAt (i) - from) * perStep) * perLevel + base);
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
            out[i] = clamped (top - expm1Approx (static_cast<double> (to - scale * positionAt (i)) * perStep) * perLevel);
    }
}

template <TensionSegment::Line form, bool clamps, typename LanesAt, typename PositionAt>
forcedinline void TensionSegment::renderStraight (LanesAt lanesAt, PositionAt positionAt, float* out, int numSamples,
                                                  float scale) const noexcept
{
    // The line as at() works it out. From a position at or past the start the quotient is 0 or
    // more, so the value lies on the start's side of the end level unless the quotient rounds
    // past 1: of the clamp to 0..1 only the end's side can act (the other keeps every value,
    // NaN too), one instruction fewer a step. Where the width is a float, the scaled distance
    // from the start is at most the width (the end's distance, exact), so the quotient never
    // passes 1 and the clamp has nothing to do: then the lanes take none.
    int i = 0;

   #if defined (__GNUC__)
    // Eight positions a step; the compiler's own vectorising of the plain loop took twice the
    // instructions for the clamp.
    using Lanes = float __attribute__ ((vector_size (32)));
    using Wide = double __attribute__ ((vector_size (64)));
    const float from = x0;
    const double span = width, height = rise, base = y0;
    const auto floatSpan = static_cast<float> (width);
    const Lanes zero {}, one = zero + 1.0f;

    for (; i + 8 <= numSamples; i += 8)
    {
        Lanes x;
        lanesAt (i, x);
        x = scale * x - from;
        Lanes y;
        if constexpr (form == Line::unitRise)
        {
            y = x / floatSpan;
        }
        else if constexpr (form == Line::unitFall)
        {
            y = __builtin_convertvector (base - __builtin_convertvector (x, Wide) / span, Lanes);
            if constexpr (clamps)
                y = y < zero ? zero : y;
        }
        else
        {
            y = __builtin_convertvector (__builtin_convertvector (x, Wide) / span * height + base, Lanes);
            if constexpr (clamps && form == Line::rising)
                y = y > one ? one : y;
            else if constexpr (clamps)
                y = y < zero ? zero : y;
        }
        std::memcpy (out + i, &y, sizeof (y));
    }
   #else
    juce::ignoreUnused (lanesAt);
   #endif

    if (i < numSamples)
        straightTail<form == Line::falling || form == Line::unitFall> (positionAt, i, out, numSamples, scale);
}

template <bool falls, typename PositionAt>
void TensionSegment::straightTail (PositionAt positionAt, int i, float* out, int numSamples, float scale) const noexcept
{
    const float from = x0;
    const double span = width, height = rise, base = y0;

    for (; i < numSamples; ++i)
    {
        const auto v = static_cast<float> (static_cast<double> (scale * positionAt (i) - from) / span * height + base);
        if constexpr (falls)
            out[i] = v < 0.0f ? 0.0f : v;
        else
            out[i] = v > 1.0f ? 1.0f : v;
    }
}

template <typename LanesAt, typename PositionAt>
forcedinline void TensionSegment::renderLine (LanesAt lanesAt, PositionAt positionAt, float* out, int numSamples,
                                              float scale) const noexcept
{
    if (floatWidth)
    {
        switch (line)
        {
            case Line::unitRise: renderStraight<Line::unitRise, false> (lanesAt, positionAt, out, numSamples, scale); break;
            case Line::unitFall: renderStraight<Line::unitFall, false> (lanesAt, positionAt, out, numSamples, scale); break;
            case Line::rising: renderStraight<Line::rising, false> (lanesAt, positionAt, out, numSamples, scale); break;
            case Line::falling:
            default: renderStraight<Line::falling, false> (lanesAt, positionAt, out, numSamples, scale); break;
        }
        return;
    }

    // A unit rise takes a float width; the general rise would give its bits too.
    switch (line)
    {
        case Line::unitFall: renderStraight<Line::unitFall, true> (lanesAt, positionAt, out, numSamples, scale); break;
        case Line::unitRise:
        case Line::rising: renderStraight<Line::rising, true> (lanesAt, positionAt, out, numSamples, scale); break;
        case Line::falling:
        default: renderStraight<Line::falling, true> (lanesAt, positionAt, out, numSamples, scale); break;
    }
}

KW_VECTOR_CLONES void TensionSegment::renderBend (const float* x, float start, float increment, float* out,
                                                  int numSamples, float scale) const noexcept
{
    if (x != nullptr)
        renderAt ([x] (int i) noexcept { return x[i]; }, out, numSamples, scale);
    else
        renderAt ([start, increment] (int k) noexcept { return start + static_cast<float> (k + 1) * increment; },
                  out, numSamples, scale);
}

KW_VECTOR_CLONES void TensionSegment::render (const float* x, float* out, int numSamples, float scale) const noexcept
{
    if (bend != Bend::none)
    {
        renderBend (x, 0.0f, 0.0f, out, numSamples, scale);
        return;
    }

    const auto positionAt = [x] (int i) noexcept { return x[i]; };

    const auto lanesAt = [x] (int i, auto& lanes) noexcept { std::memcpy (&lanes, x + i, sizeof (lanes)); };

    renderLine (lanesAt, positionAt, out, numSamples, scale);
}

KW_VECTOR_CLONES void TensionSegment::renderRun (float start, float increment, float* out, int numSamples,
                                                 float scale) const noexcept
{
    if (bend != Bend::none)
    {
        renderBend (nullptr, start, increment, out, numSamples, scale);
        return;
    }

    // As PhaseRamp::steadyPhaseAt gives a run that does not wrap.
    const auto positionAt = [start, increment] (int k) noexcept { return start + static_cast<float> (k + 1) * increment; };

   #if defined (__GNUC__)
    // The lanes keep their counts as floats moved on by 8: whole numbers below 2^24 (a run is
    // one block), so exactly the converted indexes, without converting an index (and adding
    // one to it) every step. They are asked for in order.
    using Counts = float __attribute__ ((vector_size (32)));
    Counts counts { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f };
    const auto lanesAt = [&counts, start, increment] (int, auto& lanes) noexcept
    {
        lanes = start + counts * increment;
        counts += 8.0f;
    };
   #else
    const auto lanesAt = [] (int, auto&) noexcept {};
   #endif

    renderLine (lanesAt, positionAt, out, numSamples, scale);
}
