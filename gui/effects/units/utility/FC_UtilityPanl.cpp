#include "gui/effects/units/utility/FC_UtilityPanl.h"

#include "gui/effects/parts/FxValueTexts.h"

FC_UtilityPanl::FC_UtilityPanl (int effectType, FxDataHandler* data)
    : FX_KnobColumnPanel (effectType, data, { "UTILITY", ".fxutil", 0.85f, 0.95f, 0.7f },
                          { { "Gain", &FxFields::field ("F_I0_c"), true, "Sets the gain level", gainTwelveDbSignedValueText },
                            { "Pan", &FxFields::field ("F_I0_d"), true, "Controls the pan position", utilityPanValueText },
                            { "Width", &FxFields::field ("F_I0_e"), false, "Controls the stereo width", utilityWidthValueText } })
{
    postDeferredUpdatePowerState();
}

void FC_UtilityPanl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    bindKnobs (binder);
    attachCtrlSeqTarget (binder);
    copyMatchingProperties (unitTree, rackTree);

    // Attached after the construction's update has run, the controls would keep the power
    // state of the unbound button; they take the stored one at once instead.
    if (powerStateTaken)
        deferredUpdatePowerState();
}

void FC_UtilityPanl::updatePowerState()
{
    powerStateTaken = true;
    FX_KnobColumnPanel::updatePowerState();
}

std::vector<FX_KnobColumnPanel::Cell> FC_UtilityPanl::layoutCells (int top, int height) const
{
    return threeCentredCells (top, height);
}
