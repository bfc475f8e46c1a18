/*
 * Checks the band-pass page without the filter section around it, and the frequency formatter that
 * its captions use. The page's values live in two places, host parameters for the knobs, drive
 * switch and routing, and keys in processor.filtermain for the range, the modulation and the
 * strips below it, so the tests read both. A change of range reaches the captions and band texts
 * through a caption timer, whose callback the tests call by hand after writing the keys. Loading
 * and reset are checked for both stores and for the controls that show them.
 */
#include "core/KWCorvelAudioProcessor.h"
#include "gui/filter/Filter_ResoPanel.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestStateBinder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/** The band-pass page on a processor's state, as the filter section builds it. */
struct ResoPage : testing::Test
{
    // A key that is absent reads as 0.0, since a void var converts to that.
    double property (const char* key) const { return processor.filtermain.getProperty (key); }

    // Writes the tree directly, past the slider and with no undo manager. Nothing here orders or
    // limits the two values, which lets a test begin from an arbitrary range.
    void setRangeKeys (double low, double high)
    {
        processor.filtermain.setProperty ("A2_w0", low, nullptr);
        processor.filtermain.setProperty ("A2_x0", high, nullptr);
    }

    // The thumbs as the slider holds them. Tests compare them with the keys read through
    // property(), because the two could drift apart.
    std::pair<double, double> range() const { return { page.rangeSlider.getMinValue(), page.rangeSlider.getMaxValue() }; }

    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    // Last of the three members, because it is handed the state and the binder's address and must
    // not outlive either.
    Filter_ResoPanel page { processor.state, processor.filtermain, &stateBinder, &processor.filterData };
};

void expectRange (std::pair<double, double> actual, double low, double high)
{
    EXPECT_NEAR (actual.first, low, 1.0e-6);
    EXPECT_NEAR (actual.second, high, 1.0e-6);
}
} // namespace

TEST (FreqToHzText, WritesHertzBelowAThousandAndKilohertzAbove)
{
    // Digits are cut, not rounded: 56.789 gives 56.78 and 999.99 gives 999.9, so a value just
    // under a thousand never reads as 1000Hz. Trailing zeros are dropped, as in 100Hz and 1kHz.
    const std::pair<double, const char*> cases[] = {
        { 440.0, "440Hz" },   { 56.789, "56.78Hz" }, { 100.0, "100Hz" }, { 999.99, "999.9Hz" },
        { 1000.0, "1kHz" },   { 1234.5, "1.23kHz" }, { 20000.0, "20kHz" }, { 50.0, "50Hz" },
    };
    for (const auto& [hz, text] : cases)
        EXPECT_EQ (freqToHzText (hz), text) << hz;
}

TEST_F (ResoPage, CaptionAndBandTextsFollowTheRange)
{
    struct Case
    {
        double low, high;
        const char *minText, *maxText;
    };
    // Positions 0 to 1 run from 50Hz to 20kHz in even steps of pitch, close to 50 * 400^x:
    // 0.116784 gives about 100.6Hz. The last two cases are ranges of zero width at either end.
    const Case cases[] = {
        { 0.116784, 0.8824, "100.6Hz", "9.88kHz" },
        { 0.1158, 0.8843, "100Hz", "10kHz" },
        { 0.0, 0.0, "50Hz", "50Hz" },
        { 1.0, 1.0, "20kHz", "20kHz" },
    };

    for (const auto& c : cases)
    {
        setRangeKeys (c.low, c.high);
        // The texts come from the band limits that this callback refreshes, so without the call
        // they would still describe the previous range.
        page.timerCallback (Filter_ResoPanel::captionTimerId);
        EXPECT_EQ (freqToHzText (page.getBandMinHz()), c.minText) << c.low;
        EXPECT_EQ (freqToHzText (page.getBandMaxHz()), c.maxText) << c.high;
        EXPECT_EQ (page.bandFrequencyText (0.0), c.minText);
        EXPECT_EQ (page.bandFrequencyText (1.0), c.maxText);
    }

    setRangeKeys (0.116784, 0.8824);
    page.timerCallback (Filter_ResoPanel::captionTimerId);
    EXPECT_EQ (page.bandKnobs[0].getTextFromValue (0.33), "457.4Hz");
    // A band knob's position is taken between the two range ends, again by pitch. Half way is the
    // geometric mean, sqrt(100.6 * 9880), or about 997Hz; a linear scale would give nearly 5kHz.
    EXPECT_EQ (page.bandKnobs[1].getTextFromValue (0.5), "997.6Hz");
    EXPECT_EQ (page.bandKnobs[2].getTextFromValue (0.66), "2.07kHz");
}

