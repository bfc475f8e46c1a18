#include "dsp/common/PhaseRamp.h"
#include "base/VectorClones.h"

#include "dsp/common/WaveformShapes.h"

#include <cmath>
#include <cstring>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
// One waveform over a block: the shape is a constant of the loop, so nothing is chosen per sample.
template <int shape>
forcedinline void shapeBlock (float* data, size_t n, bool invert) noexcept
{
    const auto exp = [] (float x) noexcept { return std::exp (x); };

    if (invert)
        for (size_t i = 0; i < n; ++i)
            data[i] = 1.0f - waveformAt<shape> (data[i], exp);
    else
        for (size_t i = 0; i < n; ++i)
            data[i] = waveformAt<shape> (data[i], exp);
}

// Outputs are never negative, so truncating takes the whole cycles off.
forcedinline float fractionOf (float p) noexcept { return p - static_cast<float> (static_cast<int> (p)); }

// As lastPhaseFall reads a phase: one that landed on 1 exactly has wrapped.
forcedinline float wrappedPhase (float p) noexcept { return p >= 1.0f ? p - 1.0f : p; }


// The k-th phase (k from 1) of a glide from start whose k-th increment is c + k s, unwrapped.
forcedinline float unwrappedGlidePhase (float k, float start, float current, float step) noexcept
{
    return start + k * current + 0.5f * k * (k + 1.0f) * step;
}

// The gliding part of a free block: its phases, each in closed form from the block's start,
// written to out.
forcedinline void writeGlidePhases (float* out, int gliding, float start, float current, float step) noexcept
{
    for (int i = 0; i < gliding; ++i)
        out[i] = fractionOf (unwrappedGlidePhase (static_cast<float> (i + 1), start, current, step));
}

// The phase in double precision where a glide of so many samples leaves it.
forcedinline double phaseAfterGlide (double phase, int gliding, float current, float step) noexcept
{
    const auto glided = static_cast<double> (gliding);
    return phase + glided * current + 0.5 * glided * (glided + 1.0) * step;
}

// The gliding part of a free block written, and the glide moved on past it. Returns the
// phase in double precision where the glide leaves it.
forcedinline double glidePhases (GlideRamp& ramp, double phase, float offset, float* out, int gliding) noexcept
{
    const float current = ramp.getCurrentValue();
    const float step = ramp.getStep();

    if (gliding > 0)
    {
        writeGlidePhases (out, gliding, PhaseRamp::steadyStartOf (phase, offset), current, step);
        ramp.skip (gliding);
    }

    return phaseAfterGlide (phase, gliding, current, step);
}

// The last sample (1..g-1) at which a glide's phases fall, found from their closed form
// without writing them: -1 when none does, 0 when the reasoning does not hold and the phases
// must be searched. Where every increment c + k s (k = 1..g) is short of 0.5 and beyond
// twice the error the phases' float arithmetic can make (four roundings, each within 2^-24
// of the largest magnitude M; the margin is four times that), the unwrapped phases rise
// with k, one cycle at most a step, so a phase falls only where the whole cycles go up; the
// last fall is the first k that reaches the last phase's whole cycles, found by halving. A
// glide that neither slows nor turns back (c, s >= 0) is monotonic: it rises with k for
// every rounding. The fall found is checked all the same.
forcedinline int glideFall (float start, float current, float step, int g) noexcept
{
    if (g < 2 || g > 2048) // 2048: k (k + 1) / 2 stays a whole float
        return g < 2 ? -1 : 0;

    const auto c = static_cast<double> (current), s = static_cast<double> (step);
    const double first = c + s, last = c + static_cast<double> (g) * s;
    const double largest = static_cast<double> (start) + static_cast<double> (g) * std::abs (c)
                         + 0.5 * static_cast<double> (g) * static_cast<double> (g + 1) * std::abs (s);
    const double least = 0x1.0p-19 * largest;
    const bool rises = (current >= 0.0f && step >= 0.0f) || (first > least && last > least);

    if (! (rises && first < 0.5 && last < 0.5 && start >= 0.0f && start < 1.0f))
        return 0;

    const auto unwrapped = [start, current, step] (int k) { return unwrappedGlidePhase (static_cast<float> (k), start, current, step); };
    const auto cycles = static_cast<float> (static_cast<int> (unwrapped (g)));

    if (unwrapped (1) >= cycles)
        return -1;

    // The first k in 2..g whose phase reaches the last whole cycles: unwrapped (lo) < cycles <= unwrapped (hi).
    int lo = 1, hi = g;

    while (hi - lo > 1)
    {
        const int mid = (lo + hi) / 2;
        (unwrapped (mid) >= cycles ? hi : lo) = mid;
    }

    return fractionOf (unwrapped (hi)) < fractionOf (unwrapped (hi - 1)) ? hi - 1 : 0;
}

