#pragma once

#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/controls/KwModulatableKnob.h"

#include <vector>

struct StateBinder;

/** A modulation source's row of number-box knobs, each under its caption, built from a table:
    the panels differ only in their table, their colours and sizes, and their layout. */
class SourceKnobRow : public KwGuiBase
{
public:
    struct KnobEntry
    {
        const char* caption;
        const char* stem; // the knob binds prefix + stem + "0", its slots prefix + stem + "1" ..
        double defaultValue;
        const char* tooltip;
        juce::String (*valueText) (double);
    };

    /** Knobs in the kind colour with slotCount modulation slots each, their value text in
        sliderFontSize, their captions in captionFace. */
    SourceKnobRow (std::vector<KnobEntry> knobEntries, juce::Colour kindColour, int slotCount, double sliderFontSize,
                   const char* captionFace);
    ~SourceKnobRow() override;

    /** Binds every knob over 0..1 with its default and sets its value text. */
    virtual void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix);

    KwModulatableKnob& getKnob (int index) { return *knobs[index]; }
    juce::Label& getLabel (int index) { return *labels[index]; }
    int getNumKnobs() const { return knobs.size(); }

    void paint (juce::Graphics& g) override;
    /** The knobs stacked top to bottom, each under its caption, the stack centred in the height. */
    void resized() override;

private:
    const std::vector<KnobEntry> entries;
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    juce::OwnedArray<juce::Label> labels;
    juce::OwnedArray<KwModulatableKnob> knobs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SourceKnobRow)
};
