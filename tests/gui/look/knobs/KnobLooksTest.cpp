// Pixel probes of the rotary knob looks, drawn headless into images at the sizes the panels use.
// Each probe sits where the geometry puts a part fully over whole pixels, so its colour is exact.

#include "gui/look/knobs/KwCLAF_BpKnob.h"
#include "gui/look/knobs/KwCLAF_FlatKnob.h"
#include "gui/look/knobs/KwCLAF_MacroKnob.h"
#include "gui/look/knobs/KwCLAF_MasterKnob.h"
#include "gui/look/knobs/KwCLAF_ModKnob.h"
#include "gui/look/knobs/KwCLAF_NormKnob.h"

#include <gtest/gtest.h>

namespace
{
/** A rotary slider as the knob controls build it: range 0..1, track 1.25 pi .. 2.75 pi. */
struct TestKnob : juce::Slider
{
    explicit TestKnob (const juce::String& name = "Cut")
    {
        setName (name);
        setSliderStyle (RotaryHorizontalVerticalDrag);
        // Angles run clockwise from 12 o'clock, so the track goes from lower left to lower right,
        // and the middle value 0.5 lands on 2 pi, straight up. The pointer probes rely on this.
        setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f, true);
        setRange (0.0, 1.0);
        setValue (0.5, juce::dontSendNotification);
    }

    // The looks take their extra settings, such as modulation depths and colours, from the
    // component's property set, so a test changes them here between two renders.
    void set (const char* key, const juce::var& value) { getProperties().set (key, value); }
};

/** Draws the slider with the look at the given size over the given background. */
juce::Image render (juce::LookAndFeel& look, juce::Slider& slider, int width, int height,
                    juce::Colour background = juce::Colour())
{
    // The component gets the same size that is passed to the draw call, so a look sees one
    // geometry whichever of the two it reads.
    slider.setSize (width, height);
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    // The default background is fully transparent, so a pixel that reads 0 afterwards is one the
    // look did not paint.
    g.fillAll (background);

    const auto rotary = slider.getRotaryParameters();
    // The look is called directly, without a window or a paint cycle. It expects the position as a
    // proportion, not the value: in a range of -1 to 1, the value -0.5 becomes 0.25.
    look.drawRotarySlider (g, 0, 0, width, height, static_cast<float> (slider.valueToProportionOfLength (slider.getValue())),
                           rotary.startAngleRadians, rotary.endAngleRadians, slider);
    return image;
}

juce::uint32 pixel (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}

/** How many pixels in the area satisfy the test. */
int countPixels (const juce::Image& image, juce::Rectangle<int> area, const std::function<bool (juce::Colour)>& test)
{
    int count = 0;
    // Outside the image getPixelAt returns a transparent colour, which a test such as "differs
    // from the background" would wrongly count.
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += test (image.getPixelAt (x, y)) ? 1 : 0;
    return count;
}

// Counts even the faintest antialiased edge, so an area expected to hold zero such pixels must be
// completely untouched.
bool isVisible (juce::Colour c)
{
    return c.getAlpha() > 0;
}

// For blended or translucent pixels. They are stored premultiplied in 8 bits, so reading them back
// can be off by a step or two, and an exact comparison would fail for no good reason.
void expectNear (juce::Colour actual, juce::Colour expected, int tolerance, const char* what)
{
    EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance) << what;
    EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance) << what;
    EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance) << what;
    EXPECT_NEAR (actual.getAlpha(), expected.getAlpha(), tolerance) << what;
}

// Opaque ARGB values, usable both as Colour arguments and as expected results of pixel().
constexpr juce::uint32 red = 0xffff0000, green = 0xff00ff00, white = 0xffffffff;
} // namespace

