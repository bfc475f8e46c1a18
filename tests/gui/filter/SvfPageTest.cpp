/*
 * Tests the state-variable filter page: its response curve, the frequency grid behind it, the
 * draggable handle, and loading, resetting and layout. Curves are drawn either from coefficient
 * lists handed straight to the display or from the running engine, whose response goes from
 * processBlock through the publisher to the display's copy timer. Hand-offs that would otherwise
 * wait for a timer or an asynchronous update are mostly called directly, in the order the data
 * travels. Parameters are read back from the processor's state, so a test sees what a control
 * really set.
 */
#include "core/KWCorvelAudioProcessor.h"
#include "base/ValueTexts.h"
#include "gui/filter/Filter_SvfPanel.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseEvents.h"
#include "tests/support/TestStateBinder.h"

#include <gtest/gtest.h>

namespace
{
/** The state-variable page of a fresh processor, at a size where the display is 200 x 100 inside. */
class SvfPageTest : public testing::Test
{
protected:
    // The page is built from the processor and the binder, so both must come before it, and
    // display refers to a member of the page.
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    Filter_SvfPanel page { processor.state, processor.filtermain, &stateBinder, &processor.filterData };
    Filter_SvfDispPanel& display = page.display;

    // Gives the value in the parameter's own units, so the range A1_h0 reads 0 to 2. The id must
    // exist, since getRawParameterValue returns null for an unknown one and it is dereferenced
    // here.
    float parameter (const char* id) { return processor.state.getRawParameterValue (id)->load(); }

    /** The curve's y for a flat gain, as the display maps it. */
    static float levelY (float gain, float h)
    {
        const auto m = std::min (gain, 23.9f);
        // 0.063096 is the gain at -24 dB. Smaller gains go straight to the floor, which also keeps
        // a gain of 0 away from the logarithm.
        const auto dB = m < 0.063096f ? -24.0f : std::max (20.0f * std::log10 (m), -24.0f);
        // A gain of 1 is 0 dB: 24 x 1.8 / 48 + 0.1 = 1, and (1 - 0.58332) x 1.2 = 0.5, half the
        // height. The limit of 1.69 is reached at 18.4 dB, so louder gains all draw at the same
        // height.
        const auto s = std::min ((dB + 24.0f) * 1.8f / 48.0f + 0.1f, 1.69f);
        return (1.0f - s * 0.58332f) * 1.2f * h;
    }

    void curveOf (std::vector<float> list)
    {
        // Hands over the list and computes at once, without waiting for the copy timer. The list
        // holds six numbers per set: three for the numerator, then three for the denominator.
        display.setCoefficientList (std::move (list), 44100.0);
        display.computeResponse();
    }
};
} // namespace

TEST_F (SvfPageTest, FlatGainsDrawStraightLinesAtTheirLevel)
{
    // One pixel of border on each side leaves 200 x 100 for the curve.
    display.setSize (202, 102);
    const float h = 100.0f;

    struct Case
    {
        float gain, expectedShare;
    };
    // 0 dB at half the inner height, anything at or under -24 dB at 1.13 h, and 100 taken as 23.9.
    const Case cases[] = { { 1.0f, 0.5f }, { 0.05f, 1.13f }, { 100.0f, levelY (23.9f, 1.0f) }, { 0.5f, levelY (0.5f, 1.0f) } };
    for (const auto& c : cases)
    {
        // With only the first number of each half set, the response is the gain at every
        // frequency, so the 80 points must share one y.
        curveOf ({ c.gain, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f });
        const auto& points = display.getCurvePoints();
        ASSERT_EQ (points.size(), 80u);
        for (const auto& p : points)
            ASSERT_NEAR (p.y, c.expectedShare * h, 0.01f) << c.gain;
        EXPECT_FLOAT_EQ (points.front().x, 0.0f);
        // 0.0126582 is about 1 / 79, so the 80 points span the whole inner width and the last lies
        // at 199.9996.
        EXPECT_NEAR (points.back().x, 79.0f * 0.0126582f * 200.0f, 0.01f);
    }
    EXPECT_FALSE (display.getCurve().getPath().isEmpty());
}

