#pragma once

#include "dsp/common/RampedGain.h"
#include "dsp/filter/KwVowelFilter2.h"

#include <array>
#include <vector>

/** The formant engine's four vowel filters on one input: each filter's output times its
    weight (a 5 ms ramp), the four summed, times 1.8 and an output gain (a 0.05 s ramp, from
    silence). The twelve band-passes run in one pass per sub-block (FilterKernels::formantBank)
    with the same samples as the filters' own passes. */
class VowelFilterBank
{
public:
    static constexpr int numFilters = 4;

    VowelFilterBank();

    /** Each filter holds two channels, whatever the spec says; the glide starts at 0.1. */
    void prepare (const juce::dsp::ProcessSpec& spec);
    /** Snaps the weights and the output gain and resets the filters. */
    void reset();

    KwVowelFilter2& getFilter (int k) noexcept             { return filters[(size_t) k]; }
    const KwVowelFilter2& getFilter (int k) const noexcept { return filters[(size_t) k]; }

    void setWeightTarget (int k, float weight) noexcept { weights[(size_t) k].setTargetValue (weight); }
    float getWeightTarget (int k) const noexcept         { return weights[(size_t) k].getTargetValue(); }
    void setOutputGainDecibels (float decibels) noexcept { outputGain.setGainDecibels (decibels); }

    /** One or two channels in place, at most the prepared block length; a mono block feeds
        both sides of each filter. */
    void process (const juce::dsp::AudioBlock<float>& io) noexcept;

private:
    std::array<KwVowelFilter2, numFilters> filters;
    std::array<juce::SmoothedValue<float>, numFilters> weights;
    RampedGain outputGain;
    // Each sample's gains as the fused loop takes them, and one ramp's values before they
    // are laid out.
    std::vector<float> bandGainLanes, weightLanes, outputGains;
};