TEST (KnobPathHelper, StoredShapes)
{
    juce::SharedResourcePointer<KnobPathHelper> paths;

    const auto hover = paths->hoverFramePath.getBounds();
    // The frame reaches half a unit past a 100-unit square on each side, so it is 101 units wide.
    // The thickness formula further down divides by that number.
    EXPECT_NEAR (hover.getX(), -0.5f, 1.0e-4f);
    EXPECT_NEAR (hover.getY(), -0.5f, 1.0e-4f);
    EXPECT_NEAR (hover.getRight(), 100.5f, 1.0e-4f);
    EXPECT_NEAR (hover.getBottom(), 100.5f, 1.0e-4f);
    EXPECT_EQ (paths->slotFramePath.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 100.0f, 100.0f));
    EXPECT_EQ (paths->centreMarkerPath.getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 120.0f, 100.0f));
    // The middle is filled but the lower left corner is not, which rules out a plain rectangle
    // with the same bounds.
    EXPECT_TRUE (paths->centreMarkerPath.contains (60.0f, 50.0f));
    EXPECT_FALSE (paths->centreMarkerPath.contains (10.0f, 90.0f));
    for (const auto& icon : paths->sourceIconPaths)
        EXPECT_TRUE (icon.isEmpty());

    // Fitted into (1, 1, W - 2, H - 2) the frame touches the box and is (W - 2) / 101 thick.
    const auto fitted = KnobLook::fittedCopy (paths->hoverFramePath, { 1.0f, 1.0f, 101.0f, 51.0f }, false);
    // The path is stretched separately in x and y: 101 units go into a width of 101 and a height
    // of 51. The bottom edge therefore lands at 1 + 51 = 52.
    EXPECT_NEAR (fitted.getBounds().getX(), 1.0f, 1.0e-4f);
    EXPECT_NEAR (fitted.getBounds().getBottom(), 52.0f, 1.0e-4f);
    // The left bar is 101 / 101 = 1 thick and covers x from 1 to 2, so 1.5 is inside and 2.5 is
    // outside. At y = 3 the points are already below the top bar, which is only about half a unit
    // thick.
    EXPECT_TRUE (fitted.contains (1.5f, 3.0f));
    EXPECT_FALSE (fitted.contains (2.5f, 3.0f));
}

TEST (KnobLook, PropertiesReadThroughTheirText)
{
    TestKnob knob;
    knob.set ("a", true);
    knob.set ("b", 0.5);
    knob.set ("c", "0");
    knob.set ("d", "ff00a960");
    knob.set ("e", "0xff00a960");
    knob.set ("f", 3);

    // Each property is converted to text and then parsed. The boolean reads as 1, and 0.5 read as
    // an integer gives 0 rather than the fallback 7: a fallback applies when the property is
    // missing, not when its value is fractional or zero.
    EXPECT_EQ (KnobLook::readInt (knob, "a", 0), 1);
    EXPECT_EQ (KnobLook::readInt (knob, "b", 7), 0);
    EXPECT_DOUBLE_EQ (KnobLook::readDouble (knob, "c", 2.0), 0.0);
    EXPECT_DOUBLE_EQ (KnobLook::readDouble (knob, "f", 2.0), 3.0);
    EXPECT_DOUBLE_EQ (KnobLook::readDouble (knob, "missing", 0.99), 0.99);
    EXPECT_EQ (KnobLook::readColour (knob, "d", "0").getARGB(), 0xff00a960u);
    // Colours may be written with or without the 0x prefix; both spellings must give the same
    // value. The fallback is text as well and is parsed the same way.
    EXPECT_EQ (KnobLook::readColour (knob, "e", "0").getARGB(), 0xff00a960u);
    EXPECT_EQ (KnobLook::readColour (knob, "missing", "0xff202020").getARGB(), 0xff202020u);
    EXPECT_EQ (KnobLook::readText (knob, "missing", "-"), "-");

    EXPECT_TRUE (KnobLook::isActive (knob));
    // Four dashes are the name of an unassigned knob, and the looks draw such a knob in its
    // inactive form.
    knob.setName ("----");
    EXPECT_FALSE (KnobLook::isActive (knob));
}

