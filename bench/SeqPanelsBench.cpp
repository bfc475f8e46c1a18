// The step-sequencer panel (which repaints a step whenever the playing step moves) and the
// gate-sequencer grid (its playhead moves every step): one paint at 1x and 2x. Times are per
// call, in microseconds.

#include "bench/ComponentPaintBench.h"
#include "core/KWCorvelAudioProcessor.h"
#include "gui/modulation/gateseq/Mod_GateSeqPanel.h"
#include "gui/modulation/stepseq/Mod_StepSeqPanel.h"
#include "tests/support/TestStateBinder.h"

#include <benchmark/benchmark.h>

namespace
{
/** Step and gate panels bound to a processor's state at the rack's size, with diced steps,
    joined and shaped, a half-filled grid and a playing step and cell. */
struct SeqPanelsRig
{
    SeqPanelsRig()
    {
        stepPanel.attachToState (processor.modmain, &stateBinder);
        gatePanel.attachToState (processor.modmain, &stateBinder);

        juce::Random random (7);
        for (int i = 0; i < 16; ++i)
        {
            stepPanel.unitTree.setProperty ("M_E0_" + Mslider::stepKeySuffix ('l', i), random.nextDouble(), nullptr);
            stepPanel.unitTree.setProperty ("M_E0_" + Mslider::stepKeySuffix ('s', i), i % 7, nullptr);
            gatePanel.unitTree.setProperty ("M_I0_" + Mslider::stepKeySuffix ('l', i), i % 2, nullptr);
        }
        stepPanel.unitTree.setProperty ("M_E0_q3", 1, nullptr);
        stepPanel.refreshSteps();

        stepPanel.setSize (221, 160);
        gatePanel.setSize (131, 160);
        processor.modData.stepSeqUnits[0].displayStep = 6;
        processor.modData.gateSeqUnits[0].displayCell = 6;
        stepPanel.steps.timerCallback (Mslider::playingStepTimerId);
        gatePanel.gridPanel.timerCallback (GateSeqGridPanel::playingCellTimerId);
    }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    Mod_StepSeqPanel stepPanel { 24, &processor.modData };
    Mod_GateSeqPanel gatePanel { 48, &processor.modData };
};

void stepSeqPanelPaint (benchmark::State& state, float scale)
{
    SeqPanelsRig rig;
    paintComponentAtScale (state, rig.stepPanel, scale);
}

void gateGridPaint (benchmark::State& state, float scale)
{
    SeqPanelsRig rig;
    paintComponentAtScale (state, rig.gatePanel.gridPanel, scale);
}

void stepSeqPanelPaint1x (benchmark::State& state) { stepSeqPanelPaint (state, 1.0f); }
void stepSeqPanelPaint2x (benchmark::State& state) { stepSeqPanelPaint (state, 2.0f); }
void gateGridPaint1x (benchmark::State& state) { gateGridPaint (state, 1.0f); }
void gateGridPaint2x (benchmark::State& state) { gateGridPaint (state, 2.0f); }
} // namespace

BENCHMARK (stepSeqPanelPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (stepSeqPanelPaint2x)->Unit (benchmark::kMicrosecond);
BENCHMARK (gateGridPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (gateGridPaint2x)->Unit (benchmark::kMicrosecond);
