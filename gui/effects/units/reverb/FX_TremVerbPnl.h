#pragma once

#include "gui/effects/parts/ClockTypeButton2.h"
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/effects/units/reverb/FxReverbControls.h"
#include "gui/effects/units/reverb/ModVerbModButton.h"

#include <array>

/** The tremolo reverb unit: the reverb's controls in a left column, and a tremolo section
    beside it: before or after the reverb, its rate, free or as a tempo-synced note value, and
    its depth. While synced, the note-value knob stands in the free rate knob's place and
    shares its modulation slots. */
class FX_TremVerbPnl : public FX_UnitPanelBase,
                       public juce::Value::Listener,
                       public juce::MultiTimer
{
public:
    FX_TremVerbPnl (int effectType, FxDataHandler* engineData);
    ~FX_TremVerbPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    /** The sync toggle or the note-value kind: the rate knobs swap; anything else lays the
        effect rack out again. */
    void valueChanged (juce::Value& value) override;

    /** The note-value kind has settled in its selector: the synced rate shows its suffix. */
    void handleCommandMessage (int commandId) override;

    /** Timer 0 redraws the synced rate's text once. */
    void timerCallback (int timerId) override;

    /** Shows the free rate knob with sync off, the synced rate knob and its clock with sync on. */
    void updateSyncControls();

    /** The synced rate's note value with the selector's kind: "1/4T" for 4, triplet. */
    juce::String syncedRateText() const;

    enum TremoloKnob
    {
        rateKnob,
        depthKnob,
        numTremoloKnobs
    };

    /** The Decay, Duck and Tremolo boxes, and the line between the reverb and the tremolo. */
    juce::DrawablePath boxBackground, separator;
    FxReverbControls reverb;
    std::array<juce::Label, numTremoloKnobs> tremoloLabels;
    std::array<KwModulatableKnob, numTremoloKnobs> tremoloKnobs;
    /** Takes the free rate knob's place while synced and shares its slots. */
    KwModulatableKnob syncedRateKnob;
    juce::Label tremoloLabel;
    ModVerbModButton prePostButton;
    ClockTypeButton2 clockTypeButton;
    juce::TextButton syncToggle;
    /** The note-value kind's stored value, watched so the synced text follows undo and loads. */
    juce::Value clockTypeMirror;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TremVerbPnl)
};
