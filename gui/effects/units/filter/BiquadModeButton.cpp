/*
 * Hands the filter mode captions and tooltip to FxEffectModeSelector; makeTable is static because
 * it runs before the base is constructed.
 */
#include "gui/effects/units/filter/BiquadModeButton.h"

#include "gui/look/buttons/KwCLAF_FilterModeButton.h"

BiquadModeButton::BiquadModeButton()
    : FxEffectModeSelector (makeTable(), sharedLook<KwCLAF_FilterModeButton>(), false)
{
}

KwModeSelectorBase::Table BiquadModeButton::makeTable()
{
    return darkTable ({ "LP", "BP", "HP", "NOTCH", "LO", "BELL", "HI" }, { "Selects the filter type" }, 0.1425f);
}
