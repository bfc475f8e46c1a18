#pragma once

#include <juce_dsp/juce_dsp.h>

/** A fixed dead-zone curve: inputs within +-0.222 give silence, beyond it the two
    squared branches q (3x) and q (-x) open up and the sum saturates through the rational
    curve, scaled by 0.75. Not oversampled; every channel is shaped; a bypassed context
    copies its input. */
class CrossoverShaper : public juce::dsp::ProcessorBase
{
public:
    void prepare (const juce::dsp::ProcessSpec&) override {}
    void reset() override {}
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** The curve of one sample. */
    static float shape (float x) noexcept;
};
