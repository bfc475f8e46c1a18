// The icon button looks and their icon set, drawn headless at the sizes the panels use. Probes
// sit well inside the parts they test, so their colours are exact; captions are found by colour.

#include "gui/look/icons/ButtonIconSet.h"
#include "gui/look/buttons/KwCLAF_BackButton.h"
#include "gui/look/buttons/KwCLAF_CircleArrowButton.h"
#include "gui/look/buttons/KwCLAF_ClearButton.h"
#include "gui/look/buttons/KwCLAF_DiceButton.h"
#include "gui/look/buttons/KwCLAF_DirButton.h"
#include "gui/look/buttons/KwCLAF_LfoButton.h"
#include "gui/look/buttons/KwCLAF_LockButton.h"
#include "gui/look/buttons/KwCLAF_PauseButton.h"
#include "gui/look/buttons/KwCLAF_PresetButton.h"
#include "gui/look/buttons/KwCLAF_SvgButton.h"
#include "tests/support/ButtonPainter.h"

#include <gtest/gtest.h>

using namespace ButtonPainter;

namespace
{
// Gives the colour as a plain number for exact comparison. A point outside the image reads as 0,
// transparent black, so a mistyped probe shows up as a colour mismatch.
juce::uint32 pixel (const juce::Image& image, juce::Point<int> p)
{
    return image.getPixelAt (p.x, p.y).getARGB();
}

// Exact match without tolerance, for counting pixels that nothing has been drawn over.
bool isBackground (juce::Colour c)
{
    return c.getARGB() == background;
}

// Keeps one counted reference to each look for the length of a test. The case tables store plain
// references to these looks, so a SharedLooks must be declared before the table and outlive it.
struct SharedLooks
{
    juce::SharedResourcePointer<KwCLAF_SvgButton> svg;
    juce::SharedResourcePointer<KwCLAF_LockButton> lock;
    juce::SharedResourcePointer<KwCLAF_PauseButton> pause;
    juce::SharedResourcePointer<KwCLAF_CircleArrowButton> circleArrow;
    juce::SharedResourcePointer<KwCLAF_DiceButton> dice;
    juce::SharedResourcePointer<KwCLAF_ClearButton> clear;
    juce::SharedResourcePointer<KwCLAF_LfoButton> caption;
    juce::SharedResourcePointer<KwCLAF_DirButton> dir;
    juce::SharedResourcePointer<KwCLAF_BackButton> back;
    juce::SharedResourcePointer<KwCLAF_PresetButton> preset;
};
} // namespace

