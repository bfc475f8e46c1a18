#include "gui/effects/units/delay/FX_MTapDLPnl.h"

#include "gui/effects/parts/FxPanelSetup.h"
#include "gui/effects/parts/FxValueTexts.h"

namespace
{
constexpr float spreadDefault = 0.1f;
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
    stopTimer (0);
}

void FX_MTapDLPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    attachDelayControls (unitTree, binder);
    bindKnob (extraColumnKnob, binder, "p", spreadDefault, juce::NormalisableRange<double> (0.0, 1.0),
              spreadPercentValueText);
    excludeSlotKeys ("p");
    finishAttach (rackTree, binder);
}

void FX_MTapDLPnl::resetToDefaults()
{
    if (! unitTree.isValid())
        return;

    resetDelayDefaults();
    writeKnobDefault ("p", static_cast<double> (spreadDefault));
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
    layoutDelayControls (insetContent (bodyArea));
}