// The last k (2..n) at which a steady run's k-th phase falls below the one before, found
// from the closed form without the run's phases: -1 when none does, 0 when the reasoning
// failed and the phases must be searched. With a start in 0..1 and an increment of 0 up to
// 0.5, start + k x increment never decreases as k grows (each rounding is monotonic), so a
// phase falls only where the whole cycles go up, and then always; the last fall is the first
// k that reaches the last phase's whole cycles. The candidate is checked all the same.
forcedinline int steadyFall (float start, float increment, int n) noexcept
{
    if (n < 2)
        return -1;

    const auto unwrapped = [start, increment] (int k) { return start + static_cast<float> (k) * increment; };
    const auto cycles = static_cast<float> (static_cast<int> (unwrapped (n)));

    if (unwrapped (1) >= cycles)
        return -1;

    // The estimate is off by a sample or so at most, as the rounding is.
    const double estimate = std::ceil ((static_cast<double> (cycles) - static_cast<double> (start)) / static_cast<double> (increment));
    int k = static_cast<int> (juce::jlimit (2.0, static_cast<double> (n), estimate));

    while (k > 2 && unwrapped (k - 1) >= cycles)
        --k;

    while (k < n && unwrapped (k) < cycles)
        ++k;

    const bool falls = unwrapped (k) >= cycles && unwrapped (k - 1) < cycles
                    && PhaseRamp::steadyPhaseAt (k, start, increment) < PhaseRamp::steadyPhaseAt (k - 1, start, increment);
    return falls ? k : 0;
}

// The phases of a steady rate, each from the run's start. Runs are short, and a scalar tail
// of up to seven samples cost as much as the vectors before it: the last eight are worked out
// again instead, overlapping the whole chunks, as each phase depends on its index alone.
forcedinline void steadyPhases (float* out, int n, float start, float increment) noexcept
{
    constexpr int chunk = 8; // one AVX2 vector, two SSE2 ones

    if (n < chunk)
    {
        for (int k = 1; k <= n; ++k)
            out[k - 1] = PhaseRamp::steadyPhaseAt (k, start, increment);

        return;
    }

   #if defined (__GNUC__)
    // Eight a step in a generic vector (one AVX2 register, two SSE2 ones in the baseline)
    // whose counts step on as floats: whole numbers, so exactly the converted indexes, and
    // not converted again each step.
    using Lanes = float __attribute__ ((vector_size (32)));
    using Whole = int __attribute__ ((vector_size (32)));
    const Lanes zero {};
    const Lanes from = zero + start, by = zero + increment;
    const auto phasesAt = [&] (int at, const Lanes& counts) noexcept
    {
        const Lanes unwrapped = from + counts * by;
        const Lanes phases = unwrapped - __builtin_convertvector (__builtin_convertvector (unwrapped, Whole), Lanes);
        std::memcpy (out + at, &phases, sizeof (phases));
    };

    Lanes counts { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f };
    int i = 0;

    for (; i + chunk <= n; i += chunk, counts += 8.0f)
        phasesAt (i, counts);

    if (i < n)
        phasesAt (n - chunk, counts - static_cast<float> (i + chunk - n));
   #else
    const int whole = n - n % chunk;

    for (int k = 1; k <= whole; ++k)
        out[k - 1] = PhaseRamp::steadyPhaseAt (k, start, increment);

    if (whole < n)
        for (int k = n - chunk + 1; k <= n; ++k)
            out[k - 1] = PhaseRamp::steadyPhaseAt (k, start, increment);
   #endif
}
} // namespace