TEST (KwCLAF_NormKnob, PartsAtTheirRadii)
{
    // 60 x 70: r = 29, centre (30, 31.4), tracks 3 px wide at 0.95 r and 0.76 r, body 0.62 r.
    juce::SharedResourcePointer<KwCLAF_NormKnob> look;
    TestKnob knob;
    knob.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (white));
    knob.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff505050));
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff0000ff));
    knob.set ("thumbbgcolor", "ff123456");

    auto image = render (*look, knob, 60, 70);
    // Row 31 contains the centre height, so radii can be read off along x. The outer track lies at
    // 30 - 0.95 x 29 = 2.45, covers 0.95 to 3.95 and so fills pixel 2. The inner one covers 6.46
    // to 9.46 and fills pixel 7, which leaves pixel 5 in the gap.
    EXPECT_EQ (pixel (image, 2, 31), white) << "outer track";
    EXPECT_EQ (pixel (image, 5, 31), 0u) << "between the tracks";
    EXPECT_EQ (pixel (image, 7, 31), white) << "inner track";
    // The body's left edge is at 30 - 0.62 x 29 = 12.02, so pixel 13 is the first probe safely
    // inside it and still outside the shaded disc.
    EXPECT_EQ (pixel (image, 13, 31), 0xff123456u) << "body";
    EXPECT_NE (pixel (image, 20, 31), 0xff123456u) << "shaded disc";
    EXPECT_EQ (pixel (image, 30, 22), 0xffeaeae1u) << "pointer, straight up at the middle value";
    EXPECT_EQ (pixel (image, 29, 0), 0u) << "no centre marker";
    EXPECT_GT (countPixels (image, { 0, 58, 60, 11 }, isVisible), 10) << "name";
    // The outer track ends at 45 degrees below the centre, at about y = 31.4 + 29.05 x 0.707 =
    // 51.9. The rows from 53 up to the name at 58 must therefore stay empty.
    EXPECT_EQ (countPixels (image, { 0, 53, 60, 5 }, isVisible), 0);

    knob.set ("iscenter", true);
    image = render (*look, knob, 60, 70);
    // An alpha of 204 is 0.8 x 255. The next check sets the alpha to 1 so that it compares the
    // colour alone.
    EXPECT_EQ (image.getPixelAt (29, 0).getAlpha(), 204) << "centre marker";
    expectNear (image.getPixelAt (29, 0).withAlpha (1.0f), juce::Colour (0xff0000ff), 2, "marker in the text colour");
    EXPECT_GT (countPixels (image, { 0, 51, 12, 12 }, isVisible), 0) << "the \"-\" label";

    // Unassigned or disabled: track and a darkened body only, whatever the properties say.
    for (const bool disable : { false, true })
    {
        // Each pass uses only one cause: an enabled knob without an assignment, then a disabled
        // knob with a proper name. Either must be enough for the inactive drawing.
        knob.setName (disable ? "Cut" : "----");
        knob.setEnabled (! disable);
        knob.set ("Mod1", 1.0);
        image = render (*look, knob, 60, 70);
        EXPECT_EQ (pixel (image, 2, 31), white);
        // The inactive body is derived from the slider's background colour and ignores
        // thumbbgcolor. Probing pixel 20 for the same colour shows that the shaded disc is gone.
        EXPECT_EQ (pixel (image, 13, 31), juce::Colour (0xff505050).darker (0.4f).getARGB());
        EXPECT_EQ (pixel (image, 20, 31), juce::Colour (0xff505050).darker (0.4f).getARGB());
        // The iscenter property is still set from the step before, so the missing marker and
        // labels come from the inactive state alone.
        EXPECT_EQ (pixel (image, 29, 0), 0u);
        EXPECT_EQ (countPixels (image, { 0, 53, 60, 17 }, isVisible), 0) << "no name, no labels";
    }
}

