/*
 * Prepares the allpass and works out its read distance from a sine table; the per-sample code
 * holds that distance until the countdown runs out.
 */
#include "dsp/effects/units/reverb/ModulatedAllpass.h"

ModulatedAllpass::ModulatedAllpass()
{
    sine.initialise ([] (float p) { return std::sin (juce::MathConstants<float>::twoPi * p); }, 0.0f, 1.0f, 257);
}

void ModulatedAllpass::prepare (double sampleRate, int lengthInSamples, float coefficient, float excursionInSamples)
{
    length = lengthInSamples;
    g = coefficient;
    excursion = excursionInSamples;
    inverseRate = 1.0f / static_cast<float> (juce::jmax (1000.0, sampleRate));
    ring.allocate (length);
    // Last, because it derives the first distance from the length and excursion stored above.
    reset();
}

void ModulatedAllpass::reset() noexcept
{
    ring.clear();
    countdown = 0;
    updateDistance();
}

void ModulatedAllpass::updateDistance() noexcept
{
    countdown = updateInterval;
    // With length 100, excursion 16 and depth 1, the distance runs from 68 to 100.
    const float lfo = sine.processSample (phase) * depth;
    // The centre sits one excursion below the length, so the read stays inside it.
    distance = juce::jlimit (1.0f, static_cast<float> (length), lfo * excursion + static_cast<float> (length) - excursion);
}
