/*
 * Gives the shared selector the three rectifier choices and forwards its state binding.
 */
#include "gui/effects/units/distortion/RectModeButton.h"

#include "gui/look/buttons/KwCLAF_DirButton.h"

RectModeButton::RectModeButton()
    : FxEffectModeSelector (makeTable(), sharedLook<KwCLAF_DirButton>(), true)
{
}

void RectModeButton::bindToState (juce::ValueTree unitTree, const juce::String& key, StateBinder* binder)
{
    // The base takes the binder before the key, so these two arguments change places here.
    FxEffectModeSelector::bindToState (unitTree, binder, key);
}

KwModeSelectorBase::Table RectModeButton::makeTable()
{
    return greyTable ({ "----", "Half Rect", "Full Rect" }, { "Selects the type of the input signal rectifier" }, 0.7,
                      0.32f, true);
}
