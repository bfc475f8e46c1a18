#pragma once

#include "dsp/common/GlideRamp.h"

#include <cmath>
#include <juce_dsp/juce_dsp.h>

/** Phase accumulator with a smoothed rate (cycles per sample), free-running or one-shot.
    Owners set the rate ramp's target, the offset and the one-shot flag directly, and some
    engines adjust the other fields too, so the state is public.

    The phase accumulates in double precision: a slow rate at a high sample rate adds
    increments near 1e-8, which a float phase would round to a wrong speed or lose entirely. */
class PhaseRamp
{
public:
    PhaseRamp() = default;

    /** Takes the rate (at least 1000 Hz), gives the rate ramp 5 ms and snaps it, and starts
        from phase 0. */
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;

    /** Snaps the rate ramp and starts again from phase 0. */
    void reset() noexcept;

    /** Tempo in BPM (at least 10) and the samples per beat that follow from it. */
    void setTempo (float bpm) noexcept;

    /** Phase offset added to the output, clamped to 0..0.9999. */
    void setPhaseOffset (float offset) noexcept;

    /** Writes n phases into the block's first channel; n < 1 writes nothing. Inline, as the
        clocked engines call it every piece: only the writing is out of line. */
    bool process (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
    {
        const int n = juce::jmin (numSamples, static_cast<int> (block.getNumSamples()));

        if (n < 1 || block.getNumChannels() == 0)
            return true;

        auto* out = block.getChannelPointer (0);

        // A phase set from a position or rate without a number starts the cycle again.
        if (! std::isfinite (phase))
            phase = 0.0;

        if (oneShot)
            processOneShot (out, n);
        else if (rateRamp.isSmoothing())
            processFree (out, n);
        else
            processSteady (out, n);

        return true;
    }

    /** Moves on by n samples as process would, for an owner that needs only where the
        phases fell: returns lastPhaseFall of the phases process would write. At a free rate,
        steady or gliding, it mostly finds it from their closed form without writing them; out
        has room for n samples and may be left with some of them (n < 1 moves nothing and
        returns -1). Inline, as the random units ask it every piece: the free rate's passes are
        called straight, only the rare cases go through writtenLastFall. */
    int processToLastFall (float* out, int numSamples) noexcept
    {
        if (numSamples < 1)
            return -1;

        if (! std::isfinite (phase))
            phase = 0.0;

        // Where the reasoning of steadyFall does not hold, the phases are written and searched.
        const float increment = rateRamp.getTargetValue();

        if (oneShot || ! (increment >= 0.0f && increment < 0.5f))
            return writtenLastFall (out, numSamples);

        return rateRamp.isSmoothing() ? glidingLastFall (out, numSamples) : steadyLastFall (out, numSamples);
    }

    /** For an owner that shapes the phases as they are made: when the next n phases follow a
        steady free rate (not one-shot, the rate not gliding), moves on by n as process would
        and gives where they count from, the k-th (k from 1) being steadyPhaseAt (k, start,
        increment), the same bits as process writes. Otherwise (or for n < 1) moves nothing
        and returns false, leaving the phases to process. */
    bool steadyRun (int numSamples, float& start, float& increment) noexcept
    {
        if (numSamples < 1 || oneShot || rateRamp.isSmoothing())
            return false;

        if (! std::isfinite (phase))
            phase = 0.0;

        increment = rateRamp.getTargetValue();
        start = steadyStartOf (phase, phaseOffset);
        phase = wrapFully (phase + static_cast<double> (numSamples) * static_cast<double> (increment));
        return true;
    }

    /** Whether the n phases process would write next rise (never falling) and stay below 1:
        a steady free rate of 0 or more whose last unwrapped phase, in steadyPhaseAt's own
        arithmetic, is short of 1, so no phase wraps. False when it cannot tell. */
    bool risesWithoutWrap (int numSamples) const noexcept
    {
        if (numSamples < 1 || oneShot || rateRamp.isSmoothing())
            return false;

        // Within 0..1 (so a number) the offset phase has no whole cycles to take off: it is
        // steadyStartOf's start without the floor. Each rounding is monotonic, so the phases
        // rise with k and the last is the highest.
        const double offsetPhase = phase + static_cast<double> (phaseOffset);
        const float increment = rateRamp.getTargetValue();
        return offsetPhase >= 0.0 && offsetPhase < 1.0 && increment >= 0.0f
            && static_cast<float> (offsetPhase) + static_cast<float> (numSamples) * increment < 1.0f;
    }

    /** p less its whole cycles. */
    static double wrapFully (double p) noexcept { return p - std::floor (p); }

    /** The float a free run's phases count from: the phase where it starts plus the offset. */
    static float steadyStartOf (double phase, float offset) noexcept
    {
        return static_cast<float> (wrapFully (phase + static_cast<double> (offset)));
    }

    /** The k-th phase (k from 1) of a steady run. */
    static float steadyPhaseAt (int k, float start, float increment) noexcept
    {
        return steadyPhaseOfCount (static_cast<float> (k), start, increment);
    }

    /** steadyPhaseAt with k already a float (a whole number). */
    static float steadyPhaseOfCount (float k, float start, float increment) noexcept
    {
        // Outputs are never negative, so truncating takes the whole cycles off.
        const float unwrapped = start + k * increment;
        return unwrapped - static_cast<float> (static_cast<int> (unwrapped));
    }

    GlideRamp rateRamp { 0.0f };
    double phase = 0.0;
    float phaseOffset = 0.0f;
    bool sync = false;        // kept for the owner's tempo-synced rate
    bool prepared = false;
    bool oneShot = false;
    bool finished = false;
    float sampleRate = 48000.0f;
    float inverseSampleRate = 1.0f / 48000.0f;
    float tempo = 120.0f;
    float samplesPerBeat = 24000.0f;
    float endValue = 0.9999f;

private:
    void processFree (float* out, int n) noexcept;
    void processSteady (float* out, int n) noexcept;   // free, the rate not gliding
    // processToLastFall's two free cases, the rate 0 up to 0.5, and the rest (one-shot, or
    // any other rate), whose phases are written and searched.
    int steadyLastFall (float* out, int n) noexcept;
    int glidingLastFall (float* out, int n) noexcept;
    int writtenLastFall (float* out, int n) noexcept;
    void processOneShot (float* out, int n) noexcept;
};

/** Waveform shapes 0..7 (sine from its minimum, triangle, ramp, logistic rise, bent ramp,
    square, three steps, four steps) computed in place from the phases (0..1) of the
    block's first channel; invert turns y into 1 - y. Other shapes leave the block as it is. */
void phaseToWaveform (const juce::dsp::AudioBlock<float>& block, int shape, bool invert) noexcept;

/** The last sample (1..n-1) of a block of cycle positions at which the position fell (a
    wrap; a position of 1 counts as 0), or -1 when it never fell within the block. */
int lastPhaseFall (const float* phases, int numSamples) noexcept;