TEST (KwCLAF_NormKnob, ModulationRings)
{
    juce::SharedResourcePointer<KwCLAF_NormKnob> look;

    // One knob setup with the colours expected at three probes: left and right are on the outer
    // track, leftInner is on the inner one. The depths are var so that a case can pass text such
    // as "0" as well as a number.
    struct Case
    {
        const char* what;
        double value;
        juce::var depth1, depth2;
        int polarity1;
        const char* colour1;
        juce::uint32 left, leftInner, right;
    };

    // The lower half of a bipolar ring is drawn in this darker shade of the slot colour.
    const auto darkRed = juce::Colour (red).darker (0.35f).getARGB();

    // Probes at 9 o'clock on the outer and inner track and at 3 o'clock on the outer one.
    const Case cases[] = {
        { "full unipolar depth from the minimum covers the track", 0.0, 1.0, 0.0, 0, "ffff0000", red, white, red },
        { "slot 2 alone on the inner track", 0.0, 0.0, 0.5, 0, "ffff0000", white, green, white },
        { "\"0\" as text draws no ring", 0.0, "0", 0.0, 0, "ffff0000", white, white, white },
        { "missing colour draws 0xff202020", 0.0, 1.0, 0.0, 0, nullptr, 0xff202020, white, 0xff202020 },
        { "bipolar at the maximum draws only the darker half", 1.0, 1.0, 0.0, 1, "ffff0000", white, white, darkRed },
        { "negative depth runs back along the track", 1.0, -1.0, 0.0, 0, "ffff0000", red, white, red },
    };

    // On this track 9 o'clock is at proportion 1/6 and 3 o'clock at 5/6. A depth of 1 from value 0
    // therefore passes both probes, while a depth of 0.5 stops at the top and passes only the left
    // one.
    for (const auto& c : cases)
    {
        // A new knob for each case, so that no property is carried over. The missing-colour case
        // depends on this.
        TestKnob knob;
        knob.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (white));
        knob.setValue (c.value, juce::dontSendNotification);
        knob.set ("Mod1", c.depth1);
        knob.set ("Mod2", c.depth2);
        knob.set ("polindex1", c.polarity1);
        knob.set ("mod2trkcolor", "ff00ff00");
        // Leaving the property unset is not the same as setting an empty text: only the absent
        // property is under test here.
        if (c.colour1 != nullptr)
            knob.set ("mod1trkcolor", c.colour1);

        const auto image = render (*look, knob, 60, 70);
        EXPECT_EQ (pixel (image, 2, 31), c.left) << c.what;
        EXPECT_EQ (pixel (image, 7, 31), c.leftInner) << c.what;
        // The outer track is centred on 30 + 27.55 = 57.55 on this side, so its 3 px band fills
        // pixel 57.
        EXPECT_EQ (pixel (image, 57, 31), c.right) << c.what;
    }
}

TEST (KwCLAF_FlatKnob, FlatBodyHubAndPointer)
{
    juce::SharedResourcePointer<KwCLAF_FlatKnob> look;
    TestKnob knob;
    const auto background = juce::Colour (0xff303030);
    knob.setColour (juce::Slider::backgroundColourId, background);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (white));
    knob.setColour (juce::Slider::thumbColourId, juce::Colour (0xff00c0ff));

    auto image = render (*look, knob, 60, 70);
    EXPECT_EQ (pixel (image, 0, 0), background.getARGB()) << "whole slider filled";
    EXPECT_EQ (pixel (image, 2, 31), background.brighter (0.1f).getARGB()) << "track";
    // The body is the white outline colour at alpha 71 over the filled background. For a
    // background channel of 48 this gives 48 + 207 x 71 / 255 = 105.6, hence the tolerance for
    // rounding.
    const auto body = background.interpolatedWith (juce::Colour (white), 71.0f / 255.0f);
    expectNear (image.getPixelAt (15, 31), body, 2, "translucent body");
    EXPECT_EQ (pixel (image, 25, 31), 0xff00c0ffu) << "hub";
    EXPECT_EQ (pixel (image, 30, 18), 0xff00c0ffu) << "pointer";

    knob.setName ("----");
    image = render (*look, knob, 60, 70);
    // The same two pixels that held the hub and the pointer must now show the plain body. This
    // proves that the parts were left out, not just recoloured.
    expectNear (image.getPixelAt (25, 31), body, 2, "no hub when unassigned");
    expectNear (image.getPixelAt (30, 18), body, 2, "no pointer when unassigned");
}