TEST_F (ResoPage, RangeChangeRedrawsTheCaptionTenMillisecondsLater)
{
    page.setSize (900, 200);
    // Gives the range a known start, so that the later change to 50Hz is certain to come from the
    // thumb.
    page.resetControls();
    page.timerCallback (Filter_ResoPanel::captionTimerId);
    ASSERT_EQ (freqToHzText (page.getBandMinHz()), "100.6Hz");

    // The history is emptied first, so canUndo below speaks for the thumb's move alone.
    processor.undoManager.clearUndoHistory();
    page.rangeSlider.setMinValue (0.0, juce::sendNotificationSync);
    EXPECT_EQ (property ("A2_w0"), 0.0);
    EXPECT_FALSE (processor.undoManager.canUndo()); // range writes stay out of the undo history
    // The key changes inside the slider's call, but the timer is started by way of the message
    // loop, so it has to be waited for.
    ASSERT_TRUE (MessagePump::runUntil ([this] { return page.isTimerRunning (Filter_ResoPanel::captionTimerId); }, 2000));
    EXPECT_EQ (page.getTimerInterval (Filter_ResoPanel::captionTimerId), 10);
    page.timerCallback (Filter_ResoPanel::captionTimerId);
    EXPECT_EQ (freqToHzText (page.getBandMinHz()), "50Hz");
    EXPECT_FALSE (page.getCaptionPath().isEmpty());
    EXPECT_TRUE (page.getCaptionArea().contains (page.getCaptionPath().getBounds().getCentre()));
}

TEST_F (ResoPage, CaptionGreysWhileDisabled)
{
    // A plain parent takes the section's place. It is destroyed before the page, which is harmless
    // because a JUCE component detaches its children on destruction and does not delete them.
    juce::Component section;
    section.addAndMakeVisible (page);
    page.setSize (900, 200);
    EXPECT_EQ (page.getCaptionColour(), juce::Colour (0xffcccccc));
    // The page itself is never disabled here; it must grey its caption when a parent is.
    section.setEnabled (false);
    EXPECT_EQ (page.getCaptionColour(), juce::Colour (0xff808080));
    section.setEnabled (true);
    EXPECT_EQ (page.getCaptionColour(), juce::Colour (0xffcccccc));
}

TEST_F (ResoPage, LoadingOrdersTheRangeAndSetsBothThumbsAtOnce)
{
    struct Case
    {
        const char* name;
        double currentLow, currentHigh;
        juce::var loadedLow, loadedHigh; // void: the key is missing
        // The range expected afterwards, in the thumbs as well as in the keys.
        double low, high;
    };
    // Moving one thumb at a time fails in the first two cases: with 0.1 to 0.3 set, a new minimum
    // of 0.5 would be held at the old maximum 0.3. A reversed pair is swapped, missing keys give
    // the reset range, and -1 and 3 are limited to 0 and 1.
    const Case cases[] = {
        { "above the old maximum", 0.1, 0.3, 0.5, 0.9, 0.5, 0.9 },
        { "below the old minimum", 0.6, 0.9, 0.1, 0.2, 0.1, 0.2 },
        { "reversed", 0.2, 0.4, 0.9, 0.5, 0.5, 0.9 },
        { "missing keys", 0.2, 0.4, {}, {}, 0.116784, 0.8824 },
        { "outside 0..1", 0.2, 0.4, -1.0, 3.0, 0.0, 1.0 },
    };

    for (const auto& c : cases)
    {
        setRangeKeys (c.currentLow, c.currentHigh);
        juce::ValueTree bp3 ("bp3");
        if (! c.loadedLow.isVoid())
            bp3.setProperty ("A2_w0", c.loadedLow, nullptr);
        if (! c.loadedHigh.isVoid())
            bp3.setProperty ("A2_x0", c.loadedHigh, nullptr);

        page.loadFromState (bp3);
        SCOPED_TRACE (c.name);
        expectRange (range(), c.low, c.high);
        EXPECT_NEAR (property ("A2_w0"), c.low, 1.0e-6);
        EXPECT_NEAR (property ("A2_x0"), c.high, 1.0e-6);
    }
}

