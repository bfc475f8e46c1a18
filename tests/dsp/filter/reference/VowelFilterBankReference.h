#pragma once

// The formant engine's mix of its four vowel filters as the engine did it before the filter
// kernels were fused (a copy of the input per filter, each filter's passes, then passes that
// weight and sum them), kept as the reference the fast forms are held to (tests) and timed
// against (bench). Its interface is VowelFilterBank's.

#include "tests/dsp/filter/reference/KwVowelFilter2Reference.h"

#include <array>

namespace reference
{
class VowelFilterBank
{
public:
    static constexpr int numFilters = 4;

    VowelFilterBank();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();

    KwVowelFilter2& getFilter (int k) noexcept { return filters[(size_t) k]; }

    void setWeightTarget (int k, float weight) noexcept { weights[(size_t) k].setTargetValue (weight); }
    void setOutputGainDecibels (float decibels) noexcept { outputGain.setGainDecibels (decibels); }

    void process (const juce::dsp::AudioBlock<float>& io) noexcept;

private:
    std::array<KwVowelFilter2, numFilters> filters;
    std::array<juce::SmoothedValue<float>, numFilters> weights;
    juce::dsp::Gain<float> outputGain;
    juce::AudioBuffer<float> workBuffer;
};
} // namespace reference
