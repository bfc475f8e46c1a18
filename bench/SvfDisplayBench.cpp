// The state-variable page's response display: one paint of the curve with its handle over the
// grid at 1x and 2x, and one recomputation of the curve. Times are per call, in microseconds.

#include "ComponentPaintBench.h"
#include "core/KWCorvelAudioProcessor.h"
#include "gui/filter/Filter_SvfPanel.h"
#include "tests/support/TestStateBinder.h"

#include <benchmark/benchmark.h>

namespace
{
/** The page of a processor's state at the editor's size, with a resonant low-pass on show. */
struct SvfDisplayRig
{
    SvfDisplayRig()
    {
        page.setSize (742, 262);
        processor.filterData.svf.cutoff.base = 0.55f;
        processor.filterData.svf.reso.base = 0.6f;
        const auto set = processor.svfResponsePublisher.computeResponse (0.0f, 0.6f, 0.55f, 88200.0f);
        page.display.setCoefficientList ({ set.begin(), set.end() }, 88200.0);
        page.display.computeResponse();

        // The grid under the display, as the page stacks them.
        holder.setSize (page.display.getWidth(), page.display.getHeight());
        holder.addAndMakeVisible (grid);
        grid.setBounds (holder.getLocalBounds());
        grid.rebuildGrid();
        page.display.setTopLeftPosition (0, 0);
        page.removeChildComponent (&page.display);
        holder.addAndMakeVisible (page.display);
    }

    ~SvfDisplayRig() { holder.removeAllChildren(); }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    Filter_SvfPanel page { processor.state, processor.filtermain, &stateBinder, &processor.filterData };
    SvfDispBgPanel grid { juce::Colour (0xff4e4e4e) };
    juce::Component holder;
};

void paintDisplay (benchmark::State& state, float scale)
{
    SvfDisplayRig rig;
    paintComponentAtScale (state, rig.holder, scale);
}

void svfDisplayPaint1x (benchmark::State& state) { paintDisplay (state, 1.0f); }
void svfDisplayPaint2x (benchmark::State& state) { paintDisplay (state, 2.0f); }

void svfDisplayComputeResponse (benchmark::State& state)
{
    SvfDisplayRig rig;
    for (auto _ : state)
    {
        rig.page.display.computeResponse();
        benchmark::DoNotOptimize (rig.page.display.getCurvePoints().data());
    }
}
} // namespace

BENCHMARK (svfDisplayPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (svfDisplayPaint2x)->Unit (benchmark::kMicrosecond);
BENCHMARK (svfDisplayComputeResponse)->Unit (benchmark::kMicrosecond);
