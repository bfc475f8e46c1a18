// The clipper's and wavefolder's curves: one rebuild of the curve followed by one paint of the
// panel, at 1x and 2x, at a 250-pixel unit. Times are per call, in microseconds.

#include "bench/ComponentPaintBench.h"
#include "gui/controls/StateBinder.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/units/distortion/FX_ClipperPnl.h"
#include "gui/effects/units/distortion/FX_WavefolderPnl.h"

#include <benchmark/benchmark.h>

namespace
{
/** A panel of the type attached to its own rack tree, laid out at a 250-pixel unit. */
template <typename Panel>
struct DriveCurveRig
{
    explicit DriveCurveRig (int type) : panel (type, &fxData)
    {
        binder.undoManager = &undo;
        fxData.attachToTree (fxTree);
        fxData.wavefolder.displayDrive = 1.0f;
        panel.attachToState (fxTree, &binder);
        panel.setSize (275, 250);
    }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    juce::UndoManager undo;
    StateBinder binder;
    juce::ValueTree fxTree { "fxmain" };
    FxDataHandler fxData { &undo };
    Panel panel;
};

void clipCurve (benchmark::State& state, float scale)
{
    DriveCurveRig<FX_ClipperPnl> rig (21);
    rig.panel.modeSelector.selectIndex (1.0f);
    paintComponentAtScale (state, rig.panel, scale, [&rig] { rig.panel.rebuildClipCurve(); });
}

void foldCurve (benchmark::State& state, float scale)
{
    DriveCurveRig<FX_WavefolderPnl> rig (23);
    float drive = 1.0f;
    // A new drive on every call, so every call computes the curve.
    paintComponentAtScale (state, rig.panel, scale, [&rig, &drive]
    {
        drive = drive > 0.5f ? 0.25f : 1.0f;
        rig.panel.shownDrive = drive;
        rig.panel.updateFoldCurve();
    });
}

void clipCurve1x (benchmark::State& state) { clipCurve (state, 1.0f); }
void clipCurve2x (benchmark::State& state) { clipCurve (state, 2.0f); }
void foldCurve1x (benchmark::State& state) { foldCurve (state, 1.0f); }
void foldCurve2x (benchmark::State& state) { foldCurve (state, 2.0f); }
} // namespace

BENCHMARK (clipCurve1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (clipCurve2x)->Unit (benchmark::kMicrosecond);
BENCHMARK (foldCurve1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (foldCurve2x)->Unit (benchmark::kMicrosecond);
