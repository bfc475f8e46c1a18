// The random unit's trace over a full sweep and the 2-D LFO display (figure and dot): one paint
// at 1x and 2x each; one rebuild of the 2-D LFO figure and one tick of the random trace. Times
// are per call, in microseconds.

#include "bench/ComponentPaintBench.h"
#include "core/KWCorvelAudioProcessor.h"
#include "gui/modulation/random/Mod_RndPanel.h"
#include "gui/modulation/twodlfo/Mod_TwodLfoPanel.h"
#include "tests/support/TestStateBinder.h"

namespace
{
/** A random unit's panel bound to a processor's state, bipolar, its trace a full sweep long. */
struct RandomTraceRig
{
    RandomTraceRig()
    {
        panel.attachToState (processor.modmain, &stateBinder);
        processor.modData.rndUnits[0].bipolar = true;
        panel.setSize (165, 212);
        juce::Random values (3);

        for (int tick = 0; tick < 127; ++tick)
        {
            processor.modData.rndUnits[0].displayPhase = static_cast<float> (tick + 1) * 0.007f;
            processor.modData.rndUnits[0].displayOutput = values.nextFloat();
            panel.display.pollEngine();
        }
    }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    Mod_RndPanel panel { 8, &processor.modData };
};

/** A 2-D LFO panel bound to a processor's state, figure 4 half shaped, the dot off centre. */
struct TwodDisplayRig
{
    TwodDisplayRig()
    {
        panel.attachToState (processor.modmain, &stateBinder);
        panel.unitTree.setProperty ("M_G0_s0", 4.0, nullptr);
        panel.unitTree.setProperty ("M_G0_l0", 0.5, nullptr);
        processor.modData.twodLfoUnits[0].displayX = 0.3f;
        processor.modData.twodLfoUnits[0].displayY = -0.6f;
        panel.setSize (190, 212);
        panel.display.rebuildShape();
        panel.display.updateDot();
    }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    Mod_TwodLfoPanel panel { 32, &processor.modData };
};

void randomTracePaint (benchmark::State& state, float scale)
{
    RandomTraceRig rig;
    if (rig.panel.display.getNumTracePoints() != 127)
        state.SkipWithError ("the trace is not a full sweep");
    paintComponentAtScale (state, rig.panel.display, scale);
}

void randomTracePaint1x (benchmark::State& state) { randomTracePaint (state, 1.0f); }
void randomTracePaint2x (benchmark::State& state) { randomTracePaint (state, 2.0f); }

void randomTraceTick (benchmark::State& state)
{
    RandomTraceRig rig;
    for (auto _ : state)
    {
        rig.panel.display.pollEngine();
        benchmark::DoNotOptimize (rig.panel.display.getNumTracePoints());
    }
}

void twodDisplayPaint (benchmark::State& state, float scale)
{
    TwodDisplayRig rig;
    paintComponentAtScale (state, rig.panel.display, scale);
}

void twodDisplayPaint1x (benchmark::State& state) { twodDisplayPaint (state, 1.0f); }
void twodDisplayPaint2x (benchmark::State& state) { twodDisplayPaint (state, 2.0f); }

void twodFigureRebuild (benchmark::State& state)
{
    TwodDisplayRig rig;
    for (auto _ : state)
    {
        rig.panel.display.rebuildShape();
        benchmark::DoNotOptimize (rig.panel.display.getFigurePath().getBounds());
    }
}
} // namespace

BENCHMARK (randomTracePaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (randomTracePaint2x)->Unit (benchmark::kMicrosecond);
BENCHMARK (randomTraceTick)->Unit (benchmark::kMicrosecond);
BENCHMARK (twodDisplayPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (twodDisplayPaint2x)->Unit (benchmark::kMicrosecond);
BENCHMARK (twodFigureRebuild)->Unit (benchmark::kMicrosecond);
