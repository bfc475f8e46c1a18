#include "dsp/modulation/KwTwodLfoEngine.h"
#include "base/VectorClones.h"

#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/modulation/ModDataHandler.h"
#include "dsp/modulation/TwodFigureKernels.h"

#include <cmath>

KwTwodLfoEngine::KwTwodLfoEngine (int unitIndexToUse, int instanceToUse, ModDataHandler* model,
                                  GateCtrlSeqData* sequencerData)
    : KwClockedModEngine (unitIndexToUse, instanceToUse, model, sequencerData, noteClock),
      record (recordOf (model->twodLfoUnits, instanceToUse))
{
}

KwTwodLfoEngine::~KwTwodLfoEngine() = default;

void KwTwodLfoEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    updateRampLengths();
    prepareClock();

    // The shape glides over 512 samples (fewer below 8 kHz), like the output level.
    const double rate = spec.sampleRate;
    shapeRamp.reset (juce::jmax (static_cast<int> (std::floor (512.0 / juce::jmax (rate, 8000.0) * rate)), 0));
    reset();
}

void KwTwodLfoEngine::reset()
{
    snapRamps();
    phaseRamp.reset();
    shapeRamp.setCurrentAndTargetValue (0.0f);
}

void KwTwodLfoEngine::syncPhase (float hostPosition)
{
    syncToHost (hostPosition, 0.0);
}

forcedinline void KwTwodLfoEngine::renderFigure (const juce::dsp::AudioBlock<float>& channels, float* x, float* y, int n,
                                                 float size) noexcept
{
    // A steady rate's phases are never written: the figure turns one reduction of the first
    // by the steady turns, worked out again only when the increment changes.
    const int figure = record.shape;
    const bool valid = juce::isPositiveAndBelow (figure, numTwodShapes);
    float start = 0.0f, increment = 0.0f;
    const bool steady = valid && phaseRamp.steadyRun (n, start, increment);

    if (steady && ! (increment == turns.increment))
        setTwodTurns (turns, increment);
    else if (! steady)
        phaseRamp.process (channels, n);

    // A gliding shape hands each sample's bend angle in the Y channel, which takes the
    // figure's Y; a steady one passes its angle alone. Its figure at a steady phase runs in
    // this body, sparing a call's setup every piece; inline, the bent one measured no cheaper.
    if (valid && shapeRamp.isSmoothing())
    {
        shapeRamp.renderStepped (y, n, twodShapeAngle (figure));

        if (steady)
            evalSteadyBentTwodFigure (figure, x, y, start, turns, n, size);
        else
            evalBentTwodFigure (figure, x, y, x, n, size);
    }
    else
    {
        // The bend's sine and cosine change only when the shape or the figure does.
        const float angle = twodShapeAngle (figure) * shapeRamp.getTargetValue();
        if (angle != bendAngle)
        {
            bendAngle = angle;
            bend = twodSinCos (angle);
        }

        // A figure from a damaged state scales Y as the rack holds it.
        if (! valid)
            keepHeld (DeferredHolds::bitOf (firstChannel + 1));

        if (steady)
            TwodFigureKernels::anySteadyFigure<false> (figure, x, y, start, turns, n, bend, size);
        else
            evalTwodFigure (figure, x, y, x, n, bend, size);
    }
}

void KwTwodLfoEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processPiece (static_cast<int> (context.getOutputBlock().getNumSamples()));
}

KW_VECTOR_CLONES void KwTwodLfoEngine::processPiece (int requested) noexcept
{
    const auto channels = startBlock (record, requested);

    if (channels.getNumSamples() == 0)
        return;

    const int n = static_cast<int> (channels.getNumSamples());
    auto* x = channels.getChannelPointer (0);
    auto* y = channels.getChannelPointer (1);

    shapeRamp.setTargetValue (juce::jlimit (1.0e-7f, almostOne, modulated (record.shapeParameter, n, 1)));
    const float size = juce::jlimit (1.0e-7f, almostOne, modulated (record.size, n, 1));

    // After the first block only a phase that follows the host is set, inline.
    if (firstBlock)
        syncToHost (gateData->hostPosition, 0.0);
    else
        followHost (record.freeRate);

    renderFigure (channels, x, y, n, size);

    // The display shows the last point times the size, before the halving: twice the halved
    // value, exact but below the normal range, where a display cannot tell.
    displayX = 2.0f * x[n - 1];
    displayY = 2.0f * y[n - 1];

    finishBlock (channels, record.lane);
}

void KwTwodLfoEngine::publishState()
{
    record.displayX = displayX;
    record.displayY = displayY;
}
