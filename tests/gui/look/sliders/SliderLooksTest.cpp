// The slider, multi-slider and number-box looks drawn headless into images at the panels' sizes.
// Probes sit on whole pixels away from antialiased edges and text; hover states need a real
// pointer and are checked in the window tests.

#include "gui/look/sliders/KwCLAF_BarSlider.h"
#include "gui/look/sliders/KwCLAF_HoriSlider.h"
#include "gui/look/sliders/KwCLAF_HoriSlider2.h"
#include "gui/look/sliders/KwCLAF_MSlider.h"
#include "gui/look/sliders/KwCLAF_Numbox.h"
#include "gui/look/sliders/KwCLAF_RangeSlider.h"
#include "gui/look/sliders/KwCLAF_RangeSlider2.h"

#include "tests/support/ButtonPainter.h"

#include <gtest/gtest.h>

namespace
{
constexpr juce::uint32 black = 0xff000000, blue = 0xff0000ff, red = 0xffff0000, green = 0xff00ff00;

juce::uint32 argb (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}

bool isRed (juce::Colour c)
{
    return c.getRed() > 200 && c.getGreen() < 60 && c.getBlue() < 60;
}

/** The first and last index along a row (or a column) whose pixel passes the test; (-1, -1)
    when none does. */
std::pair<int, int> span (const juce::Image& image, int index, bool alongRow, const std::function<bool (juce::Colour)>& test)
{
    int first = -1, last = -1;
    const int length = alongRow ? image.getWidth() : image.getHeight();
    for (int i = 0; i < length; ++i)
        if (test (alongRow ? image.getPixelAt (i, index) : image.getPixelAt (index, i)))
        {
            if (first < 0)
                first = i;
            last = i;
        }
    return { first, last };
}

std::pair<int, int> spanInRow (const juce::Image& image, int y, const std::function<bool (juce::Colour)>& test)
{
    return span (image, y, true, test);
}

std::pair<int, int> spanInColumn (const juce::Image& image, int x, const std::function<bool (juce::Colour)>& test)
{
    return span (image, x, false, test);
}

using ButtonPainter::count;

/** A slider coloured so every part of the looks shows in its own colour. */
struct ColouredSlider : juce::Slider
{
    ColouredSlider (SliderStyle style, juce::LookAndFeel& look, int w, int h)
    {
        setSliderStyle (style);
        setTextBoxStyle (NoTextBox, true, 0, 0);
        setRange (0.0, 1.0);
        setLookAndFeel (&look);
        setColour (backgroundColourId, juce::Colour (black));
        setColour (rotarySliderOutlineColourId, juce::Colour (blue));
        setColour (thumbColourId, juce::Colour (red));
        setColour (trackColourId, juce::Colour (green));
        setColour (textBoxBackgroundColourId, juce::Colour (blue));
        setSize (w, h);
    }

    ~ColouredSlider() override { setLookAndFeel (nullptr); }

    juce::Image snapshot() { return createComponentSnapshot (getLocalBounds(), false); }
};
} // namespace

TEST (LineSliders, ThumbStaysSevenPercentInFromEitherEnd)
{
    juce::SharedResourcePointer<KwCLAF_HoriSlider2> barLook;
    juce::SharedResourcePointer<KwCLAF_HoriSlider> circleLook;

    struct Case
    {
        juce::LookAndFeel* look;
        const char* name;
        int thumbHeight; // rows of pure thumb colour at the thumb's centre column
    };
    const Case cases[] = { { &*barLook, "bar", 12 }, { &*circleLook, "circle", 13 } };

    for (const auto& c : cases)
    {
        ColouredSlider slider (juce::Slider::LinearHorizontal, *c.look, 200, 20);
        for (double value : { 0.0, 1.0 })
        {
            slider.setValue (value);
            const auto image = slider.snapshot();
            const auto [first, last] = spanInRow (image, 10, isRed);
            ASSERT_GE (first, 0) << c.name;
            EXPECT_NEAR ((first + last + 1) / 2.0, value == 0.0 ? 14.0 : 186.0, 1.0) << c.name << value;

            // 60 % of the height for the bar; a circle 0.75 of the height, inside its dark rim.
            const auto [top, bottom] = spanInColumn (image, (first + last) / 2, isRed);
            EXPECT_NEAR (bottom - top + 1, c.thumbHeight, 1) << c.name;
        }

        // The track line and the background, and no thumb, when disabled.
        slider.setEnabled (false);
        const auto image = slider.snapshot();
        EXPECT_EQ (count (image, isRed), 0) << c.name;
        EXPECT_EQ (argb (image, 100, 10), blue) << c.name;
        EXPECT_EQ (argb (image, 100, 2), black) << c.name;
    }
}

