/*
 * Runs a column of four captioned knobs for the LFO's start phase, offset, smoothing and output
 * level. One table drives the building, the binding and the clean-up, so a knob's key, default,
 * text format and effect on the curve are set in one place. Changes to knobs marked as redrawing
 * pass through valueChanged() to onShapeChange, which the owner can use to refresh its curve.
 */
#include "gui/modulation/lfo/Mod_LfoExpansionPanel.h"

#include "dsp/modulation/ModFields.h"
#include "gui/controls/StateBinder.h"
#include "gui/controls/RateCtrlPanel.h"

namespace
{
struct KnobInfo
{
    const char* caption;
    const char* letter;
    float defaultValue;
    const char* tooltip;
    juce::String (*valueText) (double);
    bool redraws; // the drawn curve follows the knob
};

using ModFields::lfo::table;

// The row number also picks the label and the knob, and offsetKnob must match the "Offset" row.
// "Smooth" does not redraw, as the drawn curve has no smoothing setting.
const KnobInfo knobInfo[] {
    { "Phase", "l", ModFields::defaultOf (table, 'l'), "Adjusts the start phase of the LFO", degreesFloorValueText, true },
    { "Offset", "m", ModFields::defaultOf (table, 'm'), "Adjusts the offset level of the LFO", bipolarValueText, true },
    { "Smooth", "n", ModFields::defaultOf (table, 'n'), "Controls the smoothness", percentFloorValueText, false },
    { "Level", "o", ModFields::defaultOf (table, 'o'), "Controls the output level", hundredFloorValueText, true },
};
} // namespace

void setUpKnobCaption (juce::Label& label, juce::LookAndFeel& look, const juce::String& text, const char* fontFace)
{
    const juce::Colour background (0xff4e4e4e);
    label.setLookAndFeel (&look);
    label.setText (text, juce::dontSendNotification);
    label.getProperties().set ("fontsize", static_cast<double> (0.88f));
    label.getProperties().set ("fontface", fontFace);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::backgroundColourId, background);
    label.getProperties().set ("bgcolor", background.toString());
    label.setColour (juce::Label::textColourId, juce::Colour (0xffd0d0d0));
}

Mod_LfoExpansionPanel::Mod_LfoExpansionPanel()
{
    for (size_t i = 0; i < labels.size(); ++i)
    {
        addAndMakeVisible (labels[i]);
        setUpKnobCaption (labels[i], labelLook.get(), knobInfo[i].caption, "Regular");
    }

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& knob = knobs[i];
        knob.slider.setName ({});
        setUpNumberBoxKnob (knob, palette->lfoColour, 1, 0.8);
        knob.slider.setTooltip (knobInfo[i].tooltip);
        addAndMakeVisible (knob);
    }
}

Mod_LfoExpansionPanel::~Mod_LfoExpansionPanel()
{
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        // Mirrors the condition in attachToState(). If that was never called, removing the
        // listener does nothing.
        if (knobInfo[i].redraws)
            knobs[i].slider.getValueObject().removeListener (this);
        labels[i].setLookAndFeel (nullptr);
    }
}

void Mod_LfoExpansionPanel::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix)
{
    if (binder == nullptr)
        return;

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& knob = knobs[i];
        // All four knobs store 0..1; the text functions turn that into the units shown, such as
        // degrees for "Phase".
        knob.bindToState (unitTree, binder, prefix + knobInfo[i].letter, knobInfo[i].defaultValue,
                          juce::NormalisableRange<double> (0.0, 1.0));

        if (i == offsetKnob)
            knob.slider.getProperties().set ("biflag", 1.0);

        // Attaching again does not double the calls, since a listener already in the list is not
        // added twice.
        if (knobInfo[i].redraws)
            knob.slider.getValueObject().addListener (this);

        knob.slider.textFromValueFunction = knobInfo[i].valueText;
        // Needed because setting the function leaves the text shown so far in place.
        knob.slider.updateText();
    }
}

void Mod_LfoExpansionPanel::valueChanged (juce::Value&)
{
    if (onShapeChange != nullptr)
        onShapeChange();
}

void Mod_LfoExpansionPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[5]);
}

void Mod_LfoExpansionPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    // The left indent is 4% of the width, held to 1..8 pixels and, on a tiny panel, to at most W -
    // 1.
    const int x = juce::jmin (W - 1, juce::jlimit (1, 8, static_cast<int> (static_cast<float> (W) * 0.04f)));
    const int cellWidth = W - 1 - x;
    const int a = juce::jmax (0, H - 2);
    const int e = static_cast<int> (static_cast<float> (a) * 0.22f);
    const int f = static_cast<int> (static_cast<float> (a) * 0.023f);
    // Centres the four cells. With H 202, a is 200, e 44 and f 4, so 12 pixels are left over and
    // y0 is 7; each next cell starts 48 lower.
    const int y0 = 1 + static_cast<int> (static_cast<float> (a - 4 * e - 3 * f) * 0.5f);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const int y = y0 + static_cast<int> (i) * (e + f);
        const int lh = juce::jmin (e, static_cast<int> (static_cast<float> (e) * 0.425f));
        labels[i].setBounds (x, y, cellWidth, lh);

        // One pixel separates caption and knob: a cell of 44 has a caption of 18 and a knob of 25.
        // An empty cell takes the other branch, where that pixel would make the height -1.
        if (e - lh > 0)
            knobs[i].setBounds (x, y + lh + 1, cellWidth, e - lh - 1);
        else
            knobs[i].setBounds (x, y + e, cellWidth, 0);
    }
}
