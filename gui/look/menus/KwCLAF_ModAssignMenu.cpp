/*
 * Paints a menu whose items take their colour from their own text. drawPopupMenuItem strips the
 * last character, getSourceColour looks the rest up in a fixed table, and the result colours the
 * highlight bar and, unless the item brings its own colour, the text and submenu arrow.
 */
#include "gui/look/menus/KwCLAF_ModAssignMenu.h"

namespace
{
// One row of the lookup table; the kind is compared whole and with case, so spaces count.
struct KindColour
{
    const char* kind;
    juce::uint32 colour;
};

// The X and Y rows of a source share one colour. A kind without a row here falls back to the
// menu's text colour.
constexpr KindColour kindColours[] = {
    { "LFO", 0xff00a960 },      { "2DLFO X", 0xff9fc24d },  { "2DLFO Y", 0xff9fc24d }, { "RND", 0xfff8c100 },
    { "ENVF", 0xffc82c55 },     { "XY PAD X", 0xfff8a39d }, { "XY PAD Y", 0xfff8a39d }, { "STEP SEQ", 0xff915da3 },
    { "SHAPER", 0xff7ecef4 },   { "MACRO", 0xfffa8128 },    { "GATE SEQ", 0xff2cb4ad }, { "MATH", 0xffeae1cf },
};
} // namespace

// A linear search. An item that does not end in a digit loses a letter first, so "None" arrives as
// "Non" and gets the fallback.
juce::Colour KwCLAF_ModAssignMenu::getSourceColour (const juce::String& kindName)
{
    for (const auto& k : kindColours)
        if (kindName == k.kind)
            return juce::Colour (k.colour);

    return findColour (juce::PopupMenu::textColourId);
}

void KwCLAF_ModAssignMenu::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (0xff101010));
    g.setColour (juce::Colours::white);
    g.drawRect (0, 0, width, height, 1);
}

void KwCLAF_ModAssignMenu::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                              bool isActive, bool isHighlighted, bool, bool hasSubMenu,
                                              const juce::String& text, const juce::String&, const juce::Drawable*,
                                              const juce::Colour* textColour)
{
    if (isSeparator)
    {
        // The framework draws the separator line; the item layout below must not run for it.
        LookAndFeel_V2::drawPopupMenuItem (g, area, true, false, false, false, false, {}, {}, nullptr, nullptr);
        return;
    }

    auto r = area.reduced (1);
    r.setSize (juce::jmax (r.getWidth(), 0), juce::jmax (r.getHeight(), 0));

    // Items are a kind name followed by one digit: "LFO1", "XY PAD Y3".
    const auto sourceColour = getSourceColour (text.dropLastCharacters (1));

    if (isHighlighted)
    {
        // The bar stops 7% short of both sides, truncated: a width of 210 gives an inset of 14 and
        // a bar 182 wide. Its alpha of 0x4c is about 30%.
        const int inset = static_cast<int> (0.07f * static_cast<float> (r.getWidth()));
        g.setColour (sourceColour.withAlpha (static_cast<juce::uint8> (0x4c)));
        g.fillRect (r.getX() + inset, r.getY() + 1, juce::jmax (r.getWidth() - 2 * inset, 0), juce::jmax (r.getHeight() - 2, 0));
    }

    // This must come after the highlight, whose translucent colour it replaces. setOpacity acts on
    // the current colour, so it has to follow, and it dims both arrow and text.
    g.setColour (textColour != nullptr ? *textColour : sourceColour);
    if (! isActive)
        g.setOpacity (0.3f);

    auto font = getPopupMenuFont();
    // Leaves room around the text: an item 26 high allows a font height of 20 at most.
    const float maxHeight = static_cast<float> (area.getHeight()) / 1.3f;
    if (font.getHeight() > maxHeight)
        font.setHeight (juce::jlimit (0.1f, 10000.0f, maxHeight));
    font.setTypefaceStyle ("Medium");
    g.setFont (font);

    if (hasSubMenu)
    {
        // Taken from the menu font before any shrinking above. An ascent of 15 gives an arrow 9
        // high and 5.4 wide.
        const float a = 0.6f * getPopupMenuFont().getAscent();
        // Removing the strip from r first keeps the text below clear of the arrow.
        const auto strip = r.removeFromRight (juce::jmin (static_cast<int> (a), r.getWidth()));
        const float x = static_cast<float> (strip.getX());
        const float c = static_cast<float> (r.getY() + r.getHeight() / 2);

        juce::Path arrow;
        arrow.addTriangle (x, c - a / 2.0f, x, c + a / 2.0f, x + 0.6f * a, c);
        g.fillPath (arrow);
    }

    // Read after the arrow's strip is gone, so the margins are a tenth of what remains.
    const int rw = r.getWidth();
    const int margin = static_cast<int> (0.1f * static_cast<float> (rw));
    g.drawFittedText (text, r.getX() + margin, r.getY(), juce::jmax (rw - 2 * margin, 0), r.getHeight(),
                      juce::Justification::centredLeft, 1);
}
