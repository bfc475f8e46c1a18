#pragma once

#include "gui/effects/ClockTypeButton2.h"
#include "gui/effects/FX_UnitPanelBase.h"
#include "gui/look/KwCLAF_PauseButton.h"
#include "gui/look/KwModulatableKnob.h"
#include "gui/look/PairOfModKnobs.h"

#include <array>

/** The repeat unit: a trigger that records the input and plays it back over and over, with
    its two modulation slots; the recording length as a time or, while synced, as a note value;
    Play Spd, Volume and Mix; high- and low-pass number boxes. While a control-sequencer lane
    drives the unit, a notice stands where the trigger was. */
class FX_RepeatPnl : public FX_UnitPanelBase,
                     public juce::Value::Listener
{
public:
    FX_RepeatPnl (int effectType, FxDataHandler* engineData);
    ~FX_RepeatPnl() override;

    void enablementChanged() override;
    void resized() override;
    void handleCommandMessage (int commandId) override;
    void resetToDefaults() override;
    void ctrlSeqAssignmentChanged() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;
    void valueChanged (juce::Value& value) override;

    /** Shows the Duration knob with sync off, the note-value knob and its clock with sync on. */
    void updateSyncControls();

    enum Knob
    {
        durationKnob,
        playSpeedKnob,
        volumeKnob,
        mixKnob,
        numKnobs
    };

    static const juce::String laneNotice;

    juce::SharedResourcePointer<KwCLAF_PauseButton> pauseButtonLook;

    /** Behind the controls: the rounded boxes, and the lane notice's letters. */
    juce::DrawablePath boxShape, laneNoticeShape;
    ClockTypeButton2 clockTypeButton;
    PairOfModKnobs triggerSlots;
    std::array<juce::Label, numKnobs> knobLabels;
    juce::Label lpLabel, hpLabel;
    std::array<KwModulatableKnob, numKnobs> knobs;
    /** Takes the Duration knob's place while synced and shares its slots. */
    KwModulatableKnob syncTimeKnob;
    juce::TextButton syncToggle, repeatTrigger;
    juce::Slider lpBox, hpBox;

private:
    bool isLaneSet() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_RepeatPnl)
};