TEST_F (SvfPageTest, ShortListsLeaveTheCurveAndTwoSetsAreAveraged)
{
    display.setSize (202, 102);
    curveOf ({ 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f });
    const auto before = display.getCurvePoints();

    // Five numbers do not make a set. The gain of 0.05 would drop the line to the floor, so a list
    // that was wrongly used would show.
    curveOf ({ 0.05f, 0.0f, 0.0f, 1.0f, 0.0f });
    EXPECT_EQ (display.getCurvePoints(), before);

    // The mean is taken over the gains, not the decibels: 1 and 0.5 give 0.75, whereas averaging 0
    // dB and -6 dB would give about 0.71.
    curveOf ({ 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f });
    for (const auto& p : display.getCurvePoints())
        ASSERT_NEAR (p.y, levelY (0.75f, 100.0f), 0.01f);

    // A real low-pass from the engine's publisher falls off towards 20 kHz.
    curveOf ({ 0.0029f, 0.0058f, 0.0029f, 1.0f, -1.8f, 0.81f });
    // y grows downwards, so the smaller y at the left end is the higher level.
    EXPECT_LT (display.getCurvePoints().front().y, display.getCurvePoints().back().y);
}

// The drawn response comes from the engine's own road (its published settings, the publisher at
// the engine's working rate) and is drawn over the grid's axis: its corner, where a low-pass or a
// high-pass is 3 dB down, lies at the grid's x for the frequency the cutoff's text shows.
TEST_F (SvfPageTest, TheCurvesCornerSitsOnTheGridAtTheFrequencyTheCutoffShows)
{
    display.setSize (402, 202);
    const float w = 400.0f, h = 200.0f;
    const float spacing = 0.0126582f * w;

    // The curve's level in dB at a y, as the display maps it (above -24 dB).
    const auto decibelsAt = [h] (float y) { return ((1.0f - y / (1.2f * h)) / 0.58332f - 0.1f) * 48.0f / 1.8f - 24.0f; };

    // The corner must stay at the same place on the grid whatever rate the host runs at, so the
    // engine is prepared afresh for each one.
    for (const double sampleRate : { 44100.0, 96000.0 })
    {
        processor.setRateAndBufferSizeDetails (sampleRate, 512);
        processor.prepareToPlay (sampleRate, 512);

        for (const float morph : { 0.0f, 1.0f })
            for (const float cutoff : { 0.3f, 0.5f, 0.65f, 0.8f })
            {
                auto* cutoffParameter = processor.state.getParameter ("A1_a0");
                cutoffParameter->setValueNotifyingHost (cutoff);
                processor.state.getParameter ("A1_c0")->setValueNotifyingHost (morph);

                // processBlock works in place, so the buffer must have room for the larger of the
                // input and output channel counts.
                juce::AudioBuffer<float> buffer (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()), 512);
                juce::MidiBuffer midi;
                // Blocks are run after the parameters change because the published settings come
                // from processing. Sixty blocks are 30720 samples, about 0.7 s at 44.1 kHz and
                // 0.32 s at 96 kHz.
                for (int block = 0; block < 60; ++block)
                {
                    // Cleared every time, since the previous block's output is still in the
                    // buffer.
                    buffer.clear();
                    processor.processBlock (buffer, midi);
                }
                // The order is the data's own: the publisher makes the coefficients, the copy
                // timer's callback fetches them, and only then can the curve be computed from
                // them.
                processor.svfResponsePublisher.publishPending();
                display.timerCallback (Filter_SvfDispPanel::copyTimer);
                display.computeResponse();

                const auto text = cutoffParameter->getText (cutoff, 100);
                // The expected place comes from the text the user reads, not from the parameter
                // value; a number marked k counts in thousands.
                const auto shownHz = ValueTexts::numberInUnits (text, { { "k", 1000.0 } });
                ASSERT_TRUE (shownHz.has_value()) << text;
                const float gridX = SvfDispBgPanel::shareOfFrequency (static_cast<float> (*shownHz)) * w;

                // Where the curve crosses -3 dB, between its points.
                const auto& points = display.getCurvePoints();
                ASSERT_EQ (points.size(), 80u);
                std::optional<float> cornerX;
                for (size_t j = 1; j < points.size() && ! cornerX; ++j)
                {
                    // a and b are the levels relative to -3 dB. Different signs mean the curve
                    // crosses between the two points, falling for a low-pass and rising for a
                    // high-pass, and a / (a - b) is the share of the way: 1 and -1 give 0.5. The
                    // difference cannot be 0 once the signs differ.
                    const float a = decibelsAt (points[j - 1].y) + 3.0f, b = decibelsAt (points[j].y) + 3.0f;
                    if ((a > 0.0f) != (b > 0.0f))
                        cornerX = points[j - 1].x + (points[j].x - points[j - 1].x) * a / (a - b);
                }

                ASSERT_TRUE (cornerX.has_value()) << text;
                // A quarter of the point spacing is about 1.27 px at this width.
                EXPECT_NEAR (*cornerX, gridX, 0.25f * spacing)
                    << (morph == 0.0f ? "low-pass" : "high-pass") << " at " << text << " Hz, " << sampleRate << " Hz";
            }
    }

    // The grid's own lines sit on that axis.
    EXPECT_NEAR (SvfDispBgPanel::shareOfFrequency (1000.0f), SvfDispBgPanel::share1kHz, 1.0e-5f);
    // The axis is logarithmic, with about 25 Hz at share 0 and 19900 Hz at share 1.
    EXPECT_NEAR (SvfDispBgPanel::shareOfFrequency (25.0f), 0.0f, 1.0e-3f);
    EXPECT_NEAR (SvfDispBgPanel::frequencyAtShare (1.0f), 19900.0f, 10.0f);
    EXPECT_NEAR (SvfDispBgPanel::shareOfFrequency (200.0f), SvfDispBgPanel::minorLineShares()[7], 1.0e-4f);
}

