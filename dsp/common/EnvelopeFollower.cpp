#include "dsp/common/EnvelopeFollower.h"

#include "dsp/common/ModAmountCurves.h"
#include "dsp/common/ShapeTables.h"

#include "base/VectorClones.h"

#include <cmath>
#include <cstring>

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

const EnvelopeFollower::Powers& EnvelopeFollower::Powers::of (float a) noexcept
{
    if (a != base)
    {
        // Rounded from doubles; a^8 also as the float left over, for the scans' carried
        // states: a decay rounded once per eight samples would lose its way over a long
        // release, where the step's own coefficient, used every sample, does not.
        double power = 1.0;
        for (size_t k = 0; k < 8; ++k)
            powers[k] = static_cast<float> (power *= a);

        rest = static_cast<float> (power - static_cast<double> (powers[7]));

        for (size_t k = 0; k < 4; ++k)
        {
            upper[k] = 0.0f;
            upper[k + 4] = powers[k];
        }

        each.fill (powers[0]);
        squared.fill (powers[1]);
        base = a;
        inLanes = a <= longestInLanes;
    }

    return *this;
}

void EnvelopeFollower::settle (float env) noexcept
{
    envelope = std::abs (env) <= 1.0e-8f ? 0.0f : env;
}

EnvelopeFollower::EnvelopeFollower() noexcept
{
    attackPowers.of (attackCoefficient);
    releasePowers.of (releaseCoefficient);
}

// The lanes' powers follow the coefficients as they are set, not at every block.
void EnvelopeFollower::setAttack (float seconds) noexcept
{
    attackCoefficient = coefficientFor (seconds);
    attackPowers.of (attackCoefficient);
}

void EnvelopeFollower::setRelease (float seconds) noexcept
{
    releaseCoefficient = coefficientFor (seconds);
    releasePowers.of (releaseCoefficient);
}

void EnvelopeFollower::setInputGainDb (float decibels) noexcept
{
    inputGain = decibels > -100.0f ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
}

