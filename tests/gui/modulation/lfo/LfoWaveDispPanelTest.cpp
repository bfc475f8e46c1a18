/*
 * Checks what the LFO display draws from the panel's controls and from the phase published by the
 * processor. Control changes reach the display through value listeners, which start a short
 * one-shot timer; its callback recomputes the 128 values and the wave path, so several changes
 * share one redraw. The phase takes another way: a polling callback reads it and moves the dot.
 * The tests deliver the messages and call both callbacks themselves, and use a real wait only
 * where a click or a selection arrives asynchronously.
 */
#include "gui/modulation/lfo/Mod_LfoPanel.h"
#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/support/MessagePump.h"

namespace
{
/** One LFO unit in the rack with its display laid out; the display's timers are called by hand. */
class LfoDisplayTest : public ModRackFixture
{
protected:
    // "MOD:10" is unit 1 followed by a 0, found as index 0. The pointer stays null if that unit is
    // not an LFO panel, which the first test asserts against.
    LfoDisplayTest()
    {
        load ("MOD:10");
        panel = dynamic_cast<Mod_LfoPanel*> (content.findUnit (0));
    }

    LfoWaveDispPanel& display() { return panel->display; }
    juce::Slider& knob (Mod_LfoExpansionPanel::Knob which) { return panel->extraRow.getKnob (which).slider; }
    juce::TextButton& bi() { return panel->switchRow.getSwitch (LfoCtrlButtonPanel::bipolarSwitch); }

    /** The value listeners run; then the pending redraw, if any, as its timer would. */
    void redraw()
    {
        // The listeners have to run before the callback, so that the redraw sees the new settings
        // and not those from before the change.
        MessagePump::deliverPending();
        display().timerCallback (LfoWaveDispPanel::redrawTimerId);
    }

    // Sets the phase where the display looks for it, then polls once by hand, so the dot has moved
    // when this returns.
    void publishPhase (float phase)
    {
        processor.modData.lfoUnits[0].displayPhase = phase;
        display().timerCallback (LfoWaveDispPanel::pollTimerId);
    }

    Mod_LfoPanel* panel = nullptr;
};
} // namespace

TEST_F (LfoDisplayTest, TheValuesFollowLevelOffsetAndBipolar)
{
    ASSERT_NE (panel, nullptr);
    ASSERT_GT (display().getPlotArea().getWidth(), 0.0f);

    struct Case
    {
        bool bipolar;
        double offset, level;
        float expected;
    };
    // Offset 0.5 adds nothing: at level 0 it leaves the line at the resting value, 0 or, when
    // bipolar, 0.5. Offset 1 with full level pushes even the lowest point of the wave to the top,
    // so the whole curve reads 1.
    const Case cases[] {
        { false, 0.5, 0.0, 0.0f }, // a flat line at the bottom
        { true, 0.5, 0.0, 0.5f },  // ... in the middle
        { false, 1.0, 1.0, 1.0f }, // clipped to the top
        { true, 1.0, 1.0, 1.0f },
    };

    for (const auto& c : cases)
    {
        bi().setToggleState (c.bipolar, juce::sendNotificationSync);
        knob (Mod_LfoExpansionPanel::offsetKnob).setValue (c.offset, juce::sendNotificationSync);
        knob (Mod_LfoExpansionPanel::levelKnob).setValue (c.level, juce::sendNotificationSync);
        redraw();

        // ASSERT rather than EXPECT, so a wrong case reports one value and not all of them.
        for (float v : display().getValues())
            ASSERT_EQ (v, c.expected) << c.bipolar << " " << c.offset << " " << c.level;
    }
}

TEST_F (LfoDisplayTest, PhaseStartsTheDrawnCycleThatFarIn)
{
    panel->waveformSelector.selectIndex (3.0f); // a rising ramp: each value tells its place in the cycle
    redraw();
    const auto fromStart = display().getValues();
    EXPECT_LT (fromStart[0], 0.05f);

    knob (Mod_LfoExpansionPanel::phaseKnob).setValue (0.25, juce::sendNotificationSync);
    redraw();
    const auto quarterIn = display().getValues();

    // A phase of 0.25 is 0.25 * 128 = 32 values. Stopping at 96 keeps i + 32 at 127 or below, so
    // the comparison never reaches the point where the ramp wraps round.
    for (size_t i = 0; i < 96; ++i)
        EXPECT_NEAR (quarterIn[i], fromStart[i + 32], 0.01f) << i;
}

