/*
 * Hands the shared mode selector its four captions and names, listed in the order of the mode
 * numbers.
 */
#include "gui/effects/units/distortion/ClipperModeButton.h"

#include "gui/look/buttons/KwCLAF_DirButton.h"

ClipperModeButton::ClipperModeButton()
    : FxEffectModeSelector (makeTable(), sharedLook<KwCLAF_DirButton>(), true)
{
}

KwModeSelectorBase::Table ClipperModeButton::makeTable()
{
    return greyTable ({ "1", "2", "3", "4" }, { "Hard", "Soft", "Cubic", "Sine" }, 0.85, 0.245f, true);
}
