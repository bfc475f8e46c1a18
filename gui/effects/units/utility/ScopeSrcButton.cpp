/*
 * Supplies the two-position table and the shared look; makeTable is static because it runs before
 * the base exists.
 */
#include "gui/effects/units/utility/ScopeSrcButton.h"

#include "gui/look/buttons/KwCLAF_DirButton.h"

ScopeSrcButton::ScopeSrcButton()
    : FxEffectModeSelector (makeTable(), sharedLook<KwCLAF_DirButton>(), false)
{
}

KwModeSelectorBase::Table ScopeSrcButton::makeTable()
{
    return greyTable ({ "L", "R" }, { "Selects the source signal" }, 0.9, 0.49f, false);
}
