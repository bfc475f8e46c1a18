#pragma once

// Today's KwHaas as it was before the filter kernels were made fast (the framework's delay
// lines and smoother, a call each a sample), kept as the reference the fast forms are held
// to (tests) and timed against (bench).

#include <array>
#include <juce_dsp/juce_dsp.h>

namespace reference
{
/** Haas stage: delays one side of a stereo signal by up to 40 ms. A control value below
    0.5 delays the left channel, above 0.5 the right one, 0.5 neither. A new delay time is
    reached by a very slow glide (a 0.13 Hz one-pole on the read position), so large moves
    take seconds. Two channels at most; further channels pass unchanged. */
class KwHaas : public juce::dsp::ProcessorBase
{
public:
    KwHaas();

    /** Sizes both lines for 50 ms (which clears them) and zeroes the glide; the delay
        targets stay as they were. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Zeroes the glide only: the lines keep their contents and positions. */
    void reset() override;
    /** Empties both lines, for an owner whose reset must forget what it heard. */
    void clearLines() noexcept;

    /** Control value 0..1 to the two delay targets, at the prepared sample rate. */
    void setHaas (float amount) noexcept;

    /** Delay target of side 0 (left) or 1 (right), in samples. */
    float getDelayTarget (int side) const noexcept { return delayTargets[(size_t) side]; }

    static constexpr float maximumDelaySeconds = 0.04f;
    static constexpr float lineSeconds = 0.05f;
    static constexpr double glideFrequency = 0.13;
    /** A glide within this many samples of its target reads the target itself. */
    static constexpr float settledDistance = 0.1f;

private:
    void processChannel (float* samples, int numSamples, int channel) noexcept;

    using Line = juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>;

    juce::dsp::ProcessSpec spec { 44100.0, 512, 2 };
    // Double precision: in float the glide's steps vanish in the rounding some samples short
    // of a long delay (at 48 kHz about 7 samples short of 1920), so it would never settle.
    juce::dsp::FirstOrderTPTFilter<double> delaySmoother;
    std::array<float, 2> delayTargets {};
    std::array<Line, 2> delayLines;
};
} // namespace reference