TEST (RangeSliders, RangeBoxGripsAndPointers)
{
    juce::SharedResourcePointer<KwCLAF_RangeSlider> boxLook;
    juce::SharedResourcePointer<KwCLAF_RangeSlider2> pointerLook;

    {
        ColouredSlider slider (juce::Slider::TwoValueHorizontal, *boxLook, 200, 20);
        slider.setMinAndMaxValues (0.25, 0.75);
        auto image = slider.snapshot();

        // The range between the thumbs at alpha 0x99 over the background; grips cut into the thumbs.
        const auto range = image.getPixelAt (100, 3);
        EXPECT_NEAR (range.getRed(), 0x99, 1);
        EXPECT_EQ (range.getGreen(), 0);
        const auto [first, last] = spanInRow (image, 3, [] (juce::Colour c) { return c.getRed() > 100; });
        EXPECT_GT (first, 20);
        EXPECT_LT (last, 180);

        slider.setEnabled (false);
        image = slider.snapshot();
        EXPECT_EQ (count (image, [] (juce::Colour c) { return c.getRed() > 0; }), 0) << "no range box when disabled";

        // Three pixels high: only the background.
        slider.setEnabled (true);
        slider.setSize (200, 3);
        image = slider.snapshot();
        EXPECT_EQ (count (image, [] (juce::Colour c) { return c.getARGB() != black; }), 0);
    }

    {
        ColouredSlider slider (juce::Slider::TwoValueHorizontal, *pointerLook, 200, 24);
        slider.setColour (juce::Slider::backgroundColourId, juce::Colour (blue));
        slider.setMinAndMaxValues (0.25, 0.75);
        auto image = slider.snapshot();
        EXPECT_EQ (argb (image, 100, 12), green) << "the range line";
        EXPECT_GT (count (image, isRed), 20) << "the pointers";
        EXPECT_EQ (image.getPixelAt (100, 5).getAlpha(), 0) << "no background fill";

        slider.setEnabled (false);
        image = slider.snapshot();
        EXPECT_EQ (count (image, isRed) + count (image, [] (juce::Colour c) { return c.getGreen() > 0; }), 0);
        EXPECT_EQ (image.getPixelAt (100, 12).withAlpha (1.0f).getARGB(), blue) << "the thin track remains";
    }
}

TEST (BarSlider, FillsTheBoxByTheValue)
{
    juce::SharedResourcePointer<KwCLAF_BarSlider> look;
    ColouredSlider slider (juce::Slider::RotaryHorizontalVerticalDrag, look.get(), 100, 20);

    struct Case
    {
        double value;
        juce::uint32 left, right; // inside the box at x 10 and x 90
    };
    const Case cases[] = { { 0.0, blue, blue }, { 0.5, green, blue }, { 1.0, green, green } };

    for (const auto& c : cases)
    {
        slider.setValue (c.value);
        const auto image = slider.snapshot();
        EXPECT_EQ (argb (image, 10, 10), c.left) << c.value;
        EXPECT_EQ (argb (image, 90, 10), c.right) << c.value;
        // The outline stays on top, also over a full bar.
        EXPECT_GT (image.getPixelAt (50, 0).getBlue(), image.getPixelAt (50, 0).getGreen()) << c.value;
    }

    slider.setEnabled (false);
    const auto faded = slider.snapshot().getPixelAt (90, 10);
    EXPECT_EQ (faded.getRed(), 0);
    EXPECT_NEAR (faded.getBlue(), 0x66, 1) << "the box at alpha 0x66 over black, no bar";
    EXPECT_EQ (faded.getGreen(), 0);
}

namespace
{
/** One step of the step editor, 40 x 100, drawn with the track the whole height. */
struct Step : juce::Slider
{
    explicit Step (KwCLAF_MSlider& stepLook) : look (stepLook)
    {
        setSliderStyle (LinearVertical);
        setRange (0.0, 1.0);
        setSize (40, 100);
        setColour (thumbColourId, juce::Colour (0xffffffff));
        getProperties().set ("bgcolor", "ff00ff00");
    }

