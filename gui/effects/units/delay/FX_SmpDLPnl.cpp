/*
 * Passes each panel call on to the shared delay code, adding only its own identity, with no
 * settings to bind or reset.
 */
#include "gui/effects/units/delay/FX_SmpDLPnl.h"

FX_SmpDLPnl::FX_SmpDLPnl (int effectType, FxDataHandler* data)
    : FX_DelayPanelBase (effectType, data)
{
    applyEffectIdentity ("SIMPLE DLY", ".fxsmpdl", 0.76f, 1.3f);
    updateTitleColour();
}

FX_SmpDLPnl::~FX_SmpDLPnl()
{
    stopTimer (0);
}

void FX_SmpDLPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    attachDelayControls (unitTree, binder);
    finishAttach (rackTree, binder);
}

void FX_SmpDLPnl::resetToDefaults()
{
    // The tree isn't tested here; that is left to the shared reset.
    resetDelayDefaults();
}

void FX_SmpDLPnl::updatePowerState()
{
    updateDelayPowerState();
}

void FX_SmpDLPnl::resized()
{
    layoutTitleBar();
    layoutDelayControls (insetContent (bodyArea));
}
