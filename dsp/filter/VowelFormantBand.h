#pragma once

#include <array>
#include <juce_dsp/juce_dsp.h>

/** One formant of a vowel filter: a stereo topology-preserving band-pass (peak gain Q)
    whose frequency glides toward its target and whose gain and Q follow short ramps.
    Coefficients are updated once per 32-sample sub-block. Two channels at most. */
class VowelFormantBand
{
public:
    /** Takes the rate (at least 1000 Hz) and sizes the gain (0.05 s) and Q (0.0009 s) ramps. */
    void prepare (double sampleRate);
    /** Snaps both ramps to their targets and zeroes the states. */
    void reset() noexcept;

    void setTargetFrequency (float hz) noexcept  { targetFrequency = hz; }
    void setGainTarget (float gain) noexcept     { gainRamp.setTargetValue (gain); }
    void setQTarget (float q) noexcept           { qRamp.setTargetValue (q); }
    /** Share of the distance to the target frequency covered per sub-block. */
    void setGlideCoefficient (float k) noexcept  { glide = k; }

    /** Band-passes the input into the output (same channel count, 1 or 2, and length). */
    void process (const juce::dsp::AudioBlock<const float>& input, const juce::dsp::AudioBlock<float>& output) noexcept;

    float getSmoothedFrequency() const noexcept { return smoothedFrequency; }

    /** For the fused loops (FilterKernels::formantBank), which stand in for process: the next
        sub-block's coefficients, the glide and the Q ramp one step on, as process works them
        out before each sub-block. */
    void startSubBlock() noexcept { updateCoefficients(); }
    /** The recursion's coefficients for that sub-block: g h, g + r and 2 g. */
    std::array<float, 3> getStepCoefficients() const noexcept { return { g * h, g + r, 2.0f * g }; }
    float* getFirstStates() noexcept { return s1.data(); }
    float* getSecondStates() noexcept { return s2.data(); }
    /** The gain ramp that process applies to the band's output, moving when it is smoothing at
        the start of a block, else its target throughout. */
    juce::SmoothedValue<float>& getGainRamp() noexcept { return gainRamp; }

    /** tan x by a rational approximation, close up to about 0.49 pi. */
    static float tanApprox (float x) noexcept;

    static constexpr int subBlockLength = 32;

private:
    void updateCoefficients() noexcept;

    float sampleRate = 44100.0f;
    float inverseSampleRate = 1.0f / 44100.0f;
    float targetFrequency = 500.0f;
    float g = 0.0f, h = 1.0f, r = 1.0f;
    std::array<float, 2> s1 {}, s2 {};
    float glide = 0.0001f;
    juce::SmoothedValue<float> gainRamp { 1.0f };
    juce::SmoothedValue<float> qRamp { 1.0f };
    float smoothedFrequency = 500.0f;
};
