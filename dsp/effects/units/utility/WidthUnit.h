#pragma once

#include <juce_dsp/juce_dsp.h>

/** Stereo width by mid/side: e = 1 leaves the pair, 0 makes it mono, above 1 widens (the
    side against the mid grows as e while the louder of the two stays in bounds). Works on
    the first two channels in place; a one-channel block passes. */
class WidthUnit : public juce::dsp::ProcessorBase
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Width e, at least 0; reached by a linear ramp of 1 ms, stepped every 64 samples. */
    void setWidth (float e) noexcept { width.setTargetValue (std::isfinite (e) ? juce::jmax (0.0f, e) : 1.0f); }

    static constexpr int updateInterval = 64;

private:
    double sampleRate = 48000.0;
    juce::SmoothedValue<float> width { 1.0f };
    int countdown = 0;
    float midScale = 0.5f, sideScale = 0.5f;
};
