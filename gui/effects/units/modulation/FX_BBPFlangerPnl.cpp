/*
 * Describes a barber-pole flanger in one constant table and hands it to FX_FlangerPnl, adding no
 * behaviour of its own.
 */
#include "gui/effects/units/modulation/FX_BBPFlangerPnl.h"

#include "gui/effects/parts/FxValueTexts.h"

namespace
{
// The knob entries stand in the order of FX_BBPFlangerPnl::Knob, because the indices after them
// rely on it: feedbackKnob is 2, the "FB" entry, and gainKnob is 4, the "Gain" entry. Moving an
// entry means moving its enum value too.
const FX_FlangerPnl::Variant barberPole {
    "BBPFLANGER",
    ".fxbbpflng",
    0.65f,
    { {
        { "Rate", &FxFields::field ("F_C4_c"), "Sets the modulation speed", bbpFlangerRateValueText },
        { "Depth", &FxFields::field ("F_C4_d"), "Sets the modulation depth", percentValueText },
        { "FB", &FxFields::field ("F_C4_e"), "Sets the feedback level", hundredValueText },
        { "Stereo", &FxFields::field ("F_C4_f"), "Sets the stereo width", percentValueText },
        { "Gain", &FxFields::field ("F_C4_g"), "Sets the output gain level", gainTwelveDbSignedValueText },
        { "Mix", &FxFields::field ("F_C4_h"), "Adjusts the mix balance", percentValueText },
    } },
    FX_BBPFlangerPnl::feedbackKnob,
    FX_BBPFlangerPnl::gainKnob,
    &FxFields::field ("F_C4_i"),
    &FxFields::field ("F_C4_k"),
    FX_FlangerPnl::highPassBox (FxFields::field ("F_C4_j")),
    true,
};
} // namespace

FX_BBPFlangerPnl::FX_BBPFlangerPnl (int effectType, FxDataHandler* data)
    : FX_FlangerPnl (effectType, data, barberPole)
{
}
