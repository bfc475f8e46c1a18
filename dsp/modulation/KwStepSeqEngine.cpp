#include "dsp/modulation/KwStepSeqEngine.h"

#include "dsp/modulation/ModDataHandler.h"

KwStepSeqEngine::KwStepSeqEngine (int unitIndexToUse, int instanceToUse, ModDataHandler* model,
                                  GateCtrlSeqData* sequencerData)
    : KwSequencerEngine (unitIndexToUse, instanceToUse, model, sequencerData),
      record (recordOf (model->stepSeqUnits, instanceToUse)),
      stage (*shapeTables)
{
}

KwStepSeqEngine::~KwStepSeqEngine() = default;

void KwStepSeqEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    updateRampLengths();
    prepareSequencer();
    stage.prepare (spec);
    smoother.prepare (spec);
    reset();
}

void KwStepSeqEngine::reset()
{
    chainStart = -1;
    chainOpen = false;
    resetSequencer();
    stage.reset();
    smoother.reset();
    snapRamps();
}

bool KwStepSeqEngine::isTied (int connectFlag) const noexcept
{
    return juce::isPositiveAndBelow (connectFlag, StepSeqUnitRecord::numConnectFlags)
           && record.connect[static_cast<size_t> (connectFlag)];
}

void KwStepSeqEngine::startStage (int start, int end) noexcept
{
    int run = 0;
    while (isTied (start + run))
        ++run;

    // Entered inside its run (after a jump or a wrap), the stage starts part way through.
    const float position = end >= 0 && run > 0 && end - start >= 1
                               ? static_cast<float> (end - start) / static_cast<float> (run + 1)
                               : 0.0f;

    const auto step = static_cast<size_t> (start);
    StepStage::Settings settings;
    settings.bipolar = record.bipolar;
    settings.shape = record.stepShapes[step];
    settings.value = record.stepValues[step];
    settings.gate = record.gateLength.base;
    settings.chainLength = run;
    settings.stepRate = static_cast<float> (stepsPerCycle) * phaseRamp.sampleRate
                        * phaseRamp.rateRamp.getTargetValue();
    stage.start (settings, position);
}

bool KwStepSeqEngine::enterStep (int step, int lastStep, int& start, int& end) noexcept
{
    bool newStage = true;
    end = -1;

    if (step == 0)
    {
        chainStart = 0;
        chainOpen = false;
    }
    else if (isTied (step - 1))
    {
        if (chainOpen || chainStart < 0)
        {
            // Entered in the middle of a tied run: the stage starts from the run's first step.
            int s = step - 1;
            while (s > 0 && isTied (s - 1))
                --s;

            chainStart = juce::jmax (s, 0);
            end = step;
        }
        else
        {
            newStage = false;
        }

        chainOpen = step == StepSeqUnitRecord::numSteps - 1 || ! isTied (step);
    }
    else
    {
        chainStart = step;
        chainOpen = false;
    }

    if (step == lastStep)
        chainOpen = true;

    start = chainStart;
    return newStage;
}

void KwStepSeqEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto channel = startBlock (record, blockLength (context));

    if (channel.getNumSamples() == 0)
        return;

    const int n = static_cast<int> (channel.getNumSamples());
    auto* samples = channel.getChannelPointer (0);

    setSmoothing (smoother, juce::jlimit (0.0f, almostOne, modulated (record.smoothing, n, 1)));
    levelRamp.setTargetValue (juce::jlimit (1.0e-7f, almostOne, modulated (record.level, n, 2)));

    const int changeAt = advance (n, record.shuffle.base, record.freeRate);
    float* phaseScratch = phases();
    int start = 0, end = -1;
    bool newStage = false, oneValue = false;

    if (changeAt >= 0)
    {
        // Steps from a damaged state are kept inside the sixteen steps.
        const int first = juce::jlimit (0, StepSeqUnitRecord::numSteps - 1, record.firstStep.load());
        const int last = juce::jlimit (first, StepSeqUnitRecord::numSteps - 1, record.lastStep.load());
        newStage = enterStep (first + sequencePosition (last - first + 1), last, start, end);
    }

    if (newStage)
    {
        // The running stage plays up to the change; the new one from the change's sample, which
        // a block boundary cannot move.
        const int s0 = juce::jlimit (0, n - 1, changeAt);
        stage.render (phaseScratch, samples, s0);
        startStage (start, end);
        // A stage starting at the piece's first sample plays all of it.
        oneValue = stage.render (phaseScratch + s0, samples + s0, n - s0) && s0 == 0;
        record.displayStep = chainStart;
    }
    else
    {
        oneValue = stage.render (phaseScratch, samples, n);
    }

    const int lane = record.lane;

    if (smoother.getCoefficient() > 0.0f && ! levelRamp.isSmoothing())
    {
        // At a settled level the smoother's pass levels each value as it writes it (the
        // products applyLevel takes); over a flat or silent piece, once settled, it repeats.
        // A settled gate's gain (0 or 1: with a level above 0, a product with it is a zero of
        // the product's sign, or the product) goes into that gain; a fading gate gates after.
        const float gate = steadyGateGain (isGateEnabled (lane), lane);
        settledSmoother.process (smoother, channel, n, levelRamp.getTargetValue() * (gate >= 0.0f ? gate : 1.0f), oneValue);

        if (gate < 0.0f)
            applyLaneGate (channel, true, lane, n);

        return;
    }

    if (smoother.getCoefficient() > 0.0f)
        smoother.processBlock (channel, n);

    applyLevel (samples, n);
    finishBlock (channel, lane);
}
