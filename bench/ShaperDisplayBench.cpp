// The shaper panel's curve display: one paint of a 32-point curve at 1x and 2x, and one
// rebuild (read, draw, hand to the engine) of a 256-point curve. Times are per call, in
// microseconds.

#include "bench/ComponentPaintBench.h"
#include "core/KWCorvelAudioProcessor.h"
#include "gui/modulation/shaper/Mod_ShaperPanel.h"
#include "tests/support/TestStateBinder.h"

#include <benchmark/benchmark.h>

namespace
{
/** A shaper panel bound to a processor's state at a rack height of 161 px, its curve bent
    through numPoints points. */
struct ShaperDisplayRig
{
    explicit ShaperDisplayRig (int numPoints)
    {
        panel.attachToState (processor.modmain, &stateBinder);
        auto curve = panel.getCurveTree();
        curve.removeAllProperties (nullptr);

        for (int k = 1; k <= numPoints; ++k)
        {
            const auto n = juce::String (k);
            curve.setProperty ("M_F0_s_x" + n, (k - 1) / static_cast<double> (numPoints), nullptr);
            curve.setProperty ("M_F0_s_y" + n, k % 2 == 0 ? 0.9 : 0.1, nullptr);
            curve.setProperty ("M_F0_s_c" + n, k % 3 == 0 ? 0.0 : (k % 2 == 0 ? 0.6 : -0.4), nullptr);
        }

        panel.setSize (juce::roundToInt (161.0f * panel.getWidthFactor()), 161);
        display().rebuildFromState();
    }

    ShapeDispPanel& display() { return panel.display; }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    Mod_ShaperPanel panel { 28, &processor.modData };
};

void paintDisplay (benchmark::State& state, float scale)
{
    ShaperDisplayRig rig (32);
    paintComponentAtScale (state, rig.display(), scale);
}

void shaperDisplayPaint1x (benchmark::State& state) { paintDisplay (state, 1.0f); }
void shaperDisplayPaint2x (benchmark::State& state) { paintDisplay (state, 2.0f); }

void shaperCurveRebuild256 (benchmark::State& state)
{
    ShaperDisplayRig rig (256);
    for (auto _ : state)
    {
        rig.display().rebuildFromState();
        benchmark::DoNotOptimize (rig.display().getCurvePath().getBounds());
    }
}
} // namespace

BENCHMARK (shaperDisplayPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (shaperDisplayPaint2x)->Unit (benchmark::kMicrosecond);
BENCHMARK (shaperCurveRebuild256)->Unit (benchmark::kMicrosecond);
