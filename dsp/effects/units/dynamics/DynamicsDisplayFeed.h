#pragma once

#include "dsp/effects/model/FxRecordFields.h"

#include <cmath>

/** Feeds a dynamics unit's display: the largest input level of every 512 processed samples
    goes into the record's lock-free level queue (dropped while the queue is full), and the
    reduction figure is stored beside it. Audio thread only. */
class DynamicsDisplayFeed
{
public:
    static constexpr int samplesPerLevel = 512;

    /** After a piece of n samples with this input peak and reduction (0..1). */
    void add (int numSamples, float inputPeak, float reduction, FxDisplayLevels& levels,
              RelaxedAtomic<float>& reductionValue) noexcept
    {
        if (std::isfinite (inputPeak))
            peak = juce::jmax (peak, inputPeak);
        counted += numSamples;

        while (counted >= samplesPerLevel)
        {
            levels.push (peak);
            reductionValue = reduction;
            counted -= samplesPerLevel;
            peak = counted > 0 && std::isfinite (inputPeak) ? inputPeak : 0.0f;
        }
    }

    void reset() noexcept
    {
        peak = 0.0f;
        counted = 0;
    }

private:
    float peak = 0.0f;
    int counted = 0;
};
