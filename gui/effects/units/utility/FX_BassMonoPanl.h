#pragma once

#include "gui/effects/parts/FX_KnobColumnPanel.h"

/** The bass-mono unit: the frequency below which the signal turns mono, and that part's gain. */
class FX_BassMonoPanl : public FX_KnobColumnPanel
{
public:
    FX_BassMonoPanl (int effectType, FxDataHandler* engineData);

protected:
    /** Two cells of a third of the column each, a tenth apart, centred. */
    std::vector<Cell> layoutCells (int top, int height) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_BassMonoPanl)
};
