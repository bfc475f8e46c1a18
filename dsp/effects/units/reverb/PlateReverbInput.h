#pragma once

#include "dsp/effects/units/reverb/DiffusionAllpass.h"
#include "dsp/common/LinearDelay.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The plate's input stage: stereo folded to mono, a pre-delay of up to 0.52 s (gliding
    over 30 ms), a 12 kHz band limit (held below 0.49 x the rate) and four diffusing
    allpasses of 139, 107, 379 and 277 samples. A stereo block leaves with both channels
    equal; a mono block is processed on its one channel. */
class PlateReverbInput : public juce::dsp::ProcessorBase
{
public:
    PlateReverbInput() = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Clears the filter, the diffusers and the pre-delay; snaps the pre-delay glide. */
    void reset() override;

    /** Pre-delay in samples (clamped to what the line holds). */
    void setPreDelay (float samples) noexcept;

    /** Stage i (0..3 the diffusers, 4 the band limit) passes its input when bypassed. */
    void setStageBypassed (int stage, bool bypassed) noexcept { bypass[(size_t) stage] = bypassed; }

    static constexpr double maxPreDelaySeconds = 0.52;
    static constexpr std::array<int, 4> diffuserLengths { 139, 107, 379, 277 };

    /** Samples held by the pre-delay and the diffusers. */
    size_t getMemorySamples() const noexcept;

private:
    /** The framework's linear-interpolating delay line, sample for sample, in a ring of its own. */
    LinearDelay preDelay;
    juce::SmoothedValue<float> preDelayRamp { 0.0f };
    /** The band limit: the framework's first-order TPT low-pass arithmetic, inline. */
    float bandLimitGain = 0.0f, bandLimitState = 0.0f;
    std::array<DiffusionAllpass, 4> diffusers;
    std::array<bool, 5> bypass {};
    double sampleRate = 48000.0;
};
