/*
 * Adds a mode selector to the shared filter panel and lets the mode decide which knob counts. The
 * mode index enables or disables Gain and picks the knob the display's vertical direction drives,
 * both by comparing with firstGainMode. The base class binds, resets and places the knobs, and
 * this class does the same for the mode.
 */
#include "gui/effects/units/filter/FX_BiquadPnl.h"

#include "gui/controls/LayoutShare.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
// The order must match the Knob enum, whose values index these rows, the captions and the knobs.
const std::array<FX_FilterUnitPanelBase::KnobRow, FX_FilterUnitPanelBase::numKnobs> biquadKnobs {
    { { "Cutoff", &FxFields::field ("F_D0_c"), "Sets the cutoff frequency", filterCutoffValueText },
      { "Q", &FxFields::field ("F_D0_d"), "Sets the q factor", biquadQValueText },
      { "Gain", &FxFields::field ("F_D0_e"), "Sets the gain", gainTwelveDbSignedValueText, true } }
};

constexpr const FxField& mode = FxFields::field ("F_D0_f");
} // namespace

FX_BiquadPnl::FX_BiquadPnl (int effectType, FxDataHandler* data)
    : FX_FilterUnitPanelBase (effectType, data, FxFilterDispPanel::biquadOwner, "BIQUAD", ".fxbiquad", biquadKnobs)
{
    addAndMakeVisible (modeButton);
    modeButton.onIndexChange = [this] { updateGainEnablement(); };
}

FX_BiquadPnl::~FX_BiquadPnl() = default;

void FX_BiquadPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // Nothing is bound if this fails; finishAttach closes the sequence once knobs and mode are
    // bound.
    if (! beginAttach (rackTree, binder))
        return;

    bindKnobs (binder);
    modeButton.bindToState (unitTree, binder, keyPrefix + FxFields::valueKeyOf (mode), static_cast<int> (mode.defaultValue));

    finishAttach (rackTree, binder);
}

void FX_BiquadPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    writeDefault (FxFields::valueKeyOf (mode), static_cast<double> (mode.defaultValue));
    writeKnobDefaults();
}

void FX_BiquadPnl::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    setBodyEnabled (on);
    // Hidden, the display stops polling.
    display.setVisible (on);
    // Comes after setBodyEnabled, so the mode has the last word on Gain.
    updateGainEnablement();
}

void FX_BiquadPnl::updateGainEnablement()
{
    // Only the shelf and bell modes use Gain; this follows the mode alone, not Power.
    const bool gainUsed = modeButton.getCurrentIndex() >= firstGainMode;
    captions[gainKnob].setEnabled (gainUsed);
    knobs[gainKnob].setEnabled (gainUsed);
}

int FX_BiquadPnl::verticalKnob() const
{
    // Mode 3 still gives Q, mode 4 gives Gain.
    return modeButton.getCurrentIndex() >= firstGainMode ? gainKnob : qKnob;
}

void FX_BiquadPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    const auto body = layoutBody();
    setBackgroundBoxes ({ body.displayBox, body.band });
    // The button sits inside the band's box, 1 to 8 pixels from its edges.
    modeButton.setBounds (
        insetBy (body.band, juce::jlimit (1, 8, LayoutShare::inDouble (body.band.getHeight(), 0.13))));
}
