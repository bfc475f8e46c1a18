/*
 * Fills the shared selector with three numbered grey entries; the base constructor needs the
 * table, so makeTable is static.
 */
#include "gui/effects/units/distortion/LofiModeButton.h"

#include "gui/look/buttons/KwCLAF_DirButton.h"

LofiModeButton::LofiModeButton()
    : FxEffectModeSelector (makeTable(), sharedLook<KwCLAF_DirButton>(), true)
{
}

KwModeSelectorBase::Table LofiModeButton::makeTable()
{
    return greyTable ({ "1", "2", "3" }, {}, 0.78, 0.32f, true);
}
