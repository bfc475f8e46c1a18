#pragma once

#include "gui/effects/parts/FX_KnobColumnPanel.h"

/** The Haas unit: one bipolar knob that delays the left or the right channel. */
class FX_HaasPanl : public FX_KnobColumnPanel
{
public:
    FX_HaasPanl (int effectType, FxDataHandler* engineData);

protected:
    /** One cell, the middle third of the column. */
    std::vector<Cell> layoutCells (int top, int height) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_HaasPanl)
};
