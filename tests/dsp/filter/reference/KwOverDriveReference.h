#pragma once

// Today's KwOverDrive as it was before the filter kernels were fused (a multiply, a clip and
// the curve in passes of their own), kept as the reference the fast forms are held to
// (tests) and timed against (bench).

#include "dsp/common/RationalSaturation.h"

#include <juce_dsp/juce_dsp.h>

namespace reference
{
/** Smoothed, level-compensated soft-clipping drive: y = fastTanh (x * preGain) * postGain,
    the two gains following the drive amount so that the level stays about the same. */
class KwOverDrive : public juce::dsp::ProcessorBase
{
public:
    KwOverDrive();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Drive amount 0..1; the stage ramps to 0.7 times it. */
    void setDrive (float amount);

    float getPreGain() const noexcept { return preGain; }
    float getPostGain() const noexcept { return postGain; }

    /** Rational tanh: x (x^2 + 27) / (9 x^2 + 27), saturating to +-1 beyond +-3 (the
        rational is exactly +-1 at +-3, so clamping its input gives the same curve and
        lets loops over it vectorise). */
    static float fastTanh (float x) noexcept { return RationalSaturation::clamped (x); }

    static constexpr int gainUpdateInterval = 64;

private:
    void updateGains() noexcept;
    void processSamples (const juce::dsp::AudioBlock<float>& block) const noexcept;

    juce::SmoothedValue<float> driveRamp { 0.0f };
    float preGain = 0.0f;
    float postGain = 0.0f;
};
} // namespace reference