TEST_F (ResoPage, ResetFromANarrowLowRangeGivesTheResetRange)
{
    // The old range lies wholly below the new minimum 0.116784, so the minimum has to pass the old
    // maximum 0.05. The second case is the mirror image: the new maximum 0.8824 lies below the old
    // minimum 0.95.
    setRangeKeys (0.0, 0.05);
    page.resetControls();
    expectRange (range(), 0.116784, 0.8824);

    setRangeKeys (0.95, 1.0);
    page.resetControls();
    expectRange (range(), 0.116784, 0.8824);
}

TEST_F (ResoPage, LoadingSetsRoutingKnobsAndClearsModulation)
{
    // Modulation sources are set before loading a tree that has none of their keys, so the zeros
    // checked at the end show that loading cleared them.
    page.knobs[Filter_ResoPanel::drive].getModSlot (0).setSource (3.0);
    page.knobs[Filter_ResoPanel::spread].getModSlot (1).setSource (7.0);
    page.bandModulation.getSlot (0).setSource (2.0);

    juce::ValueTree bp3 ("bp3");
    // Text and a fraction at once: "2.7" is read as a number and truncated to routing 2.
    bp3.setProperty ("A2_a0", "2.7", nullptr);
    bp3.setProperty ("A2_f0", 0.4, nullptr);
    bp3.setProperty ("A2_n0", 1.0, nullptr);
    bp3.setProperty ("A2_c0", 0.75, nullptr);
    page.loadFromState (bp3);

    EXPECT_EQ (page.routing.getCurrentIndex(), 2);
    EXPECT_TRUE (page.routing.getButton (2).getToggleState());
    EXPECT_EQ (page.routingCaption.getText(), "LFO1 > BP1, LFO1(inv) > BP2, LFO2 > BP3");
    EXPECT_EQ (processor.state.getRawParameterValue ("A2_a0")->load(), 2.0f);

    EXPECT_FLOAT_EQ (static_cast<float> (page.knobs[Filter_ResoPanel::drive].slider.getValue()), 0.4f);
    // The tree has no key for this knob, for spread or for the first band knob, so they take their
    // reset values 0.3, 0.5 and 0.33 and do not keep what they had.
    EXPECT_FLOAT_EQ (static_cast<float> (page.knobs[Filter_ResoPanel::smooth].slider.getValue()), 0.3f);
    EXPECT_FLOAT_EQ (static_cast<float> (page.knobs[Filter_ResoPanel::spread].slider.getValue()), 0.5f);
    EXPECT_TRUE (page.drivePosition.getToggleState());
    EXPECT_FLOAT_EQ (static_cast<float> (page.bandKnobs[1].getValue()), 0.75f);
    EXPECT_FLOAT_EQ (static_cast<float> (page.bandKnobs[0].getValue()), 0.33f);

    // A slot's source sits under key 1 for slot 0 and key 3 for slot 1, so these are the three
    // sources set at the top.
    for (const char* key : { "A2_f1", "A2_g3", "A2_b1" })
        EXPECT_EQ (property (key), 0.0) << key;
}

TEST_F (ResoPage, TextThatIsNotANumberLoadsAsZeroAndNoNaNIsStored)
{
    // The string parser reads "nan" and "inf" as numbers; stored, they would stay in the state.
    const std::pair<const char*, const char*> loaded[] = {
        { "A2_w0", "nan" }, { "A2_x0", "0.9" }, { "A2_b0", "nan" }, { "A2_e0", "-inf" },
        { "A2_s0", "nan" }, { "A2_u0", "abc" }, { "A2_p0", "inf" }, { "A2_k0", "nan" },
    };
    juce::ValueTree bp3 ("bp3");
    for (const auto& [key, text] : loaded)
        bp3.setProperty (key, text, nullptr);

    page.setSize (900, 200);
    page.loadFromState (bp3);
    page.timerCallback (Filter_ResoPanel::captionTimerId);

    // The unusable low end becomes 0 while the valid "0.9" beside it is kept; one bad key does not
    // discard the pair.
    expectRange (range(), 0.0, 0.9);
    EXPECT_EQ (freqToHzText (page.getBandMinHz()), "50Hz");
    EXPECT_EQ (page.bandKnobs[0].getValue(), 0.0);
    EXPECT_TRUE (MessagePump::runUntil ([this] { return processor.state.getRawParameterValue ("A2_b0")->load() == 0.0f; },
                                        2000));
    EXPECT_EQ (processor.state.getRawParameterValue ("A2_e0")->load(), 0.0f);
    for (const char* key : { "A2_w0", "A2_s0", "A2_u0", "A2_p0", "A2_k0" })
    {
        EXPECT_TRUE (std::isfinite (property (key))) << key;
        // A2_u0 and A2_p0 reset to 0.5, so a value below that shows that bad text is not treated
        // like a missing key.
        EXPECT_LT (property (key), 0.5) << key;
    }
}

