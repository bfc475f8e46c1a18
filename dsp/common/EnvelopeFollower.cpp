#include "dsp/common/EnvelopeFollower.h"

#include "dsp/common/ModAmountCurves.h"

#include "base/VectorClones.h"

#include <cmath>

void EnvelopeFollower::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = static_cast<float> (spec.sampleRate);
    scratch.setSize (1, static_cast<int> (spec.maximumBlockSize));
    scratch.clear();
}

float EnvelopeFollower::coefficientFor (float seconds) const noexcept
{
    return fastExp (-1.0023935f / juce::jmax (seconds * sampleRate, 1.0f));
}

void EnvelopeFollower::setAttack (float seconds) noexcept  { attackCoefficient = coefficientFor (seconds); }
void EnvelopeFollower::setRelease (float seconds) noexcept { releaseCoefficient = coefficientFor (seconds); }

void EnvelopeFollower::setInputGainDb (float decibels) noexcept
{
    inputGain = decibels > -100.0f ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
}

KW_VECTOR_CLONES void foldToMono (const float* left, const float* right, float* mono, int n) noexcept
{
    // The sum and the scaling round as the copy, add and scale of the block calls did.
    for (int i = 0; i < n; ++i)
        mono[i] = (left[i] + right[i]) * 0.707f;
}

namespace
{
KW_VECTOR_CLONES void rectify (const float* input, float gain, float* output, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        output[i] = std::abs (gain * input[i]);
}

// The step c (e - x) + x with c the attack coefficient while e < x, else the release one, in
// place over the rectified input, without a branch: e - x is negative exactly when e < x,
// and each product rounds monotonically in its coefficient, so when attack <= release the
// larger of attack (e - x) and release (e - x) is the chosen one (both are 0 when e = x),
// and the smaller when attack > release. The same bits as the select.
template <bool attackIsShorter>
inline float followRun (float* samples, int n, float env, float attack, float release) noexcept
{
    const auto follow = [attack, release] (float e, float x) noexcept
    {
        const float d = e - x;
        const float a = attack * d, r = release * d;

        if constexpr (attackIsShorter)
            return (a > r ? a : r) + x;
        else
            return (a < r ? a : r) + x;
    };

    // Four steps a turn: the recursion is serial, so only its loop's counting is left to save.
    int i = 0;

    for (; i + 4 <= n; i += 4)
    {
        samples[i] = env = follow (env, samples[i]);
        samples[i + 1] = env = follow (env, samples[i + 1]);
        samples[i + 2] = env = follow (env, samples[i + 2]);
        samples[i + 3] = env = follow (env, samples[i + 3]);
    }

    for (; i < n; ++i)
        samples[i] = env = follow (env, samples[i]);

    return env;
}

// Built for AVX2 too, not for lanes but for its three-operand instructions: the step then
// needs no register copies.
KW_VECTOR_CLONES float follow (float* samples, int n, float env, float attack, float release) noexcept
{
    return attack <= release ? followRun<true> (samples, n, env, attack, release)
                             : followRun<false> (samples, n, env, attack, release);
}
} // namespace

void EnvelopeFollower::process (const juce::dsp::AudioBlock<const float>& input,
                                const juce::dsp::AudioBlock<float>& output, int mode, int numSamples) noexcept
{
    const int n = juce::jmin (numSamples, scratch.getNumSamples(), static_cast<int> (input.getNumSamples()),
                              static_cast<int> (output.getNumSamples()));

    if (n < 1 || input.getNumChannels() == 0 || output.getNumChannels() == 0)
        return;

    const float* detector = input.getChannelPointer (0);

    if (mode == 2 && input.getNumChannels() > 1)
    {
        auto* mix = scratch.getWritePointer (0);
        foldToMono (detector, input.getChannelPointer (1), mix, n);
        detector = mix;
    }

    process (detector, output.getChannelPointer (0), n);
}

void EnvelopeFollower::process (const float* input, float* output, int n) noexcept
{
    if (n < 1)
        return;

    // A gain of 1 scales exactly, so every block takes the same pass.
    rectify (input, inputGain, output, n);

    const float env = follow (output, n, envelope, attackCoefficient, releaseCoefficient);
    envelope = std::abs (env) <= 1.0e-8f ? 0.0f : env;
}
