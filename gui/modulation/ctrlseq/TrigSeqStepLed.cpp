/*
 * Draws a row of step cells and lays a highlight over the one the sequencer plays. The slow power
 * timer runs for the component's whole life and switches the fast poll timer on and off; only the
 * poll moves the highlight. The poll takes its cell bounds from stepRects, which resized() fills,
 * and redraws just when the step differs from shownStep.
 */
#include "gui/modulation/ctrlseq/TrigSeqStepLed.h"

#include "dsp/common/GateCtrlSeqData.h"

TrigSeqStepLed::TrigSeqStepLed (GateCtrlSeqData* data)
    : seqData (data)
{
    stepCells.setFill (juce::Colour (0xff393939));
    stepHighlight.setFill (juce::Colour (0xff3a8dfb));

    for (auto* child : { &stepCells, &stepHighlight })
    {
        child->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*child);
    }

    setInterceptsMouseClicks (false, false);
    startTimer (powerTimerId, powerCheckMs);
}

TrigSeqStepLed::~TrigSeqStepLed()
{
    stopTimer (pollTimerId);
    stopTimer (powerTimerId);
}

void TrigSeqStepLed::resized()
{
    // A width of 322 leaves 320 usable, so d is 10 and firstX 1; each drawn cell is 8 wide, with a
    // gap of a tenth of d on either side.
    const float usable = static_cast<float> (juce::jmax (getWidth() - 2, 0));
    const float d = usable / static_cast<float> (numSteps);
    const float firstX = (usable - static_cast<float> (numSteps) * d) * 0.5f + 1.0f;
    const float e = 0.8f * static_cast<float> (juce::jmax (getHeight() - 1, 0));

    stepRects.clearQuick();
    juce::Path cells;
    for (int i = 0; i < numSteps; ++i)
    {
        const juce::Rectangle<float> r (firstX + static_cast<float> (i) * d, 0.5f, d, e);
        stepRects.add (r);
        cells.addRoundedRectangle (r.getX() + 0.1f * d, r.getY(), juce::jmax (r.getWidth() - 0.2f * d, 0.0f),
                                   juce::jmax (r.getHeight(), 0.0f), 1.0f);
    }
    stepCells.setPath (cells);
}

void TrigSeqStepLed::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[7]);
}

void TrigSeqStepLed::timerCallback (int timerId)
{
    if (timerId == powerTimerId)
    {
        // Polling also stops while the strip is hidden: nobody sees the step then.
        const bool on = seqData != nullptr && seqData->ctrlSeqPower && isShowing();
        if (on && ! isTimerRunning (pollTimerId))
        {
            startTimer (pollTimerId, pollMs);
        }
        else if (! on && isTimerRunning (pollTimerId))
        {
            stopTimer (pollTimerId);
            // Forgetting the step makes the next poll draw it again, even if the sequencer resumes
            // on the same one.
            shownStep = -1;
            stepHighlight.setPath ({});
        }
        return;
    }

    if (timerId != pollTimerId || seqData == nullptr)
        return;

    const int step = seqData->currentStep;
    if (step < 0 || step == shownStep)
        return;

    // Before the first layout stepRects is empty and has no cell to take.
    if (stepRects.size() == numSteps)
    {
        juce::Path cell;
        const auto r = stepRects[juce::jlimit (0, numSteps - 1, step)];
        cell.addRoundedRectangle (r, 1.0f);
        stepHighlight.setPath (cell);
    }
    shownStep = step;
}
