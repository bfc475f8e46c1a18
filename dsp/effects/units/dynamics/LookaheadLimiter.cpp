/*
 * Turns peaks down by delaying the channels and multiplying them with a gain worked out ahead of
 * time. Each piece takes two passes: the first runs the detector over the first two channels and
 * fills the gain buffer, the second sends each channel through its ring and applies that shared
 * gain. Ring position, running maximum and smoothed peak carry over between pieces. The buffers
 * get their size in prepare, which has to come before process.
 */
#include "dsp/effects/units/dynamics/LookaheadLimiter.h"

#include "dsp/effects/parts/FxBlockPieces.h"
#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>
#include <limits>

namespace
{
// Zero, denormal and NaN results all fail the comparison and give the replacement. A time of 0
// makes the exponent infinite and the power 0, so the attack becomes 0.009.
float orReplacement (double result, float replacement) noexcept
{
    const auto value = static_cast<float> (result);
    return value >= std::numeric_limits<float>::min() ? value : replacement;
}
} // namespace

void LookaheadLimiter::PowerCoefficient::update() noexcept
{
    // For 33 samples this is about 0.87; multiplied 33 times it leaves 1 % of the distance, 66
    // times 0.01 %.
    value = orReplacement (std::pow (0.01, 1.0 / (time * rate)), 0.009f);
}

void LookaheadLimiter::ExpCoefficient::update() noexcept
{
    value = orReplacement (std::exp (-1.0 / (time * rate)), 0.97f);
}

LookaheadLimiter::LookaheadLimiter()
{
    // Without this the release coefficient would stay 0 until prepare.
    setRelease (releaseMs);
}

void LookaheadLimiter::prepare (const juce::dsp::ProcessSpec& spec)
{
    rate = juce::jmax (8000.0, spec.sampleRate);
    // 0.0015 s at 44.1 kHz is 66.15, rounded to 66 samples; at 48 kHz it is 72.
    window = juce::jmax (1, juce::roundToInt (windowSeconds * rate));

    // The smoothed peak covers 99.99 % (0.01 squared) of a jump within the window.
    attack.setRate (rate);
    attack.setTime (0.5 * window / rate);
    release.setRate (rate);
    // Set again because the one-sample floor depends on the rate.
    setRelease (releaseMs);

    // A power of two above the window lets the mask wrap even negative indices: with 66 samples
    // the ring has 128, and (0 - 66) & 127 is 62.
    const int size = juce::nextPowerOfTwo (window + 1);
    mask = size - 1;
    delay.assign (juce::jmax ((size_t) 1, (size_t) spec.numChannels), std::vector<float> ((size_t) size, 0.0f));
    gains.setSize (1, static_cast<int> (juce::jmax ((juce::uint32) 1, spec.maximumBlockSize)));
    // One slot more than the W + 1 kept entries, because a new level is stored before the expired
    // one is dropped.
    const int holdSize = juce::nextPowerOfTwo (window + 2);
    holdMask = holdSize - 1;
    holdLevels.assign ((size_t) holdSize, 0.0f);
    holdTimes.assign ((size_t) holdSize, 0u);
    reset();
}

void LookaheadLimiter::reset()
{
    for (auto& channel : delay)
        std::fill (channel.begin(), channel.end(), 0.0f);

    writeIndex = 0;
    holdHead = holdTail = 0;
    now = 0;
    smoothedPeak = 0.0f;
    dirty = false;
}

void LookaheadLimiter::setRelease (float milliseconds) noexcept
{
    releaseMs = milliseconds;
    const double oneSample = 1.0 / rate;
    release.setTime (std::isfinite (milliseconds) ? juce::jmax (oneSample, milliseconds * 0.001) : oneSample);
}

void LookaheadLimiter::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto channels = juce::jmin (context.getOutputBlock().getNumChannels(), delay.size());
    processInPieces (context, channels, static_cast<size_t> (gains.getNumSamples()),
                     [this] (const juce::dsp::AudioBlock<float>& piece) { processPiece (piece); });
}

void LookaheadLimiter::processPiece (const juce::dsp::AudioBlock<float>& block) noexcept
{
    dirty = true;
    const int n = static_cast<int> (block.getNumSamples());
    const size_t channels = block.getNumChannels();
    auto* gain = gains.getWritePointer (0);

    const float* left = block.getChannelPointer (0);
    // With one channel, right repeats left. Channels past the second get the same gain but do not
    // influence it.
    const float* right = channels > 1 ? block.getChannelPointer (1) : left;
    const float attackCoefficient = attack.get(), releaseCoefficient = release.get();
    float p = smoothedPeak;

    for (int i = 0; i < n; ++i)
    {
        // A NaN level fails the test below and counts as the threshold.
        const float level = juce::jmax (std::abs (left[i]), std::abs (right[i]));
        // An infinite input is held as a huge finite peak, so the smoothed peak stays a number.
        const float d = level > threshold ? juce::jmin (level, 1.0e30f) : threshold;

        // Held: the largest level of the W + 1 samples still in the delay, so no peak (nor
        // a lower one behind it) is let go before it has left the delay.
        while (holdTail > holdHead && holdLevels[(size_t) ((holdTail - 1) & holdMask)] <= d)
            --holdTail;
        // The levels dropped above could never become the maximum again, as this newer one
        // outlives them. After 0.9, 0.5, 0.7 the queue holds 0.9 and 0.7.
        holdLevels[(size_t) (holdTail & holdMask)] = d;
        holdTimes[(size_t) (holdTail & holdMask)] = now;
        ++holdTail;
        // The unsigned difference stays right when the counter wraps. The entry just added has age
        // 0, so the queue cannot run empty.
        while (now - holdTimes[(size_t) (holdHead & holdMask)] > (juce::uint32) window)
            ++holdHead;
        ++now;
        const float held = holdLevels[(size_t) (holdHead & holdMask)];

        // A larger coefficient moves more slowly: from 1 towards 2 with 0.87 gives 1.13.
        p = held + (p - held) * (held > p ? attackCoefficient : releaseCoefficient);
        gain[i] = p > threshold ? threshold / p : 1.0f;
    }

    int index = writeIndex;
    for (size_t channel = 0; channel < channels; ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        auto* ring = delay[channel].data();
        // Each channel starts from the same ring position; it is stored once, after the last.
        index = writeIndex;

        for (int i = 0; i < n; ++i)
        {
            const float input = samples[i];
            samples[i] = ring[(index - window) & mask] * gain[i];
            ring[index] = input;
            index = (index + 1) & mask;
        }
    }
    writeIndex = index;

    // Keep the indices small; the deque holds at most W + 1 entries.
    const int shift = holdHead & ~holdMask;
    // The shift is a multiple of the queue size, so the masked slots stay the same: with 128
    // slots, 300 and 310 become 44 and 54.
    holdHead -= shift;
    holdTail -= shift;
    FxStateGuard::settle (p);
    smoothedPeak = p;
}