TEST_F (SvfPageTest, HandleSitsAtCutoffAndResonanceAndTurnsIntoADiscOnHover)
{
    // The handle follows these base values, so they are written directly and placeHandle is called
    // to take them up.
    processor.filterData.svf.cutoff.base = 0.25f;
    processor.filterData.svf.reso.base = 0.6f;

    display.placeHandle();
    EXPECT_TRUE (display.getHandle().getPath().isEmpty()); // no size, no handle

    display.setSize (200, 100);
    display.placeHandle();
    const auto handle = display.getHandleRectangle();
    // The centre is at 0.25 x 200 = 50 and (1 - 0.6) x 100 = 40, and the 10 px square starts 5 px
    // before it both ways.
    EXPECT_NEAR (handle.getX(), 45.0f, 1.0e-4f);
    EXPECT_NEAR (handle.getY(), 35.0f, 1.0e-4f);
    EXPECT_EQ (handle.getWidth(), 10.0f);
    EXPECT_TRUE (display.isHandleRing());
    EXPECT_FALSE (display.getHandle().getPath().isEmpty());

    display.mouseMove (makeLeftClick (display, { 50.0f, 40.0f }, {}));
    EXPECT_FALSE (display.isHandleRing());
    display.mouseMove (makeLeftClick (display, { 80.0f, 40.0f }, {}));
    EXPECT_TRUE (display.isHandleRing());
    display.mouseMove (makeLeftClick (display, { 50.0f, 40.0f }, {}));
    // The exit event still carries a point on the handle; leaving must bring the ring back
    // whatever the position says.
    display.mouseExit (makeLeftClick (display, { 50.0f, 40.0f }, {}));
    EXPECT_TRUE (display.isHandleRing());

    // At the corner the rectangle the hover test uses stays put; the drawn ring is kept inside,
    // but for half its 1-px stroke.
    processor.filterData.svf.cutoff.base = 1.0f;
    processor.filterData.svf.reso.base = 1.0f;
    display.placeHandle();
    EXPECT_EQ (display.getHandleRectangle().getPosition(), juce::Point<float> (195.0f, -5.0f));
    EXPECT_LE (display.getHandle().getPath().getBounds().getRight(), 200.6f);
    EXPECT_GE (display.getHandle().getPath().getBounds().getY(), -0.6f);
}