// Checks each icon three ways: the bytes of its path stream, the bounds of the path built from it,
// and the pixels it fills when fitted into a box.
TEST (ButtonIconSet, EveryIconKeepsItsDesignProportions)
{
    // The design boxes the icons are drawn for (width x height).
    const std::tuple<ButtonIconSet::Icon, float, float> designs[] = {
        { ButtonIconSet::power, 486.82f, 512.0f },       { ButtonIconSet::triangleDown, 1024.0f, 576.0f },
        { ButtonIconSet::triangleRight, 576.0f, 1024.0f }, { ButtonIconSet::menu, 700.0f, 500.0f },
        { ButtonIconSet::chevronLeft, 341.0f, 582.0f },  { ButtonIconSet::chevronRight, 340.0f, 582.0f },
        { ButtonIconSet::modArrow, 69.93f, 82.25f },     { ButtonIconSet::show, 20.0f, 20.0f },
        { ButtonIconSet::metronome, 36.0f, 64.0f },      { ButtonIconSet::thinChevronLeft, 10.74f, 18.77f },
        { ButtonIconSet::padlock, 16.0f, 21.0f },        { ButtonIconSet::pause, 20.0f, 20.0f },
        { ButtonIconSet::reverse, 512.0f, 541.05f },     { ButtonIconSet::repeat, 512.0f, 381.37f },
        { ButtonIconSet::caret, 10.0f, 5.0f },           { ButtonIconSet::dice, 18.0f, 18.0f },
        { ButtonIconSet::undo, 8.0f, 6.0f },             { ButtonIconSet::redo, 8.0f, 6.0f },
        { ButtonIconSet::phase, 16.0f, 22.0f },          { ButtonIconSet::square, 17.12f, 16.0f },
        { ButtonIconSet::saturate, 240.12f, 299.5f },    { ButtonIconSet::plugJoined, 512.0f, 172.56f },
        { ButtonIconSet::plugApart, 512.0f, 158.03f },   { ButtonIconSet::wave, 22.0f, 12.0f },
        { ButtonIconSet::plugCable, 18.0f, 16.0f },      { ButtonIconSet::open, 18.0f, 18.0f },
        { ButtonIconSet::close, 14.0f, 14.0f },          { ButtonIconSet::connect, 15.0f, 17.0f },
        { ButtonIconSet::trash, 14.0f, 18.0f },          { ButtonIconSet::add, 8.0f, 8.0f },
        { ButtonIconSet::crossFeed, 16.0f, 16.0f },      { ButtonIconSet::invert, 16.0f, 19.0f },
        { ButtonIconSet::pingPong, 297.0f, 292.41f },    { ButtonIconSet::duck, 511.98f, 484.58f },
    };
    // An icon added to the set without a design box here stops the build.
    static_assert (std::size (designs) == ButtonIconSet::numIcons);

    for (const auto& [icon, w, h] : designs)
    {
        // The checks below index from the end of the stream, so its length has to be asserted
        // first; a failure here ends the whole test, not just this icon.
        const auto stream = ButtonIconSet::stream (icon);
        ASSERT_GT (stream.getSize(), 4u) << icon;
        EXPECT_EQ (stream[0], 'n') << icon << ": non-zero winding";
        // In JUCE's path format 'e' marks the end of the path. It has to sit third from last, with
        // a zero as the final byte.
        EXPECT_EQ (stream[stream.getSize() - 3], 'e') << icon;
        EXPECT_EQ (stream[stream.getSize() - 1], 0) << icon;

        const auto bounds = ButtonIconSet::get (icon).getBounds();
        // The tolerance is 1 % of the ratio itself, so wide and tall icons are judged alike: the
        // menu icon, 700 x 500, must give 1.4 within 0.014.
        EXPECT_NEAR (bounds.getWidth() / bounds.getHeight(), w / h, 0.01f * w / h) << icon;

        // Drawn large, the filled pixels keep the proportions too (within a pixel).
        juce::Image image (juce::Image::ARGB, 220, 220, true);
        {
            // The inner scope ends the drawing before the pixels are read.
            juce::Graphics g (image);
            g.setColour (juce::Colours::white);
            g.fillPath (ButtonIconSet::fitted (icon, { 10.0f, 10.0f, 200.0f, 200.0f }));
        }
        // A pixel counts as drawn from half coverage up, which keeps faint antialiased fringes
        // from widening the measured box.
        const auto drawn = boundsOf (image, [] (juce::Colour c) { return c.getAlpha() >= 128; });
        // The tighter side sets the scale. For the menu icon that is min (200 / 700, 200 / 500) =
        // 0.286, so it should fill 200 x 143 pixels.
        const float fit = juce::jmin (200.0f / w, 200.0f / h);
        // 1 % of the 200-pixel box: sharp tips lose up to a pixel each to antialiasing.
        EXPECT_NEAR (static_cast<float> (drawn.getWidth()), w * fit, 2.0f) << icon;
        EXPECT_NEAR (static_cast<float> (drawn.getHeight()), h * fit, 2.0f) << icon;
        // The box runs from 10 to 210 both ways, so its middle is 110; an icon that is fitted but
        // pushed to one side fails here.
        EXPECT_NEAR (static_cast<float> (drawn.getCentreX()), 110.0f, 1.0f) << icon << ": centred";
        EXPECT_NEAR (static_cast<float> (drawn.getCentreY()), 110.0f, 1.0f) << icon << ": centred";
    }
}