KW_VECTOR_CLONES void foldToMono (const float* left, const float* right, float* __restrict mono, int n) noexcept
{
    // The sum and the scaling round as the copy, add and scale of the block calls did.
    // The mono scratch is neither channel, so the pass needs no test for overlap.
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

/** The running mean of the squares, stepped by a weighted square and its decay. With SSE it
    stays in a register's low lane, so that its root is the instruction alone: std::sqrt would
    also test for a negative mean, to set errno, and a float would need the register's other
    lanes cleared first. */
struct MeanSquare
{
   #if defined (__SSE2__)
    MeanSquare (float mean, float keep) noexcept : m (_mm_set_ss (mean)), k (_mm_set_ss (keep)) {}

    void step (float weightedSquare) noexcept { m = _mm_add_ss (_mm_set_ss (weightedSquare), _mm_mul_ss (k, m)); }
    float root() const noexcept { return _mm_cvtss_f32 (_mm_sqrt_ss (m)); }
    float value() const noexcept { return _mm_cvtss_f32 (m); }

    __m128 m, k;
   #else
    MeanSquare (float mean, float keep) noexcept : m (mean), k (keep) {}

    void step (float weightedSquare) noexcept { m = weightedSquare + k * m; }
    float root() const noexcept { return std::sqrt (m); }
    float value() const noexcept { return m; }

    float m, k;
   #endif
};

using Lanes = float __attribute__ ((vector_size (32)));
using Powers = EnvelopeFollower::Powers;

/** A row of a coefficient's powers as lanes (into a reference: a vector returned by value
    would take an ABI that depends on the build). */
forcedinline void load (Lanes& lanes, const std::array<float, 8>& row) noexcept
{
    std::memcpy (&lanes, row.data(), sizeof (lanes));
}

/** A coefficient's rows of powers as the lane scans read them, and the carry of a state s over
    eight samples to s a^8 plus the eighth sample's own part, with a^8's rest. */
struct PowerLanes
{
    forcedinline explicit PowerLanes (const Powers& row) noexcept : eighth (row.powers[7]), rest (row.rest)
    {
        load (powers, row.powers);
        load (upper, row.upper);
        load (each, row.each);
        load (squared, row.squared);
    }

    forcedinline float carry (float state, float last) const noexcept { return state * eighth + (state * rest + last); }

    Lanes powers, upper, each, squared;
    float eighth, rest;
};

/** The detector's input: the samples themselves, or a delay line's stretch read as its
    interpolation reads it, y[i] = s[i + 1] + f (s[i] - s[i + 1]) (LinearDelay::pushStretch),
    with the same roundings in lanes as one at a time. */
struct DetectorInput
{
    const float* samples;
    float fraction;

    template <bool delayed>
    forcedinline void read (int i, Lanes& x) const noexcept
    {
        std::memcpy (&x, samples + i, sizeof (x));

        if constexpr (delayed)
        {
            Lanes newer;
            std::memcpy (&newer, samples + i + 1, sizeof (newer));
            x = newer + fraction * (x - newer);
        }
    }

    template <bool delayed>
    forcedinline float operator[] (int i) const noexcept
    {
        if constexpr (delayed)
            return samples[i + 1] + fraction * (samples[i] - samples[i + 1]);
        return samples[i];
    }
};

/** Each half's running sum t[j] + a t[j - 1] + a^2 t[j - 2] + a^3 t[j - 3] in place, in two
    shifted adds as the smoother's scan (the vector by reference: passed by value, its ABI
    would depend on the build). */
forcedinline void scanHalves (Lanes& t, const Lanes& a, const Lanes& a2) noexcept
{
    const Lanes zero {};
    t += a * __builtin_shufflevector (zero, t, 0, 8, 9, 10, 0, 12, 13, 14);
    t += a2 * __builtin_shufflevector (zero, t, 0, 1, 8, 9, 0, 1, 12, 13);
}

// The levels gain sqrt (m) of the running mean of the weighted squares m = w x^2 + k m into
// level (which may be the input); returns the mean after them. The recursion is linear: eight
// samples take a scan in each half, the low half's sum carried into the high one by k to k^4,
// and each level adds the mean before by k^(j + 1); the next turn's mean comes from it by k^8,
// so that the chain of latencies is a multiply and two adds per eight samples.
template <bool delayed>
forcedinline float meanSquareLevels (const DetectorInput& input, float* level, int n, float mean, float weight,
                                     const Powers& keeps, float gain) noexcept
{
    int i = 0;
    const float keep = keeps.powers[0];

   #if defined (__SSE2__)
    const PowerLanes k (keeps);
    const __m128 gains = _mm_set1_ps (gain);

    for (; i + 8 <= n; i += 8)
    {
        Lanes t;
        input.read<delayed> (i, t);
        t = weight * t * t;
        scanHalves (t, k.each, k.squared);
        t += t[3] * k.upper;
        const Lanes means = t + mean * k.powers;
        mean = k.carry (mean, t[7]);

        // The roots by the instruction: std::sqrt may set errno, so the compiler keeps it one
        // at a time.
        __m128 low, high;
        std::memcpy (&low, &means, sizeof (low));
        std::memcpy (&high, reinterpret_cast<const char*> (&means) + sizeof (low), sizeof (high));
        _mm_storeu_ps (level + i, _mm_mul_ps (gains, _mm_sqrt_ps (low)));
        _mm_storeu_ps (level + i + 4, _mm_mul_ps (gains, _mm_sqrt_ps (high)));
    }
   #endif

    MeanSquare m (mean, keep);

    for (; i < n; ++i)
    {
        const float x = input.operator[]<delayed> (i);
        m.step (weight * x * x);
        level[i] = gain * m.root();
    }

    return m.value();
}

/** The follower's step from env towards the level x. */
forcedinline float attackOrRelease (float env, float x, float attack, float release) noexcept
{
    const float d = env - x;
    // A branch, not a select: a blend would sit on the recursion's chain of latencies
    // (without the hint the compiler blended most of the unrolled steps, at 1.1 times the
    // time). The envelope rises on the fewer samples, about one in six in the full rack.
    if (__builtin_expect (env < x, 0))
        return attack * d + x;
    return release * d + x;
}

#if defined (__SSE2__)
/** Eight steps e = c (e' - x) + x of one coefficient c from the envelope env over the levels
    x: e - x = c (e' - x) carries as a gap, g[j] = c (g[j - 1] + x[j - 1] - x[j]), from
    g[0] = c (env - x[0]). The part of the gaps the levels' own steps make is a scan in each
    half, so that the eight give (env - x[j]) c^(j + 1) + x[j] plus that part, and the
    envelope's chain of latencies is a subtract, a multiply and two adds per eight samples.
    The gap stays small, as the step's difference does, so a steady level is met exactly. */
struct GapSteps
{
    forcedinline GapSteps (const PowerLanes& c, float env, const Lanes& x) noexcept : gap (env - x[0])
    {
        Lanes g = c.each * (__builtin_shufflevector (x, x, 0, 0, 1, 2, 3, 4, 5, 6) - x);
        scanHalves (g, c.each, c.squared);
        onto = g + g[3] * c.upper + x;
        y = gap * c.powers + onto;

        // Each sample's envelope before it, against its level, in one compare of the lanes.
        const Lanes before = __builtin_shufflevector (y, Lanes { env }, 8, 0, 1, 2, 3, 4, 5, 6);
        const auto below = before < x;
        std::memcpy (&low, &below, sizeof (low));
        std::memcpy (&high, reinterpret_cast<const char*> (&below) + sizeof (low), sizeof (high));
    }

    /** Whether any step starts below its level (the attack's side), or all of them do. */
    forcedinline bool anyBelow() const noexcept { return _mm_movemask_ps (_mm_or_ps (low, high)) != 0; }
    forcedinline bool allBelow() const noexcept { return _mm_movemask_ps (_mm_and_ps (low, high)) == 15; }

    /** The steps starting below their levels, a bit each from the first. */
    forcedinline int belowMask() const noexcept { return _mm_movemask_ps (low) | (_mm_movemask_ps (high) << 4); }

    /** Keeps the eight; the last as the state carries on (with c^8's rest). */
    forcedinline float keep (const PowerLanes& c, float* out) const noexcept
    {
        std::memcpy (out, &y, sizeof (y));
        return out[7] = c.carry (gap, onto[7]);
    }

    /** Keeps the first k of the eight over the levels, which stay in the rest; returns the
        envelope after them. */
    forcedinline float keepFirst (int k, const Lanes& x, float env, float* out) const noexcept
    {
        using Mask = int __attribute__ ((vector_size (32)));
        const Mask firsts = Mask { 0, 1, 2, 3, 4, 5, 6, 7 } < k;
        const Lanes kept = firsts ? y : x;
        std::memcpy (out, &kept, sizeof (kept));
        return k > 0 ? out[k - 1] : env;
    }

    float gap;
    Lanes onto, y;
    __m128 low, high;
};
#endif

// The attack/release step over the levels, in place: c (e - x) + x, c the attack coefficient
// while e < x, else the release one. Its choice makes it no linear recursion, but while it
// releases it is one, and while it rises it is one with the attack coefficient: eight levels
// from an envelope above the first are taken as the release's gap steps, from one below it
// (where the attack's time constant is one the lanes take) as the attack's, as far as the
// steps keep to the side they start on (the envelope before each above its level, or below
// it); from the first that leaves it they step one sample at a time.
forcedinline float followLevels (float* levels, int n, float env, const Powers& attacks, const Powers& releases) noexcept
{
    const float attack = attacks.powers[0], release = releases.powers[0];

    const auto step = [&env, attack, release] (float* level) noexcept
    { *level = env = attackOrRelease (env, *level, attack, release); };

    int i = 0;

   #if defined (__SSE2__)
    const PowerLanes r (releases);

    for (; i + 8 <= n; i += 8)
    {
        Lanes x;
        std::memcpy (&x, levels + i, sizeof (x));
        int kept;

        // The envelope rises on the fewer samples, about one in six in the full rack, mostly
        // for eight or more at a time.
        if (__builtin_expect (env < x[0], 0) && attacks.inLanes)
        {
            // The attack's rows read where they lie: held in registers for the whole pass,
            // they would be stored and loaded again by every call.
            const PowerLanes a (attacks);
            const GapSteps rising (a, env, x);

            if (rising.allBelow())
            {
                env = rising.keep (a, levels + i);
                continue;
            }

            kept = __builtin_ctz (~static_cast<unsigned int> (rising.belowMask()));
            env = rising.keepFirst (kept, x, env, levels + i);
        }
        else
        {
            const GapSteps falling (r, env, x);

            if (__builtin_expect (! falling.anyBelow(), 1))
            {
                env = falling.keep (r, levels + i);
                continue;
            }

            kept = __builtin_ctz (static_cast<unsigned int> (falling.belowMask()));
            env = falling.keepFirst (kept, x, env, levels + i);
        }

        // The rest one at a time, unrolled from the first left.
        float* const group = levels + i;
        switch (kept)
        {
            case 0: step (group);     [[fallthrough]];
            case 1: step (group + 1); [[fallthrough]];
            case 2: step (group + 2); [[fallthrough]];
            case 3: step (group + 3); [[fallthrough]];
            case 4: step (group + 4); [[fallthrough]];
            case 5: step (group + 5); [[fallthrough]];
            case 6: step (group + 6); [[fallthrough]];
            default: step (group + 7);
        }
    }
   #endif

    for (; i < n; ++i)
        step (levels + i);

    return env;
}

struct Levels
{
    float mean, envelope;
};

// The weighted squares first, in lanes, into the output; then the mean square's step and the
// follower's in one loop over them, one sample at a time: each is a chain of latencies of its
// own, so the two run side by side where passes one after the other would wait for each in
// turn. The root is never negative and the gain never is, so the level needs no rectifying.
template <bool delayed>
forcedinline void weightedSquares (DetectorInput input, float* output, int n, float weight) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        const float x = input.operator[]<delayed> (i);
        output[i] = weight * x * x;
    }
}

