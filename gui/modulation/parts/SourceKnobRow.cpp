/*
 * Builds a caption and a knob for each table entry, binds the knobs to the state on request and
 * stacks the pairs vertically. Entry, label and knob share one index, which attachToState and
 * resized both depend on, so the three lists have to keep the same order and length.
 */
#include "gui/modulation/parts/SourceKnobRow.h"

#include "gui/controls/StateBinder.h"
#include "gui/modulation/lfo/Mod_LfoExpansionPanel.h"
#include "gui/controls/RateCtrlPanel.h"

SourceKnobRow::SourceKnobRow (std::vector<KnobEntry> knobEntries, juce::Colour kindColour, int slotCount,
                              double sliderFontSize, const char* captionFace)
    : entries (std::move (knobEntries))
{
    for (const auto& entry : entries)
    {
        auto* label = labels.add (std::make_unique<juce::Label>());
        addAndMakeVisible (label);
        setUpKnobCaption (*label, labelLook.get(), entry.caption, captionFace);
    }

    for (const auto& entry : entries)
    {
        auto* knob = knobs.add (std::make_unique<KwModulatableKnob>());
        addAndMakeVisible (knob);
        knob->slider.setName ({});
        setUpNumberBoxKnob (*knob, kindColour, slotCount, sliderFontSize);
        knob->slider.setTooltip (entry.tooltip);
    }
}

SourceKnobRow::~SourceKnobRow()
{
    for (auto* label : labels)
        label->setLookAndFeel (nullptr);
}

void SourceKnobRow::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix)
{
    // Without a binder the knobs stay unbound and keep the text formatting they have.
    if (binder == nullptr)
        return;

    for (size_t i = 0; i < entries.size(); ++i)
    {
        auto& knob = *knobs[static_cast<int> (i)];
        knob.bindToState (unitTree, binder, prefix + entries[i].stem, entries[i].defaultValue,
                          juce::NormalisableRange<double> (0.0, 1.0));
        // Set after the binding, then applied with updateText, because a new text function does
        // not by itself refresh the text already shown.
        knob.slider.textFromValueFunction = entries[i].valueText;
        knob.slider.updateText();
    }
}

void SourceKnobRow::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[5]);
}

void SourceKnobRow::resized()
{
    const int w = getWidth(), h = getHeight();
    const int n = getNumKnobs();
    // The left margin is 4% of the width, held between 1 and 8 pixels, and gives way when the row
    // is narrower than that.
    const int mx = juce::jmin (juce::jlimit (1, 8, static_cast<int> (0.04f * static_cast<float> (w))), w - 1);
    const int rw = w - 1 - mx;
    const int h2 = juce::jmax (h - 2, 0);
    // The shares suit up to two rows: 2 * 0.45 + 0.05 leaves 0.05 to split above and below. With a
    // height of 103, h2 is 101, rh 45 and gap 5, so two rows leave 6 pixels and y starts at 1 + 3
    // = 4.
    const int rh = static_cast<int> (0.45f * static_cast<float> (h2));
    const int gap = static_cast<int> (0.05f * static_cast<float> (h2));
    int y = 1 + static_cast<int> (static_cast<float> (h2 - n * rh - (n - 1) * gap) * 0.5f);

    for (int i = 0; i < n; ++i)
    {
        const int lh = juce::jmin (static_cast<int> (0.425f * static_cast<float> (rh)), rh);
        getLabel (i).setBounds (mx, y, rw, lh);
        // One pixel separates caption and knob if the row has it to spare: of 45, the caption
        // takes 19, the gap 1 and the knob 25.
        const int s = juce::jmin (1, rh - lh);
        getKnob (i).setBounds (mx, y + lh + s, rw, rh - lh - s);
        y += rh + gap;
    }
}
