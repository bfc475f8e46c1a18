#pragma once

#include <juce_dsp/juce_dsp.h>

/** The LFO waveforms and the 2-D LFO figures as they were before the fast builds: the same
    arithmetic, built as the test tree is. Tests hold the library's kernels to them bit for
    bit; the bench prints their ratio. */
void referencePhaseToWaveform (const juce::dsp::AudioBlock<float>& block, int shape, bool invert) noexcept;
void referenceEvalTwodShape (int type, float* x, float* y, const float* phase, int numSamples) noexcept;