    juce::Image draw (double value)
    {
        setValue (value, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 40, 100, true);
        juce::Graphics g (image);
        const float pos = static_cast<float> ((1.0 - value) * 100.0);
        look.drawLinearSlider (g, 0, 0, 40, 100, pos, 0.0f, 100.0f, LinearVertical, *this);
        return image;
    }

    KwCLAF_MSlider& look;
};

const juce::uint32 cell = 0xff1d1d1d;
const juce::Colour stepColour = juce::Colour (0xffffffff).withAlpha (static_cast<juce::uint8> (204));

bool isLit (juce::Colour c)
{
    return c.getRed() > 0x80;
}

/** The step colour at alpha 204 over the cell, or brighter where outline and fill overlap. */
bool isFilled (juce::Colour c)
{
    return c.getRed() >= 0xcc;
}

bool isTouched (juce::Colour c)
{
    return c.getRed() > 0x30;
}
} // namespace

TEST (MSlider, WidthFollowsGateAndTiedSteps)
{
    juce::SharedResourcePointer<KwCLAF_MSlider> look;
    Step step (*look);

    struct Case
    {
        juce::var gate, tied;
        int width;
    };
    const Case cases[] = {
        { {}, {}, 40 },      // gate missing: the full width
        { 0.0, 0.0, 20 },    // half the width
        { 0.0, 1.0, 30 },    // one tied step: three quarters
        { 0.5, 0.0, 30 },    // half the trimmed half
    };
    for (const auto& c : cases)
    {
        step.getProperties().remove ("gate");
        step.getProperties().remove ("numconnect");
        if (! c.gate.isVoid())
            step.getProperties().set ("gate", c.gate);
        if (! c.tied.isVoid())
            step.getProperties().set ("numconnect", c.tied);

        const auto image = step.draw (1.0);
        const auto [first, last] = spanInRow (image, 50, isLit);
        EXPECT_EQ (first, 0) << c.width;
        EXPECT_NEAR (last + 1, c.width, 1) << c.width;
    }

    // The border is "bgcolor", the cell dark.
    const auto image = step.draw (0.0);
    const auto border = image.getPixelAt (20, 0);
    EXPECT_GT (border.getGreen(), 0x80) << "the hairline border's outer half";
    EXPECT_LT (border.getRed(), 0x20);
    EXPECT_EQ (argb (image, 20, 50), cell);
}

TEST (MSlider, OutputPolarityShapeAndDisabledColour)
{
    juce::SharedResourcePointer<KwCLAF_MSlider> look;
    Step step (*look);

    // Output 0: the outline of the block, no fill. At 0.795 the top edge is 20.5, a whole row.
    step.getProperties().set ("output", 0.0);
    auto image = step.draw (0.795);
    EXPECT_EQ (argb (image, 20, 60), cell);
    EXPECT_TRUE (isFilled (image.getPixelAt (20, 20))) << "the block's top edge";

    // Output 0.5: the lower half of the bar is filled.
    step.getProperties().set ("output", 0.5);
    image = step.draw (0.8);
    EXPECT_EQ (argb (image, 20, 40), cell);
    EXPECT_TRUE (isFilled (image.getPixelAt (20, 80)));

    // Bipolar: the middle hairline at 0.5; a bar from the middle down at 0.25 and up at 0.75.
    step.getProperties().set ("output", 1.0);
    step.getProperties().set ("biflag", 1);
    image = step.draw (0.5);
    EXPECT_EQ (count (image, isTouched), 80) << "half a pixel high about the middle line";
    EXPECT_TRUE (isTouched (image.getPixelAt (20, 49)) && isTouched (image.getPixelAt (20, 50)));

    struct Case
    {
        double value;
        int filledRow, emptyRow;
    };
    const Case cases[] = { { 0.25, 60, 80 }, { 0.25, 70, 40 }, { 0.75, 40, 60 }, { 0.75, 30, 20 } };
    for (const auto& c : cases)
    {
        image = step.draw (c.value);
        EXPECT_TRUE (isFilled (image.getPixelAt (20, c.filledRow))) << c.value << " row " << c.filledRow;
        EXPECT_EQ (argb (image, 20, c.emptyRow), cell) << c.value << " row " << c.emptyRow;
    }

    // A falling shape hangs upside down below the middle: full height at its left end, nothing
    // at its right end.
    step.getProperties().set ("shape", 1);
    image = step.draw (0.0);
    EXPECT_TRUE (isFilled (image.getPixelAt (3, 95)));
    EXPECT_EQ (argb (image, 36, 95), cell);

    // A shape the table does not hold: the cell and its border only.
    step.getProperties().set ("shape", 9);
    image = step.draw (0.25);
    EXPECT_EQ (count (image, isTouched), 0);
    EXPECT_GT (image.getPixelAt (20, 0).getGreen(), 0x80);

    // Disabled: the step colour darkened to 1/3.5 (0xff -> 72), at alpha 204.
    step.getProperties().set ("shape", 0);
    step.getProperties().set ("biflag", 0);
    step.setEnabled (false);
    const auto expected = juce::Colour (cell).overlaidWith (juce::Colour (0xff484848).withAlpha (static_cast<juce::uint8> (204)));
    const auto probe = step.draw (1.0).getPixelAt (20, 50);
    EXPECT_NEAR (probe.getRed(), expected.getRed(), 2);
    EXPECT_NEAR (probe.getBlue(), expected.getBlue(), 2);
}