void PhaseRamp::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = juce::jmax (static_cast<float> (spec.sampleRate), 1000.0f);
    inverseSampleRate = 1.0f / sampleRate;
    rateRamp.reset (static_cast<int> (std::floor (sampleRate * 0.005f)));
    phase = 0.0;
    finished = false;
    samplesPerBeat = sampleRate * 60.0f / tempo;
    prepared = true;
}

void PhaseRamp::reset() noexcept
{
    rateRamp.setCurrentAndTargetValue (rateRamp.getTargetValue());
    phase = 0.0;
    finished = false;
}

void PhaseRamp::setTempo (float bpm) noexcept
{
    tempo = bpm >= 10.0f ? bpm : 10.0f;
    samplesPerBeat = sampleRate * 60.0f / tempo;
}

void PhaseRamp::setPhaseOffset (float offset) noexcept
{
    phaseOffset = juce::jlimit (0.0f, 0.9999f, offset);
}

KW_VECTOR_CLONES void PhaseRamp::processFree (float* out, int n) noexcept
{
    const int gliding = juce::jmin (n, rateRamp.getStepsLeft());
    const double afterGlide = glidePhases (rateRamp, phase, phaseOffset, out, gliding);
    const float increment = rateRamp.getTargetValue();
    steadyPhases (out + gliding, n - gliding, steadyStartOf (afterGlide, phaseOffset), increment);
    phase = wrapFully (afterGlide + static_cast<double> (n - gliding) * static_cast<double> (increment));
}

// Kept apart from the glide, most blocks' path sets up nothing for it.
KW_VECTOR_CLONES void PhaseRamp::processSteady (float* out, int n) noexcept
{
    const float increment = rateRamp.getTargetValue();
    steadyPhases (out, n, steadyStartOf (phase, phaseOffset), increment);
    phase = wrapFully (phase + static_cast<double> (n) * static_cast<double> (increment));
}

int PhaseRamp::writtenLastFall (float* out, int n) noexcept
{
    if (oneShot)
        processOneShot (out, n);
    else
        processFree (out, n);

    return lastPhaseFall (out, n);
}

KW_VECTOR_CLONES int PhaseRamp::steadyLastFall (float* out, int n) noexcept
{
    const float increment = rateRamp.getTargetValue();
    const float start = steadyStartOf (phase, phaseOffset);
    phase = wrapFully (phase + static_cast<double> (n) * static_cast<double> (increment));
    const int k = steadyFall (start, increment, n);

    if (k != 0)
        return k > 0 ? k - 1 : -1;

    steadyPhases (out, n, start, increment);
    return lastPhaseFall (out, n);
}

// The glide's phases are written only where they must be searched.
KW_VECTOR_CLONES int PhaseRamp::glidingLastFall (float* out, int n) noexcept
{
    const float increment = rateRamp.getTargetValue();
    const int gliding = juce::jmin (n, rateRamp.getStepsLeft());
    const float current = rateRamp.getCurrentValue(), step = rateRamp.getStep();
    const float glideStart = steadyStartOf (phase, phaseOffset);
    const double afterGlide = phaseAfterGlide (phase, gliding, current, step);
    rateRamp.skip (gliding);
    const float start = steadyStartOf (afterGlide, phaseOffset);
    const int steady = n - gliding;
    phase = wrapFully (afterGlide + static_cast<double> (steady) * static_cast<double> (increment));

    // The latest fall first: within the steady run, then where the glide hands over to it,
    // then within the glide.
    const int k = steadyFall (start, increment, steady);

    if (k > 0)
        return gliding + k - 1;

    if (k == 0)
    {
        writeGlidePhases (out, gliding, glideStart, current, step);
        steadyPhases (out + gliding, steady, start, increment);
        return lastPhaseFall (out, n);
    }

    const float lastGlided = fractionOf (unwrappedGlidePhase (static_cast<float> (gliding), glideStart, current, step));

    if (steady > 0 && wrappedPhase (steadyPhaseAt (1, start, increment)) < wrappedPhase (lastGlided))
        return gliding;

    if (const int fall = glideFall (glideStart, current, step, gliding); fall != 0)
        return fall;

    writeGlidePhases (out, gliding, glideStart, current, step);
    return lastPhaseFall (out, gliding);
}

