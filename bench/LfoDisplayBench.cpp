// The LFO panel's waveform display: one paint (curve, zero line and dot) at 1x and 2x, and one
// recomputation of the curve. Times are per call, in microseconds.

#include "bench/ComponentPaintBench.h"
#include "core/KWCorvelAudioProcessor.h"
#include "gui/modulation/lfo/Mod_LfoPanel.h"
#include "tests/support/TestStateBinder.h"

#include <benchmark/benchmark.h>

namespace
{
/** An LFO panel bound to a processor's state, bipolar, with its dot at 0.4 of the cycle. */
struct LfoDisplayRig
{
    LfoDisplayRig()
    {
        panel.attachToState (processor.modmain, &stateBinder);
        panel.unitTree.setProperty ("M_A0_c0", true, nullptr);
        processor.modData.lfoUnits[0].bipolar = true;
        processor.modData.lfoUnits[0].displayPhase = 0.4f;
        panel.setSize (160, 212);
        display().timerCallback (LfoWaveDispPanel::pollTimerId);
        display().redrawWave();
    }

    LfoWaveDispPanel& display() { return panel.display; }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    Mod_LfoPanel panel { 0, &processor.modData };
};

void paintDisplay (benchmark::State& state, float scale)
{
    LfoDisplayRig rig;
    paintComponentAtScale (state, rig.display(), scale);
}

void lfoDisplayPaint1x (benchmark::State& state) { paintDisplay (state, 1.0f); }
void lfoDisplayPaint2x (benchmark::State& state) { paintDisplay (state, 2.0f); }

void lfoDisplayRedrawWave (benchmark::State& state)
{
    LfoDisplayRig rig;
    for (auto _ : state)
    {
        rig.display().redrawWave();
        benchmark::DoNotOptimize (rig.display().getValues().data());
    }
}
} // namespace

BENCHMARK (lfoDisplayPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (lfoDisplayPaint2x)->Unit (benchmark::kMicrosecond);
BENCHMARK (lfoDisplayRedrawWave)->Unit (benchmark::kMicrosecond);
