#pragma once

#include "gui/effects/units/distortion/ClipperModeButton.h"
#include "gui/effects/units/distortion/FX_ShaperPanelBase.h"

/** The clipper unit: its curve selector beside the display of the selected clip curve, the
    cutoff boxes and the Drive, Gain and Mix knobs. The curve depends only on the mode and the
    panel's size, never on the audio or the knobs. */
class FX_ClipperPnl : public FX_ShaperPanelBase
{
public:
    FX_ClipperPnl (int effectType, FxDataHandler* engineData);
    ~FX_ClipperPnl() override;

    void resetToDefaults() override;

    /** Redraws the curve of the selector's mode; a disabled panel or an empty area keeps the old one. */
    void rebuildClipCurve();

    /** The raw transfer curve of a mode (0 hard, 1 soft, 2 cubic, 3 sine) over x = -3 .. 3, 1024
        points, screen y growing downwards; not yet fitted to any box. */
    static juce::Path traceClipCurve (int mode, juce::Rectangle<float> area);

    ClipperModeButton modeSelector;

protected:
    void rebuildCurve() override { rebuildClipCurve(); }
    void placeSelector (juce::Rectangle<int> bounds) override { modeSelector.setBounds (bounds); }
    void bindOwnControls (StateBinder* binder) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ClipperPnl)
};
