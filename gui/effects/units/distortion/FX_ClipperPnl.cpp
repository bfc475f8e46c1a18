/*
 * Adds a curve selector to the shared shaper panel and redraws the curve whenever the choice
 * changes. The selected index goes to traceClipCurve, whose raw points are then fitted to the
 * target box and stroked.
 */
#include "gui/effects/units/distortion/FX_ClipperPnl.h"

#include "dsp/effects/model/FxFields.h"
#include "gui/effects/parts/FxValueTexts.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace
{
constexpr const FxField& clipMode = FxFields::field ("F_E1_h");
} // namespace

FX_ClipperPnl::FX_ClipperPnl (int effectType, FxDataHandler* data)
    : FX_ShaperPanelBase (effectType, data, { "CLIPPER", ".fxclip", 0.85f, clipperDriveValueText, 0.18f })
{
    addAndMakeVisible (modeSelector);
    // Capturing this is sound because the selector is a member and can't outlive the panel.
    modeSelector.onIndexChange = [this] { rebuildClipCurve(); };
}

FX_ClipperPnl::~FX_ClipperPnl() = default;

void FX_ClipperPnl::bindOwnControls (StateBinder* binder)
{
    modeSelector.bindToState (unitTree, binder, keyPrefix + FxFields::valueKeyOf (clipMode),
                              static_cast<int> (clipMode.defaultValue));
}

void FX_ClipperPnl::resetToDefaults()
{
    FX_ShaperPanelBase::resetToDefaults();

    if (unitTree.isValid())
        writeDefault (FxFields::valueKeyOf (clipMode), static_cast<double> (clipMode.defaultValue));
}

juce::Path FX_ClipperPnl::traceClipCurve (int mode, juce::Rectangle<float> area)
{
    juce::Path path;

    for (int i = 0; i < 1024; ++i)
    {
        // Runs from -3 at i = 0 through 0 at i = 512 to about 2.994 at i = 1023.
        const double x = (i / 1024.0 - 0.5) * 6.0;
        double y = 0.0;

        switch (mode)
        {
            case 1: y = x / std::sqrt (x * x + 1.0); break;
            // The cubic part reaches about 2/3 at x = 1, so it meets the flat ends without a step.
            case 2: y = x >= 1.0 ? 2.0 / 3.0 : (x <= -1.0 ? -2.0 / 3.0 : x - x * x * x * 0.333333); break;
            case 3:
                // The scaling puts the peak at x = 2; beyond it the curve falls, to about 0.71
                // near x = 3.
                y = juce::dsp::FastMathApproximations::sin (static_cast<float> (x) * juce::MathConstants<float>::pi / 4.0f);
                break;
            default: y = x < -1.0 ? -1.0 : juce::jmin (x, 1.0); break;
        }

        const juce::Point<float> point (area.getX() + area.getWidth() * static_cast<float> (x),
                                        -area.getHeight() * static_cast<float> (y));
        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    return path;
}

void FX_ClipperPnl::rebuildClipCurve()
{
    const auto target = targetBox (curveArea);

    if (! canDrawInto (target))
        return;

    curve.setPath (strokeOutline (fitToBox (traceClipCurve (modeSelector.getCurrentIndex(), curveArea), target), target));
}
