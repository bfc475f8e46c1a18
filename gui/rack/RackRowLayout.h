#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class AddComp;

/** What the two rack rows do alike: lay out their insert slots and places, move a place, and
    replace their insert slots. */
class RackRowLayout
{
public:
    /** A place as the layout sees it: its panel (nullptr for an empty place) and its width as a
        share of the row height. */
    struct Place
    {
        juce::Component* panel = nullptr;
        float widthFactor = 0.0f;
    };

    /** Slots and places alternate from the left, a slot first, with a margin of 3 % of the
        area's height around each; a slot is slotShare of the area's width wide, a place its
        width factor times the height (emptyWidthFactor past the last place). The rectangles of
        the layout go into rectangles; with slots, the slots and the panels get their bounds and
        slotWidth the width of the first slot. Returns the width the row needs. */
    static int layOut (juce::Rectangle<int> area, float slotShare, float emptyWidthFactor,
                       const std::vector<Place>& places, const std::vector<std::unique_ptr<AddComp>>& slots,
                       std::vector<juce::Rectangle<int>>& rectangles, int& slotWidth);

    /** Replaces every insert slot of a row by count new ones, numbered from 0. */
    static void replaceInsertSlots (juce::Component& row, std::vector<std::unique_ptr<AddComp>>& slots, int count);

    /** The place at from moves to to, the places between shifting toward the one it left; false,
        with nothing moved, when either is outside the list or they are the same. */
    template <typename Entry>
    static bool movePlace (std::vector<Entry>& places, size_t from, size_t to)
    {
        if (from == to || from >= places.size() || to >= places.size())
            return false;

        auto moved = std::move (places[from]);
        places.erase (places.begin() + static_cast<std::ptrdiff_t> (from));
        places.insert (places.begin() + static_cast<std::ptrdiff_t> (to), std::move (moved));
        return true;
    }

private:
    RackRowLayout() = delete;
};
