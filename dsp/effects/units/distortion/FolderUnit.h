#pragma once

#include "dsp/effects/units/distortion/OversampledShaper.h"

#include <array>

/** Oversampled wavefolder: three parabolic folding stages after a gain of -1.9342 g,
    so that |y0| up to 2 folds the output eight times within +-1. The stages fold only
    inside |y0| <= 2.5 and explode beyond, so y0 is first wrapped into -2..2 with period 4
    (the curve is 0 at both ends, which keeps the wrap continuous): hot inputs and high
    gains keep folding. The fold gain g ramps per channel over 50 ms worth of host samples. */
class FolderUnit : public OversampledShaper
{
public:
    static constexpr int maxChannels = 2;

    void setFoldGain (float newGain) noexcept;

    /** The fold curve of one sample at gain g. */
    static float fold (float x, float g) noexcept;

protected:
    void prepareShaper (const juce::dsp::ProcessSpec& processingSpec) override;
    void resetShaper() noexcept override;
    void shape (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    float foldGain = 0.0f;
    std::array<juce::SmoothedValue<float>, maxChannels> gainRamps;
};
