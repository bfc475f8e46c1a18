#pragma once

#include <juce_dsp/juce_dsp.h>

#include <vector>

/** Lowers a delay's wet signal while its input is loud: a peak envelope of the input
    (attack 100 ms, release set by the owner) gives one gain per sample, the threshold over
    the envelope once the envelope passes the threshold (at most 60 dB down). The higher the
    sensitivity, the lower the threshold: 0 dBFS at 0, -60 dBFS at 1. */
class DuckerStage : public juce::dsp::ProcessorBase
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    /** Works out the gains of the context's input block (one per sample); the block itself
        is left as it is. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Clears the envelope and sets every gain to 1. */
    void reset() override;

    /** 0..1. */
    void setSensitivity (float sensitivity) noexcept;
    void setReleaseSeconds (float seconds);

    /** Multiplies every channel of the block by the gains of the last process. */
    void applyGain (const juce::dsp::AudioBlock<float>& block) const noexcept;

    float getGain (int index) const noexcept { return gains[static_cast<size_t> (index)]; }

private:
    juce::dsp::BallisticsFilter<float> envelope;
    std::vector<float> gains;
    size_t gainCount = 0;
    float threshold = 1.0f;
    float releaseMs = 500.0f;
};
