#include "gui/effects/units/modulation/FX_ChorusPnl.h"

#include "gui/controls/StateBinder.h"
#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"
#include "gui/look/DerivedColours.h"

namespace
{
const FX_ChorusPanelBase::Family chorus {
    "CHORUS",
    ".fxchrs",
    0.85f,
    { {
        { "Rate", "c", "Sets the modulation speed", 0.738f, chorusRateValueText },
        { "Delay", "d", "Sets the delay time", 0.25f, chorusDelayValueText },
        { "Depth", "e", "Sets the modulation depth", 0.4f, percentValueText },
        { "FB", "f", "Sets the feedback level", 0.0f, hundredValueText },
        { "Stereo", "g", "Sets the stereo width", 1.0f, percentValueText },
        { "Mix", "h", "Adjusts the mix balance", 1.0f, percentValueText },
    } },
    0.1033f,
    0.96731f,
};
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
    waveButton.bindToState (unitTree, binder, keyPrefix + "i0", 0);
    bindFilterBoxes (binder);
    binder->bindToggle (unitTree, keyPrefix + "k0", false, &invButton);
    excludeKnobSlotKeys();

    finishAttach (rackTree, binder);
}

void FX_ChorusPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    writeFilterDefaults();
    writeDefault ("k0", 0.0);
    writeKnobDefaults();
}

void FX_ChorusPnl::resized()
{
    FX_ChorusPanelBase::resized();

    if (minimiseButton.getToggleState())
        return;

    FxPanelSetup::shareCaptionWithToggle (knobLabels[feedbackKnob], invButton);
}
