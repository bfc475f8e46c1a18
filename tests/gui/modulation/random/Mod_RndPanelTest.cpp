/*
 * Checks the random and envelope-follower panels inside a loaded rack: knob texts, layout, what
 * power and minimise switch off, and undo of the follower's Ext button. SetUp loads both units,
 * and the tests then reach the panels through the rack's content by unit index. Button states are
 * set with synchronous notifications, followed by updatePowerState() or resized() where the test
 * needs the panel brought up to date at once.
 */
#include "gui/modulation/envf/Mod_EnvfPanel.h"
#include "gui/modulation/random/Mod_RndPanel.h"
#include "tests/gui/modulation/ModRackFixture.h"

namespace
{
/** A rack holding random unit 9 and envelope-follower unit 14. */
class TracePanelsTest : public ModRackFixture
{
protected:
    // Each entry is the unit index plus one, followed by a 0: unit 9 gives "100" and unit 14 gives
    // "150".
    void SetUp() override { load ("MOD:100 150"); }

    // Dereferences the cast directly, so the unit has to be in the rack; KnobTexts asserts that
    // for both units.
    Mod_RndPanel& rnd() { return *dynamic_cast<Mod_RndPanel*> (content.findUnit (9)); }
    Mod_EnvfPanel& envf() { return *dynamic_cast<Mod_EnvfPanel*> (content.findUnit (14)); }

    // Converts a value to text without moving the knob, so the unit's state stays as loaded.
    static juce::String textOf (KwModulatableKnob& knob, double value) { return knob.slider.getTextFromValue (value); }
};
} // namespace

