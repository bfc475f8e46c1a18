#pragma once

#include <juce_dsp/juce_dsp.h>

/** The LFO's signal before its smoother as the engine made it in separate passes over the
    block: the waveform, the square, the saturation table (JUCE's transform) and the shift,
    each skipped when off. The fast single pass is held to it. */
void referenceLfoSignal (float* data, int numSamples, int waveform, bool invert, bool squared,
                         const juce::dsp::LookupTableTransform<float>* saturation, float shift) noexcept;
