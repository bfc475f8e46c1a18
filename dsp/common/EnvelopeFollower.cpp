#include "dsp/common/EnvelopeFollower.h"

#include "dsp/common/ModAmountCurves.h"
#include "dsp/common/ShapeTables.h"

#include "base/VectorClones.h"

#include <cmath>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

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

void EnvelopeFollower::settle (float env) noexcept
{
    envelope = std::abs (env) <= 1.0e-8f ? 0.0f : env;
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
// The step c (e - x) + x over the rectified, scaled input (a gain of 1 scales exactly, so
// every block takes the same pass), c the attack coefficient while e < x, else the release
// one, in one plain pass: the recursion's chain of latencies is what counts. Rectifying in a
// pass of its own, choosing by the larger or smaller product instead of the select, and
// four steps a turn each took more time than they saved.
KW_VECTOR_CLONES float follow (const float* input, float* output, int n, float env, float gain, float attack,
                               float release) noexcept
{
    const auto step = [gain, attack, release] (float e, float in) noexcept
    {
        const float x = std::abs (gain * in);
        const float c = e < x ? attack : release;
        return c * (e - x) + x;
    };

    for (int i = 0; i < n; ++i)
        output[i] = env = step (env, input[i]);

    return env;
}

struct Levels
{
    float mean, envelope;
};

/** The running mean of the squares, stepped by a weighted square and its decay. With SSE it
    stays in a register's low lane, so that its root is the instruction alone: std::sqrt would
    also test for a negative mean, to set errno, and a float would need the register's other
    lanes cleared first. */
struct MeanSquare
{
   #if defined (__SSE2__)
    MeanSquare (float mean, float keep) noexcept : m (_mm_set_ss (mean)), k (_mm_set_ss (keep)) {}

    void step (const float* weightedSquare) noexcept { m = _mm_add_ss (_mm_load_ss (weightedSquare), _mm_mul_ss (k, m)); }
    float root() const noexcept { return _mm_cvtss_f32 (_mm_sqrt_ss (m)); }
    float value() const noexcept { return _mm_cvtss_f32 (m); }

    __m128 m, k;
   #else
    MeanSquare (float mean, float keep) noexcept : m (mean), k (keep) {}

    void step (const float* weightedSquare) noexcept { m = *weightedSquare + k * m; }
    float root() const noexcept { return std::sqrt (m); }
    float value() const noexcept { return m; }

    float m, k;
   #endif
};

// The weighted squares first, in lanes, into the output; then the mean square's step and the
// follower's in one loop over them: each is a chain of latencies of its own, so the two run
// side by side where passes one after the other would wait for each in turn. The root is
// never negative and the gain never is, so the level needs no rectifying.
KW_VECTOR_CLONES Levels followRms (const float* input, float* output, int n, Levels levels, float weight, float keep,
                                   float gain, float attack, float release) noexcept
{
    for (int i = 0; i < n; ++i)
        output[i] = weight * input[i] * input[i];

    MeanSquare mean (levels.mean, keep);
    float env = levels.envelope;

    const auto step = [&mean, &env, gain, attack, release] (float* out) noexcept
    {
        mean.step (out);
        const float x = gain * mean.root();
        const float d = env - x;
        // A branch, not a select: a blend would sit on the recursion's chain of latencies
        // (without the hint the compiler blended most of the unrolled steps, at 1.1 times the
        // time). The envelope rises on the fewer samples, about one in six in the full rack.
        if (__builtin_expect (env < x, 0))
            env = attack * d + x;
        else
            env = release * d + x;
        *out = env;
    };

    // Eight steps a turn share one count and test of the loop: the same steps, the same bits.
    int i = 0;

    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 8; ++k)
            step (output + i + k);

    for (; i < n; ++i)
        step (output + i);

    return { mean.value(), env };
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

    settle (follow (input, output, n, envelope, inputGain, attackCoefficient, releaseCoefficient));
}

void EnvelopeFollower::processRms (RmsDetector& detector, const float* input, float* output, int n) noexcept
{
    if (n < 1)
        return;

    const float c = detector.coefficient;
    const auto levels = followRms (input, output, n, { detector.mean, envelope }, c, 1.0f - c, inputGain,
                                   attackCoefficient, releaseCoefficient);
    detector.mean = (levels.mean > -1.0e-8f && levels.mean < 1.0e-8f) ? 0.0f : levels.mean;
    settle (levels.envelope);
}
