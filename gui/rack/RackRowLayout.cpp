/*
 * Places a rack's row from left to right, insert slots alternating with unit places, and renews
 * the set of slots. Rectangle 2i belongs to slot i and 2i + 1 to place i, which takes one slot
 * more than there are places. New slots have no bounds until layOut runs again.
 */
#include "gui/rack/RackRowLayout.h"

#include "gui/rack/AddComp.h"

namespace
{
int truncated (float value) noexcept
{
    return static_cast<int> (value);
}
} // namespace

int RackRowLayout::layOut (juce::Rectangle<int> area, float slotShare, float emptyWidthFactor,
                           const std::vector<Place>& places, const std::vector<std::unique_ptr<AddComp>>& slots,
                           std::vector<juce::Rectangle<int>>& rectangles, int& slotWidth)
{
    // Only the area's size is used; x starts at the margin m, in the row's own coordinates.
    const int w = area.getWidth();
    const int h = area.getHeight();

    const int m = juce::jmax (2, truncated (0.03f * static_cast<float> (h)));
    const int ih = juce::jmax (0, h - 2 * m);
    const int sw = juce::jmax (0, truncated (slotShare * static_cast<float> (w)));

    rectangles.clear();
    const size_t count = slots.size() + places.size();
    int x = m;

    for (size_t i = 0; i < count; ++i)
    {
        const bool isSlot = i % 2 == 0;
        const size_t placeIndex = i / 2;
        const float factor = placeIndex < places.size() ? places[placeIndex].widthFactor : emptyWidthFactor;
        // Slots scale with the row's width but places with its height: h = 300 and a factor of 0.5
        // give 150 pixels.
        const int width = isSlot ? sw : juce::jmax (0, truncated (static_cast<float> (h) * factor));

        rectangles.emplace_back (x, m, width, ih);
        x += width + m;
    }

    const int lastRight = rectangles.empty() ? m : rectangles.back().getRight();

    // Without slots no panel is moved and slotWidth keeps its old value, though the rectangles are
    // still filled.
    if (! slots.empty())
    {
        for (size_t i = 0; i < slots.size() && 2 * i < rectangles.size(); ++i)
            slots[i]->setBounds (rectangles[2 * i]);

        for (size_t i = 0; i < places.size() && 2 * i + 1 < rectangles.size(); ++i)
            if (places[i].panel != nullptr)
                places[i].panel->setBounds (rectangles[2 * i + 1]);

        slotWidth = rectangles.front().getWidth();
    }

    return lastRight + juce::jmax (5, truncated (0.015f * static_cast<float> (w)));
}

void RackRowLayout::replaceInsertSlots (juce::Component& row, std::vector<std::unique_ptr<AddComp>>& slots, int count)
{
    // The new slots come first: the add menu's shared look then lives on through the swap.
    std::vector<std::unique_ptr<AddComp>> replacements;
    for (int i = 0; i < count; ++i)
    {
        replacements.push_back (std::make_unique<AddComp> (i));
        row.addAndMakeVisible (*replacements.back());
    }

    for (auto& slot : slots)
        row.removeChildComponent (slot.get());

    // After the swap the caller's vector already holds the new slots when clear destroys the old
    // ones; raw pointers to old slots end here.
    std::swap (slots, replacements);
    replacements.clear();
}
