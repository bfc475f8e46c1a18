#include "gui/effects/units/modulation/FX_PhaserPnl.h"

#include "gui/effects/parts/FxValueTexts.h"

namespace
{
const FX_FlangerPnl::Variant phaser {
    "PHASER",
    ".fxphsr",
    0.85f,
    { {
        { "Rate", "c", "Sets the modulation speed", 0.41f, phaserRateValueText },
        { "Center", "d", "Sets the center frequency", 0.481f, phaserCenterValueText },
        { "Depth", "e", "Sets the modulation depth", 0.8f, percentValueText },
        { "FB", "f", "Sets the feedback level", 0.15f, hundredValueText },
        { "Stereo", "g", "Sets the stereo width", 0.0f, percentValueText },
        { "Mix", "h", "Adjusts the mix balance", 1.0f, percentValueText },
    } },
    FX_PhaserPnl::feedbackKnob,
    FX_FlangerPnl::numKnobs,
    0,
    // The stage index 0..4 in whole steps; the tooltip's spelling is the unit's own.
    { "Stage", "Sets the amout of phaser stages", 0.0f, 4.0, 1.0, phaserStageValueText, 0.85f, 0.85f, 0.86f, 0.6f },
    false,
};
} // namespace

FX_PhaserPnl::FX_PhaserPnl (int effectType, FxDataHandler* data)
    : FX_FlangerPnl (effectType, data, phaser)
{
}
