#pragma once

#include "gui/look/buttons/KwCLAF_SyncButton.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/ClockTypeButton.h"

struct StateBinder;

/** The rate section of every tempo-capable source: a sync toggle, the clock-type selector, a
    note-value knob shown while synced and a free-rate knob shown otherwise. Both knobs share
    the modulation slots "k1".."k4", so an assignment made in one view holds in the other. */
class RateCtrlPanel : public KwGuiBase,
                      public juce::Value::Listener,
                      public juce::MultiTimer
{
public:
    /** kindColour tints the knobs' thumbs. */
    explicit RateCtrlPanel (juce::Colour kindColour);
    ~RateCtrlPanel() override;

    /** Binds prefix + "h0" (sync), "i0" (clock type), "j0" (note index 0..13) and "k0" (free
        rate 0..1, shown in Hz up to freeMaximumHz) with the owner's defaults; properties that are
        missing are created without an undo step. */
    void attachToState (juce::ValueTree tree, StateBinder* binder, const juce::String& prefix, bool syncDefault,
                        int noteDefault, float freeMaximumHz, float freeDefault);

    /** The text of a note index: the name (the nearest end for an index outside 0..13) and "T"
        or "D" for the triplet and dotted clocks. */
    juce::String noteText (double noteIndex) const;

    /** Recolours the panel for a strip of another shade: its background, the off colour of the
        sync switch and clock buttons, and the rate knobs' faces; modColour outlines their slots. */
    void setStripColours (juce::Colour colour, juce::Colour modColour);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void valueChanged (juce::Value& value) override;
    void timerCallback (int timerId) override;

    static constexpr int numNotes = 14;
    static const char* const noteNames[numNotes];

    juce::SharedResourcePointer<KwCLAF_SyncButton> syncLook;
    ClockTypeButton clockType;
    juce::TextButton syncButton;
    KwModulatableKnob syncRateKnob, freeRateKnob;

private:
    juce::Value clockIndex;
    juce::Colour background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RateCtrlPanel)
};

/** A knob of a modulation source panel drawn as a number box: slotCount slots in a row below
    it, the kind colour's brightened thumb, the panels' colours and fonts (sliderFontSize for its
    value text), then laid out. The caller names it, gives it a tooltip and adds it. */
void setUpNumberBoxKnob (KwModulatableKnob& knob, juce::Colour kindColour, int slotCount, double sliderFontSize);
