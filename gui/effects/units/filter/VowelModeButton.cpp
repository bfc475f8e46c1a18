/*
 * Sets up a selector with three joined positions from the shared dark table, with its own font
 * size.
 */
#include "gui/effects/units/filter/VowelModeButton.h"

#include "gui/look/buttons/KwCLAF_DirButton.h"

VowelModeButton::VowelModeButton()
    : FxEffectModeSelector (makeTable(), sharedLook<KwCLAF_DirButton>(), false)
{
}

KwModeSelectorBase::Table VowelModeButton::makeTable()
{
    auto t = darkTable ({ "Men", "Women", "Children" }, { "Selects the vowel character" }, 0.32f);
    t.fontSizes = { 0.72 };
    // The 3 has to match the number of captions above.
    t.rowEdges = joinedEdges (3, false);
    return t;
}