TEST_F (SvfPageTest, DraggingSetsCutoffAndResonanceClampedToTheDisplay)
{
    // Sizing the page lays out the display, whose size the cases below are built from.
    page.setSize (800, 300);
    const auto size = display.getLocalBounds().toFloat();
    ASSERT_GT (size.getWidth(), 0.0f);

    struct Case
    {
        juce::Point<float> at;
        float cutoff, reso;
    };
    // Cutoff is x over the width and resonance is 1 minus y over the height, each limited to 0 to
    // 1. A point 40 px above the top therefore gives a resonance of 1.
    const Case cases[] = {
        { { 0.0f, size.getHeight() * 0.5f }, 0.0f, 0.5f },
        { { size.getWidth() * 0.5f, -40.0f }, 0.5f, 1.0f },
        { { -30.0f, size.getHeight() + 30.0f }, 0.0f, 0.0f },
        { { size.getWidth() + 30.0f, -30.0f }, 1.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        display.mouseDrag (makeLeftClick (display, c.at));
        // The drag's values are passed on by an asynchronous update, which is run here by hand
        // before the parameters are read.
        display.handleAsyncUpdate();
        EXPECT_NEAR (parameter ("A1_a0"), c.cutoff, 0.01f) << c.at.toString();
        EXPECT_NEAR (parameter ("A1_b0"), c.reso, 0.01f) << c.at.toString();
    }
}

TEST_F (SvfPageTest, GridHas23MinorLinesOnTheLogAxis)
{
    SvfDispBgPanel grid (juce::Colour (0xff4e4e4e));
    grid.setSize (258, 102);
    grid.rebuildGrid();

    std::vector<float> centres;
    // Each grid line is a closed subpath, and the mean x of its corners is its centre. A new
    // subpath restarts the sum with its own first point, and closing it stores the mean.
    juce::Path::Iterator it (grid.getPath (3).getPath());
    float sum = 0.0f;
    int corners = 0;
    while (it.next())
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
        {
            sum = it.x1;
            corners = 1;
        }
        else if (it.elementType == juce::Path::Iterator::lineTo)
        {
            sum += it.x1;
            ++corners;
        }
        else if (it.elementType == juce::Path::Iterator::closePath)
            centres.push_back (sum / static_cast<float> (corners));
    }

    ASSERT_EQ (centres.size(), 23u);
    const auto& shares = SvfDispBgPanel::minorLineShares();
    for (size_t i = 0; i < centres.size(); ++i)
        EXPECT_NEAR (centres[i], shares[i] * 256.0f, 0.01f) << i;
    // 200 Hz worked out: ln(200 / 25) / ln(19900 / 25) = 0.31131, times the inner width of 256
    // gives 79.696.
    EXPECT_NEAR (shares[7] * 256.0f, 79.696f, 1.0e-3f);
}

