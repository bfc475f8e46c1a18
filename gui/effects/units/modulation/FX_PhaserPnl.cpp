/*
 * Supplies the flanger panel with a table of phaser settings and adds no behaviour of its own: the
 * constructor passes the table to the base class, whose binding, reset and layout code then reads
 * it.
 */
#include "gui/effects/units/modulation/FX_PhaserPnl.h"

#include "gui/effects/parts/FxValueTexts.h"

namespace
{
// The rows must keep the order of the Knob enum, because feedbackKnob (3) picks by index the
// caption that "inv" shares. numKnobs means that no knob is drawn from the centre.
const FX_FlangerPnl::Variant phaser {
    "PHASER",
    ".fxphsr",
    0.85f,
    { {
        { "Rate", &FxFields::field ("F_C5_c"), "Sets the modulation speed", phaserRateValueText },
        { "Center", &FxFields::field ("F_C5_d"), "Sets the center frequency", phaserCenterValueText },
        { "Depth", &FxFields::field ("F_C5_e"), "Sets the modulation depth", percentValueText },
        { "FB", &FxFields::field ("F_C5_f"), "Sets the feedback level", hundredValueText },
        { "Stereo", &FxFields::field ("F_C5_g"), "Sets the stereo width", percentValueText },
        { "Mix", &FxFields::field ("F_C5_h"), "Adjusts the mix balance", percentValueText },
    } },
    FX_PhaserPnl::feedbackKnob,
    FX_FlangerPnl::numKnobs,
    &FxFields::field ("F_C5_i"),
    &FxFields::field ("F_C5_k"),
    // The stage index in whole steps; the tooltip's spelling is the unit's own.
    { "Stage", "Sets the amout of phaser stages", &FxFields::field ("F_C5_j"), phaserStageValueText, 0.85f, 0.85f, 0.86f,
      0.6f },
    false,
};
} // namespace

FX_PhaserPnl::FX_PhaserPnl (int effectType, FxDataHandler* data)
    : FX_FlangerPnl (effectType, data, phaser)
{
}
