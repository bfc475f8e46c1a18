#include "dsp/modulation/KwClockedModEngine.h"

#include "base/VectorClones.h"

#include "dsp/modulation/CtrlSeq_Engine.h"
#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/common/SampleFill.h"

#include <cmath>

namespace
{
// A channel's last steps for one sample: the shift (when bipolar), the level ramp's gain,
// then min with hi and max with lo, in the order the vector clip takes them, so the bits are
// those of separate passes.
template <bool shifted>
forcedinline float shiftLevelAndClip (float x, float gain, float lo, float hi) noexcept
{
    float y = shifted ? x + -0.5f : x;
    ClockedFinish::levelAndClip (y, gain, lo, hi);
    return y;
}

template <bool shifted>
forcedinline void glideLevel (GlideRamp& level, float* samples, int n, float lo, float hi) noexcept
{
    const int gliding = level.glide (n, [samples, lo, hi] (int i, float gain)
                                     { samples[i] = shiftLevelAndClip<shifted> (samples[i], gain, lo, hi); });
    const float target = level.getTargetValue();

    for (int i = gliding; i < n; ++i)
        samples[i] = shiftLevelAndClip<shifted> (samples[i], target, lo, hi);
}

// A function of its own: inlined, the glide's registers would be saved and its clamps worked
// out in every block of a settled level, which is nearly all of them.
KW_VECTOR_CLONES void glideChannel (GlideRamp& level, float* samples, int n, bool bipolar, float lo, float hi) noexcept
{
    if (bipolar)
        glideLevel<true> (level, samples, n, lo, hi);
    else
        glideLevel<false> (level, samples, n, lo, hi);
}

template <bool shifted>
forcedinline void levelAndClip (float* samples, int n, float gain, float lo, float hi) noexcept
{
    KW_FOUR_STEPS_A_TURN
    for (int i = 0; i < n; ++i)
        samples[i] = shiftLevelAndClip<shifted> (samples[i], gain, lo, hi);
}
} // namespace

// The range comes from the caller: with its ends known here, the compiler would clip with
// two compares and two blends a step instead of a min and a max. A settled level is its
// target, as the glide would hand it.
KW_VECTOR_CLONES void KwClockedModEngine::finishChannel (GlideRamp& level, float* samples, int n, bool bipolar,
                                                          float lo, float hi) noexcept
{
    if (level.isSmoothing())
        glideChannel (level, samples, n, bipolar, lo, hi);
    else if (bipolar)
        levelAndClip<true> (samples, n, level.getTargetValue(), lo, hi);
    else
        levelAndClip<false> (samples, n, level.getTargetValue(), lo, hi);
}

KwClockedModEngine::KwClockedModEngine (int unitIndexToUse, int instanceToUse, ModDataHandler* model,
                                        GateCtrlSeqData* sequencerData, ClockCurves curves)
    : KwModEngineBase (unitIndexToUse, instanceToUse, model, sequencerData), clockCurves (curves)
{
}

void KwClockedModEngine::prepareClock() noexcept
{
    phaseRamp.prepare (spec);
    smoothSetting = -1.0f; // the smoothing time is recomputed for the new rate
    steadyRate = {};       // and so is the increment
}

void KwClockedModEngine::workOutRate (bool sync, float syncIndex, int clockType, const ModulatedParam& freeRate,
                                      int numSamples, float hostTempo) noexcept
{
    const float tempo = juce::jmax (hostTempo, 10.0f);
    synced = sync;
    phaseRamp.sync = synced;

    // The tempo and the note rate change seldom; what follows from them is worked out again
    // only when they do (a tempo without a number never compares equal).
    if (tempo != phaseRamp.tempo)
        phaseRamp.setTempo (tempo);

    const bool steps = clockCurves.sixteenSteps;
    float rate = 0.0f;
    float mod = 0.0f;
    const bool modulated = freeRate.active;
    const float base = freeRate.base;

    // A rate without an active slot keeps mod at 0, as the offset would leave it.
    if (synced)
    {
        if (modulated)
            modulationOffset (*amountCurves, mod, modulationBus, freeRate, numSamples, modulationSample, 2, steps ? 0 : 1);
        const int index = static_cast<int> (juce::jlimit (0.0f, 13.0f, syncIndex));
        const int clock = juce::jmax (clockType, 0);

        if (index != noteRateIndex || clock != noteRateClock || tempo != noteRateTempo)
        {
            noteRateIndex = index;
            noteRateClock = clock;
            noteRateTempo = tempo;
            noteRate = steps ? stepRateToHz (index, clock, tempo) : syncRateToHz (index, clock, tempo);
        }

        // A full modulation moves the rate by tempo / 7.5 cycles (or steps) per second.
        rate = juce::jlimit (0.001f, 20.0f, noteRate + mod * (tempo / (steps ? 120.0f : 7.5f)));
    }
    else
    {
        if (modulated)
            modulationOffset (*amountCurves, mod, modulationBus, freeRate, numSamples, modulationSample, 2, 0);
        const float x = juce::jlimit (1.0e-7f, almostOne, base + 0.8f * mod);
        const auto& curve = shapeTables->tables[static_cast<size_t> (clockCurves.freeRateTable)];
        rate = juce::jlimit (0.01f, clockCurves.maxFreeRate, curve.processSample (x));

        if (steps)
            rate *= 1.0f / 16.0f;
    }

    const float increment = std::abs (rate) / phaseRamp.sampleRate;
    phaseRamp.rateRamp.setTargetValue (increment); // glides over 5 ms when it changed

    // A rate is kept as steady only unmodulated and settled; else a sync of -1 is enough, as
    // it never matches.
    if (! modulated && phaseRamp.rateRamp.getTargetValue() == increment && ! phaseRamp.rateRamp.isSmoothing())
        steadyRate = { static_cast<int> (sync), clockType, bitsOf (syncIndex), bitsOf (base), bitsOf (hostTempo) };
    else
        steadyRate.sync = -1;

    if (! phaseRamp.rateRamp.isSmoothing())
        steadyIncrement = phaseRamp.rateRamp.getTargetValue();
}

void KwClockedModEngine::syncToHost (double hostPosition, double freeLeadBeats) noexcept
{
    if (synced)
    {
        alignPhaseToHost (hostPosition);
    }
    else if (firstBlock && hostPosition >= 0.0)
    {
        const double cycles = (hostPosition + freeLeadBeats) * phaseRamp.rateRamp.getTargetValue()
                              * phaseRamp.samplesPerBeat;
        phaseRamp.phase = cycles - std::floor (cycles);
    }

    firstBlock = false;
}

void KwClockedModEngine::syncPhase (float hostPosition)
{
    if (synced)
        alignPhaseToHost (hostPosition);
}

void KwClockedModEngine::takeSmoothing (ParamSmoother& smoother, float smooth) noexcept
{
    smoothSetting = smooth;
    // A time of 0 turns the smoother off (its coefficient becomes 0).
    smoother.setTime (smooth > 1.0e-5f ? shapeTables->tables[18].processSample (smooth) : 0.0f);
}
