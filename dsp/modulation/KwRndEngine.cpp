#include "dsp/modulation/KwRndEngine.h"

#include "dsp/common/SampleFill.h"
#include "dsp/modulation/ModDataHandler.h"

#include "base/VectorClones.h"

#include <cmath>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

KwRndEngine::KwRndEngine (int unitIndexToUse, int instanceToUse, ModDataHandler* model, GateCtrlSeqData* sequencerData)
    : KwClockedModEngine (unitIndexToUse, instanceToUse, model, sequencerData, noteClock),
      record (recordOf (model->rndUnits, instanceToUse))
{
    // Every unit starts from its own sequence.
    random.setSeedRandomly();
}

KwRndEngine::~KwRndEngine() = default;

void KwRndEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    updateRampLengths();
    prepareClock();
    smoother.prepare (spec);
    valueRamp.reset (juce::jmax (0, static_cast<int> (std::floor (spec.sampleRate * 0.001))));
}

void KwRndEngine::reset()
{
    displayPhase = 0.0f;
    displayOutput = 0.0f;
    smoother.reset();
    phaseRamp.reset();
    valueRamp.setCurrentAndTargetValue (valueRamp.getTargetValue());
    snapRamps();
}

void KwRndEngine::fillValues (float* samples, int start, int end) noexcept
{
    if (start >= end)
        return;

    // A held value is made bipolar before the fill rather than sample by sample after it.
    if (! linear)
        fillSamples (samples + start, bipolar ? heldValue - 0.5f : heldValue, end - start);
    else
        renderRamp (valueRamp, samples + start, end - start);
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

int KwRndEngine::lastWrap (const float* phases, int n) const noexcept
{
    // Within the block the phases fall only where they wrap.
    if (const int fall = lastPhaseFall (phases, n); fall > 0)
        return fall;

    // Across the block boundary a synced phase may also step back a little when it is set
    // from the host: only a block that ends below where the last one ended wrapped there.
    return lastPhase > phaseRamp.phase ? 0 : -1;
}

void KwRndEngine::drawAndFill (float* samples, int start, int n) noexcept
{
    fillValues (samples, 0, start);

    heldValue = random.nextFloat();

    // The glide starts where the last one was headed and takes one period.
    const float increment = phaseRamp.rateRamp.getTargetValue();
    const double periodSamples = increment > 0.0f ? spec.sampleRate / (phaseRamp.sampleRate * increment) : 0.0;
    const int steps = static_cast<int> (juce::jlimit (0.0, 1.0e9, std::round (periodSamples)));
    valueRamp.reset (steps);
    valueRamp.setTargetValue (heldValue);

    fillValues (samples, start, n);
    holdOff = drawHoldOff;
}

void KwRndEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const int requested = static_cast<int> (context.getOutputBlock().getNumSamples());

    // Anything at or below 0 allows a draw; stopping at 0 keeps a unit that stays off for
    // hours from running the count over.
    holdOff = juce::jmax (holdOff - requested, 0);

    const auto channel = startBlock (record, requested);
    if (channel.getNumSamples() == 0)
        return;

    const int n = static_cast<int> (channel.getNumSamples());
    auto* samples = channel.getChannelPointer (0);

    linear = record.linearGlide;
    bipolar = record.bipolar;

    followHost (record.freeRate);

    // The random unit has no phase offset.
    if (phaseRamp.phaseOffset > 0.0f)
        phaseRamp.setPhaseOffset (0.0f);

    // The phases only clock the draws; the values overwrite them.
    phaseRamp.process (channel, n);
    const double phase = phaseRamp.phase;

    // A new value from the sample where the phase last wrapped, unless one was drawn less
    // than 512 samples ago. Looking at the phases, not only at the block's end, places the
    // value at its sample and finds the wraps of a block longer than one period.
    if (const int wrap = lastWrap (samples, n); wrap >= 0 && holdOff <= 0)
        drawAndFill (samples, wrap, n);
    else
        fillValues (samples, 0, n);

    lastPhase = phase;

    // A glide's values are made bipolar here; held values already are.
    if (bipolar && linear)
        juce::FloatVectorOperations::add (samples, -0.5f, n);

    setSmoothing (smoother, juce::jlimit (1.0e-7f, almostOne, modulated (record.smoothing, n, 1)));
    levelRamp.setTargetValue (juce::jlimit (1.0e-7f, almostOne, modulated (record.level, n, 1)));

    if (smoother.getCoefficient() > 0.0f)
        smoother.processBlock (channel, n);

    applyLevel (samples, n);

    // A trace of noise makes every block's display value new, so the panel redraws it.
    displayOutput = samples[n - 1] + (bipolar ? 0.5f : 0.0f) + random.nextFloat() * 1.0e-7f;
    displayPhase = static_cast<float> (phase);

    finishBlock (channel, record.lane);
}

void KwRndEngine::publishState()
{
    record.displayPhase = displayPhase;
    record.displayOutput = displayOutput;
}
