// The label looks drawn headless into transparent images at the panels' sizes; what the tests
// read is the alpha of the drawn text and icons and where they lie, not the glyph edges.

#include "gui/look/labels/KwCLAF_InfoSvgLabel.h"
#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/look/labels/KwCLAF_Label2.h"
#include "gui/look/labels/KwCLAF_MenuLabel.h"
#include "gui/look/labels/KwCLAF_SvgLabel.h"
#include "gui/look/labels/KwCLAF_TooltipLabel.h"
#include "gui/look/labels/KwCLAF_VerticalLabel.h"

#include "tests/support/ButtonPainter.h"

#include <gtest/gtest.h>

namespace
{
/** A label drawn with a look at a size, over nothing. */
juce::Image draw (juce::LookAndFeel& look, juce::Label& label, int w, int h)
{
    label.setSize (w, h);
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    look.drawLabel (g, label);
    return image;
}

int maxAlpha (const juce::Image& image)
{
    int most = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            most = juce::jmax (most, static_cast<int> (image.getPixelAt (x, y).getAlpha()));
    return most;
}

/** The bounds of every pixel that is not transparent. */
juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    return ButtonPainter::boundsOf (image, [] (juce::Colour c) { return c.getAlpha() > 0; });
}

struct TestLabel : juce::Label
{
    explicit TestLabel (const juce::String& text)
    {
        setText (text, juce::dontSendNotification);
        setJustificationType (juce::Justification::centred);
        setColour (textColourId, juce::Colour (0xffeeeeee));
        getProperties().set ("bgcolor", "00000000"); // so only text and icons show
    }
};
} // namespace

TEST (LabelLooks, TextAlphaByLookAndState)
{
    juce::SharedResourcePointer<KwCLAF_Label> standard;
    juce::SharedResourcePointer<KwCLAF_VerticalLabel> vertical;
    juce::SharedResourcePointer<KwCLAF_Label2> macro;
    juce::SharedResourcePointer<KwCLAF_TooltipLabel> tooltip;

    struct Case
    {
        juce::LookAndFeel* look;
        const char* name;
        int w, h;
        bool enabled;
        juce::uint8 textAlpha; // of the text colour given to the label
        int expected;
    };
    const Case cases[] = {
        { &*standard, "standard", 65, 19, true, 0x40, 0xff },
        { &*standard, "standard", 65, 19, false, 0xff, 0x61 },
        { &*vertical, "vertical", 22, 120, true, 0x40, 0xff },
        { &*vertical, "vertical", 22, 120, false, 0xff, 0x61 },
        { &*macro, "macro name", 80, 20, true, 0xff, 0xff },
        { &*macro, "macro name", 80, 20, false, 0xff, 0 },   // a disabled macro shows no name
        { &*tooltip, "tooltip", 648, 17, true, 0xff, 0xb2 },
        { &*tooltip, "tooltip", 648, 17, true, 0x30, 0xb2 }, // whatever alpha the colour has
    };

    for (const auto& c : cases)
    {
        TestLabel label ("MASTER");
        label.setColour (juce::Label::textColourId, juce::Colour (0xeeeeee).withAlpha (c.textAlpha));
        label.setEnabled (c.enabled);
        const auto image = draw (*c.look, label, c.w, c.h);
        EXPECT_EQ (maxAlpha (image), c.expected) << c.name << (c.enabled ? " enabled" : " disabled");
    }
}

TEST (LabelLooks, VerticalTitleReadsUpwardsSizedByWidth)
{
    juce::SharedResourcePointer<KwCLAF_VerticalLabel> look;
    TestLabel label ("LFO");

    const auto tall = inkBounds (draw (*look, label, 22, 120));
    const auto taller = inkBounds (draw (*look, label, 22, 240));
    const auto wider = inkBounds (draw (*look, label, 33, 120));

    // Turned a quarter: the text runs down the label, centred in it.
    EXPECT_GT (tall.getHeight(), tall.getWidth());
    EXPECT_NEAR (tall.getCentreY(), 60, 2);
    EXPECT_NEAR (tall.getCentreX(), 11, 2);

    // Twice the height leaves the size; half as wide again grows it by half.
    EXPECT_NEAR (taller.getHeight(), tall.getHeight(), 1);
    EXPECT_NEAR (taller.getWidth(), tall.getWidth(), 1);
    EXPECT_NEAR (wider.getHeight(), tall.getHeight() * 1.5, 3);

    // Read from the bottom up, an "L" lies on its upright: a bar along the bottom, its foot
    // standing up at the right.
    TestLabel l ("L");
    const auto image = draw (*look, l, 40, 60);
    const auto letter = inkBounds (image);
    int lowestRowInk = 0, highestRowInk = 0;
    for (int x = letter.getX(); x < letter.getRight(); ++x)
    {
        lowestRowInk += image.getPixelAt (x, letter.getBottom() - 2).getAlpha() > 0x80 ? 1 : 0;
        highestRowInk += image.getPixelAt (x, letter.getY() + 1).getAlpha() > 0x80 ? 1 : 0;
    }
    EXPECT_GT (lowestRowInk, highestRowInk * 2);
}

