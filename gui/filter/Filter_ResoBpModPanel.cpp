/*
 * Draws a small connector diagram as one filled path and sets two modulation slots inside its box.
 * Each resize rebuilds the path and then derives the slot bounds from the same box coordinates, so
 * the two stay aligned. Binding gives each slot its own pair of numbered keys, and resetting goes
 * through the slots' sliders.
 */
#include "gui/filter/Filter_ResoBpModPanel.h"

Filter_ResoBpModPanel::Filter_ResoBpModPanel()
{
    addAndMakeVisible (diagram);
    diagram.setFill (juce::Colour (0xff9f9f9f));
    diagram.setInterceptsMouseClicks (false, false);

    for (size_t i = 0; i < slots.size(); ++i)
    {
        auto& slot = slots[i];
        addAndMakeVisible (slot);
        slot.slotIndex = static_cast<int> (i);
        slot.getProperties().set ("fontsize", 0.75);
        slot.setBaseColour (juce::Colour (0xff4e4e4e));
        slot.setOutlineColour (juce::Colour (0xff3e3e3e));
    }
}

Filter_ResoBpModPanel::~Filter_ResoBpModPanel() = default;

void Filter_ResoBpModPanel::bindToState (juce::ValueTree tree, StateBinder* binder, const juce::String& prefix)
{
    // With the prefix "A2_", slot 0 gets "A2_b1" and "A2_b2", slot 1 "A2_b3" and "A2_b4".
    for (size_t i = 0; i < slots.size(); ++i)
        slots[i].bindToState (tree, binder, prefix + "b" + juce::String (2 * i + 1), prefix + "b" + juce::String (2 * i + 2));
}

void Filter_ResoBpModPanel::resetSlots()
{
    for (auto& slot : slots)
    {
        // Set with notification, so that whatever listens to the sliders hears of the reset.
        slot.getAmountSlider().setValue (0.0, juce::sendNotification);
        slot.getSourceSlider().setValue (0.0, juce::sendNotification);
    }
}

void Filter_ResoBpModPanel::refreshModSlots()
{
    for (auto& slot : slots)
    {
        slot.connectToEditorState();
        slot.updateFromSource();
    }
}

void Filter_ResoBpModPanel::resized()
{
    const float w = juce::jmax (static_cast<float> (getWidth()) - 2.0f, 0.0f);
    const float h = juce::jmax (static_cast<float> (getHeight()) - 2.0f, 0.0f);

    // The right column takes the left one's width, and m is what remains between them. At w = 300
    // all three come to about 100.
    const float c = juce::jmin (w, w * 0.333333f);
    const float c2 = juce::jmin (w - c, c);
    const float xr = 1.0f + w - c2;
    const float m = w - c - c2;

    juce::Path path;
    // A bar under each band knob; all three take the left third's width.
    for (const float x : { 1.0f + 0.15f * c, xr + 0.15f * c, 1.0f + c + 0.15f * c })
        path.addRectangle (x, 1.0f, 0.7f * c, 1.0f);

    const float xb = 1.0f + c + 0.07f * m, mb = m - 0.14f * m;
    // The box ends a tenth of h above the bottom; its top part t is left to the centre line. At h
    // = 60, hb0 is 48, t 8.64, yb 15.64 and hb 39.36.
    const float hb0 = h - 0.2f * h;
    const float t = juce::jmin (hb0, hb0 * 0.18f);
    const float yb = 1.0f + 0.1f * h + t, hb = hb0 - t;

    path.addRectangle (xb - 0.5f, yb + 0.2f * hb, 1.0f, 0.6f * hb);
    path.addRectangle (xb + mb - 0.5f, yb + 0.2f * hb, 1.0f, 0.6f * hb);
    path.addRectangle (xb + 0.25f * mb, yb, 0.5f * mb, 1.0f);

    juce::Path lines;
    const float midY = yb + hb * 0.5f;
    // Each line starts half a unit left of its bar's centre, at the bar's lower edge.
    const float leftX = c * 0.5f + 0.5f, rightX = xr + c2 * 0.5f - 0.5f, centreX = 1.0f + c + m * 0.5f - 0.5f;
    lines.startNewSubPath (leftX, 2.0f);
    lines.lineTo (leftX, midY);
    lines.lineTo (xb, midY);
    lines.startNewSubPath (rightX, 2.0f);
    lines.lineTo (rightX, midY);
    lines.lineTo (xb + mb, midY);
    lines.startNewSubPath (centreX, 2.0f);
    lines.lineTo (centreX, yb);

    juce::Path stroked;
    // The diagram is filled, not stroked, so the open lines are turned into outlines before they
    // join the path.
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (stroked, lines);
    path.addPath (stroked);
    diagram.setPath (path);

    const int X = juce::roundToInt (xb), Y = juce::roundToInt (yb);
    const int Wb = juce::roundToInt (mb), Hb = juce::roundToInt (hb);
    const int wi = juce::jmax (Wb - 2, 0), hi = juce::jmax (Hb - 2, 0);
    const int g = juce::jlimit (1, 12, static_cast<int> (static_cast<float> (hi) * 0.14f));
    const int side = juce::jmax (hi - 2 * g, 0);
    // Width left beside the two square slots: a third goes between them, the rest is halved
    // outside. With wi = 84 and side = 27, free is 30, gap 9, and the first slot starts 10 inside
    // the margin.
    const int free = wi - 2 * side;
    const int gap = static_cast<int> (static_cast<float> (free) * 0.33f);
    const int x0 = X + 1 + static_cast<int> (static_cast<double> (free - gap) * 0.5);

    slots[0].setBounds (x0, Y + 1 + g, side, side);
    slots[1].setBounds (x0 + side + gap, Y + 1 + g, side, side);
}