TEST (KwCLAF_MasterKnob, GeometryTrackBodyAndDisabledAlpha)
{
    // 61 x 70: t = 3.5, side 61, R = 29.5, centre (30, 31.9) with the whole-pixel centre x.
    juce::SharedResourcePointer<KwCLAF_MasterKnob> look;
    TestKnob knob ("In");
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (white));
    knob.setColour (juce::Slider::thumbColourId, juce::Colour (0xffb4b4b4));
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (white));

    auto image = render (*look, knob, 61, 70);
    // The 1 px track is centred on 30 - 29.5 = 0.5 and so fills column 0. The arc curves slightly
    // within the row, so the alpha may fall a little short of 255.
    EXPECT_GE (image.getPixelAt (0, 31).getAlpha(), 0xf8) << "track touches the left edge";
    EXPECT_LT (image.getPixelAt (2, 31).getAlpha(), 8) << "a 1 px track";
    // The body starts at 30 - 0.62 x 29.5 = 11.71, which makes column 12 the first one fully
    // covered.
    EXPECT_EQ (pixel (image, 12, 31), 0xff101010u) << "body at 0.62 R";
    const auto disc = image.getPixelAt (20, 31);
    // The disc is shaded, so its exact grey depends on the position. The check asks for a neutral
    // grey between two bounds instead of one value.
    EXPECT_TRUE (disc.getRed() > 0x32 && disc.getRed() < 0x5f && disc.getRed() == disc.getBlue()) << "shaded disc";
    EXPECT_EQ (pixel (image, 29, 22), 0xffb4b4b4u) << "pointer";
    EXPECT_EQ (pixel (image, 0, 0), 0u) << "the master look leaves its background alone";
    EXPECT_GT (countPixels (image, { 0, 58, 61, 11 }, isVisible), 10) << "name";
    // Baseline for the marker check that follows: the same pixel must be empty until iscenter is
    // set.
    EXPECT_EQ (pixel (image, 30, 3), 0u);

    knob.set ("iscenter", 1);
    image = render (*look, knob, 61, 70);
    EXPECT_EQ (image.getPixelAt (30, 3).getAlpha(), 204) << "centre marker";
    const int withLabels = countPixels (image, { 1, 50, 14, 20 }, isVisible);
    EXPECT_GT (withLabels, 0) << "\"-\" label";

    // Inactive: the track at half alpha, the body, and the marker still; nothing else.
    knob.setEnabled (false);
    image = render (*look, knob, 61, 70);
    EXPECT_NEAR (image.getPixelAt (0, 31).getAlpha(), 0x80, 3);
    EXPECT_EQ (pixel (image, 20, 31), 0xff101010u) << "no disc";
    EXPECT_EQ (pixel (image, 29, 22), 0xff101010u) << "no pointer";
    // This look differs from the norm knob here, which drops its marker when inactive.
    EXPECT_EQ (image.getPixelAt (30, 3).getAlpha(), 204) << "marker drawn while inactive";
    // The track ends near y = 31.9 + 30 x 0.707 = 53.1, so from row 55 down only the name and the
    // labels could leave pixels.
    EXPECT_EQ (countPixels (image, { 0, 55, 61, 15 }, isVisible), 0) << "no name, no labels";

    // The master panel's 59 x 64 knobs: R = 28.5, centre (29, 30.78), the name from y 53.
    knob.setEnabled (true);
    knob.set ("iscenter", 0);
    image = render (*look, knob, 59, 64);
    // At this size the body begins at 29 - 0.62 x 28.5 = 11.33, so column 12 is still inside it.
    EXPECT_EQ (pixel (image, 12, 30), 0xff101010u) << "body";
    EXPECT_EQ (pixel (image, 28, 20), 0xffb4b4b4u) << "pointer";
    EXPECT_GT (countPixels (image, { 0, 53, 59, 11 }, isVisible), 10) << "name";
    EXPECT_EQ (countPixels (image, { 12, 50, 35, 3 }, isVisible), 0) << "between the track ends, above the name";

    // Rings at 0.9 R and 0.76 R, inside the track.
    knob.setEnabled (true);
    // Starting from the minimum lets a depth of 1 cover the whole track, while a depth of 0.5 ends
    // at the top.
    knob.setValue (0.0, juce::dontSendNotification);
    knob.set ("Mod1", 1.0);
    knob.set ("mod1trkcolor", "ffff0000");
    knob.set ("Mod2", 0.5);
    knob.set ("mod2trkcolor", "0xff00ff00");
    image = render (*look, knob, 61, 70);
    // Slot 1 is centred on 30 - 0.9 x 29.5 = 3.45 and slot 2 on 30 - 0.76 x 29.5 = 7.58. Mirrored
    // to the right side these become 56.55 and 52.42, the columns probed below.
    EXPECT_EQ (pixel (image, 3, 31), red);
    EXPECT_EQ (pixel (image, 7, 31), green);
    EXPECT_EQ (pixel (image, 56, 31), red) << "slot 1 covers the whole track";
    EXPECT_EQ (pixel (image, 52, 31), 0u) << "slot 2 covers half of it";
}

