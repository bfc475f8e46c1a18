#pragma once

/** The bent segment from (x0, y0) to (x1, y1) at x: a straight line for |tension| < 0.001,
    otherwise an exponential bend, rising late for positive tension and early for negative.
    The shaper engine and its editor both draw segments with it, so they agree. */
float tensionCurve (float x, float x0, float y0, float x1, float y1, float tension) noexcept;
