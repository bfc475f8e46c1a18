#include "gui/effects/units/dynamics/FX_LimiterPnl.h"

#include "gui/effects/parts/FxValueTexts.h"

FX_LimiterPnl::FX_LimiterPnl (int effectType, FxDataHandler* data)
    : FX_KnobColumnPanel (effectType, data, { "LIMITER", ".fxlimit", 0.85f, 0.95f, 0.7f },
                          { { "Threshold", "c", false, "Sets the threshold level", limiterThresholdValueText, 0.84f },
                            { "InGain", "d", true, "Sets the input gain", gainTwelveDbSignedValueText },
                            // The tooltip's spelling is the product's own text.
                            { "Release", "e", false, "Sest the release time", limiterReleaseValueText, 0.7f } })
{
}

std::vector<FX_KnobColumnPanel::Cell> FX_LimiterPnl::layoutCells (int top, int height) const
{
    return threeCentredCells (top, height);
}
