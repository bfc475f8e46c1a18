#pragma once

#include "dsp/effects/model/FxFields.h"
#include "gui/effects/parts/ClockTypeButton2.h"
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/look/buttons/KwCLAF_PauseButton.h"
#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/PairOfModKnobs.h"

/** Base of the time effects that a trigger button starts (repeat, reverse, tape stop): the
    latching trigger with its two modulation slots, the tempo-sync toggle with its note-value
    clock, the note-value knob that takes the free time knob's place while synced and shares its
    slots, and the notice that stands where the trigger was while a control-sequencer lane
    drives the unit.

    A derived panel builds its own controls after this constructor, names its free time knob
    with freeTimeKnob, calls bindTriggerControls from its attachToState and lays the trigger row
    out with layoutTriggerRow. */
class FX_TriggerPanelBase : public FX_UnitPanelBase,
                           public juce::Value::Listener
{
public:
    ~FX_TriggerPanelBase() override;

    /** The notice is hidden while the panel is disabled, by itself or by the rack. */
    void enablementChanged() override;
    /** The clock's change command: the note-value knob's text picks up "T" or "D". */
    void handleCommandMessage (int commandId) override;
    /** A lane hides the trigger and its slots; the notice shows while Power is on. */
    void ctrlSeqAssignmentChanged() override;
    void updatePowerState() override;
    /** The sync toggle's value swaps the time knobs; the lane's value, changed by the slot, an
        undo or a state load, applies the lane rule. */
    void valueChanged (juce::Value& value) override;

    /** Shows the free time knob with sync off, the note-value knob and its clock with sync on. */
    void updateSyncControls();

    static const juce::String laneNotice;

    juce::SharedResourcePointer<KwCLAF_PauseButton> pauseButtonLook;

    /** Behind the controls: the rounded boxes, and the lane notice's letters. */
    juce::DrawablePath boxShape, laneNoticeShape;
    ClockTypeButton2 clockTypeButton;
    PairOfModKnobs triggerSlots;
    /** Takes the free time knob's place while synced and shares its slots. */
    KwModulatableKnob syncTimeKnob;
    juce::TextButton syncToggle, trigger;

protected:
    struct TriggerText
    {
        const char* caption;
        const char* iconName;
        const char* tooltip;
    };

    /** timeTooltip is the note-value knob's tooltip, the same as the free time knob's. */
    FX_TriggerPanelBase (int effectType, FxDataHandler* engineData, const TriggerText& triggerText,
                         const juce::String& timeTooltip);

    virtual KwModulatableKnob& freeTimeKnob() = 0;

    /** Binds the note-value knob (the unit's syncNote field "d", slots on the free knob's stem
        "c"), the trigger "e0" with its slots "e", sync "f0" and the clock "g0", and keeps the
        slot keys of "c", "d" and "e" out of unit presets. */
    void bindTriggerControls (StateBinder* binder, const FxField& syncNote,
                              juce::String (*noteText) (double knobValue, int clockType));

    /** Writes the trigger's defaults and clears its slots, then sync's and the clock's. */
    void resetTriggerKeys();

    /** Cuts the trigger row off the top of the area: the trigger box and, slotShare of the
        area's width at its right, the slots' box, both added to boxes, with the trigger, its
        slots and the notice placed in them. Returns the row's height without its gap. */
    int layoutTriggerRow (juce::Rectangle<int>& area, float slotShare, juce::Path& boxes);

    /** The sync toggle at the left 30 % of the area, the clock clockShare of the rest at its
        right. */
    void layoutSyncControls (juce::Rectangle<int> area, float clockShare);

private:
    bool isLaneSet() const;
    /** The notice shows while a lane is set, Power is on and the panel is enabled. */
    void updateLaneNotice();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TriggerPanelBase)
};