TEST_F (LfoDisplayTest, ABurstOfChangesRedrawsOnceAndSmoothNotAtAll)
{
    redraw();
    // The redraw before this settles anything left over from loading, so the count rises only for
    // the changes made below.
    const int before = display().getNumWaveRedraws();

    auto& square = panel->switchRow.getSwitch (LfoCtrlButtonPanel::squareSwitch);
    knob (Mod_LfoExpansionPanel::phaseKnob).setValue (0.1, juce::sendNotificationSync);
    knob (Mod_LfoExpansionPanel::offsetKnob).setValue (0.6, juce::sendNotificationSync);
    knob (Mod_LfoExpansionPanel::levelKnob).setValue (0.7, juce::sendNotificationSync);
    square.setToggleState (true, juce::sendNotificationSync);
    // Value listeners are normally told later by a message. Notifying these four directly makes
    // the burst arrive together, while the 10 ms timer is still waiting.
    MessagePump::notifyNow ({ knob (Mod_LfoExpansionPanel::phaseKnob).getValueObject(),
                 knob (Mod_LfoExpansionPanel::offsetKnob).getValueObject(),
                 knob (Mod_LfoExpansionPanel::levelKnob).getValueObject(), square.getToggleStateValue() });
    ASSERT_TRUE (display().isTimerRunning (LfoWaveDispPanel::redrawTimerId));
    EXPECT_EQ (display().getTimerInterval (LfoWaveDispPanel::redrawTimerId), 10);

    display().timerCallback (LfoWaveDispPanel::redrawTimerId);
    EXPECT_EQ (display().getNumWaveRedraws(), before + 1);
    EXPECT_FALSE (display().isTimerRunning (LfoWaveDispPanel::redrawTimerId));

    // Smooth does not alter the drawn shape, so its change must neither start the timer nor add to
    // the count.
    knob (Mod_LfoExpansionPanel::smoothKnob).setValue (0.9, juce::sendNotificationSync);
    MessagePump::notifyNow ({ knob (Mod_LfoExpansionPanel::smoothKnob).getValueObject() });
    EXPECT_FALSE (display().isTimerRunning (LfoWaveDispPanel::redrawTimerId));
    EXPECT_EQ (display().getNumWaveRedraws(), before + 1);
}

TEST_F (LfoDisplayTest, BiDrawsTheZeroLineAtOnce)
{
    EXPECT_TRUE (display().getZeroLinePath().isEmpty());

    const int before = display().getNumWaveRedraws();
    // The click is posted and arrives later, so the test runs messages until the line appears, for
    // at most 1 second.
    bi().triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return ! display().getZeroLinePath().isEmpty(); }, 1000));
    // The wave redraw is pending, or on a slow machine already done.
    EXPECT_TRUE (display().isTimerRunning (LfoWaveDispPanel::redrawTimerId) || display().getNumWaveRedraws() > before);

    bi().triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return display().getZeroLinePath().isEmpty(); }, 1000));
}

TEST_F (LfoDisplayTest, TheDotSitsOnTheCurveAtThePublishedPhaseAndANegativePhaseRemovesIt)
{
    panel->waveformSelector.selectIndex (3.0f);
    redraw();

    // Phase 0 is a valid position that must show the dot; only a negative phase hides it.
    for (float phase : { 0.5f, 0.0f, 0.99f })
    {
        publishPhase (phase);
        const auto plot = display().getPlotArea();
        // The value under the dot is the one at phase * 128, cut to a whole index: 0.5 gives 64
        // and 0.99 gives 126. The limit of 127 would matter at phase 1.0, where the product is
        // 128.
        const auto value = display().getValues()[static_cast<size_t> (juce::jmin (127, static_cast<int> (phase * 128.0f)))];
        const auto centre = display().getDotPath().getBounds().getCentre();
        EXPECT_NEAR (centre.x, plot.getX() + phase * plot.getWidth(), 0.01f) << phase;
        // Values grow upwards and y grows downwards, hence 1 - value.
        EXPECT_NEAR (centre.y, plot.getY() + (1.0f - value) * plot.getHeight(), 0.01f) << phase;
    }

    publishPhase (-1.0f);
    EXPECT_TRUE (display().getDotPath().isEmpty());
    // Removing the dot must leave the curve in place, as the two are separate paths.
    EXPECT_FALSE (display().getWavePath().isEmpty());
}

TEST_F (LfoDisplayTest, PickingRndWritesSevenAndRedrawsTheCurveSoon)
{
    redraw();
    auto& rnd = panel->waveformSelector.getButton (7);
    EXPECT_EQ (rnd.getButtonText(), "Rnd");

    rnd.setToggleState (true, juce::sendNotificationSync); // a click, delivered at once
    // The click writes the state at once, but the selector hears of it through a later message,
    // and the redraw starts only then.
    EXPECT_EQ (static_cast<double> (panel->unitTree["M_A0_g0"]), 7.0);
    EXPECT_FALSE (display().isTimerRunning (LfoWaveDispPanel::redrawTimerId)); // not before the selector follows

    ASSERT_TRUE (MessagePump::runUntil ([&] { return display().isTimerRunning (LfoWaveDispPanel::redrawTimerId); }, 1000));
    EXPECT_EQ (display().getTimerInterval (LfoWaveDispPanel::redrawTimerId), 10);
    EXPECT_EQ (panel->getShapeSettings().waveform, 7);

    // Taken after the wait, so the rise by one belongs to the callback called here.
    const int before = display().getNumWaveRedraws();
    display().timerCallback (LfoWaveDispPanel::redrawTimerId);
    EXPECT_EQ (display().getNumWaveRedraws(), before + 1);
    EXPECT_FALSE (display().isTimerRunning (LfoWaveDispPanel::redrawTimerId)); // one-shot
}
