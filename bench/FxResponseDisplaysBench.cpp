// The response displays of the filter units and the tilt EQ: one rebuild of the curve and its
// handle followed by one paint of the display, at 1x and 2x. Times are per call, in microseconds.

#include "ComponentPaintBench.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/parts/FxFilterDispPanel.h"
#include "gui/effects/units/filter/TiltEqDispPanel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
// About the size the displays get in a rack 250 pixels high.
constexpr int displayWidth = 230, displayHeight = 100;

/** A biquad display with a resonant low-pass at 664 Hz published, as the unit would. */
struct FilterDisplayRig
{
    FilterDisplayRig()
    {
        display.setSize (displayWidth, displayHeight);
        fxData.biquad.cutoff.base = 0.5f;
        fxData.biquad.q.base = 0.7f;

        const auto low = juce::dsp::IIR::Coefficients<float>::makeLowPass (44100.0, 664.0f, 4.0f);
        const auto* c = low->getRawCoefficients();
        fxData.biquad.displayCoefficients.publish ({ c[0], c[1], c[2], 1.0f, c[3], c[4] });
        fxData.biquad.displayChanged = true;
        display.timerCallback (FxFilterDispPanel::copyTimer);
    }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    FxDataHandler fxData { nullptr };
    FxFilterDispPanel display { FxFilterDispPanel::biquadOwner, &fxData };
};

/** A tilt display with a +-6 dB tilt of 77 points published, as the unit would. */
struct TiltDisplayRig
{
    TiltDisplayRig()
    {
        display.setSize (displayWidth, displayHeight);

        std::vector<double> response;
        for (int i = 0; i < 77; ++i)
            response.push_back (std::pow (10.0, (-6.0 + 12.0 * i / 76.0) / 20.0));
        fxData.tiltEq.displayMagnitudes.publish (response.data(), static_cast<int> (response.size()));
        display.timerCallback (TiltEqDispPanel::pollTimer);
    }

    juce::ScopedJuceInitialiser_GUI juceRuntime;
    FxDataHandler fxData { nullptr };
    TiltEqDispPanel display { nullptr, &fxData };
};

void filterDisplay (benchmark::State& state, float scale)
{
    FilterDisplayRig rig;
    paintComponentAtScale (state, rig.display, scale, [&rig] { rig.display.rebuildResponsePath(); });
}

void tiltDisplay (benchmark::State& state, float scale)
{
    TiltDisplayRig rig;
    paintComponentAtScale (state, rig.display, scale, [&rig] { rig.display.rebuildCurve(); });
}

void filterDisplayRebuildAndPaint1x (benchmark::State& state) { filterDisplay (state, 1.0f); }
void filterDisplayRebuildAndPaint2x (benchmark::State& state) { filterDisplay (state, 2.0f); }
void tiltDisplayRebuildAndPaint1x (benchmark::State& state) { tiltDisplay (state, 1.0f); }
void tiltDisplayRebuildAndPaint2x (benchmark::State& state) { tiltDisplay (state, 2.0f); }
} // namespace

BENCHMARK (filterDisplayRebuildAndPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (filterDisplayRebuildAndPaint2x)->Unit (benchmark::kMicrosecond);
BENCHMARK (tiltDisplayRebuildAndPaint1x)->Unit (benchmark::kMicrosecond);
BENCHMARK (tiltDisplayRebuildAndPaint2x)->Unit (benchmark::kMicrosecond);