TEST_F (ResoPage, RangeKeysThatAreNoNumberInTheStateReadAsTheLowEnd)
{
    // A restored state keeps its keys' text as it stands; "nan" parses as a number there.
    page.setSize (900, 200);
    // A valid range comes first, so the page has to leave it for the low end once both keys hold
    // text.
    setRangeKeys (0.2, 0.8);
    processor.filtermain.setProperty ("A2_w0", "nan", nullptr);
    processor.filtermain.setProperty ("A2_x0", "nan", nullptr);
    page.timerCallback (Filter_ResoPanel::captionTimerId);

    EXPECT_EQ (freqToHzText (page.getBandMinHz()), "50Hz");
    EXPECT_EQ (freqToHzText (page.getBandMaxHz()), "50Hz");
    // With both ends at 50Hz the band has no width, and its middle must read 50Hz too, not a NaN.
    EXPECT_EQ (page.bandKnobs[1].getTextFromValue (0.5), "50Hz");
}

TEST_F (ResoPage, LoadedRoutingFarOutsideItsRangeSelectsTheNearestEnd)
{
    // 3e9 is already above the largest 32-bit int and 1e300 far beyond it, so the limits must be
    // applied to the double before it becomes an index. -0.5 lands on 0.
    const std::pair<const char*, int> cases[] = { { "1e300", 2 }, { "-1e300", 0 }, { "3e9", 2 }, { "-0.5", 0 } };
    for (const auto& [text, index] : cases)
    {
        // Starts from the middle position, so that ending at 0 or at 2 is a real change in each
        // case.
        page.routing.selectIndex (1.0f);
        juce::ValueTree bp3 ("bp3");
        bp3.setProperty ("A2_a0", text, nullptr);
        page.loadFromState (bp3);
        EXPECT_EQ (page.routing.getCurrentIndex(), index) << text;
        EXPECT_EQ (page.routingCaption.getText(), Filter_ResoPanel::routingTexts[index]) << text;
    }
}

