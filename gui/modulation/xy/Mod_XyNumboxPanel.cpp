/*
 * Pairs the X and Y number boxes of an XY unit with a caption and a drag handle each, in two equal
 * columns. attachToState names the handles and binds the knobs to the state, after which a change
 * of either value reaches the owner through onValueChange. Entry 0 of the label, knob, tooltip and
 * stem arrays is X and entry 1 is Y, so their orders must match.
 */
#include "gui/modulation/xy/Mod_XyNumboxPanel.h"

#include "dsp/modulation/ModFields.h"
#include "gui/controls/StateBinder.h"
#include "gui/modulation/lfo/Mod_LfoExpansionPanel.h"
#include "gui/controls/RateCtrlPanel.h"

Mod_XyNumboxPanel::Mod_XyNumboxPanel()
    : xHandle ({}, juce::Colour (0xffb0b0b0), juce::Colour (0xff4e4e4e)),
      yHandle ({}, juce::Colour (0xffb0b0b0), juce::Colour (0xff4e4e4e))
{
    addAndMakeVisible (xHandle);
    addAndMakeVisible (yHandle);

    const char* captions[] { "X", "Y" };
    const char* tooltips[] { "Sets the X value", "Sets the Y value" };

    for (size_t i = 0; i < labels.size(); ++i)
    {
        auto& label = labels[i];
        addAndMakeVisible (label);
        setUpKnobCaption (label, labelLook.get(), captions[i], "Regular");
        label.getProperties().set ("fontsize", static_cast<double> (0.98f));
    }

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& knob = knobs[i];
        addAndMakeVisible (knob);
        knob.slider.setName ({});
        setUpNumberBoxKnob (knob, palette->xyColour, 2, static_cast<double> (0.7f));
        knob.slider.setTooltip (tooltips[i]);
    }
}

Mod_XyNumboxPanel::~Mod_XyNumboxPanel()
{
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        // Removing a listener that was never added does nothing, so this also works for a panel
        // that was never bound. The labels release the shared look before it can be deleted.
        knobs[i].slider.getValueObject().removeListener (this);
        labels[i].setLookAndFeel (nullptr);
    }
}

void Mod_XyNumboxPanel::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix,
                                       const juce::String& xName, const juce::String& yName)
{
    // The names are set ahead of the binder check, so the handles are named even when there is
    // nothing to bind to.
    xHandle.setSourceName (xName);
    yHandle.setSourceName (yName);

    if (binder == nullptr)
        return;

    const char stems[] { 'c', 'd' };
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        auto& knob = knobs[i];
        // The knobs hold values from 0 to 1 under separate keys, 'c' for X and 'd' for Y, and each
        // default comes from the XY field table.
        knob.bindToState (unitTree, binder, prefix + FieldTrees::stemOf (stems[i]), ModFields::defaultOf (ModFields::xy::table, stems[i]),
                          juce::NormalisableRange<double> (0.0, 1.0));
        // JUCE listener lists ignore an object they already hold, so attaching again does not
        // double the callbacks.
        knob.slider.getValueObject().addListener (this);
        knob.slider.getProperties().set ("biflag", 1.0);
        knob.slider.textFromValueFunction = bipolarValueText;
        // The text shown so far was made before the new text function was in place, so it has to
        // be refreshed here.
        knob.slider.updateText();
    }
}

void Mod_XyNumboxPanel::valueChanged (juce::Value&)
{
    if (onValueChange != nullptr)
        onValueChange();
}

void Mod_XyNumboxPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[5]);
}

void Mod_XyNumboxPanel::resized()
{
    const auto toInt = [] (float v) { return static_cast<int> (v); };
    const int W = getWidth(), H = getHeight();

    // The left margin is 2% of the width, from 1 to 8 pixels, and one more pixel stays free on the
    // right. A width of 201 gives m = 4 and iw = 196.
    const int m = juce::jmin (juce::jlimit (1, 8, toInt (static_cast<float> (W) * 0.02f)), W - 1);
    const int iw = W - 1 - m;

    const int H2 = juce::jmax (H - 2, 0);
    const int t = juce::jmin (1, H2);
    const int ih = H2 - t;
    const int U = ih - juce::jmin (toInt (static_cast<float> (ih) * 0.05f), ih);

    // With iw = 196, each column is 92 wide and the gap is 9. Of the 3 pixels left over, 1 goes in
    // front, so the columns start at x0 = 5 and x1 = 106.
    const int c = toInt (static_cast<float> (iw) * 0.47f);
    const int G = toInt (static_cast<float> (iw) * 0.05f);
    const int x0 = m + static_cast<int> (std::floor (static_cast<float> (iw - 2 * c - G) / 2.0f));
    const int x1 = x0 + c + G;

    // The caption row takes 29% of U and the knob area the rest, less a one-pixel gap. A height of
    // 103 gives U = 95, L = 27, g1 = 1 and Q = 67.
    const int L = juce::jmin (toInt (static_cast<float> (U) * 0.29f), U);
    const int g1 = juce::jmin (1, U - L);
    const int Q = U - L - g1;
    const int p = juce::jmin (toInt (static_cast<float> (L) * 0.1f), c);
    // The handle's width follows the row height, not the column width, and is capped at c - p so
    // that lw cannot go negative. With L = 27 and c = 92, p is 2, hw is 29 and the caption keeps
    // 61.
    const int hw = juce::jmin (toInt (static_cast<float> (L) * 1.1f), c - p);
    const int lw = c - p - hw;
    const int q = juce::jmax (toInt (static_cast<float> (Q) * 0.06f), 1);

    DdItem* handles[] { &xHandle, &yHandle };
    const int columns[] { x0, x1 };
    for (size_t i = 0; i < 2; ++i)
    {
        const int x = columns[i];
        labels[i].setBounds (x, t + 1, lw, L);
        // The handle sits one pixel inside its cell on every side, while the knob below spans the
        // whole column. In the example above q is 4, so the knob starts at y = 34 and is 63 high.
        handles[i]->setBounds (x + lw + 1, t + 2, juce::jmax (hw - 2, 0), juce::jmax (L - 2, 0));
        knobs[i].setBounds (x, t + 1 + L + g1 + q, c, juce::jmax (Q - q, 0));
    }
}
