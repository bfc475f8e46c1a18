#pragma once

#include <juce_dsp/juce_dsp.h>

/** An effect unit's own dry/wet mixer. It mixes like juce::dsp::DryWetMixer (two linear
    gain ramps, the same mixing rules, an optional dry delay for a wet latency) but owns
    no dry storage: its dry samples live in a block that the rack host hands in, shared by
    every unit, so a unit pushes and mixes within its own process. */
class KwFxDryWetStage
{
public:
    using MixingRule = juce::dsp::DryWetMixingRule;

    explicit KwFxDryWetStage (int maximumWetLatencyInSamples = 0);

    void setMixingRule (MixingRule newRule);
    /** 0 all dry .. 1 all wet; the gains ramp to their new values. */
    void setWetMixProportion (float newProportion);
    /** Delay of the dry samples, in samples, up to the maximum given at construction or
        by setMaximumWetLatency. */
    void setWetLatency (float latencyInSamples);
    /** Sizes the dry delay for wet latencies up to this many samples (allocates: before
        prepare, never while processing). */
    void setMaximumWetLatency (int maximumLatencyInSamples);
    void setRampTime (double seconds) noexcept { rampTime = seconds; }
    /** The block that stores the dry samples; its length bounds what may be pushed ahead. */
    void setDryStorage (juce::dsp::AudioBlock<float> storage) noexcept;

    void prepare (const juce::dsp::ProcessSpec& spec);
    /** Recomputes the gain targets from the proportion and the rule. */
    void update();
    /** Ramp lengths from the ramp time; both gains jump to their targets; the store empties. */
    void reset();

    /** Appends dry samples (up to the store's channel count) to the store. */
    void pushDrySamples (juce::dsp::AudioBlock<const float> drySamples);
    /** Scales the wet block by the wet gain and adds the stored dry samples times the dry gain. */
    void mixWetSamples (juce::dsp::AudioBlock<float> wetSamples);

    float getDryGainTarget() const noexcept { return dryVolume.getTargetValue(); }
    float getWetGainTarget() const noexcept { return wetVolume.getTargetValue(); }

private:
    juce::SmoothedValue<float> dryVolume, wetVolume;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Thiran> dryDelayLine;
    juce::dsp::AudioBlock<float> dryStorage;
    float mix = 1.0f;
    MixingRule rule = MixingRule::linear;
    double sampleRate = 44100.0;
    double rampTime = 0.05;
    size_t readPosition = 0;
    size_t storedCount = 0;
    int maximumWetLatency = 0;
};
