/*
 * Sets up a selector with three positions, "LP", "BP" and "HP", from a static table made before
 * the base class is constructed.
 */
#include "gui/effects/units/filter/LadderModeButton.h"

#include "gui/look/buttons/KwCLAF_FilterModeButton.h"

LadderModeButton::LadderModeButton()
    : FxEffectModeSelector (makeTable(), sharedLook<KwCLAF_FilterModeButton>(), false)
{
}

KwModeSelectorBase::Table LadderModeButton::makeTable()
{
    return darkTable ({ "LP", "BP", "HP" }, { "Selects the filter type" }, 0.32f);
}
