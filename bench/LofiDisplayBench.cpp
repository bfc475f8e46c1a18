// The lo-fi unit's display: one rebuild of its 512-point stepped curve followed by one paint, at
// 1x and 2x, at the display's size in a panel of a 250-pixel unit. Times are per call, in
// microseconds.

#include "bench/ComponentPaintBench.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/units/distortion/LofiDispPanel.h"

#include <benchmark/benchmark.h>

namespace
{
/** A display showing a held rate of 8 kHz and 8 levels: coarse steps in both directions. */
struct LofiDisplayRig
{
    LofiDisplayRig() { display.setSize (270, 88); }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    juce::UndoManager undo;
    FxDataHandler fxData { &undo };
    LofiDispPanel display { nullptr, &fxData };
};

void rebuildAndPaint (benchmark::State& state, float scale)
{
    LofiDisplayRig rig;
    paintComponentAtScale (state, rig.display, scale, [&rig]
                           { rig.display.curve.setPath (rig.display.computePath (LofiDispPanel::pointCount, 8000, 8)); });
}

void lofiDisplayRebuildAndPaint1x (benchmark::State& state) { rebuildAndPaint (state, 1.0f); }
void lofiDisplayRebuildAndPaint2x (benchmark::State& state) { rebuildAndPaint (state, 2.0f); }
} // namespace

BENCHMARK (lofiDisplayRebuildAndPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (lofiDisplayRebuildAndPaint2x)->Unit (benchmark::kMicrosecond);