TEST_F (SvfPageTest, LoadingReadsTextClampsTheRangeAndClearsEverySlot)
{
    // Fills both slots of the six knobs: odd keys take a source, even keys a depth.
    for (const auto stem : { "A1_a", "A1_b", "A1_c", "A1_d", "A1_e", "A1_f" })
        for (int k = 1; k <= 4; ++k)
            processor.filtermain.setProperty (juce::String (stem) + juce::String (k), k % 2 == 1 ? 3.0 : 0.5, nullptr);
    // The slots' sliders hear of it on the message loop; they have once the slots show the source and depth.
    ASSERT_TRUE (MessagePump::runUntil (
        [this] {
            // Goes on waiting while a slot still shows "-" as its source or a depth of 0. Without
            // this, loading could run before the sliders had anything to clear.
            for (int i = 0; i < Filter_SvfPanel::numKnobs; ++i)
                for (int slot = 0; slot < 2; ++slot)
                    if (page.getKnob (i).getModSlot (slot).getAmountSlider().getProperties()["modsrc"].toString() == "-"
                        || static_cast<double> (page.getKnob (i).slider.getProperties()["Mod" + juce::String (slot + 1)]) == 0.0)
                        return false;
            return true;
        },
        2000));

    struct Case
    {
        juce::var range, cutoff;
        float expectedRange, expectedCutoff;
    };
    // Text and numbers are both accepted. A fractional range is cut down, 2.7 to 2, and one
    // outside 0 to 2 takes the nearest end; a void var stands for a key left out of the tree.
    const Case cases[] = {
        { "2.7", "0.25", 2.0f, 0.25f },
        { -1.0, "abc", 0.0f, 0.0f },
        { 1.0, juce::var(), 1.0f, 1.0f }, // missing cutoff takes its default
        { juce::var(), 0.5, 0.0f, 0.5f }, // missing range takes its default
        { "1e300", "0.75", 2.0f, 0.75f }, // far above the last position
        { "-1e300", "0.75", 0.0f, 0.75f },
    };
    for (const auto& c : cases)
    {
        // Moves the selector away from 0 first, so a missing range has to bring it back and cannot
        // pass by leaving it alone.
        page.strip.rangeSelector.getButton (1).setToggleState (true, juce::sendNotificationSync);
        if (c.range.isVoid())
            page.strip.rangeSelector.getButton (2).setToggleState (true, juce::sendNotificationSync);

        juce::ValueTree svf ("svf");
        if (! c.range.isVoid())
            svf.setProperty ("A1_h0", c.range, nullptr);
        if (! c.cutoff.isVoid())
            svf.setProperty ("A1_a0", c.cutoff, nullptr);
        svf.setProperty ("A1_g0", "1", nullptr);

        page.loadFromState (svf);
        const auto shown = static_cast<int> (c.expectedRange);
        EXPECT_TRUE (page.strip.rangeSelector.getButton (shown).getToggleState()) << c.range.toString();
        EXPECT_EQ (parameter ("A1_h0"), c.expectedRange) << c.range.toString();
        EXPECT_NEAR (parameter ("A1_a0"), c.expectedCutoff, 1.0e-6f) << c.cutoff.toString();
        // A1_e0 and A1_f0 are not in the loaded tree, so these are their defaults.
        EXPECT_NEAR (parameter ("A1_e0"), 0.5f, 1.0e-6f);
        EXPECT_NEAR (parameter ("A1_f0"), 0.3f, 1.0e-6f);
        EXPECT_EQ (parameter ("A1_g0"), 1.0f);
    }

    for (const auto stem : { "A1_a", "A1_b", "A1_c", "A1_d", "A1_e", "A1_f" })
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ (static_cast<double> (processor.filtermain[juce::Identifier (juce::String (stem) + juce::String (k))]), 0.0)
                << stem << k;

    // After the last case A1_a0 is 0.75 and A1_g0 is 1, so the reset has to move both.
    page.resetControls();
    EXPECT_EQ (parameter ("A1_a0"), 1.0f);
    EXPECT_EQ (parameter ("A1_g0"), 0.0f);
    EXPECT_EQ (parameter ("A1_h0"), 0.0f);
    EXPECT_NEAR (parameter ("A1_f0"), 0.3f, 1.0e-6f);
}

TEST_F (SvfPageTest, LayoutMarginsAndTinyPages)
{
    page.setSize (100, 200);
    EXPECT_EQ (page.strip.getX(), 1);     // margin 1, q = int(13 x 0.06) = 0
    EXPECT_EQ (page.strip.getWidth(), 13); // left column 13

    page.setSize (2000, 400);
    // margin 12, left column int(1976 x 0.135) = 266, q = 15
    EXPECT_EQ (page.strip.getX(), 27);
    // 266 - 2 x 15 = 236, and the x above is 12 + 15 = 27.
    EXPECT_EQ (page.strip.getWidth(), 236);

    page.setSize (300, 2);
    for (int i = 0; i < Filter_SvfPanel::numKnobs; ++i)
        EXPECT_EQ (page.getKnob (i).getHeight(), 0) << i;
    EXPECT_EQ (display.getHeight(), 0);
    EXPECT_EQ (page.strip.getHeight(), 0);
    // Both calls must simply return when the display has no height; there is nothing to compare
    // afterwards.
    display.placeHandle();
    display.computeResponse();
}

TEST_F (SvfPageTest, DisablingThePageDisablesDisplayStripAndKnobsAndHidesTheCurve)
{
    // Children count as disabled when their parent is, but visibility is not passed down that way,
    // so the curve and the handle have to be hidden explicitly.
    page.setEnabled (false);
    EXPECT_FALSE (display.isEnabled());
    EXPECT_FALSE (page.strip.isEnabled());
    for (int i = 0; i < Filter_SvfPanel::numKnobs; ++i)
        EXPECT_FALSE (page.getKnob (i).isEnabled()) << i;
    EXPECT_FALSE (display.getCurve().isVisible());
    EXPECT_FALSE (display.getHandle().isVisible());

    page.setEnabled (true);
    EXPECT_TRUE (display.getCurve().isVisible());
}
