// The three-band EQ's response display: one poll tick's curve rebuild from a 77-point response
// followed by one paint, at 1x and 2x. Times are per call, in microseconds.

#include "bench/ComponentPaintBench.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/units/filter/Eq3DispPanel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
/** A display of the panel's size at a 250-pixel unit, holding a bell-shaped response. */
struct Eq3DisplayRig
{
    Eq3DisplayRig()
    {
        std::vector<double> response;
        for (int i = 0; i < 77; ++i)
            response.push_back (std::pow (10.0, 8.0 * std::exp (-0.01 * (i - 40) * (i - 40)) / 20.0));
        fxData.threeBandEq.displayMagnitudes.publish (response.data(), static_cast<int> (response.size()));
        display.setSize (290, 74);
        display.timerCallback (Eq3DispPanel::pollTimerId);
    }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    juce::UndoManager undo;
    FxDataHandler fxData { &undo };
    Eq3DispPanel display { nullptr, &fxData };
};

void rebuildAndPaint (benchmark::State& state, float scale)
{
    Eq3DisplayRig rig;
    paintComponentAtScale (state, rig.display, scale, [&rig] { rig.display.rebuildCurve(); });
}

void eq3DisplayRebuildAndPaint1x (benchmark::State& state) { rebuildAndPaint (state, 1.0f); }
void eq3DisplayRebuildAndPaint2x (benchmark::State& state) { rebuildAndPaint (state, 2.0f); }
} // namespace

BENCHMARK (eq3DisplayRebuildAndPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (eq3DisplayRebuildAndPaint2x)->Unit (benchmark::kMicrosecond);
