// The menu, combo-box and scrollbar looks drawn headless: source colours of the modulation menu,
// the highlight band, the gate-size combo's font and the scrollbar thumb's inset.

#include "gui/look/menus/KwCLAF_GateSeqSizeMenu.h"
#include "gui/look/menus/KwCLAF_ModAssignMenu.h"
#include "gui/look/menus/KwCLAF_PopupMenu.h"
#include "gui/look/menus/KwCLAF_PopupMenu2.h"
#include "gui/look/sliders/KwCLAF_Scrollbar.h"

#include <gtest/gtest.h>

namespace
{
// The fallback colour the test gives the look. It differs from every source colour in the table,
// so a name that matches no source can be told from one that does.
constexpr juce::uint32 menuText = 0xffabcdef;

// Calls the look directly, with no menu window. The flags stand for an active item that is no
// separator, is not ticked and has no submenu; shortcut, icon and own text colour are left empty,
// so the look has to choose the colour itself.
juce::Image drawItem (KwCLAF_ModAssignMenu& look, const juce::String& text, bool highlighted, int w = 200, int h = 40)
{
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    look.drawPopupMenuItem (g, { 0, 0, w, h }, false, true, highlighted, false, false, text, {}, nullptr, nullptr);
    return image;
}

/** Colours read back from a premultiplied image are off by a step or two. */
void expectNear (juce::Colour actual, juce::Colour expected, const juce::String& what)
{
    // Alpha is stored as it is, but the colour channels are scaled by it. At alpha 0x4c (76) one
    // stored step is about 3.4 steps of the colour read back, so rounding can cost nearly 2, hence
    // the wider tolerance of 3.
    EXPECT_NEAR (actual.getAlpha(), expected.getAlpha(), 1) << what;
    EXPECT_NEAR (actual.getRed(), expected.getRed(), 3) << what;
    EXPECT_NEAR (actual.getGreen(), expected.getGreen(), 3) << what;
    EXPECT_NEAR (actual.getBlue(), expected.getBlue(), 3) << what;
}

/** The colour of the most opaque pixel: the middle of a glyph stroke. */
juce::Colour inkColour (const juce::Image& image)
{
    // Starts as transparent black, so an empty image gives alpha 0. The comparison is strict: of
    // equally opaque pixels, the first in row order is kept.
    juce::Colour most;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > most.getAlpha())
                most = image.getPixelAt (x, y);
    return most;
}
} // namespace

TEST (ModAssignMenu, EachSourceKindInItsColour)
{
    // The look is one instance shared by reference count. The colour set below lasts as long as
    // some pointer holds that instance.
    juce::SharedResourcePointer<KwCLAF_ModAssignMenu> look;
    look->setColour (juce::PopupMenu::textColourId, juce::Colour (menuText));

    struct Case
    {
        const char* text;
        juce::uint32 colour;
    };
    const Case cases[] = {
        { "LFO1", 0xff00a960 },     { "2DLFO Y3", 0xff9fc24d }, { "2DLFO X1", 0xff9fc24d }, { "RND4", 0xfff8c100 },
        { "ENVF2", 0xffc82c55 },    { "XY PAD Y1", 0xfff8a39d }, { "STEP SEQ1", 0xff915da3 }, { "SHAPER1", 0xff7ecef4 },
        { "MACRO8", 0xfffa8128 },   { "GATE SEQ2", 0xff2cb4ad }, { "MATH3", 0xffeae1cf },
        { "LFO", menuText },        // nothing is left to match once the last character goes
        { "XY PAD X12", menuText }, // only one character is taken off
        { "lfo1", menuText },       // names match exactly
    };

    for (const auto& c : cases)
    {
        // The text in the source colour, at full opacity in the middle of its strokes.
        const auto ink = inkColour (drawItem (*look, c.text, false));
        // Full alpha shows that the pixel is wholly covered by the stroke, so the channels below
        // are those of the text colour.
        EXPECT_EQ (ink.getAlpha(), 0xff) << c.text;
        EXPECT_NEAR (ink.getRed(), juce::Colour (c.colour).getRed(), 2) << c.text;
        EXPECT_NEAR (ink.getGreen(), juce::Colour (c.colour).getGreen(), 2) << c.text;
        EXPECT_NEAR (ink.getBlue(), juce::Colour (c.colour).getBlue(), 2) << c.text;

        // Highlighted: a band in the same colour at alpha 0x4c, 7 % of the inner width (198) in from
        // either side, one pixel off the item's inner top and bottom; the text starts 10 % in.
        const auto image = drawItem (*look, c.text, true);
        // The cast picks the overload that takes alpha as 0 to 255; a plain int would be ambiguous
        // with the one that takes a float from 0 to 1.
        const auto band = juce::Colour (c.colour).withAlpha (static_cast<juce::uint8> (0x4c));
        for (const auto& [x, y] : { std::pair { 14, 20 }, { 185, 20 }, { 17, 2 }, { 17, 37 } })
            expectNear (image.getPixelAt (x, y), band, c.text);
        // 7 % of 198 is 13.86, cut to 13. Counted from the inner edges 1 and 199, the band covers
        // columns 14 to 185, and rows 2 to 37. These probes lie one pixel outside each edge, so
        // together with the ones above they fix the band exactly. Column 17 is left of the text,
        // which starts near 20.
        for (const auto& [x, y] : { std::pair { 13, 20 }, { 186, 20 }, { 17, 1 }, { 17, 38 } })
            EXPECT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << c.text << " at " << x << ", " << y;
    }
}

