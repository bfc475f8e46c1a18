/*
 * Stacks two rows, X above Y, each with a caption on the left and a drag handle on the right. The
 * handles are built with empty source names, and the owner fills them in through setSourceNames
 * once it knows its unit's sources. Index 0 is X and index 1 is Y in both arrays.
 */
#include "gui/modulation/twodlfo/TwodLfoDdPanel.h"

#include "gui/controls/LayoutShare.h"

TwodLfoDdPanel::TwodLfoDdPanel()
    : handles { DdItem ({}, juce::Colour (0xffb0b0b0), juce::Colour (0xff4e4e4e)),
                DdItem ({}, juce::Colour (0xffb0b0b0), juce::Colour (0xff4e4e4e)) }
{
    const juce::Colour background (0xff4e4e4e);
    const char* captions[] { "X", "Y" };

    for (size_t i = 0; i < handles.size(); ++i)
    {
        addAndMakeVisible (handles[i]);

        auto& label = labels[i];
        addAndMakeVisible (label);
        label.setLookAndFeel (&labelLook.get());
        label.setText (captions[i], juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        // Neither a single nor a double click opens a text editor; the captions are fixed.
        label.setEditable (false, false, false);
        label.setColour (juce::Label::backgroundColourId, background);
        label.getProperties().set ("bgcolor", background.toString());
        label.setColour (juce::Label::textColourId, juce::Colour (0xffd0d0d0));
        label.getProperties().set ("fontsize", static_cast<double> (0.71f));
        label.getProperties().set ("fontface", "Regular");
    }
}

TwodLfoDdPanel::~TwodLfoDdPanel()
{
    // The labels drop the shared look before this panel's reference to it goes, since that
    // reference may be the last one.
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);
}

void TwodLfoDdPanel::setSourceNames (const juce::String& xName, const juce::String& yName)
{
    handles[0].setSourceName (xName);
    handles[1].setSourceName (yName);
}

void TwodLfoDdPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[5]);
}

void TwodLfoDdPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int m = juce::jmin (W - 1, juce::jlimit (1, 8, LayoutShare::inFloat (W, 0.02f)));
    const int U = W - 1 - m;
    const int a = juce::jmax (0, H - 2);
    const int t = juce::jmin (a, 1);
    // Each row takes about 45% of the usable height. The gap p is a share of the width, not the
    // height, and y0 puts half of what remains above the first row.
    const int r = LayoutShare::inFloat (a - t, 0.45f);
    const int p = LayoutShare::inFloat (U, 0.05f);
    const int y0 = 1 + t + static_cast<int> (static_cast<float> ((a - t) - 2 * r - p) * 0.5f);
    const int lw = juce::jmin (U, LayoutShare::inFloat (U, 0.33f));
    const int s = juce::jmin (U - lw, 1);
    // The handle's width is the remainder, so caption, gap and handle add up to exactly U whatever
    // the rounding.
    const int hx = m + lw + s, hw = U - lw - s;

    for (size_t i = 0; i < handles.size(); ++i)
    {
        const int y = y0 + static_cast<int> (i) * (r + p);
        // The handle is inset by about a tenth of the row height, from 1 to 8 pixels. In a very
        // small row twice the inset can exceed the space, so the size stops at 0.
        const int n = juce::jlimit (1, 8, LayoutShare::inFloat (r, 0.1f));
        handles[i].setBounds (hx + n, y + n, juce::jmax (0, hw - 2 * n), juce::jmax (0, r - 2 * n));
        labels[i].setBounds (m, y, lw, r);
    }
}
