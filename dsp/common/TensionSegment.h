#pragma once

#include <cmath>

/** One bent segment from (x0, y0) to (x1, y1) with its tension, its constants worked out
    once: a straight line for |tension| < 0.001, otherwise an exponential bend, rising late
    for positive tension and early for negative. tensionCurve draws through it, so a loop
    that evaluates one segment at many points gets the same values for one exponential each. */
class TensionSegment
{
public:
    TensionSegment (float x0, float y0, float x1, float y1, float tension) noexcept;

    /** The segment at x, worked out in double precision (inline: curves call it per sample). */
    float at (float x) const noexcept;

    /** out[i] = at (scale x[i]) clamped to 0..1, for x[i] within the segment (scale x[i]
        from x0 to x1): the exponential through a polynomial instead of the library's, within
        1e-9 of at, so the loop vectorises. out may be x. */
    void render (const float* x, float* out, int numSamples, float scale) const noexcept;

    /** render over the positions start + k increment (k from 1, each in float), worked out
        as they are read instead of read from a block: the same values as render gives them,
        for runs of up to 2^24 samples (one block). */
    void renderRun (float start, float increment, float* out, int numSamples, float scale) const noexcept;

private:
    enum class Bend { none, late, early };

    /** render's work for a bend, over x or (x null) renderRun's positions: apart, so that the
        straight segments' calls do not set up the bends' registers. */
    void renderBend (const float* x, float start, float increment, float* out, int numSamples, float scale) const noexcept;

    /** renderBend's loops, the i-th position from positionAt (i). */
    template <typename PositionAt>
    void renderAt (PositionAt positionAt, float* out, int numSamples, float scale) const noexcept;

    /** The form of a straight segment's arithmetic: rising (or level), falling, rising from
        level 0 to 1 over a width a float holds (float arithmetic gives it bit for bit), or
        falling from 1 to 0 (no product with the rise). */
    enum class Line { rising, falling, unitRise, unitFall };

    /** render's loops for a straight segment: lanesAt (i, lanes) gives positions i..i+7,
        positionAt (i) the i-th alone; clamps is whether the lanes clamp (a float width needs
        no clamp). renderLine picks the form. */
    template <Line form, bool clamps, typename LanesAt, typename PositionAt>
    void renderStraight (LanesAt lanesAt, PositionAt positionAt, float* out, int numSamples, float scale) const noexcept;

    template <typename LanesAt, typename PositionAt>
    void renderLine (LanesAt lanesAt, PositionAt positionAt, float* out, int numSamples, float scale) const noexcept;

    /** renderStraight's samples from i past its lanes, out of line: the lanes' calls (a block
        is whole lanes) then leave its registers alone. */
    template <bool falls, typename PositionAt>
   #if defined (__GNUC__)
    __attribute__ ((noinline))
   #endif
    void straightTail (PositionAt positionAt, int i, float* out, int numSamples, float scale) const noexcept;

    Bend bend = Bend::none;
    Line line = Line::rising;         // for Bend::none
    bool floatWidth = false;          // whether a float holds the width
    float x0 = 0.0f, x1 = 0.0f;       // distances from them are taken in float, then widened
    double y0 = 0.0, y1 = 0.0;
    double width = 1.0, rise = 0.0;   // max (x1 - x0, 1) and y1 - y0
    double h = 0.0, expMinusOne = 1.0;  // the bend and e^h - 1
    double perX = 0.0, perRise = 0.0;   // h / width and rise / (e^h - 1), for render
};

inline float TensionSegment::at (float x) const noexcept
{
    switch (bend)
    {
        case Bend::late:
            return static_cast<float> ((std::exp (static_cast<double> (x - x0) / width * h) - 1.0) / expMinusOne * rise + y0);
        case Bend::early:
            return static_cast<float> (y1 - (std::exp (static_cast<double> (x1 - x) / width * h) - 1.0) / expMinusOne * rise);
        case Bend::none:
        default:
            return static_cast<float> (static_cast<double> (x - x0) / width * rise + y0);
    }
}
