#pragma once

#include "gui/controls/KwModeSelectorBase.h"

#include <memory>

/** The modulation waveform of the chorus, phaser and flangers: "Sin" (0) or "Tri" (1), drawn as
    their icons; the barber-pole flanger shows its direction instead. A change made elsewhere
    (undo, a preset, a state load) reaches the buttons 100 ms later. Every read of the bound
    index is clamped to the two positions, so a stored 7 selects "Tri". */
class ChorusWaveButton : public KwModeSelectorBase
{
public:
    ChorusWaveButton();
    ~ChorusWaveButton() override;

    void bindToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& key, int defaultIndex);

    /** "Down" and "Up" in the direction look; the tooltip stays. */
    void useDirectionCaptions();

private:
    static Table makeTable();

    std::shared_ptr<juce::LookAndFeel> directionLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChorusWaveButton)
};
