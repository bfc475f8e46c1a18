/*
 * Builds the chorus panel from a constant table given to the shared base, and adds a waveform
 * selector and an "inv" toggle. Attaching binds the controls to keys in the unit's tree, between
 * beginAttach() and finishAttach(). Resetting writes the defaults of the filters, the toggle and
 * the knobs back. Both methods stop at once if their first base call returns false.
 */
#include "gui/effects/units/modulation/FX_ChorusPnl.h"

#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"
#include "gui/look/DerivedColours.h"

namespace
{
// The knob entries follow the order of FX_ChorusPnl::Knob; resized() finds the "FB" caption
// through feedbackKnob, which is 3.
const FX_ChorusPanelBase::Family chorus {
    "CHORUS",
    ".fxchrs",
    0.85f,
    { {
        { "Rate", &FxFields::field ("F_C0_c"), "Sets the modulation speed", chorusRateValueText },
        { "Delay", &FxFields::field ("F_C0_d"), "Sets the delay time", chorusDelayValueText },
        { "Depth", &FxFields::field ("F_C0_e"), "Sets the modulation depth", percentValueText },
        { "FB", &FxFields::field ("F_C0_f"), "Sets the feedback level", hundredValueText },
        { "Stereo", &FxFields::field ("F_C0_g"), "Sets the stereo width", percentValueText },
        { "Mix", &FxFields::field ("F_C0_h"), "Adjusts the mix balance", percentValueText },
    } },
    &FxFields::field ("F_C0_j"),
    &FxFields::field ("F_C0_l"),
};

constexpr const FxField& invert = FxFields::field ("F_C0_k");
// The unit ignores the waveform; the panel keeps its selector in the tree, starting at sine.
const juce::String waveKey ("i0");
} // namespace

FX_ChorusPnl::FX_ChorusPnl (int effectType, FxDataHandler* data)
    : FX_ChorusPanelBase (effectType, data, chorus)
{
    addAndMakeVisible (waveButton);

    FxPanelSetup::effectPanelSetupToggleButton (*this, invButton, "inv");
    invButton.getProperties().set ("outlinecolor", DerivedColours::scaled (palette->colours[16], 0.5882353f).toString());
    invButton.setTooltip ("Inverts the feedback signal");
}

FX_ChorusPnl::~FX_ChorusPnl() = default;

void FX_ChorusPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    bindKnobs (binder);
    waveButton.bindToState (unitTree, binder, keyPrefix + waveKey, 0);
    bindFilterBoxes (binder);
    // The field holds its default as a number, while a toggle needs on or off: above 0.5 counts as
    // on.
    binder->bindToggle (unitTree, keyPrefix + FxFields::valueKeyOf (invert), invert.defaultValue > 0.5f, &invButton);
    excludeKnobSlotKeys();

    finishAttach (rackTree, binder);
}

void FX_ChorusPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    writeFilterDefaults();
    writeDefault (FxFields::valueKeyOf (invert), static_cast<double> (invert.defaultValue));
    writeKnobDefaults();
}

void FX_ChorusPnl::resized()
{
    FX_ChorusPanelBase::resized();

    // While minimised, the toggle keeps its last bounds, since there is no body to place it in.
    if (minimiseButton.getToggleState())
        return;

    // Has to follow the shared layout, which places the FB caption that the toggle is fitted to.
    FxPanelSetup::shareCaptionWithToggle (knobLabels[feedbackKnob], invButton);
}