TEST_F (ResoPage, ResetSetsEveryControlOfThePageAndItsStrips)
{
    // The controls are first moved away from their reset values; one left at its reset value would
    // pass even if the reset skipped it.
    page.drivePosition.setToggleState (true, juce::sendNotification);
    page.routing.selectIndex (1.0f);
    page.bandKnobs[2].setValue (0.1);
    page.knobs[Filter_ResoPanel::smooth].setValue (0.9f);
    page.envControls.getBox (Filter_ResoEnvCtrlPanel::release).setValue (0.8f);
    page.lfoControls.depth.setValue (0.1f);
    page.bandModulation.getSlot (1).setSource (4.0);
    // Everything else the reset sets, away from its reset value too.
    page.bandKnobs[0].setValue (0.9);
    page.bandKnobs[1].setValue (0.1);
    for (const auto k : { Filter_ResoPanel::drive, Filter_ResoPanel::reso, Filter_ResoPanel::spread })
        page.knobs[k].setValue (0.8f);
    for (const auto box : { Filter_ResoEnvCtrlPanel::attack, Filter_ResoEnvCtrlPanel::inGain, Filter_ResoEnvCtrlPanel::amount })
        page.envControls.getBox (box).setValue (0.9f);
    page.lfoControls.bipolar.setToggleState (true, juce::sendNotification);
    page.lfoControls.waveform.getValueSlider().setValue (3.0, juce::sendNotificationSync);
    page.lfoControls.rate.syncButton.setToggleState (true, juce::sendNotification);
    page.lfoControls.rate.syncRateKnob.setValue (4.0f);
    page.lfoControls.rate.freeRateKnob.setValue (0.9f);
    setRangeKeys (0.4, 0.5);
    // The tree-bound controls write their keys on the message loop.
    ASSERT_TRUE (MessagePump::runUntil ([this] { return property ("A2_r0") == 3.0; }, 2000));
    // A second key is checked after the wait, so the reset is known to start from changed keys and
    // not from writes still on their way.
    ASSERT_NEAR (property ("A2_s0"), 0.9, 1.0e-6);

    page.resetControls();
    // The waveform is reset with an asynchronous notification.
    ASSERT_TRUE (MessagePump::runUntil ([this] { return property ("A2_r0") == 0.0; }, 2000));

    const auto parameter = [this] (const char* id) { return processor.state.getRawParameterValue (id)->load(); };
    EXPECT_EQ (parameter ("A2_n0"), 0.0f);
    EXPECT_EQ (parameter ("A2_a0"), 0.0f);
    EXPECT_EQ (page.routingCaption.getText(), Filter_ResoPanel::routingTexts[0]);

    // These ids are host parameters, stored as float, hence the comparison with a tolerance for
    // float rounding.
    const std::pair<const char*, float> parameters[] = {
        { "A2_b0", 0.33f }, { "A2_c0", 0.5f }, { "A2_d0", 0.66f }, { "A2_f0", 0.0f },
        { "A2_e0", 0.0f },  { "A2_m0", 0.3f }, { "A2_g0", 0.5f },
    };
    for (const auto& [id, value] : parameters)
        EXPECT_FLOAT_EQ (parameter (id), value) << id;

    // These keys exist in the tree alone and are read as double. A2_b3 is the source of the band
    // modulation's second slot, set to 4 above.
    const std::pair<const char*, double> properties[] = {
        { "A2_t0", 0.0 }, { "A2_u0", 0.5 }, { "A2_p0", 0.5 }, { "A2_j0", 10.0 }, { "A2_b3", 0.0 }, { "A2_w0", 0.116784 },
        { "A2_x0", 0.8824 }, { "A2_s0", 0.0 }, { "A2_v0", 0.5 }, { "A2_r0", 0.0 }, { "A2_y0", 0.0 }, { "A2_k0", 0.3 },
    };
    for (const auto& [key, value] : properties)
        EXPECT_NEAR (property (key), value, 1.0e-6) << key;
    // The switches are checked on the buttons too, since a key could be reset while its button
    // still shows the old state.
    EXPECT_FALSE (page.lfoControls.bipolar.getToggleState());
    EXPECT_FALSE (page.lfoControls.rate.syncButton.getToggleState());
    expectRange (range(), 0.116784, 0.8824);
}

TEST_F (ResoPage, LaysOutA900By200Page)
{
    page.setSize (900, 200);

    using R = juce::Rectangle<int>;
    // The three band knobs are 102 wide and 112 apart. The range slider below them ends where the
    // third one does: 336 + 325 = 559 + 102 = 661. The controls in the right-hand column share x =
    // 800 and a width of 78.
    const std::pair<const juce::Component*, R> cases[] = {
        { &page.lfoControls, R (11, 9, 188, 89) },
        { &page.envControls, R (11, 108, 188, 85) },
        { &page.display, R (223, 6, 551, 57) },
        { &page.knobs[Filter_ResoPanel::drive], R (227, 85, 82, 62) },
        { &page.knobs[Filter_ResoPanel::reso], R (688, 85, 82, 62) },
        { &page.bandKnobs[0], R (335, 70, 102, 52) },
        { &page.bandKnobs[1], R (447, 70, 102, 52) },
        { &page.bandKnobs[2], R (559, 70, 102, 52) },
        { &page.bandModulation, R (332, 129, 333, 42) },
        { &page.rangeSlider, R (336, 173, 325, 13) },
        { &page.routing, R (800, 9, 78, 50) },
        { &page.smoothLabel, R (800, 72, 78, 18) },
        { &page.knobs[Filter_ResoPanel::smooth], R (800, 91, 78, 36) },
        { &page.spreadLabel, R (800, 138, 78, 17) },
        { &page.knobs[Filter_ResoPanel::spread], R (800, 156, 78, 37) },
    };
    for (const auto& [component, bounds] : cases)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName() << " " << component->getBounds().toString();

    // The page gives this label no area of its own; other tests still read its text.
    EXPECT_TRUE (page.routingCaption.getBounds().isEmpty());

    page.setSize (2, 2); // nothing fails on a page too small to show anything
    page.setSize (0, 0);
}
