// The text, mode and waveform button looks, drawn headless at the sizes the panels use. Captions
// are found by colour, shapes by where their pixels lie.

#include "gui/look/KnobPathHelper.h"
#include "gui/look/buttons/KwCLAF_AbButton.h"
#include "gui/look/buttons/waveform/KwCLAF_BbpWaveformButton.h"
#include "gui/look/buttons/KwCLAF_FiltTypeButton.h"
#include "gui/look/buttons/KwCLAF_FilterModeButton.h"
#include "gui/look/buttons/KwCLAF_GridButton.h"
#include "gui/look/buttons/KwCLAF_MacroButton.h"
#include "gui/look/buttons/KwCLAF_ModSelButton.h"
#include "gui/look/buttons/KwCLAF_PosOrNegButton.h"
#include "gui/look/buttons/KwCLAF_PrePostButton.h"
#include "gui/look/buttons/KwCLAF_ShapeButton.h"
#include "gui/look/buttons/KwCLAF_SyncButton.h"
#include "gui/look/buttons/waveform/KwCLAF_WaveformButton.h"
#include "gui/look/buttons/waveform/KwCLAF_WaveformButton2.h"
#include "tests/support/ButtonPainter.h"

#include <gtest/gtest.h>

using namespace ButtonPainter;

namespace
{
// Compares two pictures pixel by pixel, up to 8 levels apart in each channel so that small
// antialiasing differences pass. With mirrored set, b is read from right to left: in a 40 px
// picture, x 0 of a meets x 39 of b. The size comes from a, so both pictures must have the same
// dimensions.
bool samePicture (const juce::Image& a, const juce::Image& b, bool mirrored = false)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y);
            const auto q = b.getPixelAt (mirrored ? a.getWidth() - 1 - x : x, y);
            if (std::abs (p.getRed() - q.getRed()) > 8 || std::abs (p.getGreen() - q.getGreen()) > 8
                || std::abs (p.getBlue() - q.getBlue()) > 8 || std::abs (p.getAlpha() - q.getAlpha()) > 8)
                return false;
        }
    return true;
}

/** Only the waveform of a waveform button: its pixels in the off text colour, the frame left out. */
juce::Image waveformOnly (const juce::Image& image)
{
    // Starts fully transparent and gets white where the waveform shows, so the comparison sees
    // shape alone and no shading, frame or body.
    juce::Image wave (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (shows (image.getPixelAt (x, y), offText))
                wave.setPixelAt (x, y, juce::Colours::white);
    return wave;
}
} // namespace