TEST (KwCLAF_MacroKnob, DiffersFromTheMasterLookOnlyWhereItShould)
{
    // Same size and same probe positions as in the master test, so any difference in the expected
    // values is a difference between the looks.
    juce::SharedResourcePointer<KwCLAF_MacroKnob> look;
    TestKnob knob ("Macro");
    knob.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff123456));
    knob.setColour (juce::Slider::thumbColourId, juce::Colour (0xffb4b4b4));

    const auto image = render (*look, knob, 61, 70);
    EXPECT_EQ (pixel (image, 0, 0), 0xff123456u) << "filled with its background";
    EXPECT_EQ (pixel (image, 12, 31), 0xff101010u) << "body";
    const auto disc = image.getPixelAt (20, 31);
    // The bounds lie above the master look's 0x32 to 0x5f at the same pixel, though the two ranges
    // overlap.
    EXPECT_TRUE (disc.getRed() > 0x4b && disc.getRed() < 0x81 && disc.getRed() == disc.getBlue()) << "lighter disc";
    EXPECT_EQ (pixel (image, 29, 22), 0xffb4b4b4u) << "pointer";
}

TEST (KwCLAF_BpKnob, ValueBoxNamePointerAndInactiveTrack)
{
    // 80 x 100: name strip 10, R = 39, centre (40, 41.8), span 70.2, name from y 66.
    EXPECT_EQ (KwCLAF_BpKnob::valueTextBox (80, 100), juce::Rectangle<int> (17, 25, 46, 34));
    // A box this small would get a negative size from the margins alone, so width and height must
    // stop at 0.
    EXPECT_EQ (KwCLAF_BpKnob::valueTextBox (2, 2).getWidth(), 0) << "tiny knobs keep a non-negative box";
    EXPECT_EQ (KwCLAF_BpKnob::valueTextBox (2, 2).getHeight(), 0);

    juce::SharedResourcePointer<KwCLAF_BpKnob> look;
    TestKnob knob ("BP1");
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff0000ff));
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (green));
    // Four wide digits make the value text long enough to show whether it stays within its box.
    knob.textFromValueFunction = [] (double) { return juce::String ("8888"); };

    // Recognises the green text by its channels, so that antialiased edges count too. The blue
    // track fails on green and the pale pointer fails on red.
    const auto isText = [] (juce::Colour c) { return c.getAlpha() > 0 && c.getGreen() > 100 && c.getRed() < 100; };
    const auto isPointer = [] (juce::Colour c) { return c.getARGB() == 0xffeaeae1u; };
    const juce::Rectangle<int> valueBox (17, 25, 46, 34);

    auto image = render (*look, knob, 80, 100);
    EXPECT_GT (countPixels (image, valueBox, isText), 20) << "value text";
    EXPECT_GT (countPixels (image, { 0, 66, 80, 34 }, isText), 10) << "name";
    // Only rows above 66 are scanned, because the name below uses the same text colour and would
    // be counted.
    int outside = 0;
    for (int y = 0; y < 66; ++y)
        for (int x = 0; x < 80; ++x)
            if (! valueBox.contains (x, y) && isText (image.getPixelAt (x, y)))
                ++outside;
    EXPECT_EQ (outside, 0) << "no text outside the value box above the name";
    EXPECT_EQ (pixel (image, 39, 7), 0xffeaeae1u) << "pointer block inside the track";
    EXPECT_EQ (pixel (image, 39, 12), 0u) << "below the block";
    int trackAlpha = 0;
    // A radius of 39 about x = 40 meets this row near the column boundary x = 1, so the line's
    // coverage may be split between columns. The strongest of the three is taken.
    for (int x = 0; x < 3; ++x)
        trackAlpha = juce::jmax (trackAlpha, static_cast<int> (image.getPixelAt (x, 41).getAlpha()));
    EXPECT_GE (trackAlpha, 0xb0);

    knob.set ("Mod1", 1.0);
    knob.set ("mod1trkcolor", "ffff0000");
    knob.setValue (0.0, juce::dontSendNotification);
    image = render (*look, knob, 80, 100);
    // The ring is centred on 40 - 0.9 x 39 = 4.9, and its width covers column 5.
    EXPECT_EQ (pixel (image, 5, 41), red) << "ring at 0.9 R";

    knob.setName ("----");
    image = render (*look, knob, 80, 100);
    EXPECT_EQ (countPixels (image, image.getBounds(), isText), 0);
    EXPECT_EQ (countPixels (image, image.getBounds(), isPointer), 0);
    // Mod1 and its colour are still set, so only the missing assignment can have removed the ring.
    EXPECT_EQ (pixel (image, 5, 41), 0u) << "no ring";
    trackAlpha = 0;
    for (int x = 0; x < 3; ++x)
        trackAlpha = juce::jmax (trackAlpha, static_cast<int> (image.getPixelAt (x, 41).getAlpha()));
    // The inactive track has to be fainter than the 0xb0 asked for above but still visible, hence
    // a bound on each side.
    EXPECT_LE (trackAlpha, 0x80);
    EXPECT_GE (trackAlpha, 0x50);
}