TEST (ModAssignMenu, InactiveItemsOwnColoursAndSeparators)
{
    juce::SharedResourcePointer<KwCLAF_ModAssignMenu> look;

    // Drawn by hand because drawItem passes every item as active and without a colour of its own.
    juce::Image image (juce::Image::ARGB, 200, 40, true);
    {
        juce::Graphics g (image);
        look->drawPopupMenuItem (g, { 0, 0, 200, 40 }, false, false, false, false, false, "LFO1", {}, nullptr, nullptr);
    }
    // 0.3 of 255 is 76.5, or about 0x4c. A fully covered stroke pixel carries the item's opacity
    // as its alpha.
    EXPECT_NEAR (inkColour (image).getAlpha(), 0x4c, 2) << "inactive at opacity 0.3";

    // Drawing blends over what is there, so the earlier text has to go before the next item is
    // read.
    image.clear (image.getBounds());
    const juce::Colour own (0xff102030);
    {
        juce::Graphics g (image);
        look->drawPopupMenuItem (g, { 0, 0, 200, 40 }, false, true, false, false, false, "LFO1", {}, nullptr, &own);
    }
    // Blue tells the two apart: the LFO source colour has 0x60 there, the given colour 0x30.
    EXPECT_NEAR (inkColour (image).getBlue(), 0x30, 2) << "a colour the menu gives wins";

    image.clear (image.getBounds());
    {
        juce::Graphics g (image);
        look->drawPopupMenuItem (g, { 0, 0, 200, 10 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
    }
    // A dark line with a light one beneath, about the middle of the 10 rows. Black and white come
    // back exactly from premultiplied pixels, so no tolerance is needed.
    EXPECT_EQ (image.getPixelAt (100, 4).getARGB(), 0x33000000u);
    EXPECT_EQ (image.getPixelAt (100, 5).getARGB(), 0x66ffffffu);
    EXPECT_EQ (image.getPixelAt (3, 5).getAlpha(), 0) << "inset 5 px";
}

TEST (MenuBackgrounds, FillsAndFrames)
{
    juce::SharedResourcePointer<KwCLAF_ModAssignMenu> source;
    juce::SharedResourcePointer<KwCLAF_PopupMenu> rack;
    juce::SharedResourcePointer<KwCLAF_PopupMenu2> add;

    struct Case
    {
        juce::LookAndFeel* look;
        const char* name;
        juce::uint32 fill, frame;
        juce::Point<int> frameProbe;
    };
    // Read from the default look at run time, so the expected fill follows that look and not a
    // copied number.
    const auto addFill = juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::PopupMenu::backgroundColourId).getARGB();
    const Case cases[] = {
        { &*source, "source", 0xff101010, 0xffffffff, { 50, 0 } },
        { &*rack, "rack", 0xff282828, 0xffc0c0c0, { 50, 0 } },
        { &*add, "add", addFill, 0xffc0c0c0, { 50, 0 } },
    };
    for (const auto& c : cases)
    {
        juce::Image image (juce::Image::ARGB, 100, 60, true);
        juce::Graphics g (image);
        c.look->drawPopupMenuBackground (g, 100, 60);
        EXPECT_EQ (image.getPixelAt (50, 30).getARGB(), c.fill) << c.name;
        EXPECT_EQ (image.getPixelAt (c.frameProbe.x, c.frameProbe.y).getARGB(), c.frame) << c.name;
    }
}

TEST (RackMenu, ClassicItemsWithFullSizeShortcuts)
{
    juce::SharedResourcePointer<KwCLAF_PopupMenu> look;
    look->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff3366aa));

    juce::Image image (juce::Image::ARGB, 200, 24, true);
    juce::Graphics g (image);
    look->drawPopupMenuItem (g, { 0, 0, 200, 24 }, false, true, true, false, false, "Delete", {}, nullptr, nullptr);
    EXPECT_EQ (image.getPixelAt (2, 12).getARGB(), 0xff3366aau) << "the highlight fills the item inset 1 px";
    EXPECT_EQ (image.getPixelAt (0, 12).getAlpha(), 0);
}

