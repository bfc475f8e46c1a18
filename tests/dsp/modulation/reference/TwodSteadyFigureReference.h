#pragma once

#include "dsp/modulation/TwodShapes.h"

/** The 2-D LFO's figure over a steady run (the k-th sample at start + k d) for a steady shape,
    as evalSteadyTwodFigure made it before each stretch's bend and theta's multiples were taken
    into turned bases: per stretch of 64 the sine and cosine of its first phase, per sample
    theta as those turned by the sine and cosine of 2 pi k d, then the figure from theta and
    the bend by the angle-sum and double-angle rules. Sample by sample, the same arithmetic;
    the fast kernel is held to it. */
void referenceSteadyTwodFigure (int type, float* x, float* y, float start, float increment, int numSamples,
                                TwodSinCos bend, float scale) noexcept;