TEST (KwCLAF_ModKnob, AddIconNameAndBlinkFaces)
{
    juce::SharedResourcePointer<KwCLAF_ModKnob> look;
    EXPECT_EQ (look->getAddIconPath().getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 1200.0f, 1200.0f));
    // The icon is one path whose plus is cut out, so whatever lies behind it shows through. That
    // is why the probes below expect the background colour in the middle.
    EXPECT_TRUE (look->getAddIconPath().contains (300.0f, 300.0f));
    EXPECT_FALSE (look->getAddIconPath().contains (600.0f, 600.0f)) << "the plus is a hole";

    const auto background = juce::Colour (0xff202020);
    const auto outline = juce::Colour (0xff909090);
    TestKnob slot ("Mod");
    slot.setColour (juce::Slider::backgroundColourId, background);
    slot.setColour (juce::Slider::rotarySliderOutlineColourId, outline);
    slot.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff303030));
    slot.setColour (juce::Slider::textBoxTextColourId, juce::Colour (white));

    // 12 x 12, the amount knob of the default knob's 14-pixel slots.
    auto small = render (*look, slot, 12, 12);
    // No modsrc has been set yet, so the slot counts as unassigned and shows the add icon. At this
    // smallest size the top edge and the plus must still be distinct pixels.
    EXPECT_EQ (pixel (small, 6, 1), outline.getARGB()) << "add icon";
    EXPECT_EQ (pixel (small, 6, 6), background.getARGB()) << "the plus-shaped hole";

    // 20 x 20, the amount knob of a 22-pixel slot: disc (0.5, 0.5, 19, 19).
    auto image = render (*look, slot, 20, 20);
    EXPECT_EQ (pixel (image, 10, 2), outline.getARGB()) << "add icon";
    // This pixel is diagonally off the centre, between two arms of the plus, where the icon is
    // solid.
    EXPECT_EQ (pixel (image, 6, 6), outline.getARGB());
    EXPECT_EQ (pixel (image, 10, 10), background.getARGB()) << "the plus-shaped hole";

    slot.set ("modsrc", "1");
    image = render (*look, slot, 20, 20);
    EXPECT_EQ (pixel (image, 5, 5), juce::Colour (0xff303030).darker (0.1f).getARGB()) << "disc behind the name";
    // The digit 1 is narrow, so only the middle columns are searched. The brightness limit
    // separates the white text from the dark disc.
    EXPECT_GT (countPixels (image, { 8, 4, 4, 12 }, [] (juce::Colour c) { return c.getBrightness() > 0.8f; }), 4)
        << "the name";

    // Assigned but disabled: the add icon as an outline only.
    slot.setEnabled (false);
    // The source is still assigned, yet being disabled takes priority over the name. The solid
    // part probed at (6, 6) before is now empty, and some outline must remain in the top rows.
    image = render (*look, slot, 20, 20);
    EXPECT_EQ (pixel (image, 6, 6), background.getARGB());
    EXPECT_EQ (pixel (image, 10, 10), background.getARGB());
    EXPECT_GT (countPixels (image, { 0, 0, 20, 3 }, [&] (juce::Colour c) { return c != background; }), 0);

    // The blink face wins over everything, also when disabled; a negative indicator does not blink.
    slot.set ("indicator", 1);
    // The slot is still disabled at this point, which shows that the blink face is chosen before
    // the enabled state is considered.
    image = render (*look, slot, 20, 20);
    expectNear (image.getPixelAt (10, 10), juce::Colour (0xffcccccc), 1, "blink disc");
    slot.set ("indicator", -1);
    image = render (*look, slot, 20, 20);
    EXPECT_EQ (pixel (image, 10, 10), background.getARGB());

    // A wide slot centres its disc.
    slot.setEnabled (true);
    // A dash as the source means no assignment, so the add icon returns.
    slot.set ("modsrc", "-");
    image = render (*look, slot, 40, 20);
    // The disc is as large as in the 20 x 20 slot and starts about 10 px further right, so x = 5
    // is outside it. Pixel (16, 5) matches (6, 5) in the square slot.
    EXPECT_EQ (pixel (image, 5, 10), background.getARGB());
    EXPECT_EQ (pixel (image, 16, 5), outline.getARGB());
}

