// The scope display: one paint that first decimates a full queue (32767 samples) and then draws
// the triggered trace, at 1x and 2x. Refilling the queue is not timed. Times are per call, in
// microseconds.

#include "ComponentPaintBench.h"
#include "core/ScopeSampleFifo.h"
#include "gui/effects/units/utility/TriggeredScope.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
// About the size the display gets in a rack 250 pixels high.
constexpr int displayWidth = 280, displayHeight = 180;
constexpr int fullQueue = TriggeredScope::queueSize - 1;

struct ScopeRig
{
    ScopeRig()
    {
        display.setSize (displayWidth, displayHeight);
        for (int i = 0; i < fullQueue; ++i)
            samples.push_back (0.7f * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * i / 97.0)));
    }

    /** The whole block through the stream into the display's queue, as its timer takes it. */
    void fillQueue()
    {
        fifo.write (samples.data(), fullQueue);
        display.timerCallback();
    }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    ScopeSampleFifo fifo { fullQueue + 1 };
    TriggeredScope display { &fifo };
    std::vector<float> samples;
};

void scopePaint (benchmark::State& state, float scale)
{
    ScopeRig rig;
    paintComponentAtScale (state, rig.display, scale,
                           [&]
                           {
                               state.PauseTiming();
                               rig.fillQueue();
                               state.ResumeTiming();
                           });
}

void triggeredScopeDecimateAndPaint1x (benchmark::State& state) { scopePaint (state, 1.0f); }
void triggeredScopeDecimateAndPaint2x (benchmark::State& state) { scopePaint (state, 2.0f); }
} // namespace

BENCHMARK (triggeredScopeDecimateAndPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (triggeredScopeDecimateAndPaint2x)->Unit (benchmark::kMicrosecond);