TEST_F (TracePanelsTest, KnobTexts)
{
    ASSERT_NE (content.findUnit (9), nullptr);
    ASSERT_NE (content.findUnit (14), nullptr);
    auto& rndRow = rnd().knobRow;
    auto& envfRow = envf().knobRow;

    struct Case
    {
        KwModulatableKnob& knob;
        double value;
        const char* text;
    };
    // Percentages are cut, not rounded: 0.999 shows 99%. The gain is linear over 48 dB from -24,
    // so 0.75 gives 0.75 x 48 - 24 = +12 dB. The delay changes its unit on the way, ending at "1
    // s" and not "1000 ms".
    const Case cases[] {
        { rndRow.getKnob (Mod_SahNumboxPanel::smoothKnob), 0.999, "99%" },
        { rndRow.getKnob (Mod_SahNumboxPanel::smoothKnob), 0.5, "50%" },
        { rndRow.getKnob (Mod_SahNumboxPanel::outputKnob), 1.0, "100" },
        { envfRow.getKnob (Mod_EnvfNumboxPanel::inGainKnob), 0.75, "+12 dB" },
        { envfRow.getKnob (Mod_EnvfNumboxPanel::inGainKnob), 0.5, "0 dB" },
        { envfRow.getKnob (Mod_EnvfNumboxPanel::inGainKnob), 0.0, "-24 dB" },
        { envfRow.getKnob (Mod_EnvfNumboxPanel::delayKnob), 0.0, "0 ms" },
        { envfRow.getKnob (Mod_EnvfNumboxPanel::delayKnob), 0.5, "99.4 ms" },
        { envfRow.getKnob (Mod_EnvfNumboxPanel::delayKnob), 1.0, "1 s" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (textOf (c.knob, c.value), c.text) << c.text;

    // What a new unit shows.
    auto& fall = envfRow.getKnob (Mod_EnvfNumboxPanel::fallKnob);
    // Reads the value the knob took from the new unit, since nothing in this test has set it.
    EXPECT_EQ (textOf (fall, fall.slider.getValue()), "30%");
    auto& rise = envfRow.getKnob (Mod_EnvfNumboxPanel::riseKnob);
    EXPECT_EQ (textOf (rise, rise.slider.getValue()), "0%");
    EXPECT_EQ (rnd().rateControl.syncRateKnob.slider.getTextFromValue (rnd().rateControl.syncRateKnob.slider.getValue()), "1/2");
    EXPECT_EQ (envfRow.getKnob (Mod_EnvfNumboxPanel::delayKnob).slider.getTooltip(), "Sets the delay time");
}

TEST_F (TracePanelsTest, LayoutOfTheDisplayBandAndTheFollowerGrid)
{
    auto& random = rnd();
    random.setBounds (0, 0, 300, 80);
    // 0.34 x 77 is 26.18, which is cut to 26.
    EXPECT_EQ (random.display.getHeight(), 26) << "int (0.34 x 77) under a margin of 2";

    auto& follower = envf();
    follower.setBounds (0, 0, 400, 300);
    auto& row = follower.knobRow;
    // The four knobs form a grid, with gain and delay above rise and fall. Centres are compared so
    // that the check does not depend on the knobs' sizes.
    const auto centre = [&row] (Mod_EnvfNumboxPanel::Knob k) { return row.getKnob (k).getBounds().getCentre(); };
    EXPECT_LT (centre (Mod_EnvfNumboxPanel::inGainKnob).x, centre (Mod_EnvfNumboxPanel::delayKnob).x);
    EXPECT_EQ (centre (Mod_EnvfNumboxPanel::inGainKnob).y, centre (Mod_EnvfNumboxPanel::delayKnob).y);
    EXPECT_LT (centre (Mod_EnvfNumboxPanel::delayKnob).y, centre (Mod_EnvfNumboxPanel::fallKnob).y);
    EXPECT_EQ (centre (Mod_EnvfNumboxPanel::riseKnob).x, centre (Mod_EnvfNumboxPanel::inGainKnob).x);
    EXPECT_GT (centre (Mod_EnvfNumboxPanel::fallKnob).x, centre (Mod_EnvfNumboxPanel::riseKnob).x);
    EXPECT_GT (follower.extButton.getWidth(), 0);
    EXPECT_LT (follower.extButton.getRight(), follower.display.getX());
}

TEST_F (TracePanelsTest, PowerOffOrMinimiseDisablesTheTraceAndPowerOffTheControls)
{
    auto& random = rnd();
    random.setBounds (0, 0, 300, 200);
    random.powerButton.setToggleState (false, juce::sendNotificationSync);
    random.updatePowerState();

    EXPECT_FALSE (random.display.isEnabled());
    for (auto* control : std::initializer_list<juce::Component*> { &random.switchRow, &random.knobRow, &random.rateControl,
                                                                   &random.dragHandle, &random.ctrlSeqTarget })
        EXPECT_FALSE (control->isEnabled());
    EXPECT_TRUE (random.ctrlSeqTarget.isVisible()) << "every unit shows its lane slot";

    // Switching on again has to bring back what switching off disabled, so both directions are
    // covered.
    random.powerButton.setToggleState (true, juce::sendNotificationSync);
    random.updatePowerState();
    EXPECT_TRUE (random.display.isEnabled());
    EXPECT_TRUE (random.knobRow.isEnabled());

    auto& follower = envf();
    follower.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    // Minimising must also stop the poll timer, not just disable the display, or a collapsed
    // follower would go on polling the engine.
    follower.resized();
    EXPECT_FALSE (follower.display.isEnabled());
    EXPECT_FALSE (follower.display.isTimerRunning (SahDispPanel::pollTimerId));
    follower.minimiseButton.setToggleState (false, juce::sendNotificationSync);
    follower.resized();
    EXPECT_TRUE (follower.display.isEnabled());
}

TEST_F (TracePanelsTest, ExtIsOneUndoableWriteOfC0)
{
    auto& follower = envf();
    // Starts a new transaction, so the single undo below takes back the click and none of the
    // set-up's writes.
    undo.beginNewTransaction();
    follower.extButton.triggerClick();
    // The click runs asynchronously: deliver it as the message loop would.
    follower.extButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (static_cast<bool> (follower.unitTree["M_C2_c0"]));
    ASSERT_TRUE (undo.canUndo());
    undo.undo();
    EXPECT_FALSE (static_cast<bool> (follower.unitTree["M_C2_c0"]));
    // The button has to follow the tree back; otherwise it would show a state the unit no longer
    // has.
    EXPECT_FALSE (follower.extButton.getToggleState());
}
