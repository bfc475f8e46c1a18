// The button routines any look can install, installed in a small look and drawn headless.

#include "tests/support/ButtonPainter.h"
#include "tests/support/ButtonRoutineLook.h"

#include <gtest/gtest.h>

using namespace ButtonPainter;

namespace
{
constexpr juce::uint32 bg = 0xff123456;
} // namespace

TEST (ButtonRoutines, ArrowPointsLeftOnlyForALessThanSign)
{
    ButtonRoutineLook look (false, true);

    struct Case
    {
        const char* caption;
        bool left;
    };
    const Case cases[] = { { "<", true }, { "<<", false }, { "left", false }, { "", false }, { ">", false } };

    for (const auto& c : cases)
    {
        TestButton button (c.caption);
        button.set ("bgcolor", "00000000");
        const auto image = paint (look, button, 40, 40);
        const auto ink = boundsOf (image, offText);
        ASSERT_FALSE (ink.isEmpty()) << c.caption;

        // The tip sits on the middle row at one side; the open side has no ink in the middle.
        const int tipX = c.left ? ink.getX() + 1 : ink.getRight() - 2;
        const int openX = c.left ? ink.getRight() - 2 : ink.getX() + 1;
        EXPECT_TRUE (shows (image.getPixelAt (tipX, ink.getCentreY()), offText)) << c.caption;
        EXPECT_FALSE (shows (image.getPixelAt (openX, ink.getCentreY()), offText)) << c.caption;

        // Within the box 19 % of the height (7 px) in from every side, upright in its proportions.
        EXPECT_GE (ink.getY(), 7) << c.caption;
        EXPECT_LE (ink.getBottom(), 33) << c.caption;
        EXPECT_NEAR (ink.getWidth() / static_cast<double> (ink.getHeight()), 11.67 / 19.8, 0.08) << c.caption;
    }

    // Lit: the on text colour; disabled: nothing.
    TestButton button ("<");
    button.set ("bgcolor", "00000000");
    EXPECT_GT (count (paint (look, button, 40, 40, { true, true }), onText), 20);
    const auto disabled = paint (look, button, 40, 40, { false });
    EXPECT_EQ (count (disabled, offText) + count (disabled, onText), 0);
}

TEST (ButtonRoutines, RoundedBackground)
{
    ButtonRoutineLook look (false, false);

    // One pixel: nothing but "bgcolor".
    TestButton tiny;
    tiny.set ("bgcolor", "ff123456");
    EXPECT_EQ (paint (look, tiny, 1, 1, { true, true, false, true }).getPixelAt (0, 0).getARGB(), bg);

    // No "outlinecolor": no visible edge, the body's fill reaches the edge pixels' inner half.
    TestButton button ("<");
    button.set ("bgcolor", "ff123456");
    auto image = paint (look, button, 60, 20);
    EXPECT_EQ (image.getPixelAt (30, 10).getARGB(), background);
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), bg) << "a rounded corner shows the bgcolor";
    const auto edge = image.getPixelAt (30, 0);
    EXPECT_NEAR (edge.getRed(), (0x12 + 0x20) / 2, 2) << "half body, half bgcolor: no outline";

    // Toggled: the on colour; a connected left edge squares both left corners.
    button.setConnectedEdges (juce::Button::ConnectedOnLeft);
    image = paint (look, button, 60, 20, { true, true });
    EXPECT_EQ (image.getPixelAt (30, 10).getARGB(), onFill);
    EXPECT_NE (image.getPixelAt (0, 0).getARGB(), bg) << "square left corner";
    EXPECT_EQ (image.getPixelAt (59, 0).getARGB(), bg) << "rounded right corner";

    // An outline colour and the hover frame.
    button.set ("outlinecolor", "ffff00ff");
    image = paint (look, button, 60, 20);
    EXPECT_GT (image.getPixelAt (30, 0).getRed(), 0x60);
    image = paint (look, button, 60, 20, { true, false, false, true });
    EXPECT_GT (image.getPixelAt (30, 0).getBlue(), 0xc0) << "the brighter on colour over the edge";
}

TEST (ButtonRoutines, IconOrTextBackground)
{
    ButtonRoutineLook look (true, false);

    struct Case
    {
        const char* caption;
        int svg;
        bool enabled;
        bool content;
    };
    const Case cases[] = {
        { "Menu", 1, true, true },  { "Trash", 1, true, true }, { "Dice", 1, true, true },
        { "Play", 1, true, false }, // an unknown icon: body and outline only
        { "----", 0, true, false }, { "Go", 0, false, false }, { "Go", 0, true, true },
    };

    for (const auto& c : cases)
    {
        TestButton button (c.caption);
        button.set ("svg", c.svg);
        button.setColour (juce::Label::textColourId, juce::Colour (offText));
        const auto image = paint (look, button, 60, 24, { c.enabled });

        EXPECT_EQ (count (image, offText) > 0, c.content) << c.caption;
        EXPECT_EQ (image.getPixelAt (30, 1).getARGB(), background) << c.caption << ": the body";
        EXPECT_GT (image.getPixelAt (30, 0).getRed(), 0x40) << c.caption << ": the grey outline";
    }

    // Lit: the body in the on colour and the icon in the on text colour.
    TestButton dice ("Dice");
    dice.set ("svg", 1);
    const auto image = paint (look, dice, 60, 24, { true, true });
    EXPECT_GT (count (image, onText), 20);
    EXPECT_EQ (image.getPixelAt (3, 12).getARGB(), onFill);
}