// Measures the stroke and placement of one waveform first, then uses whole pictures to establish
// which shape each caption selects in the three looks.
TEST (WaveformButtonLooks, CellStrokeAndWaveforms)
{
    juce::SharedResourcePointer<KwCLAF_WaveformButton> lfo;
    juce::SharedResourcePointer<KwCLAF_WaveformButton2> trePan;
    juce::SharedResourcePointer<KwCLAF_BbpWaveformButton> bbp;

    // At 24 px high: stroke 1.38, the waveform in the box 4 px in from every side.
    TestButton tri ("Tri");
    const auto image = paint (*lfo, tri, 40, 24);
    // The look updates its stroke thickness while painting, so the value belongs to the button
    // painted last and has to be read after paint().
    EXPECT_NEAR (lfo->getIconStrokeThickness(), 1.38f, 1.0e-5f);
    const auto wave = boundsOf (image, offText);
    // The limit is 2 and not 4 because the stroke is centred on the path: half of 1.38 and some
    // antialiasing may fall outside the box.
    EXPECT_GE (wave.getY(), 2);
    EXPECT_LE (wave.getBottom(), 22);
    EXPECT_GE (wave.getX(), 4) << "the triangle keeps its proportions: narrower than the box";
    EXPECT_LE (wave.getRight(), 36);
    // The painting is what counts here: it makes the look work out the stroke for 17 px, which the
    // next line reads.
    EXPECT_EQ (paint (*lfo, tri, 40, 17).getWidth(), 40);
    EXPECT_FLOAT_EQ (lfo->getIconStrokeThickness(), 1.0f) << "17 px and below: the minimum";

    // Which waveform each caption shows, compared as pictures of the waveform alone.
    const auto picture = [] (juce::LookAndFeel& look, const char* caption)
    {
        TestButton button (caption);
        return waveformOnly (paint (look, button, 40, 24));
    };

    // A waveform of the shared set as the looks stroke it: 1.38 wide into (4, 4, 32, 16).
    juce::SharedResourcePointer<WaveformIconPaths> paths;
    const auto stroked = [&paths] (int index)
    {
        juce::Image drawn (juce::Image::ARGB, 40, 24, true);
        juce::Graphics g (drawn);
        // Filled with the same background as the button body, so antialiased edges blend to
        // similar colours and pass the ink test in the same way.
        g.fillAll (juce::Colour (background));
        g.setColour (juce::Colour (offText));
        // The box is the 40 x 24 button with 4 px taken off every side.
        g.strokePath (KnobLook::fittedCopy (paths->waveIcons[(size_t) index], { 4, 4, 32, 16 }, true),
                      juce::PathStrokeType (1.38f));
        return waveformOnly (drawn);
    };

    struct Case
    {
        const char* what;
        juce::Image shown, expected;
        bool mirrored;
    };

    // The same caption means different shapes in different looks: "Up" is an ease for the LFO and
    // a ramp for the barber-pole, and "ExpLog" is a ramp for the LFO and its mirror image for the
    // tremolo-pan. One look's picture therefore serves as the reference for another's.
    const Case cases[] = {
        { "LFO ExpLog: ramp", picture (*lfo, "ExpLog"), picture (*trePan, "Down"), false },
        { "LFO Up: ease", picture (*lfo, "Up"), stroked (3), false },
        { "LFO Rnd: four steps", picture (*lfo, "Rnd"), stroked (7), false },
        { "tremolo-pan ExpLog: ramp mirrored", picture (*trePan, "ExpLog"), picture (*trePan, "Down"), true },
        { "tremolo-pan Sin and Tri as the LFO's", picture (*trePan, "Tri"), picture (*lfo, "Tri"), false },
        { "unknown caption: sine", picture (*lfo, "Saw"), picture (*lfo, "Sin"), false },
        { "empty caption: sine", picture (*trePan, ""), picture (*lfo, "Sin"), false },
        { "barber-pole Up: ramp", picture (*bbp, "Up"), picture (*lfo, "ExpLog"), false },
        { "barber-pole Down: ramp mirrored", picture (*bbp, "Down"), picture (*lfo, "ExpLog"), true },
    };

    for (const auto& c : cases)
    {
        // Two empty pictures would count as equal, so each one must first hold some ink.
        EXPECT_GT (count (c.shown, [] (juce::Colour p) { return p.getAlpha() > 0; }), 20) << c.what;
        EXPECT_TRUE (samePicture (c.shown, c.expected, c.mirrored)) << c.what;
    }

    // Counter-check: if the comparison were too lenient, or every caption drew the same shape, the
    // matches above would mean nothing.
    EXPECT_FALSE (samePicture (picture (*lfo, "ExpLog"), picture (*lfo, "Up"))) << "the pictures tell shapes apart";
    EXPECT_FALSE (samePicture (picture (*lfo, "Sin"), picture (*lfo, "Tri")));
}

