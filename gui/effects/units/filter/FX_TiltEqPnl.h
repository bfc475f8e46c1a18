#pragma once

#include "gui/controls/FxFilterDispOwner.h"
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/effects/units/filter/TiltEqDispPanel.h"
#include "gui/controls/KwModulatableKnob.h"

#include <array>

/** The tilt EQ unit: its response display on top, the HP and LP cutoff boxes under it and the
    Center, Tilt and Q knobs at the bottom. Pressing or dragging on the display moves Center
    and Tilt to the pointer. */
class FX_TiltEqPnl : public FX_UnitPanelBase,
                     public FxFilterDispOwner
{
public:
    FX_TiltEqPnl (int effectType, FxDataHandler* engineData);
    ~FX_TiltEqPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    /** The display's hand-off: Center, then Tilt, 0..1 each, with change notification. */
    void setHorizontalFromDisplay (double value) override;
    void setVerticalFromDisplay (double value) override;

    enum Knob
    {
        centreKnob,
        tiltKnob,
        qKnob,
        numKnobs
    };

    enum Cutoff
    {
        highPassBox,
        lowPassBox,
        numCutoffs
    };

    std::array<juce::Label, numKnobs> knobLabels;
    std::array<KwModulatableKnob, numKnobs> knobs;
    TiltEqDispPanel display;
    std::array<juce::Label, numCutoffs> cutoffLabels;
    std::array<juce::Slider, numCutoffs> cutoffBoxes;
    /** Lowest: the dark boxes behind the display and the cutoff row. */
    juce::DrawablePath background;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TiltEqPnl)
};
