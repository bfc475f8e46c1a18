#pragma once

#include "dsp/common/LinearDelayRing.h"

#include <array>
#include <juce_dsp/juce_dsp.h>

/** Haas stage: delays one side of a stereo signal by up to 40 ms. A control value below
    0.5 delays the left channel, above 0.5 the right one, 0.5 neither. A new delay time is
    reached by a very slow glide (a 0.13 Hz one-pole on the read position), so large moves
    take seconds. Two channels at most; further channels pass unchanged. The delay lines and
    the glide are the framework's (DelayLine, FirstOrderTPTFilter), written out inline: the
    same samples. */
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
    static double onePoleCoefficient (double sampleRate) noexcept;

    juce::dsp::ProcessSpec spec { 44100.0, 512, 2 };
    // The framework's one-pole TPT low-pass on each side's delay, its arithmetic written out.
    // Double precision: in float the glide's steps vanish in the rounding some samples short
    // of a long delay (at 48 kHz about 7 samples short of 1920), so it would never settle.
    double smoothing = 0.0;
    std::array<double, 2> smootherStates {};
    std::array<float, 2> delayTargets {};
    // The framework's delay line with linear interpolation, one per side.
    std::array<LinearDelayRing, 2> delayLines;
};