TEST (WaveformButtonLooks, FrameFillAndCorners)
{
    juce::SharedResourcePointer<KwCLAF_WaveformButton> lfo;
    juce::SharedResourcePointer<KwCLAF_WaveformButton2> trePan;

    // The frame is the on colour at alpha 0x61, whatever the on colour's own alpha.
    TestButton button ("Sin");
    // A transparent body leaves nothing under the frame, so the alpha read from the image is the
    // frame's own.
    button.setColour (juce::TextButton::buttonColourId, juce::Colour());
    // The alpha of 0x40 is chosen to differ from the expected 0x61, so a look that passed it
    // through, or multiplied the two, would fail.
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x4000ff00));
    auto image = paint (*lfo, button, 40, 24);
    // The middle of the top edge, far from the corners, where the frame covers the pixel evenly.
    const auto frame = image.getPixelAt (20, 0);
    EXPECT_NEAR (frame.getAlpha(), 0x61, 1);
    EXPECT_GT (frame.getGreen(), 250);

    // A connected left edge squares the two left corners; the right ones stay round.
    const auto squareLeft = [] (const juce::Image& picture)
    {
        // The frame's full alpha is 0x61, or 97, so 90 and above means the corner pixel is
        // practically covered; a round corner covers it only in part.
        return picture.getPixelAt (0, 0).getAlpha() >= 90 && picture.getPixelAt (0, 23).getAlpha() >= 90;
    };
    EXPECT_FALSE (squareLeft (image));
    button.setConnectedEdges (juce::Button::ConnectedOnLeft);
    image = paint (*lfo, button, 40, 24);
    EXPECT_TRUE (squareLeft (image));
    EXPECT_LE (image.getPixelAt (39, 0).getAlpha(), 50) << "the right corners stay round";

    // The tremolo-pan frame is "outlinecolor", black when missing.
    TestButton pan ("Sin");
    pan.setColour (juce::TextButton::buttonColourId, juce::Colour());
    // The border is opaque black here, not the translucent on colour that the other look uses.
    EXPECT_EQ (paint (*trePan, pan, 40, 24).getPixelAt (20, 0).getARGB(), 0xff000000u);
    pan.set ("outlinecolor", "ff00ffff");
    EXPECT_EQ (paint (*trePan, pan, 40, 24).getPixelAt (20, 0).getARGB(), 0xff00ffffu);

    // Toggled: on fill and the waveform in the on text colour; toggled but disabled: neither.
    TestButton on ("Tri");
    image = paint (*lfo, on, 40, 24, { true, true });
    EXPECT_EQ (image.getPixelAt (3, 12).getARGB(), onFill);
    EXPECT_GT (count (image, onText), 10);
    // The toggle is still set but must have no effect: the body returns to the off colour and the
    // waveform goes.
    image = paint (*lfo, on, 40, 24, { false, true });
    EXPECT_EQ (image.getPixelAt (3, 12).getARGB(), background);
    EXPECT_EQ (count (image, onText) + count (image, offText), 0);

    // A button 1 px high gets no cell.
    EXPECT_EQ (count (paint (*lfo, on, 40, 1), onFill), 0);
}

TEST (TextButtonLooks, ShapeIconsAndMargins)
{
    juce::SharedResourcePointer<KwCLAF_ShapeButton> look;
    const auto picture = [&look] (const char* caption)
    {
        TestButton button (caption);
        return paint (*look, button, 60, 20);
    };

    // The second check gives the first its weight: since 5 and 6 differ, the look does tell shapes
    // apart, and 9 matching 6 is a real choice.
    EXPECT_TRUE (samePicture (picture ("9"), picture ("6"))) << "9 draws shape 6";
    EXPECT_FALSE (samePicture (picture ("5"), picture ("6")));

    // The flat bar: 0.15 h side margins for a negative number, 0.35 h for 0 or text.
    struct Case
    {
        const char* caption;
        int left;
    };

    // The buttons are 20 high, so the margins are 0.15 * 20 = 3 and 0.35 * 20 = 7, which puts the
    // right ends at 57 and 53.
    for (const auto& c : { Case { "-2", 3 }, Case { "0", 7 }, Case { "flat", 7 } })
    {
        const auto bar = boundsOf (picture (c.caption), offText);
        EXPECT_NEAR (bar.getX(), c.left, 1) << c.caption;
        EXPECT_NEAR (bar.getRight(), 60 - c.left, 1) << c.caption;
        EXPECT_LE (bar.getHeight(), 4) << c.caption << ": a flat bar";
    }
}