TEST (GateSeqSizeMenu, OneCharacterFullSizeLongerTextsSmaller)
{
    juce::SharedResourcePointer<KwCLAF_GateSeqSizeMenu> look;
    juce::ComboBox box;
    box.setLookAndFeel (&*look);
    box.setSize (40, 30);
    box.getProperties().set ("fontsize", 0.8);
    box.addItemList ({ "8", "16" }, 1);

    // The font depends on the text shown, so each item must be selected before the font is asked
    // for. "16" has two characters: 30 * 0.8 * 0.65 = 15.6, rounded to 16.
    box.setSelectedId (1, juce::dontSendNotification);
    EXPECT_NEAR (look->getComboBoxFont (box).getHeightInPoints(), 24.0f, 0.01f); // round (30 * 0.8)
    box.setSelectedId (2, juce::dontSendNotification);
    EXPECT_NEAR (look->getComboBoxFont (box).getHeightInPoints(), 16.0f, 0.01f); // round (30 * 0.8 * 0.65)

    // The text's label: the box less a tenth of its width at the right and a pixel at the bottom.
    juce::Label label;
    look->positionComboBoxText (box, label);
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (0, 0, 36, 29));
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centred);
    EXPECT_FLOAT_EQ (label.getMinimumHorizontalScale(), 0.1f);

    // "bgcolor" everywhere but the arrow in the lower right corner, 0.3 of the height.
    box.getProperties().set ("bgcolor", "ff204060");
    box.setColour (juce::ComboBox::textColourId, juce::Colour (0xffffffff));
    juce::Image image (juce::Image::ARGB, 40, 30, true);
    {
        juce::Graphics g (image);
        // Only the box's own drawing runs here. Its text label is a child component and is not
        // painted, so the middle shows plain background.
        look->drawComboBox (g, 40, 30, false, 0, 0, 40, 30, box);
    }
    EXPECT_EQ (image.getPixelAt (5, 5).getARGB(), 0xff204060u);
    EXPECT_EQ (image.getPixelAt (20, 15).getARGB(), 0xff204060u) << "no text, no frame of its own";
    // The background has red 0x20 and the arrow 0xff, so the threshold counts pixels at least
    // about 43 % covered and leaves out the faintest edges.
    int arrow = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (image.getPixelAt (x, y).getRed() > 0x80)
            {
                ++arrow;
                // 0.3 of the height 30 is 9, which gives 40 - 9 = 31 and 30 - 9 = 21 as the first
                // column and row.
                EXPECT_GE (x, 31);
                EXPECT_GE (y, 21);
            }
    // Without this, a missing arrow would pass, since the checks in the loop would not run.
    EXPECT_GT (arrow, 10);
    // Detached while the look still exists.
    box.setLookAndFeel (nullptr);
}

TEST (Scrollbar, ThumbInsetUntilThePointerEnters)
{
    juce::SharedResourcePointer<KwCLAF_Scrollbar> look;
    juce::ScrollBar bar (false);
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff000000));
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff606060));

    struct Case
    {
        bool over, down;
        int edge;              // the thumb's first row and column
        juce::uint32 colour;
    };
    // Either flag brings the thumb to full size, but only the pointer over the bar brightens it.
    const Case cases[] = {
        { false, false, 2, 0xff606060 },
        { true, false, 0, juce::Colour (0xff606060).brighter (0.25f).getARGB() },
        { false, true, 0, 0xff606060 },   // dragged with the pointer off the bar: full size
        { true, true, 0, juce::Colour (0xff606060).brighter (0.25f).getARGB() },
    };
    for (const auto& c : cases)
    {
        juce::Image image (juce::Image::ARGB, 200, 12, true);
        juce::Graphics g (image);
        // The thumb's place is passed in directly: start 50 and length 80, so columns 50 to 129
        // with the middle at 90. The bar supplies the colours.
        look->drawScrollbar (g, bar, 0, 0, 200, 12, false, 50, 80, c.over, c.down);

        EXPECT_EQ (image.getPixelAt (90, c.edge).getARGB(), c.colour) << c.over << c.down;
        EXPECT_EQ (image.getPixelAt (50 + c.edge, 6).getARGB(), c.colour) << c.over << c.down;
        if (c.edge > 0)
        {
            // Row 1 and column 51 would belong to a full-size thumb; with the inset of 2 they show
            // the track.
            EXPECT_EQ (image.getPixelAt (90, 1).getARGB(), 0xff000000u);
            EXPECT_EQ (image.getPixelAt (51, 6).getARGB(), 0xff000000u);
        }
        EXPECT_EQ (image.getPixelAt (20, 6).getARGB(), 0xff000000u);
    }
}
