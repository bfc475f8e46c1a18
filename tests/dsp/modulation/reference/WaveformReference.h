#pragma once

#include <juce_dsp/juce_dsp.h>

/** The LFO waveforms and the 2-D LFO figures as they were before the fast builds: the same
    arithmetic, built as the test tree is. Tests hold the library's kernels to them (the
    waveforms bit for bit, the figures within -100 dB); the bench prints their ratio. */
void referencePhaseToWaveform (const juce::dsp::AudioBlock<float>& block, int shape, bool invert) noexcept;
void referenceEvalTwodShape (int type, float* x, float* y, const float* phase, int numSamples) noexcept;

/** referenceEvalTwodShape, then each X and Y times scale and then times 0.5, as the 2-D LFO
    worked its figures out before the angle-sum forms; other types scale and halve x and y. */
void referenceEvalScaledTwodShape (int type, float* x, float* y, const float* phase, int numSamples, float scale) noexcept;
