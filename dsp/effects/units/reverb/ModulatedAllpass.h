#pragma once

#include "dsp/effects/units/reverb/PlateDelayRing.h"

#include <juce_dsp/juce_dsp.h>

/** The plate tank's input allpass: its length sways by up to twice the excursion below the
    nominal length under a sine LFO that is re-read every 64 samples; w = u g + x, written;
    y = u - g w, with u the interpolated read. */
class ModulatedAllpass
{
public:
    ModulatedAllpass();

    /** Length and excursion in samples; the LFO runs at its rate for sampleRate (at least
        1000 Hz). Allocates and clears. */
    void prepare (double sampleRate, int lengthInSamples, float coefficient, float excursionInSamples);
    /** Clears the ring; the LFO keeps its phase. */
    void reset() noexcept;

    void setLfoRate (float hz) noexcept { step = juce::jmax (0.0f, hz) * inverseRate; }
    /** 0..1: scales the excursion. */
    void setDepth (float newDepth) noexcept { depth = juce::jlimit (0.0f, 1.0f, newDepth); }

    float processSample (float x) noexcept
    {
        phase += step;
        phase -= std::floor (phase);

        if (--countdown <= 0)
            updateDistance();

        const float u = ring.readInterpolated (distance);
        const float w = u * g + x;
        ring.write (w);
        return u - g * w;
    }

    size_t getMemorySamples() const noexcept { return ring.getSize(); }

    static constexpr int updateInterval = 64;

private:
    void updateDistance() noexcept;

    PlateDelayRing ring;
    juce::dsp::LookupTableTransform<float> sine;
    int length = 1;
    float g = 0.7f;
    float excursion = 16.0f;
    float depth = 1.0f;
    float phase = 0.0f;
    float step = 0.0f;
    float inverseRate = 1.0f / 48000.0f;
    int countdown = 0;
    float distance = 1.0f;
};