TEST (KwCLAF_ModKnob, AmountRing)
{
    juce::SharedResourcePointer<KwCLAF_ModKnob> look;
    // The two steps must stay separate. Each divides the distance to white, first by 1.05 and then
    // by 1.8, which together is not the same as brighter (0.85).
    const auto ring = juce::Colour (0xff00a960).brighter (0.05f).brighter (0.8f).getARGB();
    const auto disc = juce::Colour (0xff303030).darker (0.1f).getARGB();

    // One amount and polarity (0 unipolar, 1 bipolar) with the colours expected at 12, 3, 6 and 9
    // o'clock. The disc colour means that no ring passes that probe.
    struct Case
    {
        const char* what;
        double amount;
        int polarity;
        juce::uint32 top, right, bottom, left;
    };

    // 40 x 40: ring band 12.8 .. 15.1 px about (20, 20).
    const Case cases[] = {
        { "unipolar full amount runs clockwise from the top, short of the bottom", 1.0, 0, disc, ring, disc, disc },
        { "unipolar negative amount runs the other way", -1.0, 0, disc, disc, disc, ring },
        { "unipolar middle draws nothing", 0.0, 0, disc, disc, disc, disc },
        { "bipolar positive amount about the top", 0.5, 1, ring, disc, disc, disc },
        { "bipolar negative amount about the bottom", -0.5, 1, disc, disc, ring, disc },
    };

    for (const auto& c : cases)
    {
        TestKnob slot ("Mod");
        // The range must be set before the value, because Slider limits a value to its range and
        // -1 would otherwise be raised to the default minimum of 0.
        slot.setRange (-1.0, 1.0);
        // This track is longer than the other knobs' and leaves a gap of 0.1 pi at the bottom.
        // Even the full unipolar amount ends 0.05 pi before 6 o'clock, so the bottom probe stays
        // clear.
        slot.setRotaryParameters (juce::MathConstants<float>::pi * 1.05f, juce::MathConstants<float>::pi * 2.95f, true);
        slot.setValue (c.amount, juce::dontSendNotification);
        slot.setColour (juce::Slider::trackColourId, juce::Colour (0xff00a960));
        slot.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff303030));
        // Without a source the look would draw the add icon instead of the disc and its ring.
        slot.set ("modsrc", "X1");
        slot.set ("polindex", c.polarity);

        const auto image = render (*look, slot, 40, 40);
        // The band covers 4.9 to 7.2 from the left or top edge and 32.8 to 35.1 on the opposite
        // sides, so pixels 6 and 33 lie fully inside it.
        EXPECT_EQ (pixel (image, 20, 6), c.top) << c.what;
        EXPECT_EQ (pixel (image, 33, 20), c.right) << c.what;
        EXPECT_EQ (pixel (image, 20, 33), c.bottom) << c.what;
        EXPECT_EQ (pixel (image, 6, 20), c.left) << c.what;
    }
}
