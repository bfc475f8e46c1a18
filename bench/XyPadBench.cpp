// The XY unit's pad (frame, centre lines, the set point's ring and the output's disc): one paint
// at 1x and 2x. Times are per call, in microseconds.

#include "bench/ComponentPaintBench.h"
#include "core/KWCorvelAudioProcessor.h"
#include "gui/modulation/xy/Mod_XyPanel.h"
#include "tests/support/TestStateBinder.h"

namespace
{
/** An XY panel bound to a processor's state, the output away from the set point. */
struct XyPadRig
{
    XyPadRig()
    {
        panel.attachToState (processor.modmain, &stateBinder);
        panel.unitTree.setProperty ("M_D0_c0", 0.7, nullptr);
        panel.unitTree.setProperty ("M_D0_d0", 0.65, nullptr);
        processor.modData.xyUnits[0].displayX = 0.25f;
        processor.modData.xyUnits[0].displayY = 0.3f;
        panel.setSize (147, 212);
        panel.pad.placeDot();
        panel.pad.timerCallback (XyDispPanel::pollTimerId);
    }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    Mod_XyPanel panel { 16, &processor.modData };
};

void xyPadPaint1x (benchmark::State& state)
{
    XyPadRig rig;
    paintComponentAtScale (state, rig.panel.pad, 1.0f);
}

void xyPadPaint2x (benchmark::State& state)
{
    XyPadRig rig;
    paintComponentAtScale (state, rig.panel.pad, 2.0f);
}
} // namespace

BENCHMARK (xyPadPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (xyPadPaint2x)->Unit (benchmark::kMicrosecond);
