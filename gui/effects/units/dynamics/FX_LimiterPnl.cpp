/*
 * Describes the limiter to FX_KnobColumnPanel: its title, preset extension and three knob entries,
 * with threeCentredCells as the layout. Each knob has its own value text, and InGain alone sets
 * the entry's flag.
 */
#include "gui/effects/units/dynamics/FX_LimiterPnl.h"

#include "gui/effects/parts/FxValueTexts.h"

FX_LimiterPnl::FX_LimiterPnl (int effectType, FxDataHandler* data)
    : FX_KnobColumnPanel (effectType, data, { "LIMITER", ".fxlimit", 0.85f, 0.95f, 0.7f },
                          { { "Threshold", &FxFields::field ("F_G3_c"), false, "Sets the threshold level", limiterThresholdValueText },
                            { "InGain", &FxFields::field ("F_G3_d"), true, "Sets the input gain", gainTwelveDbSignedValueText },
                            // The tooltip's spelling is the product's own text.
                            { "Release", &FxFields::field ("F_G3_e"), false, "Sest the release time", limiterReleaseValueText } })
{
}

std::vector<FX_KnobColumnPanel::Cell> FX_LimiterPnl::layoutCells (int top, int height) const
{
    // Passes the given span on unchanged, adding no spacing of its own.
    return threeCentredCells (top, height);
}
