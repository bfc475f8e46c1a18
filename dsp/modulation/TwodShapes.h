#pragma once

#include <limits>

/** The six figures of the 2-D LFO (type 0..5), each a closed curve in -1..1 on both axes. */

struct TwodPoint
{
    float x = 0.0f;
    float y = 0.0f;
};

constexpr int numTwodShapes = 6;

/** The figure's angle per unit of its shape parameter (3.14 for figure 0 is deliberate).
    Inline: the engine asks it every piece. */
constexpr float twodShapeAngle (int type) noexcept
{
    constexpr float pi = 3.14159265358979f;

    switch (type)
    {
        case 0: return 3.14f;
        case 3: return 2.0f * pi;
        case 5: return 0.5f * pi;
        default: return pi;
    }
}

/** The point of a figure at phase t (0..1) with shape angle phi; (0, 0) for other types. */
TwodPoint twodShapePoint (int type, float t, float phi) noexcept;

/** The sine and cosine of an angle. */
struct TwodSinCos
{
    float sin = 0.0f;
    float cos = 1.0f;
};

/** sin phi and cos phi, to within about 5e-7 for phi up to a turn either way. */
TwodSinCos twodSinCos (float phi) noexcept;

/** Per sample: the figure at theta = 2 pi phase[i] with one shape angle phi for the whole
    block, handed as twodSinCos (phi); writes X times 0.5 scale into x[i] and Y times 0.5 scale
    into y[i] (for a figure, y is not read). Each figure is worked out from the sine and cosine of theta and
    of phi by the angle-sum rules, so one reduction serves all its terms; within about 1e-6 of
    the point twodShapePoint gives. Other types scale and halve x and y as they are. The phase
    may be the x block; y is apart from both. */
void evalTwodFigure (int type, float* x, float* y, const float* phase, int numSamples, TwodSinCos bend, float scale) noexcept;

/** As evalTwodFigure, with each sample's phi in y[i] on the way in (a gliding shape). */
void evalBentTwodFigure (int type, float* x, float* y, const float* phase, int numSamples, float scale) noexcept;

/** The sine and cosine of 2 pi k d for k = 1..64, d a steady phase increment, and of twice
    and four times that: a steady phase's figure turns the sine and cosine of its start (and
    of its multiples) by them instead of reducing each sample's phase. */
struct TwodTurns
{
    static constexpr int size = 64;

    float increment = std::numeric_limits<float>::quiet_NaN(); // none yet
    float sin[size] {};
    float cos[size] {};
    // Of 2 pi 2k d and 2 pi 4k d, for the figures made of theta's multiples.
    float sin2[size] {};
    float cos2[size] {};
    float sin4[size] {};
    float cos4[size] {};
};

/** Fills turns for the increment d (within about 3e-7 for k d up to 2^20 turns). */
void setTwodTurns (TwodTurns& turns, float increment) noexcept;

/** As evalTwodFigure for a valid type, the phases being those of a steady run
    (PhaseRamp::steadyRun): the k-th sample (k from 1) at start + k d, d being the turns'
    increment. One reduction in 64 samples: the start's sine and cosine, with the shape's
    angle summed in and theta's multiples worked out once a stretch, are turned by the
    turns' for each sample, within about 3e-7 of evalTwodFigure's. */
void evalSteadyTwodFigure (int type, float* x, float* y, float start, const TwodTurns& turns, int numSamples,
                           TwodSinCos bend, float scale) noexcept;

/** As evalSteadyTwodFigure, with each sample's phi in y[i] on the way in (a gliding shape):
    each sample's theta is the start's turned by the turns', its bend summed in as
    evalTwodFigure sums it. */
void evalSteadyBentTwodFigure (int type, float* x, float* y, float start, const TwodTurns& turns, int numSamples,
                               float scale) noexcept;

/** Appends a figure's preview: 101 points for t = 0, 0.01 .. 1 (the first starts a sub-path,
    the rest are lines), x = margin + width (0.5 + 0.5 size X), y = margin + height
    (0.5 - 0.5 size Y). Only the bounds' size is used. A template, so that this code stays
    free of the graphics module: the editor instantiates it with its path and rectangle. */
template <typename PathType, typename RectangleType>
void makeTwodShapePath (PathType& path, int type, const RectangleType& bounds, float margin, float shapeParam,
                        float size)
{
    if (type < 0 || type >= numTwodShapes)
        return;

    const auto width = static_cast<float> (bounds.getWidth());
    const auto height = static_cast<float> (bounds.getHeight());
    const float phi = shapeParam * twodShapeAngle (type);

    for (int i = 0; i <= 100; ++i)
    {
        const auto p = twodShapePoint (type, static_cast<float> (i) * 0.01f, phi);
        const float px = margin + width * (0.5f + 0.5f * size * p.x);
        const float py = margin + height * (1.0f - (0.5f + 0.5f * size * p.y));

        if (i == 0)
            path.startNewSubPath (px, py);
        else
            path.lineTo (px, py);
    }
}