void PhaseRamp::processOneShot (float* out, int n) noexcept
{
    const bool moving = rateRamp.isSmoothing();
    const float steady = rateRamp.getTargetValue();
    const auto end = static_cast<double> (endValue);
    double p = phase;

    for (int i = 0; i < n; ++i)
    {
        p = juce::jmin (p + static_cast<double> (moving ? rateRamp.getNextValue() : steady), end);
        out[i] = static_cast<float> (p);
    }

    if (p >= static_cast<double> (0.9999f))
    {
        finished = true;
        p = juce::jmin (p, static_cast<double> (0.9999f));
    }

    phase = p;
}

KW_VECTOR_CLONES void phaseToWaveform (const juce::dsp::AudioBlock<float>& block, int shape, bool invert) noexcept
{
    if (shape < 0 || shape > 7 || block.getNumChannels() == 0)
        return;

    auto* data = block.getChannelPointer (0);
    const auto n = block.getNumSamples();

    switch (shape)
    {
        case 0:  shapeBlock<0> (data, n, invert); break;
        case 1:  shapeBlock<1> (data, n, invert); break;
        case 2:  shapeBlock<2> (data, n, invert); break;
        case 3:  shapeBlock<3> (data, n, invert); break;
        case 4:  shapeBlock<4> (data, n, invert); break;
        case 5:  shapeBlock<5> (data, n, invert); break;
        case 6:  shapeBlock<6> (data, n, invert); break;
        default: shapeBlock<7> (data, n, invert); break;
    }
}

// Built for AVX2 too: the same four lanes, in three-operand forms that need no register copies.
KW_VECTOR_CLONES int lastPhaseFall (const float* phases, int n) noexcept
{
    // A phase that landed on 1 exactly has wrapped too.
    const auto phaseAt = [phases] (int i) { return phases[i] >= 1.0f ? phases[i] - 1.0f : phases[i]; };
    int i = n - 1;

   #if defined (__SSE2__)
    // Four neighbours a step from the end, eight a turn; the lanes take 1 off the same way.
    const __m128 one = _mm_set1_ps (1.0f);
    const auto wrapped = [one] (__m128 p) { return _mm_sub_ps (p, _mm_and_ps (_mm_cmpge_ps (p, one), one)); };
    const auto fallsEndingAt = [phases, &wrapped] (int last)
    {
        return _mm_movemask_ps (_mm_cmplt_ps (wrapped (_mm_loadu_ps (phases + last - 3)),
                                              wrapped (_mm_loadu_ps (phases + last - 4))));
    };
    const auto latest = [] (int falls) { return falls >= 8 ? 3 : (falls >= 4 ? 2 : (falls >= 2 ? 1 : 0)); };

    if (i >= 4)
    {
        for (; i >= 8; i -= 8)
        {
            const int laterFalls = fallsEndingAt (i), earlierFalls = fallsEndingAt (i - 4);

            if ((laterFalls | earlierFalls) != 0)
                return laterFalls != 0 ? i - 3 + latest (laterFalls) : i - 7 + latest (earlierFalls);
        }

        if (i >= 4)
        {
            if (const int falls = fallsEndingAt (i); falls != 0)
                return i - 3 + latest (falls);

            i -= 4;
        }

        // The first neighbours, 1..i, with some already seen not to fall: the four from the
        // block's start cover them.
        if (i > 0)
        {
            const int falls = fallsEndingAt (4);
            return falls != 0 ? 1 + latest (falls) : -1;
        }

        return -1;
    }
   #endif

    for (; i > 0; --i)
        if (phaseAt (i) < phaseAt (i - 1))
            return i;

    return -1;
}
