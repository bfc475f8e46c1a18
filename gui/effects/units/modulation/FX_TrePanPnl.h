#pragma once

#include "gui/effects/parts/ClockTypeButton2.h"
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/effects/units/modulation/TrePanWaveButton.h"
#include "gui/effects/units/modulation/TrePanWaveDispPanel.h"
#include "gui/controls/KwModulatableKnob.h"

#include <array>

/** The tremolo-pan unit: a top row with sync and its note-value kind, the waveform selector
    and a live picture of both channels' modulation, over two rows of knobs (Rate, Depth,
    Shape; StartPos, L-R Ofst, Gain). While synced, the note-value knob stands in the free
    rate knob's place and shares its modulation slots. */
class FX_TrePanPnl : public FX_UnitPanelBase,
                     public juce::Value::Listener,
                     public juce::MultiTimer
{
public:
    FX_TrePanPnl (int effectType, FxDataHandler* engineData);
    ~FX_TrePanPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    /** The sync toggle swaps the rate knobs; anything else lays the effect rack out again. */
    void valueChanged (juce::Value& value) override;

    /** The note-value kind has settled in its selector: the synced rate's text follows 100 ms
        later. */
    void handleCommandMessage (int commandId) override;

    /** Timer 0 redraws the synced rate's text once. */
    void timerCallback (int timerId) override;

    /** Shows the free rate knob with sync off, the synced rate knob and its kind with sync on. */
    void updateSyncControls();

    /** The synced rate's note value with the selector's kind: "1/4T" for 4, triplet. */
    juce::String syncedRateText() const;

    static constexpr int redrawTimer = 0;

    /** In creation order; the layout puts Shape in the upper row. */
    enum Knob
    {
        rateKnob,
        depthKnob,
        startKnob,
        offsetKnob,
        shapeKnob,
        gainKnob,
        numKnobs
    };

    std::array<juce::Label, numKnobs> knobLabels;
    std::array<KwModulatableKnob, numKnobs> knobs;
    /** Takes the free rate knob's place while synced and shares its slots. */
    KwModulatableKnob syncedRateKnob;
    TrePanWaveButton waveButton;
    ClockTypeButton2 clockTypeButton;
    juce::TextButton syncToggle;
    TrePanWaveDispPanel display;
    /** The dark box behind the display; it stays with Power off, when the display hides. */
    juce::DrawablePath displayBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TrePanPnl)
};
