/*
 * Turns a block of phases in place into an LFO signal by up to four passes, each reading what the
 * one before left in data, so their order matters.
 */
#include "tests/dsp/modulation/reference/LfoSignalReference.h"

#include "tests/dsp/modulation/reference/TableReadReference.h"
#include "tests/dsp/modulation/reference/WaveformReference.h"

void referenceLfoSignal (float* data, int numSamples, int waveform, bool invert, bool squared,
                         const juce::dsp::LookupTableTransform<float>* saturation, float shift) noexcept
{
    // AudioBlock takes an array of channel pointers, hence the array of one; the block refers to
    // data and copies nothing.
    float* channels[] { data };
    referencePhaseToWaveform (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (numSamples)), waveform, invert);

    if (squared)
        for (int i = 0; i < numSamples; ++i)
            data[i] *= data[i];

    if (saturation != nullptr)
        referenceTableRead (*saturation, data, data, numSamples, 1.0f);

    if (shift != 0.0f)
        for (int i = 0; i < numSamples; ++i)
            data[i] += shift;
}
