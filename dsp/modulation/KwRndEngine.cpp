#include "dsp/modulation/KwRndEngine.h"

#include "dsp/common/SampleFill.h"
#include "dsp/modulation/ModDataHandler.h"

#include "base/FloatBits.h"
#include "base/VectorClones.h"

#include <cmath>

KwRndEngine::KwRndEngine (int unitIndexToUse, int instanceToUse, ModDataHandler* model, GateCtrlSeqData* sequencerData)
    : KwClockedModEngine (unitIndexToUse, instanceToUse, model, sequencerData, noteClock),
      record (recordOf (model->rndUnits, instanceToUse))
{
    // Every unit starts from its own sequence: a juce::Random seeds itself randomly.
    random.seed = juce::Random().getSeed();
}

KwRndEngine::~KwRndEngine() = default;

void KwRndEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    settingsTaken = false; // the level ramp and the smoothing time start again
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

    // A held value is made bipolar before the fill rather than sample by sample after it,
    // a glide's values as they are written; either is levelled in the same pass when the
    // level is taken there.
    if (! linear)
        fillSamples (samples + start, (bipolar ? heldValue - 0.5f : heldValue) * fillGain, end - start);
    else if (bipolar)
        valueRamp.renderShifted (samples + start, end - start, -0.5f);
    else
        valueRamp.render (samples + start, end - start, fillGain);
}

int KwRndEngine::lastWrap (int lastFall) const noexcept
{
    // Within the block the phases fall only where they wrap.
    if (lastFall > 0)
        return lastFall;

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

// Inline: it runs every piece, from one of two places in process.
forcedinline void KwRndEngine::takeControls (int numSamples) noexcept
{
    setSmoothing (smoother, juce::jlimit (1.0e-7f, almostOne, modulated (record.smoothing, numSamples, 1)));
    levelRamp.setTargetValue (juce::jlimit (1.0e-7f, almostOne, modulated (record.level, numSamples, 1)));
}

forcedinline void KwRndEngine::takeSettings() noexcept
{
    const std::uint32_t smoothing = bitsOf (record.smoothing.base), level = bitsOf (record.level.base);

    if (settingsTaken && smoothing == takenSmoothing && level == takenLevel)
        return;

    // Without slots numSamples is not read.
    takeControls (0);
    settingsTaken = true;
    takenSmoothing = smoothing;
    takenLevel = level;
}

void KwRndEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processPiece (static_cast<int> (context.getOutputBlock().getNumSamples()));
}

// Built for AVX2 beside the baseline: the synced phase is floored in one instruction there,
// and the piece's glue takes fewer.
KW_VECTOR_CLONES void KwRndEngine::processPiece (int requested) noexcept
{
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

    // Without slots the smoothing and the level read nothing from the bus, so they can be
    // taken before the values are written; then at a settled level an unsmoothed unit is
    // levelled as its values are written (the same products as applyLevel's), but for a
    // bipolar glide, whose values are shifted as they are written, and a smoothed one as
    // the smoother writes them.
    const bool early = ! record.smoothing.active && ! record.level.active;
    if (early)
        takeSettings();

    const bool settled = early && ! levelRamp.isSmoothing();
    const bool smoothed = smoother.getCoefficient() > 0.0f;
    const bool levelledInFill = settled && ! smoothed && ! (linear && bipolar);
    fillGain = levelledInFill ? levelRamp.getTargetValue() : 1.0f;

    // The phases only clock the draws: the ramp gives where they last fell, and whatever it
    // leaves in the samples the values overwrite.
    const int lastFall = phaseRamp.processToLastFall (samples, n);
    const double phase = phaseRamp.phase;

    // A new value from the sample where the phase last wrapped, unless one was drawn less
    // than 512 samples ago. Looking within the block, not only at its end, places the value
    // at its sample and finds the wraps of a block longer than one period.
    const int wrap = lastWrap (lastFall);
    const bool draws = wrap >= 0 && holdOff <= 0;

    if (draws)
        drawAndFill (samples, wrap, n);
    else
        fillValues (samples, 0, n);

    // A held value without a draw is one value throughout, which a settled smoother turns
    // into one value again.
    const bool steadyInput = ! draws && ! linear;

    lastPhase = phase;

    // A slot may read this unit's own channel, so its values are written first.
    if (! early)
    {
        takeControls (n);
        settingsTaken = false;
    }

    if (settled && smoothed)
    {
        // The level alone, as the smoother writes the values.
        settledSmoother.process (smoother, channel, n, levelRamp.getTargetValue(), steadyInput);
    }
    else if (! levelledInFill)
    {
        if (smoother.getCoefficient() > 0.0f)
            settledSmoother.process (smoother, channel, n, 1.0f, steadyInput);

        applyLevel (samples, n);
    }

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
