#pragma once

#include "gui/effects/units/time/FX_TriggerPanelBase.h"

#include <array>

/** The repeat unit: a trigger that records the input and plays it back over and over, with
    its two modulation slots; the recording length as a time or, while synced, as a note value;
    Play Spd, Volume and Mix; high- and low-pass number boxes. While a control-sequencer lane
    drives the unit, a notice stands where the trigger was. */
class FX_RepeatPnl : public FX_TriggerPanelBase
{
public:
    FX_RepeatPnl (int effectType, FxDataHandler* engineData);

    void resized() override;
    void resetToDefaults() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    enum Knob
    {
        durationKnob,
        playSpeedKnob,
        volumeKnob,
        mixKnob,
        numKnobs
    };

    std::array<juce::Label, numKnobs> knobLabels;
    juce::Label lpLabel, hpLabel;
    std::array<KwModulatableKnob, numKnobs> knobs;
    juce::Slider lpBox, hpBox;

protected:
    /** A unit of the same controls under another title, preset extension and trigger. */
    FX_RepeatPnl (int effectType, FxDataHandler* engineData, const juce::String& title,
                  const juce::String& presetExtension, const TriggerText& triggerText);

    KwModulatableKnob& freeTimeKnob() override { return knobs[durationKnob]; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_RepeatPnl)
};
