/*
 * Turns the shared delay panel into the multi-tap one by setting a base flag and filling the
 * base's extra column with one knob. That knob's setting, spread, is bound after the shared
 * controls and before finishAttach, and reset after the shared defaults.
 */
#include "gui/effects/units/delay/FX_MTapDLPnl.h"

#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxSettingRow.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
constexpr const FxField& spread = FxFields::field ("F_B4_p");
}

FX_MTapDLPnl::FX_MTapDLPnl (int effectType, FxDataHandler* data)
    : FX_DelayPanelBase (effectType, data)
{
    applyEffectIdentity ("MTAP DLY", ".fxmtapdl", 0.76f, 1.3f);
    multiTapLayout = true;

    FxPanelSetup::setupUnitLabel (*this, extraColumnLabel, "Time Sprd", palette->colours[5], palette->colours[15],
                                  0.92f);
    FxPanelSetup::setupUnitKnob (*this, extraColumnKnob, "Sprd", 0.65f, FxPanelSetup::unitKnobFont);

    updateTitleColour();
}

FX_MTapDLPnl::~FX_MTapDLPnl()
{
    // Stopped here, before the base class is torn down.
    stopTimer (0);
}

void FX_MTapDLPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    attachDelayControls (unitTree, binder);
    bindKnob (extraColumnKnob, binder, FxFields::stemOf (spread), spread.defaultValue, fxRangeOf (spread),
              spreadPercentValueText);
    excludeSlotKeys (FxFields::stemOf (spread));
    finishAttach (rackTree, binder);
}

void FX_MTapDLPnl::resetToDefaults()
{
    // Without a valid tree nothing is reset, the shared controls included.
    if (! unitTree.isValid())
        return;

    resetDelayDefaults();
    writeKnobDefault (FxFields::stemOf (spread), static_cast<double> (spread.defaultValue));
}

void FX_MTapDLPnl::updatePowerState()
{
    updateDelayPowerState();

    // The caption keeps its state: only the knob follows Power.
    extraColumnKnob.setEnabled (powerButton.getToggleState());
}

void FX_MTapDLPnl::resized()
{
    layoutTitleBar();
    // No section stands beside the delay controls, so they get the whole inset body.
    layoutDelayControls (insetContent (bodyArea));
}