TEST (LabelLooks, MacroNameFrameOnlyForOutlineOne)
{
    juce::SharedResourcePointer<KwCLAF_Label2> look;

    struct Case
    {
        juce::var outline;
        bool framed;
    };
    const Case cases[] = { { 1, true }, { 2, false }, { "one", false }, { {}, false }, { "1", true } };

    for (const auto& c : cases)
    {
        TestLabel label ({});
        if (! c.outline.isVoid())
            label.getProperties().set ("outline", c.outline);
        EXPECT_EQ (maxAlpha (draw (*look, label, 80, 20)) > 0, c.framed) << c.outline.toString();
    }

    // A disabled macro label shows its background darkened.
    TestLabel label ("Macro");
    label.getProperties().set ("bgcolor", "ff606060");
    label.setEnabled (false);
    EXPECT_EQ (draw (*look, label, 80, 20).getPixelAt (5, 10).getARGB(), 0xff404040u);
}

TEST (LabelLooks, IconLabelsDrawByExactNameAndKeepTheirShape)
{
    juce::SharedResourcePointer<KwCLAF_SvgLabel> svg;
    juce::SharedResourcePointer<KwCLAF_InfoSvgLabel> info;

    struct Case
    {
        const char* text;
        bool drawn;
    };
    const Case cases[] = { { "Down", true }, { "Up", true }, { "Duck", true }, { "down", false }, { "Side", false } };
    for (const auto& c : cases)
    {
        TestLabel label (c.text);
        EXPECT_EQ (maxAlpha (draw (*svg, label, 40, 20)) > 0, c.drawn) << c.text;

        label.setEnabled (false);
        EXPECT_EQ (maxAlpha (draw (*svg, label, 40, 20)), 0) << c.text << " disabled";
    }

    // "Down" points down: wide at the top, narrow at the bottom; "Up" the other way.
    for (const auto* name : { "Down", "Up" })
    {
        TestLabel label (name);
        const auto image = draw (*svg, label, 40, 40);
        const auto ink = inkBounds (image);
        int topRow = 0, bottomRow = 0;
        for (int x = 0; x < 40; ++x)
        {
            topRow += image.getPixelAt (x, ink.getY() + 1).getAlpha() > 0x80 ? 1 : 0;
            bottomRow += image.getPixelAt (x, ink.getBottom() - 2).getAlpha() > 0x80 ? 1 : 0;
        }
        EXPECT_EQ (juce::String (name) == "Down", topRow > bottomRow) << name;
        EXPECT_NEAR (ink.getWidth() / static_cast<double> (ink.getHeight()), 20.0 / 12.0, 0.1) << name;
    }

    // The info mark: a disc at alpha 0xe6 inside a 1-pixel margin, its "i" cut out.
    TestLabel label ({});
    label.setColour (juce::Label::textColourId, juce::Colour (0xffafafaf));
    const auto image = draw (*info, label, 17, 17);
    EXPECT_EQ (maxAlpha (image), 0xe6);
    EXPECT_EQ (image.getPixelAt (4, 8).getAlpha(), 0xe6);
    EXPECT_EQ (image.getPixelAt (8, 12).getAlpha(), 0) << "the stem of the i";
    EXPECT_EQ (inkBounds (image), juce::Rectangle<int> (1, 1, 15, 15));
}

TEST (LabelLooks, PresetNameOnItsRoundedBackground)
{
    juce::SharedResourcePointer<KwCLAF_MenuLabel> look;
    TestLabel label ("Init");
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff303030));
    const auto image = draw (*look, label, 120, 20);
    EXPECT_EQ (image.getPixelAt (3, 10).getARGB(), 0xff303030u);
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 0x80) << "rounded corner";
    EXPECT_EQ (maxAlpha (image), 0xff);
}
