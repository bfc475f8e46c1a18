#pragma once

#include "dsp/effects/units/distortion/OversampledShaper.h"

#include <array>

/** Oversampled clipper with four curves: 0 "Hard" (the clamp to +-1 with first-order
    antiderivative anti-aliasing), 1 "Soft" (x / sqrt (x^2 + 1)), 2 "Cubic" (c - c^3 / 3 of
    the clamped input) and 3 "Sine" (0.9 sin (pi x / 2), the phase held to +-3.236). */
class ClipperUnit : public OversampledShaper
{
public:
    static constexpr int maxChannels = 2;
    enum Mode { hard = 0, soft, cubic, sine };

    void setMode (int newMode) noexcept { mode = juce::jlimit (0, 3, newMode); }

    /** The static curves of modes 1 to 3 (mode 0's static curve is the clamp). */
    static float curve (int mode, float x) noexcept;

protected:
    void prepareShaper (const juce::dsp::ProcessSpec&) override {}
    void resetShaper() noexcept override { previousInput = {}; }
    void shape (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    int mode = hard;
    std::array<float, maxChannels> previousInput {};
};
