#pragma once

#include <juce_dsp/juce_dsp.h>

/** A table read over a block as the step contour and the LFO's saturation ran it before the
    block form: JUCE's transform one sample at a time, times gain. */
void referenceTableRead (const juce::dsp::LookupTableTransform<float>& table, const float* in, float* out,
                         int numSamples, float gain) noexcept;
