#pragma once

#include "dsp/common/PhaseRamp.h"

#include <juce_dsp/juce_dsp.h>

/** Tremolo: every channel multiplied by one LFO (a sine from 0 up to 1 and back) and
    mixed with the dry signal by the depth. Channels beyond those prepared pass unchanged. */
class TremoloUnit : public juce::dsp::ProcessorBase
{
public:
    TremoloUnit();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** LFO rate in Hz (its magnitude counts), ramped over 0.5 ms. */
    void setRate (float hz) noexcept { rateRamp.setTargetValue (std::isfinite (hz) ? hz : 0.0f); }
    /** Tempo in BPM (at least 10) for the phase generator's beat length. */
    void setTempo (float bpm) noexcept { phases.setTempo (bpm); }
    /** Depth 0..1: the mixer's wet proportion (0 gives the input unchanged). */
    void setDepth (float depth) noexcept { mixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, depth)); }

    const PhaseRamp& getPhaseRamp() const noexcept { return phases; }

private:
    double sampleRate = 48000.0;
    int maxBlock = 512;
    size_t numChannels = 1;
    PhaseRamp phases;
    juce::SmoothedValue<float> rateRamp { 1.0f };
    juce::dsp::LookupTableTransform<float> waveform;
    juce::AudioBuffer<float> scratch;
    juce::dsp::DryWetMixer<float> mixer;
};
