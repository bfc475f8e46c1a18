#pragma once

#include "gui/effects/units/time/FX_TriggerPanelBase.h"

/** The tape stop unit: a trigger that slows the sound down to a stop, with its two modulation
    slots, and the time the reel takes to stop, free in milliseconds or, while synced, as a note
    value. While a control-sequencer lane drives the unit, a notice stands where the trigger was. */
class FX_TapeStopPnl : public FX_TriggerPanelBase
{
public:
    FX_TapeStopPnl (int effectType, FxDataHandler* engineData);

    void resized() override;
    void resetToDefaults() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    juce::Label timeLabel;
    KwModulatableKnob timeKnob;

protected:
    KwModulatableKnob& freeTimeKnob() override { return timeKnob; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TapeStopPnl)
};
