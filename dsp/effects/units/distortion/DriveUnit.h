#pragma once

#include "dsp/effects/units/distortion/OversampledShaper.h"

#include <array>

/** Oversampled drive with three curves: 0 "OverDrive" (a normalised sine), 1 "Distortion"
    (a hard-driven cubic over a low-passed copy of the input, then low-passed), 2
    "Saturation" (unity up to a knee that the drive lowers, then a soft bend to the limit).
    The drive 0..1 ramps per channel over 3 ms worth of host samples. */
class DriveUnit : public OversampledShaper
{
public:
    static constexpr int maxChannels = 2;
    enum Mode { overDrive = 0, distortion, saturation };

    void setMode (int newMode) noexcept { mode = juce::jlimit (0, 2, newMode); }
    /** Drive b, 0..1. */
    void setDrive (float newDrive) noexcept;

    /** One sample of the overdrive and saturation curves at drive b. */
    static float overDriveCurve (float x, float b) noexcept;
    static float saturationCurve (float x, float b) noexcept;
    /** The distortion curve of a sample x over its low-passed copy p, before the final
        halving and low-pass. */
    static float distortionCurve (float x, float p, float b) noexcept;

protected:
    void prepareShaper (const juce::dsp::ProcessSpec& processingSpec) override;
    void resetShaper() noexcept override;
    void shape (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    int mode = overDrive;
    float drive = 0.0f;
    std::array<juce::SmoothedValue<float>, maxChannels> driveRamps;
    juce::dsp::FirstOrderTPTFilter<float> preFilter, postFilter;
    juce::AudioBuffer<float> scratch;
};
