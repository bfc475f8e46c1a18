/*
 * Describes the single Haas delay knob to the shared knob column and gives it the middle third.
 */
#include "gui/effects/units/utility/FX_HaasPanl.h"

#include "gui/effects/parts/FxValueTexts.h"

FX_HaasPanl::FX_HaasPanl (int effectType, FxDataHandler* data)
    : FX_KnobColumnPanel (effectType, data, { "HAAS", ".fxhaas", 0.85f, 0.91f, 0.6f },
                          { { "Delay", &FxFields::field ("F_I1_c"), true, "Sets the delay time", haasDelayValueText } })
{
}

std::vector<FX_KnobColumnPanel::Cell> FX_HaasPanl::layoutCells (int top, int height) const
{
    const int band = static_cast<int> (static_cast<float> (height) * 0.33f);
    // A height of 200 gives a band of 66 and a cell of 68.
    return { { top + band, juce::jmax (height - 2 * band, 0) } };
}