KW_VECTOR_CLONES Levels followRmsStepped (DetectorInput input, bool delayed, float* output, int n, Levels levels,
                                          float weight, float keep, float gain, float attack, float release) noexcept
{
    if (delayed)
        weightedSquares<true> (input, output, n, weight);
    else
        weightedSquares<false> (input, output, n, weight);

    MeanSquare mean (levels.mean, keep);
    float env = levels.envelope;

    const auto step = [&mean, &env, gain, attack, release] (float* out) noexcept
    {
        mean.step (*out);
        *out = env = attackOrRelease (env, gain * mean.root(), attack, release);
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

// The mean square's levels into output first, then the follower over them in place: each
// pass stays short, where one turn taking both would be a chain of latencies too long for
// the processor to overlap turns.
KW_VECTOR_CLONES Levels followRmsInLanes (DetectorInput input, bool delayed, float* output, int n, Levels levels,
                                         float weight, const Powers& keeps, float gain, const Powers& attacks,
                                         const Powers& releases) noexcept
{
    levels.mean = delayed ? meanSquareLevels<true> (input, output, n, levels.mean, weight, keeps, gain)
                          : meanSquareLevels<false> (input, output, n, levels.mean, weight, keeps, gain);
    levels.envelope = followLevels (output, n, levels.envelope, attacks, releases);
    return levels;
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

// Inline in each of the detector's entries, which the unit calls every piece.
forcedinline void EnvelopeFollower::followRms (RmsDetector& detector, const float* samples, float fraction,
                                               bool delayed, float* output, int n) noexcept
{
    if (n < 1)
        return;

    const float c = detector.coefficient, keep = 1.0f - c;
    const auto& keeps = keepPowers.of (keep);
    const auto& attacks = attackPowers;
    const auto& releases = releasePowers;
    const Levels levels { detector.mean, envelope };
    const DetectorInput input { samples, fraction };
    const auto [mean, env] = keepPowers.inLanes && releasePowers.inLanes
                                 ? followRmsInLanes (input, delayed, output, n, levels, c, keeps, inputGain,
                                                     attacks, releases)
                                 : followRmsStepped (input, delayed, output, n, levels, c, keep, inputGain,
                                                     attackCoefficient, releaseCoefficient);
    detector.mean = (mean > -1.0e-8f && mean < 1.0e-8f) ? 0.0f : mean;
    settle (env);
}

void EnvelopeFollower::processRms (RmsDetector& detector, const float* input, float* output, int n) noexcept
{
    followRms (detector, input, 0.0f, false, output, n);
}

void EnvelopeFollower::processDelayedRms (RmsDetector& detector, const float* older, float fraction, float* output,
                                          int n) noexcept
{
    followRms (detector, older, fraction, true, output, n);
}
