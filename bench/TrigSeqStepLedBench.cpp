// The control-sequencer view's step lights, which repaint while the sequencer plays: one paint
// (32 cells and the lit step) at 1x and 2x, at the view's size in the editor. Times are per
// call, in microseconds.

#include "bench/ComponentPaintBench.h"
#include "dsp/common/GateCtrlSeqData.h"
#include "gui/modulation/ctrlseq/TrigSeqStepLed.h"

namespace
{
void paintStepLights (benchmark::State& state, float scale)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    GateCtrlSeqData data (nullptr);
    TrigSeqStepLed lights (&data);
    lights.setSize (293, 22);
    data.ctrlSeqPower = true;
    data.currentStep = 9;
    lights.timerCallback (TrigSeqStepLed::pollTimerId);

    paintComponentAtScale (state, lights, scale);
}

void trigSeqStepLightsPaint1x (benchmark::State& state) { paintStepLights (state, 1.0f); }
void trigSeqStepLightsPaint2x (benchmark::State& state) { paintStepLights (state, 2.0f); }
} // namespace

BENCHMARK (trigSeqStepLightsPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (trigSeqStepLightsPaint2x)->Unit (benchmark::kMicrosecond);
