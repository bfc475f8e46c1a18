#pragma once

// Today's ResoBandSvf as it was before the filter kernels were fused (one band a pass),
// kept as the reference the fast forms are held to (tests) and timed against (bench).

#include "tests/dsp/filter/reference/MorphSvfReference.h"

namespace reference
{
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

private:
    std::array<float, maxChannels> g {}, h {}, r {};
    std::array<float, maxChannels> s1 {}, s2 {};
    float sampleRate = 44100.0f;
    float inverseSampleRate = 1.0f / 44100.0f;
    float cutoff = 1000.0f;
    float q = 0.70710677f;
};
} // namespace reference
