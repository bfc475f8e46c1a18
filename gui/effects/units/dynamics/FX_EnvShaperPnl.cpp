/*
 * Describes the envelope shaper to FX_KnobColumnPanel: its title, preset extension and three knob
 * entries, with threeCentredCells as the layout. Attack and Sustain share one value text, while
 * Mix reads as a percentage.
 */
#include "gui/effects/units/dynamics/FX_EnvShaperPnl.h"

#include "gui/effects/parts/FxValueTexts.h"

FX_EnvShaperPnl::FX_EnvShaperPnl (int effectType, FxDataHandler* data)
    : FX_KnobColumnPanel (effectType, data, { "ENV SHAPER", ".fxenvshp", 0.7f, 0.95f, 0.7f },
                          { { "Attack", &FxFields::field ("F_G2_c"), true, "(De)Emphasizes the attack of transients", envShaperAmountValueText },
                            { "Sustain", &FxFields::field ("F_G2_d"), true, "Increases/Decreases the sustain portion of the incoming signal",
                              envShaperAmountValueText },
                            { "Mix", &FxFields::field ("F_G2_e"), false, "Adjusts the mix balance", percentValueText } })
{
}

std::vector<FX_KnobColumnPanel::Cell> FX_EnvShaperPnl::layoutCells (int top, int height) const
{
    // Passes the given span on unchanged, adding no spacing of its own.
    return threeCentredCells (top, height);
}
