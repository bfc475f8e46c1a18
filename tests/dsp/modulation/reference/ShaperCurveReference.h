#pragma once

#include "dsp/modulation/ShaperCurve.h"

/** The shaper curve as the engine played it before its runs went through in one pass: one
    segment look-up test and one double-precision exponential per sample. Tests hold the fast
    kernel to it; the bench prints their ratio. */
void referenceRenderShaperCurve (const ShaperUnitData::PointList& points, float* samples, int numSamples) noexcept;
