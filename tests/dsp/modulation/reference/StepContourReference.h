#pragma once

#include <juce_dsp/juce_dsp.h>

/** A step stage's drawn contour as the stage played it before the table was read in closed
    form along the count: each sample's phase from the stage's start (start + count x
    increment, held at end) rounded to float, the shape's table (JUCE's transform) at it,
    times the value; a gated stage silent from the first phase at stageEnd. Counts run from
    firstCount. Tests hold the stage to it. */
void referenceStepContour (const juce::dsp::LookupTableTransform<float>& table, double start, double increment,
                           double firstCount, float value, bool gated, float* out, int numSamples) noexcept;
