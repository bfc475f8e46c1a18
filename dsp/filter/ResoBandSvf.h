#pragma once

#include "dsp/filter/MorphSvf.h"

/** Plain stereo band-pass state-variable filter (topology-preserving, no saturation);
    its peak gain at the cutoff equals Q. Two channels at most. */
class ResoBandSvf
{
public:
    static constexpr int maxChannels = 2;

    void prepare (const juce::dsp::ProcessSpec& spec);

    void setCutoff (float newCutoffHz) noexcept { cutoff = newCutoffHz; }
    void setQ (float newQ) noexcept             { q = newQ; }
    void updateCoefficients() noexcept;

    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;
    void zeroStates() noexcept;

    /** For the fused loops (FilterKernels::resoBands), which run the three bands of the
        three-band-pass engine in place of process: the coefficients (g, g + r, h, 2 g, the
        same for both channels) and the states. */
    std::array<float, 4> getStepCoefficients() const noexcept { return { g[0], g[0] + r[0], h[0], 2.0f * g[0] }; }
    float* getFirstStates() noexcept { return s1.data(); }
    float* getSecondStates() noexcept { return s2.data(); }

private:
    std::array<float, maxChannels> g {}, h {}, r {};
    std::array<float, maxChannels> s1 {}, s2 {};
    float sampleRate = 44100.0f;
    float inverseSampleRate = 1.0f / 44100.0f;
    float cutoff = 1000.0f;
    float q = 0.70710677f;
};
