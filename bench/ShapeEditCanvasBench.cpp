// The shaper editor's canvas during a drag, with a 256-point curve: one curve rebuild (a drag
// event moving a point: its values, the handles placed again and the curve drawn, up to 1024
// samples a segment) and one paint at 1x and 2x. Times are per call, in microseconds.

#include "bench/ComponentPaintBench.h"
#include "dsp/modulation/ModDataHandler.h"
#include "gui/modulation/shaper/ShapeEditPanel.h"

#include <benchmark/benchmark.h>

namespace
{
/** A canvas of the size it has in the editor window, its curve bent through 256 points. */
struct CanvasRig
{
    CanvasRig()
    {
        for (int k = 1; k <= numPoints; ++k)
        {
            const auto n = juce::String (k);
            curve.setProperty ("M_F0_s_x" + n, (k - 1) / static_cast<double> (numPoints), nullptr);
            curve.setProperty ("M_F0_s_y" + n, k % 2 == 0 ? 0.9 : 0.1, nullptr);
            curve.setProperty ("M_F0_s_c" + n, k % 3 == 0 ? 0.0 : (k % 2 == 0 ? 0.6 : -0.4), nullptr);
        }

        canvas.setSize (760, 250);
        canvas.attachToState (curve, "M_F0_");
    }

    juce::MouseEvent leftButtonEvent (juce::Point<float> position)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, &canvas, &canvas, now, position, now, 1, false);
    }

    static constexpr int numPoints = 256;
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    juce::UndoManager undoManager;
    ModDataHandler modData { &undoManager };
    juce::ValueTree curve { "editorvt" };
    ShapeEditPanel canvas { 0, &modData };
};

void canvasDragRebuild256 (benchmark::State& state)
{
    CanvasRig rig;
    auto& point = *rig.canvas.getPoint (CanvasRig::numPoints / 2);
    const auto centre = point.getBounds().getCentre().toFloat();
    rig.canvas.beginDrag (point, rig.leftButtonEvent (centre));

    // Up and down by 40 px, so every event moves the point and bends the curve anew.
    float offset = 40.0f;
    for (auto _ : state)
    {
        rig.canvas.mouseDrag (rig.leftButtonEvent (centre + juce::Point<float> (0.0f, offset)));
        offset = -offset;
        benchmark::DoNotOptimize (rig.canvas.getCurvePath().getBounds());
    }

    rig.canvas.stopTimer (ShapeEditPanel::writeTimerId);
}

void paintCanvas (benchmark::State& state, float scale)
{
    CanvasRig rig;
    paintComponentAtScale (state, rig.canvas, scale);
}

void canvasPaint256At1x (benchmark::State& state) { paintCanvas (state, 1.0f); }
void canvasPaint256At2x (benchmark::State& state) { paintCanvas (state, 2.0f); }
} // namespace

BENCHMARK (canvasDragRebuild256)->Unit (benchmark::kMicrosecond);
BENCHMARK (canvasPaint256At1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (canvasPaint256At2x)->Unit (benchmark::kMicrosecond);
