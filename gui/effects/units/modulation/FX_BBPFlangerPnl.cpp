#include "gui/effects/units/modulation/FX_BBPFlangerPnl.h"

#include "gui/effects/parts/FxValueTexts.h"

namespace
{
const FX_FlangerPnl::Variant barberPole {
    "BBPFLANGER",
    ".fxbbpflng",
    0.65f,
    { {
        { "Rate", "c", "Sets the modulation speed", 0.2f, bbpFlangerRateValueText },
        { "Depth", "d", "Sets the modulation depth", 0.5f, percentValueText },
        { "FB", "e", "Sets the feedback level", 0.7f, hundredValueText },
        { "Stereo", "f", "Sets the stereo width", 0.0f, percentValueText },
        { "Gain", "g", "Sets the output gain level", 0.5f, gainTwelveDbSignedValueText },
        { "Mix", "h", "Adjusts the mix balance", 0.5f, percentValueText },
    } },
    FX_BBPFlangerPnl::feedbackKnob,
    FX_BBPFlangerPnl::gainKnob,
    0,
    FX_FlangerPnl::highPassBox (0.0f),
    true,
};
} // namespace

FX_BBPFlangerPnl::FX_BBPFlangerPnl (int effectType, FxDataHandler* data)
    : FX_FlangerPnl (effectType, data, barberPole)
{
}