// Table driven: each case paints a new button in one state and compares single pixels with exact
// colours. A probe on the shape is often paired with one beside it, so a wrong shape fails as well
// as a wrong colour.
TEST (IconButtonLooks, StatesDrawTheirParts)
{
    SharedLooks looks;

    struct Probe
    {
        juce::Point<int> at;
        juce::uint32 colour;
    };

    struct Case
    {
        const char* what;
        juce::LookAndFeel& look;
        const char* svgname; // nullptr: not set
        int w, h;
        // The fields run enabled, toggled, held down, hovered; an empty state is an enabled button
        // that is off and untouched.
        State state;
        std::vector<Probe> probes;
    };

    // Computed with JUCE's own darker() so that the rounding agrees. It divides red, green and
    // blue by 1.2 and keeps alpha: a channel of 255 becomes 212.
    const auto dimmedOff = juce::Colour (offText).darker (0.2f).getARGB();
    // The two minimize cases show how probes tell shapes apart. (8, 11) lies inside the down
    // triangle but left of the right one, which starts at x 9; (11, 5) lies inside the right
    // triangle but above the down one, which starts at y 9.
    const Case cases[] = {
        // 40 x 40, icon box 0.4 .. 39.6: the down triangle spans y 9 .. 31, the right one x 9 .. 31.
        { "minimize on: down", *looks.svg, "minimize", 40, 40, { true, true }, { { { 8, 11 }, onText }, { { 11, 5 }, background } } },
        { "minimize off: right", *looks.svg, "minimize", 40, 40, {}, { { { 11, 5 }, offText }, { { 7, 11 }, background } } },
        { "power: bar in the middle", *looks.svg, "power", 40, 40, {}, { { { 20, 8 }, offText } } },
        { "Power: no icon, hover frame", *looks.svg, "Power", 40, 40, { true, false, false, true },
          { { { 20, 8 }, background }, { { 0, 20 }, 0xffaaaaaau }, { { 20, 39 }, 0xffaaaaaau } } },
        { "disabled toggled svg: off colour", *looks.svg, "power", 40, 40, { false, true }, { { { 20, 8 }, offText } } },
        // 55 x 24 as in the master section: body 1 .. 54, padlock body x 21 .. 34, y 11 .. 20.
        { "lock on", *looks.lock, nullptr, 55, 24, { true, true }, { { { 6, 12 }, onFill }, { { 23, 12 }, onText } } },
        { "lock off", *looks.lock, nullptr, 55, 24, {}, { { { 6, 12 }, background }, { { 23, 12 }, offText } } },
        { "disabled toggled lock", *looks.lock, nullptr, 55, 24, { false, true }, { { { 6, 12 }, onFill }, { { 23, 12 }, offText } } },
        { "pause on", *looks.pause, nullptr, 30, 30, { true, true }, { { { 12, 15 }, onText } } },
        { "reverse hovered", *looks.pause, "reverse", 30, 30, { true, false, false, true },
          { { { 0, 15 }, 0xff808080u }, { { 12, 15 }, offText } } },
        { "circle arrow held down", *looks.circleArrow, nullptr, 30, 30, { true, false, true }, { { { 14, 15 }, onText } } },
        { "circle arrow disabled", *looks.circleArrow, nullptr, 30, 30, { false }, { { { 14, 15 }, offText } } },
        { "caret", *looks.circleArrow, "cate", 30, 30, {}, { { { 15, 10 }, offText }, { { 15, 24 }, background } } },
        { "dice on", *looks.dice, nullptr, 30, 30, { true, true }, { { { 15, 6 }, onText }, { { 9, 9 }, background } } },
        { "dice hovered: darker", *looks.dice, nullptr, 30, 30, { true, false, false, true }, { { { 15, 6 }, dimmedOff } } },
        { "clear held down", *looks.clear, nullptr, 30, 30, { true, false, true }, { { { 0, 15 }, onFill } } },
    };

    for (const auto& c : cases)
    {
        // A new button for every case, so no property carries over from the one before.
        TestButton button;
        // Without the property the look falls back to its own icon, which is a case of its own and
        // differs from setting an empty name.
        if (c.svgname != nullptr)
            button.set ("svgname", c.svgname);

        const auto image = paint (c.look, button, c.w, c.h, c.state);
        for (const auto& p : c.probes)
            EXPECT_EQ (pixel (image, p.at), p.colour) << c.what << " at " << p.at.toString();
    }

    // No icon at all: "Power" draws only the frame; disabled dice and pause only the fill.
    TestButton named;
    // Icon names are case sensitive: "power" has an icon and "Power" has none. The probe in the
    // table sees one pixel of that, the count here covers the whole image.
    named.set ("svgname", "Power");
    EXPECT_EQ (count (paint (*looks.svg, named, 40, 40), offText), 0);

    // The casts give both list entries the same pointer type, which the braced list needs.
    for (auto* look : { static_cast<juce::LookAndFeel*> (&*looks.dice), static_cast<juce::LookAndFeel*> (&*looks.pause) })
    {
        TestButton button;
        // Toggled and hovered as well as disabled, to show that being disabled overrides both.
        const auto image = paint (*look, button, 30, 30, { false, true, false, true });
        EXPECT_EQ (count (image, isBackground), 30 * 30) << "disabled: background only";
    }
}

