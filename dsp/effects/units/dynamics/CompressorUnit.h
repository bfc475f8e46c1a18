#pragma once

#include <array>
#include <juce_dsp/juce_dsp.h>

/** Feed-forward peak compressor: a detector that follows peaks at once and falls with a
    quarter of the release time, a static curve (e / T)^(1/R - 1) above the threshold, and a
    gain smoothed with the attack while it falls and the release while it rises. Ratio,
    attack and release come as knob positions 0..1 through one value curve; all four inputs
    glide over 1 ms. Levels are linear (1 = 0 dB). */
class CompressorUnit : public juce::dsp::ProcessorBase
{
public:
    CompressorUnit();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Threshold T as a linear level, floored at 1e-6. */
    void setThreshold (float linearLevel) noexcept;
    /** Knob positions 0..1: R = curve x 9 + 1, attack (curve x 499 + 1) ms,
        release (curve x 1191.5 + 8.5) ms. */
    void setRatio (float position) noexcept { inputs[ratioInput].setTargetValue (juce::jlimit (0.0f, 1.0f, position)); }
    void setAttack (float position) noexcept { inputs[attackInput].setTargetValue (juce::jlimit (0.0f, 1.0f, position)); }
    void setRelease (float position) noexcept { inputs[releaseInput].setTargetValue (juce::jlimit (0.0f, 1.0f, position)); }

    /** The value curve of ratio, attack and release: (20^x - 1) / 19. */
    float curve (float position) const noexcept { return valueCurve.processSample (position); }
    /** Ratio R of the current inputs. */
    float getRatio() const noexcept { return ratio; }

    /** Largest detector input and largest gain of the last processed block. */
    float getInputPeak() const noexcept { return inputPeak; }
    float getGainPeak() const noexcept { return gainPeak; }

    /** Time constant k of the one-pole coefficients exp (k / samples). */
    static constexpr float timeConstant = -1.0f;

private:
    enum { thresholdInput, ratioInput, attackInput, releaseInput, numInputs };

    void updateDerived() noexcept;
    void processPiece (const juce::dsp::AudioBlock<float>& block) noexcept;

    double rate = 44100.0;
    juce::AudioBuffer<float> detector;
    float threshold = 1.0f, ratio = 1.0f, inverseRatio = 1.0f, exponent = 0.0f, thresholdFactor = 1.0f;
    float attackCoefficient = 0.0f, releaseCoefficient = 0.0f, detectorCoefficient = 0.0f;
    juce::dsp::LookupTableTransform<float> valueCurve;
    float envelope = 0.0f, gain = 1.0f, inputPeak = 0.0f, gainPeak = 1.0f;
    std::array<juce::SmoothedValue<float>, numInputs> inputs;
};
