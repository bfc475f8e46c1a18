#pragma once

#include "dsp/common/ParamSmoother.h"

#include <array>
#include <cstdint>
#include <limits>

/** A smoother's passes over a constant input, repeated once the smoother has settled on it.

    A pass's values follow from the smoother's state and coefficient, the input, the length
    and the gain that finishes each value. A pass over a constant input that leaves the state
    as it found it is followed by the same pass, value for value, for as long as the input,
    the coefficient, the length and the gain stay: its values are kept and copied. */
class SettledSmoother
{
public:
    /** The longest pass kept: a piece of the rack. */
    static constexpr int maxKept = 64;

    /** Runs the smoother over the first n samples of the block's first channel, each value
        times gain (a gain of 1 leaves them as the smoother writes them). steadyInput tells
        that the samples hold one value: a settled pass that stands for this one then gives
        its values. Inline: only a steady input needs more than the smoother's pass. */
    void process (ParamSmoother& smoother, const juce::dsp::AudioBlock<float>& block, int numSamples, float gain,
                  bool steadyInput) noexcept
    {
        if (steadyInput)
            processSteady (smoother, block, numSamples, gain);
        else
            smoothScaled (smoother, block, numSamples, gain);
    }

    /** The smoother's pass over the first n samples of the block's first channel, each value
        times gain as it is written (a gain of 1 leaves them as the smoother writes them): the
        bits of the pass and then a scale by the gain. */
    static void smoothScaled (ParamSmoother& smoother, const juce::dsp::AudioBlock<float>& block, int numSamples,
                              float gain) noexcept
    {
        smoothScaled<false> (smoother, block, numSamples, gain);
    }

private:
    struct Pass
    {
        std::uint32_t input, state, coefficient, gain;
        int length;

        bool operator== (const Pass& other) const noexcept
        {
            return input == other.input && state == other.state && coefficient == other.coefficient
                   && gain == other.gain && length == other.length;
        }
    };

    void processSteady (ParamSmoother& smoother, const juce::dsp::AudioBlock<float>& block, int numSamples,
                        float gain) noexcept;

    /** smoothScaled, through the smoother's pass for held values when the caller knows the
        samples hold one value. */
    template <bool held>
    static void smoothScaled (ParamSmoother& smoother, const juce::dsp::AudioBlock<float>& block, int numSamples,
                              float gain) noexcept
    {
        // The gain as the finish of the smoother's pass: a shift of -0 leaves every value as it
        // is, and no value the smoother writes is without a number, so none reaches bounds
        // without end.
        constexpr float unbounded = std::numeric_limits<float>::infinity();

        if (gain != 1.0f)
        {
            const ClockedFinish finish { -0.0f, gain, -unbounded, unbounded };
            if constexpr (held)
                smoother.processHeldBlock (block, numSamples, finish);
            else
                smoother.processBlock (block, numSamples, finish);
        }
        else if constexpr (held)
        {
            smoother.processHeldBlock (block, numSamples);
        }
        else
        {
            smoother.processBlock (block, numSamples);
        }
    }

    /** The settled pass (of length 0 when none: no pass stands for one of no samples) and
        its values. */
    Pass settled {};
    std::array<float, maxKept> settledValues {};
};
