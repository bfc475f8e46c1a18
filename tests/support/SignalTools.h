#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Small measuring tools for DSP tests: sines in, levels in dB out. */
namespace SignalTools
{
/** Writes a sine into every channel; the phase carries on from call to call. */
void fillSine (juce::AudioBuffer<float>& buffer, double frequency, double sampleRate, float amplitude, double& phase);

/** Root mean square of one channel over a range (the rest of the buffer when length < 0). */
float rms (const juce::AudioBuffer<float>& buffer, int channel, int start = 0, int length = -1);

/** 20 log10 of a ratio, with a floor of -200 dB for silence. */
float decibels (float ratio);

/** Index of the sample of largest magnitude in one channel (the first of equals). */
int peakIndex (const juce::AudioBuffer<float>& buffer, int channel);

/** Clears the buffer and puts a unit impulse at sample 0 of its first two channels. */
void fillImpulse (juce::AudioBuffer<float>& buffer);

/** True when every sample of the buffer is finite. */
bool allFinite (const juce::AudioBuffer<float>& buffer);
} // namespace SignalTools
