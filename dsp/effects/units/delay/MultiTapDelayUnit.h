#pragma once

#include "dsp/effects/units/delay/DelayUnitBase.h"

/** Four taps per channel at D, (1 + h) D, (1 + 2h) D and (1 + 3h) D, h the spread, summed
    through the loop stages; only the longest tap feeds back. The three shorter taps read
    one memory of the plain input (three memories would hold the same samples), the longest
    reads a memory of the input minus the feedback. */
class MultiTapDelayUnit : public DelayUnitBase
{
public:
    /** Spread h, 0..1, ramped over 0.2 s. */
    float spread = 0.1f;

    void reset() override;
    void updateParameters() override;
    size_t getMemoryBytes() const noexcept override;

    static constexpr double memorySeconds = 5.6;

private:
    void snapOwnRamps() noexcept override { spreadRamp.setCurrentAndTargetValue (spreadRamp.getTargetValue()); }
    void prepareMemories (const juce::dsp::ProcessSpec& spec) override;
    void resetMemories() override;
    float getMaximumDelaySamples() const noexcept override;
    void runLoop (const juce::dsp::AudioBlock<float>& block, int numChannels) noexcept override;

    using Memory = juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>;
    Memory plainMemory, loopMemory;
    juce::SmoothedValue<float> spreadRamp { 0.1f };
};
