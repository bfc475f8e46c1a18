/*
 * Describes the bass-mono unit's two knobs to the shared knob column and works out where their
 * cells sit.
 */
#include "gui/effects/units/utility/FX_BassMonoPanl.h"

#include "gui/effects/parts/FxValueTexts.h"

FX_BassMonoPanl::FX_BassMonoPanl (int effectType, FxDataHandler* data)
    : FX_KnobColumnPanel (effectType, data, { "BASSMONO", ".fxbassm", 0.8f, 0.97f, 0.7f },
                          { { "Freq", &FxFields::field ("F_I2_c"), false, "Signal below this frequency will become mono", bassMonoFreqValueText },
                            { "Bass Gain", &FxFields::field ("F_I2_d"), true, "Sets the gain level of the mono signal",
                              gainTwelveDbSignedValueText } })
{
}

std::vector<FX_KnobColumnPanel::Cell> FX_BassMonoPanl::layoutCells (int top, int height) const
{
    const int c = static_cast<int> (static_cast<float> (height) * 0.33f);
    const int gap = static_cast<int> (static_cast<float> (height) * 0.1f);
    // Half of what the cells and the gap leave over goes above them: a height of 200 gives cells
    // of 66, a gap of 20 and 24 above and below.
    const int first = top + (height - 2 * c - gap) / 2;
    return { { first, c }, { first + c + gap, c } };
}
