// The compressor's and the gate's transfer displays: one paint with curve, threshold lines, dot
// and bar in place, at 1x and 2x. Times are per call, in microseconds.

#include "bench/ComponentPaintBench.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/units/dynamics/CompDispPanel.h"
#include "gui/effects/units/dynamics/GateDispPanel.h"

#include <benchmark/benchmark.h>

namespace
{
/** A display of the panel's size at a 250-pixel unit, its curve set and a level shown. */
template <typename Display>
struct DynamicsDisplayRig
{
    DynamicsDisplayRig()
    {
        display.setSize (165, 160);
        display.setParams (0.6f, 0.5f);
        display.level = 0.5f;
        display.reduction = 0.3f;
        display.updateLevelMarker();
    }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    juce::UndoManager undo;
    FxDataHandler fxData { &undo };
    Display display { nullptr, &fxData };
};

template <typename Display>
void paintDisplay (benchmark::State& state, float scale)
{
    DynamicsDisplayRig<Display> rig;
    paintComponentAtScale (state, rig.display, scale);
}

void compDisplayPaint1x (benchmark::State& state) { paintDisplay<CompDispPanel> (state, 1.0f); }
void compDisplayPaint2x (benchmark::State& state) { paintDisplay<CompDispPanel> (state, 2.0f); }
void gateDisplayPaint1x (benchmark::State& state) { paintDisplay<GateDispPanel> (state, 1.0f); }
void gateDisplayPaint2x (benchmark::State& state) { paintDisplay<GateDispPanel> (state, 2.0f); }
} // namespace

BENCHMARK (compDisplayPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (compDisplayPaint2x)->Unit (benchmark::kMicrosecond);
BENCHMARK (gateDisplayPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (gateDisplayPaint2x)->Unit (benchmark::kMicrosecond);
