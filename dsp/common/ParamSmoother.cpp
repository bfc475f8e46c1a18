#include "dsp/common/ParamSmoother.h"

#include "base/VectorClones.h"

#include <cmath>

#include <cstring>
#include <limits>

void ParamSmoother::setTime (float seconds) noexcept
{
    const float samples = seconds * sampleRate;
    setCoefficient (samples > 0.0f ? std::exp (-juce::MathConstants<float>::twoPi / samples) : 0.0f);
}

void ParamSmoother::setCoefficient (float a) noexcept
{
    coefficient = a;
    inputGain = 1.0f - a;
    const float a2 = a * a, a4 = a2 * a2;
    powers = { a, a2, a2 * a, a4, a, a2, a2 * a, a4 };
    gainLanes.fill (inputGain);
    coefficientLanes.fill (a);
    squareLanes.fill (a2);
    fourthLanes.fill (a4);
}

// The outputs go through the finish as they are stored; the state carries on unfinished.
template <bool held, typename Finish>
forcedinline void ParamSmoother::smoothBlock (const juce::dsp::AudioBlock<float>& block, int numSamples,
                                              Finish finish) noexcept
{
    const int n = juce::jmin (numSamples, static_cast<int> (block.getNumSamples()));

    if (n < 1 || block.getNumChannels() == 0)
        return;

    auto* data = block.getChannelPointer (0);
    float s = state;
    int i = 0;

   #if defined (__GNUC__)
    // Four samples a step, as a scan in the lanes: with t = (1 - a) x, two shifted adds give
    // T[j] = t[j] + a t[j - 1] + a^2 t[j - 2] + a^3 t[j - 3], and y[j] = T[j] + a^(j + 1) s,
    // so the recursion takes one step per four samples, on the last lane. Two such steps run
    // side by side in the halves of an eight-lane vector (one register with AVX2, two in
    // the baseline), the second from the state the first leaves: the same arithmetic.
    using Lanes = float __attribute__ ((vector_size (32)));
    const Lanes zero {};
    Lanes gain, aLanes, a2Lanes, a4Lanes, aPowers;
    std::memcpy (&gain, gainLanes.data(), sizeof (gain));
    std::memcpy (&aLanes, coefficientLanes.data(), sizeof (aLanes));
    std::memcpy (&a2Lanes, squareLanes.data(), sizeof (a2Lanes));
    std::memcpy (&a4Lanes, fourthLanes.data(), sizeof (a4Lanes));
    std::memcpy (&aPowers, powers.data(), sizeof (aPowers));

    // The state is carried in every lane, so the states after each half are vector products
    // and sums (the scalar ones' bits) with no lane taken out and broadcast again.
    const Lanes first { s };
    Lanes states = __builtin_shufflevector (first, first, 0, 0, 0, 0, 0, 0, 0, 0);

    // An eight-sample step's part that follows from its input alone: each half's scan, and
    // each half's last lane spread through it.
    const auto scanHalves = [&] (const Lanes& x, Lanes& t2, Lanes& lasts) noexcept
    {
        const Lanes t = gain * x;
        const Lanes t1 = t + aLanes * __builtin_shufflevector (zero, t, 0, 8, 9, 10, 4, 12, 13, 14);
        t2 = t1 + a2Lanes * __builtin_shufflevector (zero, t1, 0, 1, 8, 9, 4, 5, 12, 13);
        lasts = __builtin_shufflevector (t2, t2, 3, 3, 3, 3, 7, 7, 7, 7);
    };

    // The rest of the step, from the states: the outputs into y, and the states after the
    // first half and after the second (the vectors by reference: passed by value, their ABI
    // would depend on the build). The state moves on from each half's last lane alone, one
    // multiply and one add, each half's spread through all the lanes; the chain from one
    // step's states to the next holds no other operation (one sum for both halves' states,
    // with the shuffles it needs on the chain, took a fifth fewer instructions and a third
    // more time).
    const auto carry = [&] (const Lanes& t2, const Lanes& lasts, const Lanes& from, Lanes& y, Lanes& middle,
                            Lanes& end) noexcept
    {
        middle = from * a4Lanes + __builtin_shufflevector (lasts, lasts, 0, 1, 2, 3, 0, 1, 2, 3);
        y = t2 + __builtin_shufflevector (from, middle, 0, 1, 2, 3, 12, 13, 14, 15) * aPowers;
        end = middle * a4Lanes + __builtin_shufflevector (lasts, lasts, 4, 5, 6, 7, 4, 5, 6, 7);
    };

    // One eight-sample step in place from the states.
    const auto scan = [&] (Lanes& x, const Lanes& from, Lanes& middle, Lanes& end) noexcept
    {
        Lanes t2, lasts;
        scanHalves (x, t2, lasts);
        carry (t2, lasts, from, x, middle, end);
    };

    Lanes middle = states, end = states;

    if constexpr (held)
    {
        // Every step's input is the first's: its part that follows from the input alone is
        // made once.
        if (n >= 8)
        {
            Lanes x, t2, lasts;
            std::memcpy (&x, data, sizeof (x));
            scanHalves (x, t2, lasts);

            for (; i + 8 <= n; i += 8)
            {
                Lanes y;
                carry (t2, lasts, states, y, middle, end);
                finish.finishLanes (y);
                std::memcpy (data + i, &y, sizeof (y));
                states = end;
            }
        }
    }

    for (; i + 8 <= n; i += 8)
    {
        Lanes x;
        std::memcpy (&x, data + i, sizeof (x));
        scan (x, states, middle, end);
        finish.finishLanes (x);
        std::memcpy (data + i, &x, sizeof (x));
        states = end;
    }

    // Four more take the first half alone.
    if (i + 4 <= n)
    {
        // Through a half vector: a whole one filled or stored in part would go through memory.
        using Half = float __attribute__ ((vector_size (16)));
        Half half;
        std::memcpy (&half, data + i, sizeof (half));
        Lanes x = __builtin_shufflevector (half, Half {}, 0, 1, 2, 3, 4, 5, 6, 7);
        scan (x, states, middle, end);
        finish.finishLanes (x);
        half = __builtin_shufflevector (x, x, 0, 1, 2, 3);
        std::memcpy (data + i, &half, sizeof (half));
        states = middle;
        i += 4;
    }

    s = states[0];

    // The last few one by one, finished in the lanes' first: the same arithmetic as the scalar
    // step, and the finish's values are not kept apart from their lanes through the loop.
    for (; i < n; ++i)
    {
        s = aLanes[0] * s + gain[0] * data[i];
        Lanes y { s };
        finish.finishLanes (y);
        data[i] = y[0];
    }
   #else
    // The coefficients in locals: the samples might alias the members, which would then be
    // reloaded every step.
    const float a = coefficient, oneMinusA = inputGain;

    for (; i < n; ++i)
    {
        s = a * s + oneMinusA * data[i];
        data[i] = finish (s);
    }
   #endif

    // A value without a number (NaN or infinite input) would stay in the state for good: one
    // that is neither tiny nor past the largest float is kept, no NaN among them.
    const float magnitude = std::abs (s);
    state = magnitude > 1.0e-8f && magnitude <= std::numeric_limits<float>::max() ? s : 0.0f;
}

KW_VECTOR_CLONES void ParamSmoother::processBlock (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    smoothBlock<false> (block, numSamples, Unfinished {});
}

KW_VECTOR_CLONES void ParamSmoother::processBlock (const juce::dsp::AudioBlock<float>& block, int numSamples,
                                                   const ClockedFinish& finish) noexcept
{
    smoothBlock<false> (block, numSamples, finish);
}

KW_VECTOR_CLONES void ParamSmoother::processHeldBlock (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    smoothBlock<true> (block, numSamples, Unfinished {});
}

KW_VECTOR_CLONES void ParamSmoother::processHeldBlock (const juce::dsp::AudioBlock<float>& block, int numSamples,
                                                       const ClockedFinish& finish) noexcept
{
    smoothBlock<true> (block, numSamples, finish);
}
