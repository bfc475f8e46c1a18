/*
 * Supplies the three drive type names and a tooltip to the shared selector, through a table built
 * before the base exists.
 */
#include "gui/effects/units/distortion/OdDistModeButton.h"

#include "gui/look/buttons/KwCLAF_DirButton.h"

OdDistModeButton::OdDistModeButton()
    : FxEffectModeSelector (makeTable(), sharedLook<KwCLAF_DirButton>(), true)
{
}

KwModeSelectorBase::Table OdDistModeButton::makeTable()
{
    return greyTable ({ "OverDrive", "Distortion", "Saturation" }, { "Selects the drive type" }, 0.7, 0.32f, true);
}