TEST (IconButtonLooks, ScaleZoomsTheIconAboutTheMiddle)
{
    SharedLooks looks;
    TestButton button;
    button.set ("svgname", "power");

    // The size without a "scale" property is the reference; the zoomed sizes are measured against
    // it, not against fixed numbers.
    const auto full = boundsOf (paint (*looks.svg, button, 60, 60), offText);
    button.set ("scale", 0.7);
    const auto zoomed = boundsOf (paint (*looks.svg, button, 60, 60), offText);

    // The tolerance of 1.5 allows for antialiasing moving each of the two opposite edges by part
    // of a pixel.
    EXPECT_NEAR (zoomed.getWidth(), 0.7 * full.getWidth(), 1.5);
    EXPECT_NEAR (zoomed.getHeight(), 0.7 * full.getHeight(), 1.5);
    // Converted to float first, because the centre of an integer rectangle drops the half pixel of
    // an odd width.
    EXPECT_NEAR (zoomed.toFloat().getCentreX(), full.toFloat().getCentreX(), 1.0);
    EXPECT_NEAR (zoomed.toFloat().getCentreY(), full.toFloat().getCentreY(), 1.0);

    // JUCE turns text that does not start with a number into 0, so the icon's box shrinks to
    // nothing at its centre.
    button.set ("scale", "big");
    EXPECT_LE (count (paint (*looks.svg, button, 60, 60), offText), 1) << "text that is no number shrinks it to a point";
}

TEST (IconButtonLooks, ClearCrossRunsCornerToCornerAtAnyProportion)
{
    SharedLooks looks;

    // Wide, tall, square and very flat buttons: a cross drawn at a fixed 45 degrees would pass the
    // square one and miss the corners of the others.
    for (const auto& [w, h] : { std::pair { 60, 20 }, { 20, 60 }, { 33, 33 }, { 120, 14 } })
    {
        TestButton button;
        const auto image = paint (*looks.clear, button, w, h);

        for (const float t : { 0.2f, 0.35f, 0.5f, 0.65f, 0.8f })
        {
            // Picks the pixel nearest to the fraction t of the way across. At 60 x 20 and t 0.2
            // that is x 12 and y 4, and the rising stroke is probed at x 59 - 12 = 47 in the same
            // row.
            const int x = static_cast<int> (t * static_cast<float> (w - 1) + 0.5f);
            const int down = static_cast<int> (t * static_cast<float> (h - 1) + 0.5f);
            // A threshold instead of an exact colour, since a slanted stroke may cover a probed
            // pixel only partly.
            EXPECT_TRUE (image.getPixelAt (x, down).getRed() > 100) << w << " x " << h << " falling at " << t;
            EXPECT_TRUE (image.getPixelAt (w - 1 - x, down).getRed() > 100) << w << " x " << h << " rising at " << t;
        }
    }
}