namespace
{
struct NumberBox : juce::Slider
{
    explicit NumberBox (KwCLAF_Numbox& look, int w = 100, int h = 20)
    {
        setSliderStyle (RotaryHorizontalVerticalDrag);
        setTextBoxStyle (NoTextBox, true, 0, 0);
        setRange (0.0, 1.0);
        setLookAndFeel (&look);
        textFromValueFunction = [] (double) { return juce::String ("8"); };
        setColour (textBoxBackgroundColourId, juce::Colour (blue));
        setColour (textBoxOutlineColourId, juce::Colour (green));
        setColour (textBoxTextColourId, juce::Colour (0xffffffff));
        setColour (thumbColourId, juce::Colour (red));
        setSize (w, h);
    }

    ~NumberBox() override { setLookAndFeel (nullptr); }

    juce::Image snapshot() { return createComponentSnapshot (getLocalBounds(), false); }
};
} // namespace

TEST (Numbox, BarInsetFollowsTheHeight)
{
    EXPECT_NEAR (KwCLAF_Numbox::barInset (16), 1.05f, 1.0e-5f);
    EXPECT_FLOAT_EQ (KwCLAF_Numbox::barInset (200), 8.0f);
    EXPECT_FLOAT_EQ (KwCLAF_Numbox::barInset (10), 1.0f);
}

TEST (Numbox, BarFromTheLeftOrTheMiddle)
{
    juce::SharedResourcePointer<KwCLAF_Numbox> look;
    NumberBox box (*look);

    struct Case
    {
        bool bipolar;
        double value;
        juce::uint32 left, right; // at x 8 and x 92, beside the text
    };
    const Case cases[] = {
        { false, 0.0, blue, blue }, { false, 0.5, red, blue }, { false, 1.0, red, red },
        { true, 0.5, blue, blue },  { true, 0.0, red, blue },  { true, 1.0, blue, red },
    };
    for (const auto& c : cases)
    {
        box.getProperties().set ("biflag", c.bipolar ? 1.0 : 0.0);
        box.setValue (c.value);
        const auto image = box.snapshot();
        EXPECT_EQ (argb (image, 8, 10), c.left) << c.bipolar << c.value;
        EXPECT_EQ (argb (image, 92, 10), c.right) << c.bipolar << c.value;
        EXPECT_EQ (image.getPixelAt (50, 0).getGreen(), 0) << "no outline unless asked";
    }

    // The text stays readable over a full bar: white glyph pixels inside the red bar.
    box.getProperties().set ("biflag", 0.0);
    box.setValue (1.0);
    EXPECT_GT (count (box.snapshot(), [] (juce::Colour c) { return c.getRed() == 0xff && c.getGreen() > 0xc0 && c.getBlue() > 0xc0; }), 10);

    // Disabled: the box and its outline only.
    box.getProperties().set ("outline", 1);
    box.setEnabled (false);
    const auto image = box.snapshot();
    EXPECT_EQ (count (image, [] (juce::Colour c) { return c.getRed() > 0; }), 0) << "no text, no bar";
    EXPECT_EQ (image.getPixelAt (50, 0).getGreen(), 0xff) << "the outline straddles the edge";
}
