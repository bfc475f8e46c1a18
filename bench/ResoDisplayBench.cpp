// The band-pass page's display: one paint of the three bells with their numbers at 1x and 2x,
// and one build of the 64-shape cache. Times are per call, in microseconds.

#include "dsp/filter/FilterEngineData.h"
#include "bench/ComponentPaintBench.h"
#include "gui/filter/ResoDispPanel.h"

#include <benchmark/benchmark.h>

namespace
{
/** A display of the page's size with its shapes built and three bells placed. */
struct ResoDisplayRig
{
    ResoDisplayRig()
    {
        data.reso.displayBp1 = 0.2f;
        data.reso.displayBp2 = 0.5f;
        data.reso.displayBp3 = 0.8f;
        data.reso.displayReso = 0.6f;
        display.computeResponse();
        display.pollRecord();
        display.setSize (551, 57);
    }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    FilterEngineData data { nullptr };
    ResoDispPanel display { &data };
};

void paintDisplay (benchmark::State& state, float scale)
{
    ResoDisplayRig rig;
    paintComponentAtScale (state, rig.display, scale);
}

void resoDisplayPaint1x (benchmark::State& state) { paintDisplay (state, 1.0f); }
void resoDisplayPaint2x (benchmark::State& state) { paintDisplay (state, 2.0f); }

void resoDisplayShapeCache (benchmark::State& state)
{
    ResoDisplayRig rig;
    for (auto _ : state)
    {
        rig.display.computeResponse();
        benchmark::DoNotOptimize (rig.display.getShape (63).getBounds());
    }
}

void resoDisplayPlaceBells (benchmark::State& state)
{
    ResoDisplayRig rig;
    for (auto _ : state)
        benchmark::DoNotOptimize (rig.display.buildCurve());
}
} // namespace

BENCHMARK (resoDisplayPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (resoDisplayPaint2x)->Unit (benchmark::kMicrosecond);
BENCHMARK (resoDisplayShapeCache)->Unit (benchmark::kMicrosecond);
BENCHMARK (resoDisplayPlaceBells)->Unit (benchmark::kMicrosecond);
