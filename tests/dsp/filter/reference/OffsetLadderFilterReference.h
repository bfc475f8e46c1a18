#pragma once

// Today's OffsetLadderFilter as it was before the filter kernels were fused (each channel
// through its own per-sample function), kept as the reference the fast forms are held to
// (tests) and timed against (bench).

#include <array>
#include <juce_dsp/juce_dsp.h>

namespace reference
{
/** Four-pole ladder filter in the manner of the framework's ladder (saturating input and
    feedback, six response modes), with a cutoff per channel: the right channel's cutoff
    sits a number of octaves away from the left one. The cutoff is not smoothed; the
    resonance ramps over 50 ms. Two channels at most. */
class OffsetLadderFilter
{
public:
    using Mode = juce::dsp::LadderFilterMode;
    static constexpr int maxChannels = 2;
    static constexpr int numStates = 5;

    OffsetLadderFilter();

    void prepare (const juce::dsp::ProcessSpec& spec);

    /** States to 0, ramps snapped to their targets. */
    void reset() noexcept;

    /** A new mode resets the filter; the current one changes nothing. */
    void setMode (Mode newMode) noexcept;

    /** Octaves between the right and the left channel's cutoff (applied by setCutoff). */
    void setOffset (float octaves) noexcept { offset = octaves; }

    /** Left cutoff in Hz; the right one follows it by the offset, held to 20 Hz .. maximum. */
    void setCutoff (float hz) noexcept;

    /** Resonance 0..1; 1 self-oscillates. */
    void setResonance (float resonance) noexcept;

    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

private:
    float processSample (float x, std::array<float, numStates>& s, float a1, float r) const noexcept;

    static constexpr float drive = 1.2f;
    static constexpr float drive2 = drive * 0.04f + 0.96f;
    float gain = 0.0f, gain2 = 0.0f;
    float comp = 0.5f;
    std::array<float, numStates> A {};
    std::array<std::array<float, numStates>, maxChannels> states {};
    std::array<float, maxChannels> cutoffTransform {};
    juce::SmoothedValue<float> resonanceRamp { 0.1f };
    juce::dsp::LookupTableTransform<float> saturation;
    Mode mode = Mode::LPF24;
    float cutoffScaler = -juce::MathConstants<float>::twoPi / 1000.0f;
    float cutoff = 200.0f;
    float offset = 0.0f;
    float maximumCutoff = 500.0f;
    static constexpr float minimumCutoff = 20.0f;
};
} // namespace reference