// Runs eight looks through one table. Each case probes exact body colours and then counts caption
// or icon pixels, so a wrong fill and a wrong text colour are reported separately.
TEST (TextButtonLooks, FacesInTheirStates)
{
    juce::SharedResourcePointer<KwCLAF_FilterModeButton> mode;
    juce::SharedResourcePointer<KwCLAF_AbButton> ab;
    juce::SharedResourcePointer<KwCLAF_PosOrNegButton> posNeg;
    juce::SharedResourcePointer<KwCLAF_MacroButton> macro;
    juce::SharedResourcePointer<KwCLAF_ModSelButton> modSel;
    juce::SharedResourcePointer<KwCLAF_FiltTypeButton> filtType;
    juce::SharedResourcePointer<KwCLAF_SyncButton> sync;
    juce::SharedResourcePointer<KwCLAF_GridButton> grid;

    struct Case
    {
        const char* what;
        juce::LookAndFeel& look;
        const char* caption;
        int w, h;
        State state;
        std::vector<std::pair<juce::Point<int>, juce::uint32>> probes;
        // A third value, 0xffffffff, skips the count. The plus/minus cases need it because their
        // halves are filled with the two text colours themselves, so a count would say nothing
        // about the signs.
        juce::uint32 textColour; // at least a few pixels of it, or 0: none of either text colour
    };

    // Disabled cases are toggled as well, to show that the off body wins. For A/B the probes at y
    // 5 and y 24 lie in the upper and lower half of a 30 px button, so toggling has to swap their
    // colours. The 1 px wide filter button expects 0: no body is painted.
    const Case cases[] = {
        { "mode LP on", *mode, "LP", 40, 24, { true, true }, { { { 2, 2 }, onFill } }, onText },
        { "mode unknown", *mode, "PEAK", 40, 24, {}, { { { 2, 2 }, background } }, 0 },
        { "mode disabled", *mode, "LP", 40, 24, { false, true, false, true }, { { { 2, 2 }, background }, { { 0, 12 }, background } }, 0 },
        { "mode hovered: frame", *mode, "BP", 40, 24, { true, false, false, true }, { { { 0, 12 }, onFill } }, offText },
        { "A/B off: A half light", *ab, "", 40, 30, {}, { { { 5, 5 }, 0xffd0d0d0u }, { { 5, 24 }, background } }, onText },
        { "A/B on: B half light", *ab, "", 40, 30, { true, true }, { { { 5, 5 }, background }, { { 5, 24 }, 0xffd0d0d0u } }, onText },
        { "plus/minus off", *posNeg, "", 40, 20, {}, { { { 3, 3 }, offText }, { { 36, 3 }, onText } }, 0xffffffff },
        { "plus/minus on: swapped", *posNeg, "", 40, 20, { true, true }, { { { 3, 3 }, onText }, { { 36, 3 }, offText } }, 0xffffffff },
        { "macro on", *macro, "Macro", 60, 40, { true, true }, { { { 1, 20 }, 0xff000000u }, { { 30, 5 }, onFill } }, onText },
        { "macro disabled", *macro, "Macro", 60, 40, { false, true }, { { { 30, 5 }, background } }, 0 },
        { "unit selector held down", *modSel, "LFO", 60, 30, { true, false, true }, { { { 30, 4 }, onFill } }, onText },
        { "filter type on", *filtType, "SVF", 60, 20, { true, true }, { { { 2, 10 }, onFill } }, onText },
        { "filter type 1 px wide", *filtType, "SVF", 1, 20, { true, true }, { { { 0, 10 }, 0 } }, 0 },
        { "sync on", *sync, "", 30, 30, { true, true }, { { { 2, 15 }, onFill } }, onText },
        { "sync disabled", *sync, "", 30, 30, { false, true }, { { { 2, 15 }, background } }, 0 },
        { "grid cell on", *grid, "", 20, 20, { true, true }, { { { 10, 10 }, onText }, { { 0, 0 }, background } }, onText },
        { "grid cell off", *grid, "", 20, 20, {}, { { { 10, 10 }, offText } }, offText },
    };

    for (const auto& c : cases)
    {
        TestButton button (c.caption);
        const auto image = paint (c.look, button, c.w, c.h, c.state);

        for (const auto& [at, colour] : c.probes)
            EXPECT_EQ (image.getPixelAt (at.x, at.y).getARGB(), colour) << c.what << " at " << at.toString();

        if (c.textColour == 0)
        {
            EXPECT_EQ (count (image, onText) + count (image, offText), 0) << c.what;
        }
        else if (c.textColour != 0xffffffff)
        {
            // A few pixels in the exact colour are enough, because thin glyphs consist largely of
            // blended edge pixels.
            EXPECT_GT (count (image, c.textColour), 3) << c.what;
        }
    }

    // The sync body has square corners unless "corner" says otherwise.
    TestButton corners ("");
    // A white body over a transparent background turns the corner's alpha into a measure of how
    // much of that pixel the body covers.
    corners.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffffffff));
    corners.set ("bgcolor", "00000000");
    EXPECT_GT (paint (*sync, corners, 30, 30).getPixelAt (0, 0).getAlpha(), 150);
    corners.set ("corner", 6);
    EXPECT_LT (paint (*sync, corners, 30, 30).getPixelAt (0, 0).getAlpha(), 30);
}

