#pragma once

#include "dsp/common/ClockedFinish.h"

#include <array>
#include <juce_dsp/juce_dsp.h>

/** One-pole smoother of a block of control values, run in place. */
class ParamSmoother
{
public:
    ParamSmoother() noexcept { setCoefficient (0.97190699f); } // exp (-2 pi / (0.005 * 44100)): 5 ms

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept { sampleRate = static_cast<float> (spec.sampleRate); }
    void reset() noexcept { state = 0.0f; }

    /** Smoothing time in seconds (callers pass 5 ms or more). */
    void setTime (float seconds) noexcept;

    /** Smooths the first n values of the block's first channel in place. */
    void processBlock (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept;

    /** The same, each value finished as it is written (the state stays the smoothed value):
        the bits of the finish run over the smoothed block afterwards. */
    void processBlock (const juce::dsp::AudioBlock<float>& block, int numSamples, const ClockedFinish& finish) noexcept;

    /** processBlock over values that all have the first one's bits (the caller knows they
        do): the same bits, with the part of the scan that follows from the input alone made
        once instead of for every eight values. */
    void processHeldBlock (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept;
    void processHeldBlock (const juce::dsp::AudioBlock<float>& block, int numSamples, const ClockedFinish& finish) noexcept;

    float getState() const noexcept { return state; }
    float getCoefficient() const noexcept { return coefficient; }

private:
    /** The coefficient, 1 minus it and the scan's powers of it. */
    void setCoefficient (float a) noexcept;

    template <bool held, typename Finish>
    void smoothBlock (const juce::dsp::AudioBlock<float>& block, int numSamples, Finish finish) noexcept;

    float sampleRate = 44100.0f;
    float coefficient = 0.0f;
    float inputGain = 1.0f;
    // a, a^2, a^3 and a^4 twice over, as processBlock's scan takes them in its lanes: worked
    // out when the time changes, not in every block.
    std::array<float, 8> powers {};
    // 1 - a, a, a^2 and a^4 in every lane, for the same reason.
    std::array<float, 8> gainLanes {}, coefficientLanes {}, squareLanes {}, fourthLanes {};
    float state = 0.0f;
};
