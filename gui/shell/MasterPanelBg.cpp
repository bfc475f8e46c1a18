/*
 * Paints the flat colour itself and leaves the rounded shapes to DrawablePath children in a
 * holder, which resized rebuilds from the current size. Mouse clicks pass through to whatever lies
 * behind.
 */
#include "gui/shell/MasterPanelBg.h"

MasterPanelBg::MasterPanelBg (juce::Colour fillColour)
    : colour (fillColour)
{
    for (auto& piece : pieces)
        holder.addAndMakeVisible (piece);

    addAndMakeVisible (holder);
    setInterceptsMouseClicks (false, false);
}

MasterPanelBg::~MasterPanelBg()
{
    // The holder deletes whatever children it still has; the pieces are members.
    holder.removeAllChildren();
}

void MasterPanelBg::paint (juce::Graphics& g)
{
    g.fillAll (colour);
}

void MasterPanelBg::resized()
{
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    holder.setBounds (getLocalBounds());

    // The inset grows with the height: at 317 it is 315 * 0.007 = 2.205, so the inner face starts
    // at about x = 3.2, y = 3.7. The jmax calls below keep a tiny panel from getting a negative
    // size.
    const float t = juce::jlimit (1.0f, 8.0f, (h - 2.0f) * 0.007f);
    const juce::Rectangle<float> inner (1.0f + t, 1.5f + t, juce::jmax (0.0f, w - 2.0f - 2.0f * t),
                                        juce::jmax (0.0f, h - 3.0f - 2.0f * t));

    const auto face = palette->colours[5];

    juce::Path facePath;
    facePath.addRoundedRectangle (inner, 2.0f);
    pieces[0].setPath (facePath);
    pieces[0].setFill (face);

    // Only the ring between the two shapes is filled: the title band above, a one-pixel frame below.
    const auto bodyTop = inner.getY() + 1.0f + inner.getHeight() * 0.08f;
    const juce::Rectangle<float> body (inner.getX() + 1.0f, bodyTop, juce::jmax (0.0f, inner.getWidth() - 2.0f),
                                       juce::jmax (0.0f, inner.getBottom() - 1.0f - bodyTop));

    juce::Path band;
    band.addRoundedRectangle (inner, 3.0f);
    band.addRoundedRectangle (body, 4.5f);
    // Even-odd filling leaves out the area that lies inside both rectangles; non-zero winding
    // would fill the body too and hide the face under it.
    band.setUsingNonZeroWinding (false);
    pieces[1].setPath (band);
    pieces[1].setFill (face.brighter (0.3f));
}