// Finds the knob and the caption by their colours and checks the side each one lies on, in both
// positions and on a very wide switch.
TEST (TextButtonLooks, PrePostSwitchSidesAndKnobWidth)
{
    juce::SharedResourcePointer<KwCLAF_PrePostButton> look;

    struct Case
    {
        bool on;
        int w;
    };

    // The 200 px case shows that the knob's width is tied to its height and does not grow with the
    // switch.
    for (const auto& c : { Case { true, 60 }, Case { false, 60 }, Case { true, 200 } })
    {
        TestButton button;
        const auto image = paint (*look, button, c.w, 20, { true, c.on });
        // The knob has the on colour in both positions, so the same search finds it whether the
        // switch is on or off.
        const auto knob = boundsOf (image, onFill);
        const auto caption = boundsOf (image, offText);
        const auto what = juce::String (c.on ? "on " : "off ") + juce::String (c.w);

        // H = 18, s = 2.7: the knob is 12.6 high and at most 1.1 times that wide.
        EXPECT_NEAR (knob.getHeight(), 13, 1) << what;
        // 1.1 times 12.6 is 13.9; a knob of that width that starts between pixels touches up to 15
        // columns, and the limit of 16 leaves one to spare.
        EXPECT_LE (knob.getWidth(), 16) << what;
        EXPECT_GE (knob.getWidth(), 13) << what;

        if (c.on)
        {
            // The switch body starts 1 px in and the knob another 2.7, so it ends at w - 3.7, and
            // its last partly covered pixel gives a right edge of w - 3.
            EXPECT_NEAR (knob.getRight(), c.w - 3, 1) << what << ": knob at the right";
            // The text starts a tenth of the inner width in: 1 + 5.8 gives 6 at 60 px, and 1 +
            // 19.8 gives 20 at 200 px.
            EXPECT_NEAR (caption.getX(), static_cast<int> (1 + 0.1 * (c.w - 2)), 2) << what << ": \"Post\" at the left";
            EXPECT_LT (caption.getRight(), knob.getX()) << what;
        }
        else
        {
            // The mirror of the case above: 1 + 2.7 = 3.7, so the first column the knob touches is
            // 3.
            EXPECT_NEAR (knob.getX(), 3, 1) << what << ": knob at the left";
            EXPECT_GT (caption.getX(), knob.getRight()) << what << ": \"Pre\" at the right";
        }
    }
}
