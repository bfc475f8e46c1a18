#pragma once

#include "dsp/effects/units/distortion/OversampledShaper.h"

#include <array>

/** Oversampled pulse modulation: the (optionally rectified) input, freed of DC by a
    20 Hz high-pass, is multiplied by a stepped pulse train. Each cycle rises in six steps
    of l ms by 4.1 times each (0.001 v up to about 4.75 v), holds the top for o ms, and
    starts again: l and o are the value curve (a table set at construction) of the pulse
    width and the train, so the
    pulse rate is 1000 / (6 l + o) Hz. The output is held to +-1. */
class PulseModUnit : public OversampledShaper
{
public:
    static constexpr int maxChannels = 2;
    enum Rectifier { none = 0, halfWave, fullWave };

    PulseModUnit();

    /** The oversampled process, then the output held to +-1 again: the downsampler's filter
        rings past the clamped steps (by up to about 2.3 on loud noise). */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    void setRectifierMode (int newMode) noexcept { rectifier = juce::jlimit (0, 2, newMode); }
    /** Pulse width w and train t (0..1, through the value curve) and amount v. */
    void setPulse (float width, float train, float amount) noexcept;

    /** Step length l and hold o in ms as the unit uses them: l at least 0.01 and 6 l + o
        at least 0.1, so the rate stays finite (l = 0 would divide by zero twice). */
    float getStepMs() const noexcept { return stepMs; }
    float getHoldMs() const noexcept { return holdMs; }
    /** Pulses per second. */
    float getPulseRateHz() const noexcept { return 1000.0f / (6.0f * stepMs + holdMs); }

protected:
    void prepareShaper (const juce::dsp::ProcessSpec& processingSpec) override;
    void resetShaper() noexcept override;
    void shape (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    juce::dsp::LookupTableTransform<float> curveTable;
    juce::dsp::FirstOrderTPTFilter<float> dcBlocker;
    int rectifier = none;
    float stepMs = 1.0f, holdMs = 1.0f, amount = 0.8f;
    double processingRate = 88200.0;
    double phase = 0.0;
    size_t shapedChannels = 0;
};