TEST (CaptionButtonLook, IconsSignsAndInactiveCaption)
{
    SharedLooks looks;
    constexpr int w = 40, h = 24;

    // "Bi": a diagonal from bottom left to top right, the "+" above left of it and the "-" below right.
    TestButton bi ("Bi");
    // A white outline makes the diagonal separable from the signs: white has green in it, the off
    // text colour has none.
    bi.set ("outlinecolor", "ffffffff");
    auto image = paint (*looks.caption, bi, w, h);
    // Each half of the cell is searched on its own, so the centroid belongs to one sign and is not
    // an average of both.
    const auto plus = centroid (image, offText, { 0, 0, w / 2, h });
    const auto minus = centroid (image, offText, { w / 2, 0, w / 2, h });
    EXPECT_GT (plus.x, 0.0f);
    EXPECT_GT (minus.x, 0.0f);
    // y grows downwards, so the smaller value is the higher sign; the 3 px gap rules out two signs
    // on the same line.
    EXPECT_LT (plus.y, minus.y - 3.0f);
    EXPECT_LT (plus.y, h / 2.0f) << "plus upper left";
    EXPECT_GT (minus.y, h / 2.0f) << "minus lower right";
    // The white diagonal (the glyphs are pure red) runs from (2.8, 21.2) to (37.2, 2.8).
    for (int x = 8; x <= 32; x += 6)
    {
        // The line's height at the middle of the pixel column: it rises 18.4 over a run of 34.4.
        // At x 8 this gives 21.2 - 5.7 * 0.535 = 18.15, so row 18; at x 32 it gives row 5.
        const float y = 21.2f - (static_cast<float> (x) + 0.5f - 2.8f) * 18.4f / 34.4f;
        const auto line = image.getPixelAt (x, static_cast<int> (y));
        EXPECT_GT (line.getGreen(), 80) << "diagonal at x " << x;
    }

    // Toggling has to move both signs to the on text colour and fill the cell, so no pixel of the
    // off text colour may remain.
    image = paint (*looks.caption, bi, w, h, { true, true });
    EXPECT_EQ (count (image, offText), 0) << "on: signs in the on text colour";
    EXPECT_GT (count (image, onText), 10);
    EXPECT_EQ (pixel (image, { 3, 12 }), onFill) << "on: filled cell";

    struct Case
    {
        const char* caption;
        State state;
        bool icon;
    };

    // Captions match case too: "Sync" gets an icon, while "sync" shows next to nothing in the text
    // colour. The last row is disabled and must lose the icon that the first row shows.
    const Case cases[] = {
        { "Sync", {}, true },       { "sync", {}, false },      { "Trash", {}, true }, { "duck", {}, true },
        { "Lin", {}, true },        { "Dice", { true, false, true }, true }, { "----", {}, false },
        { "Sync", { false, true }, false },
    };

    for (const auto& c : cases)
    {
        TestButton button (c.caption);
        image = paint (*looks.caption, button, w, h, c.state);
        // The held down case draws in the on text colour, so the count has to look for that one.
        const auto iconColour = c.state.pressed ? onText : offText;
        // Tests both directions at once: more than 10 pixels where an icon is expected, 10 or
        // fewer where none is.
        EXPECT_EQ (count (image, iconColour) > 10, c.icon) << c.caption;
    }

    // The disabled toggled button keeps an empty cell.
    TestButton sync ("Sync");
    EXPECT_EQ (count (paint (*looks.caption, sync, w, h, { false, true }), onFill), 0);

    // "----": never filled and never framed, even toggled under the mouse.
    TestButton inactive ("----");
    image = paint (*looks.caption, inactive, w, h, { true, true, false, true });
    // The hover frame uses the on colour as well, so this one count rules out both the fill and
    // the frame.
    EXPECT_EQ (count (image, onFill), 0);

    // "SC": the plug joined while on, apart while off.
    TestButton plug ("SC");
    // The two states use different text colours, so each image is reduced to ink or no ink before
    // they are compared.
    const auto joined = paint (*looks.caption, plug, w, h, { true, true });
    const auto apart = paint (*looks.caption, plug, w, h);
    int differing = 0;
    // Counts pixels that are inked in just one of the two pictures. The plugs have almost the same
    // proportions, so their bounds alone would not tell them apart.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            differing += shows (joined.getPixelAt (x, y), onText) != shows (apart.getPixelAt (x, y), offText) ? 1 : 0;
    EXPECT_GT (differing, 20);

    // Hovered and enabled: a 2 px frame in the on colour.
    TestButton hovered ("Add");
    EXPECT_EQ (pixel (paint (*looks.caption, hovered, w, h, { true, false, false, true }), { 0, 12 }), onFill);
}

