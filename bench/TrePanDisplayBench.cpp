// The tremolo-pan waveform display: one paint that rebuilds both curves from the record, at 1x
// and 2x. Times are per call, in microseconds.

#include "ComponentPaintBench.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/units/modulation/TrePanWaveDispPanel.h"

#include <benchmark/benchmark.h>

namespace
{
/** A display about the size it gets in a rack 250 pixels high, with a bent triangle and an
    offset between the channels in the record. */
struct TrePanDisplayRig
{
    TrePanDisplayRig()
    {
        display.setSize (150, 52);
        auto& record = fxData.tremoloPan;
        record.waveform = 1;
        record.depth.base = 0.8f;
        record.shape.base = 0.4f;
        record.stereoOffset.base = 0.25f;
    }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    FxDataHandler fxData { nullptr };
    TrePanWaveDispPanel display { nullptr, &fxData };
};

void trePanDisplay (benchmark::State& state, float scale)
{
    TrePanDisplayRig rig;
    paintComponentAtScale (state, rig.display, scale, [&rig] { rig.display.rebuildPending = true; });
}

void trePanDisplayRebuildAndPaint1x (benchmark::State& state) { trePanDisplay (state, 1.0f); }
void trePanDisplayRebuildAndPaint2x (benchmark::State& state) { trePanDisplay (state, 2.0f); }
} // namespace

BENCHMARK (trePanDisplayRebuildAndPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (trePanDisplayRebuildAndPaint2x)->Unit (benchmark::kMicrosecond);
