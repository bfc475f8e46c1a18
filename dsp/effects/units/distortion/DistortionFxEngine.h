#pragma once

#include "dsp/effects/parts/ModulationFxEngine.h"
#include "dsp/effects/units/distortion/OversampledShaper.h"

/** What the oversampled distortion units share as rack units: non-finite input samples
    enter as 0 (a NaN would otherwise stay in the oversampler's and the dry delay's
    states), the unit reports its shaper's latency rounded to whole samples, and the base's
    dry/wet stage delays the dry signal by the shaper's own delay so the two stay aligned.
    The output gain ramps over 20 ms. */
class DistortionFxEngine : public ModulationFxEngine
{
public:
    using ModulationFxEngine::ModulationFxEngine;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    int getLatencySamples() const override { return getShaper().getLatencySamples(); }

    /** The unit's oversampled shaper. */
    virtual const OversampledShaper& getShaper() const noexcept = 0;

protected:
    /** Sets the output gain's target in dB (the panels' +-12 dB). */
    void setOutputGainDb (float dB) noexcept { outputGain.setTargetValue (juce::Decibels::decibelsToGain (dB)); }
    /** Snaps the output gain to its target; units call it from their resetUnit. */
    void resetOutputGain() noexcept { outputGain.setCurrentAndTargetValue (outputGain.getTargetValue()); }
    void applyOutputGain (const juce::dsp::AudioBlock<float>& block) noexcept { applyGain (outputGain, block); }

private:
    juce::SmoothedValue<float> outputGain { 1.0f };
};