TEST (RoundedTextButtonLooks, BodiesCaptionsAndIcons)
{
    SharedLooks looks;

    // A middle button of a row (joined on both sides) has four square corners; alone, round ones.
    TestButton middle ("Mid");
    // Connected edges tell the look which sides touch a neighbour; a corner is squared when its
    // side is joined.
    middle.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    auto image = paint (*looks.dir, middle, 50, 20);
    // Alpha shows whether the body reaches the corner pixel: a round corner leaves it nearly
    // transparent, a square one covers it. A border blended in may change the colour, so that is
    // not compared.
    for (const auto& corner : { juce::Point<int> { 0, 0 }, { 49, 0 }, { 0, 19 }, { 49, 19 } })
        EXPECT_GT (image.getPixelAt (corner.x, corner.y).getAlpha(), 40) << "square " << corner.toString();

    TestButton alone ("Solo");
    image = paint (*looks.dir, alone, 50, 20);
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 10) << "round corner";

    // Held down: on fill and on text; disabled: off fill and no caption.
    image = paint (*looks.dir, alone, 50, 20, { true, false, true });
    EXPECT_EQ (pixel (image, { 2, 10 }), onFill);
    EXPECT_GT (count (image, onText), 5);
    // Toggled and hovered too, so the plain body proves that the disabled state is looked at
    // first.
    image = paint (*looks.dir, alone, 50, 20, { false, true, false, true });
    EXPECT_EQ (pixel (image, { 2, 10 }), background);
    EXPECT_EQ (count (image, offText) + count (image, onText), 0);

    // Back button: the chevron in a box 15 % of the width in from every side.
    TestButton back ("rev");
    back.set ("bgcolor", "ff123456");
    image = paint (*looks.back, back, 20, 30);
    const auto chevron = boundsOf (image, offText);
    // 15 % of the width of 20 is 3, so the chevron spans y 3 to 30 - 3 = 27.
    EXPECT_NEAR (chevron.getY(), 3, 1);
    EXPECT_NEAR (chevron.getBottom(), 27, 1);
    // The margin depends on the width but is also taken from the height. At 120 wide it is 18,
    // twice that is 36, and the 30 px of height are used up.
    EXPECT_EQ (count (paint (*looks.back, back, 120, 30), offText), 0) << "wider than 3.3 x its height: no room";

    // Preset button: toggled captions and icons in "svgoncolor" (0xff616263 by default).
    for (const auto* caption : { "Save", "<", "Menu" })
    {
        TestButton button (caption);
        image = paint (*looks.preset, button, 55, 20, { true, true });
        // Exact matching finds the fully covered pixels of the caption or icon; antialiased ones
        // have mixed colours and are not counted.
        EXPECT_GT (count (image, [] (juce::Colour c) { return c.getARGB() == 0xff616263u; }), 3) << caption;
        EXPECT_EQ (count (image, onText) + count (image, offText), 0) << caption;
    }

    // A disabled "Undo" still shows its arrow, in the off text colour darkened by 0.8.
    TestButton undo ("Undo");
    image = paint (*looks.preset, undo, 60, 30, { false });
    // darker (0.8f) divides each channel by 1.8, so 255 becomes 141. The probe has to lie well
    // inside the arrow, since an edge pixel would be a blend.
    EXPECT_EQ (pixel (image, { 22, 11 }), juce::Colour (offText).darker (0.8f).getARGB());

    // "Bottom" shows its body only; the bar's arrows are icons, not text.
    TestButton bottom ("Bottom");
    image = paint (*looks.preset, bottom, 60, 30);
    EXPECT_EQ (count (image, offText), 0);

    TestButton next (">");
    image = paint (*looks.preset, next, 27, 20);
    const auto arrow = boundsOf (image, offText);
    // A quarter of the height of 20 is 5, which puts the arrow between y 5 and y 15, centred on
    // half the width of 27.
    EXPECT_NEAR (arrow.getY(), 5, 1) << "inset a quarter of the height";
    EXPECT_NEAR (arrow.getBottom(), 15, 1);
    EXPECT_NEAR (arrow.toFloat().getCentreX(), 13.5f, 1.0f);
}
