/*
 * Describes the gate to FX_DynamicsPanelBase through its two knobs, two time boxes and display
 * type, and sets the column split. It overrides none of the extras hooks, so the shared layout is
 * the whole panel.
 */
#include "gui/effects/units/dynamics/FX_GatePnl.h"

#include "gui/effects/parts/FxValueTexts.h"

FX_GatePnl::FX_GatePnl (int effectType, FxDataHandler* data)
    : FX_DynamicsPanelBase (effectType, data, { "GATE", ".fxgate", 1.24f },
                            { { "Thresh", &FxFields::field ("F_G1_c"), "Sets the threshold level", gateThresholdValueText },
                              { "Ratio", &FxFields::field ("F_G1_d"), "Sets the ratio", gateRatioValueText } },
                            { { { "Attack", &FxFields::field ("F_G1_e"), "Sets the attack time", dynamicsAttackValueText },
                                { "Release", &FxFields::field ("F_G1_f"), "Sets the release time", dynamicsReleaseValueText } } },
                            makeDisplay<GateDispPanel>),
      display (static_cast<GateDispPanel&> (getDisplay()))
{
}

FX_GatePnl::~FX_GatePnl() = default;

FX_DynamicsPanelBase::Columns FX_GatePnl::layoutColumns (juce::Rectangle<int> inner) const
{
    // The display takes the right 68.5 %, less a gap at the right edge.
    const int IW = inner.getWidth();
    // An inner width of 400 gives 274 at the right and 126 for the knobs; the gap is 11, so the
    // display is 263 wide.
    const int right = juce::jmin (IW, static_cast<int> (IW * 0.685));
    const int left = IW - right;
    return { left, inner.getX() + left, right - juce::jmin (right, static_cast<int> (left * 0.09)) };
}
