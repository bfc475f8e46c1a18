/*
 * Runs the gate panel against a live state tree and checks its value texts, its reset, the values
 * its display receives, its power state and its layout. The fixture gets the panel from the rig
 * already attached, sizes it and delivers pending messages, so each test starts from a laid-out
 * unit. Tests then change a slider or a tree key and read back texts, display fields or bounds.
 * Tree changes need the message queue pumped before a check, while slider changes are sent
 * synchronously.
 */
#include "gui/effects/units/dynamics/FX_GatePnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"

#include <utility>
#include <vector>

namespace
{
/** A gate panel made by the factory and attached to the rig's tree, at a 250-pixel unit. */
class GatePanelTest : public FxRackFixture
{
protected:
    GatePanelTest() : made (attachAlone (28)), panel (dynamic_cast<FX_GatePnl&> (*made))
    {
        panel.setSize (310, 250);
        MessagePump::deliverPending();
    }

    static juce::String textOf (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

    // Must stay declared before panel: members initialise in declaration order, and the reference
    // is bound to the object this pointer owns. The reference cast throws std::bad_cast if the rig
    // returns another panel class.
    std::unique_ptr<FX_UnitPanelBase> made;
    FX_GatePnl& panel;
};
} // namespace

TEST_F (GatePanelTest, FreshUnitShowsItsDefaultTextsAndResetWritesExactlyTheDefaults)
{
    ASSERT_EQ (panel.knobs.size(), 2);
    EXPECT_EQ (textOf (panel.knobs[FX_GatePnl::thresholdKnob]->slider), "-30 dB");
    EXPECT_EQ (textOf (panel.knobs[FX_GatePnl::ratioKnob]->slider), "2.64  :  1");
    EXPECT_EQ (textOf (panel.timeBoxes[FX_GatePnl::attackBox]), "3.47 ms");
    EXPECT_EQ (textOf (panel.timeBoxes[FX_GatePnl::releaseBox]), "227.7 ms");

    std::vector<std::pair<juce::String, double>> defaults { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 } };
    // Index 0 of each stem expects 0.5 and indexes 1 to 4 expect 0, which gives c0 to c4 and then
    // d0 to d4.
    for (const char* stem : { "c", "d" })
        for (int i = 0; i <= 4; ++i)
            defaults.emplace_back (juce::String (stem) + juce::String (i), i == 0 ? 0.5 : 0.0);
    // Widened from float on purpose: 0.03f is about 0.0299999993 and does not equal the double
    // 0.03.
    defaults.emplace_back ("e0", static_cast<double> (0.03f));
    defaults.emplace_back ("f0", 0.5);

    expectResetWritesExactly (panel, defaults);
}

TEST_F (GatePanelTest, RatioTextMapsThroughTheCurveWhileTheDisplayMapsLinearly)
{
    auto& ratio = panel.knobs[FX_GatePnl::ratioKnob]->slider;
    // The display gets its first values late, so wait up to 3000 ms for them before reading the
    // threshold.
    ASSERT_TRUE (MessagePump::runUntil ([this] { return ! panel.firstParams.isPending(); }, 3000));
    EXPECT_FLOAT_EQ (panel.display.threshold, 0.5f);

    // 0.99 reads 9.72 : 1, but the display's 1 + 9 x 0.99 is already a hard gate.
    ratio.setValue (0.99, juce::sendNotificationSync);
    EXPECT_EQ (textOf (ratio), "9.72  :  1");
    EXPECT_FLOAT_EQ (panel.display.slope, 1.0e-8f);

    // At the very top the text changes to Inf, but the slope stays at the value it already had for
    // 0.99.
    ratio.setValue (1.0, juce::sendNotificationSync);
    EXPECT_EQ (textOf (ratio), "Inf  :  1");
    EXPECT_FLOAT_EQ (panel.display.slope, 1.0e-8f);

    auto& thresh = panel.knobs[FX_GatePnl::thresholdKnob]->slider;
    thresh.setValue (1.0, juce::sendNotificationSync);
    EXPECT_EQ (textOf (thresh), "0 dB");
    EXPECT_FLOAT_EQ (panel.display.threshold, 1.0f);
}

TEST_F (GatePanelTest, PowerHidesTheDisplayAndTheDisplaySitsRightOfTheKnobsWithAGap)
{
    // Off comes first, so the second pass proves that everything comes back, and the panel is left
    // powered for the layout checks.
    for (bool on : { false, true })
    {
        panel.unitTree.setProperty ("F_G1_a0", on, nullptr);
        MessagePump::deliverPending();
        panel.updatePowerState();
        EXPECT_EQ (panel.display.isVisible(), on);
        EXPECT_EQ (panel.knobs[FX_GatePnl::ratioKnob]->isEnabled(), on);
        EXPECT_EQ (panel.timeBoxes[FX_GatePnl::releaseBox].isEnabled(), on);
    }

    const auto content = panel.bodyArea;
    const auto shown = panel.display.getBounds();
    const auto thresh = panel.knobs[FX_GatePnl::thresholdKnob]->getBounds();
    const auto ratio = panel.knobs[FX_GatePnl::ratioKnob]->getBounds();
    const auto attack = panel.timeBoxes[FX_GatePnl::attackBox].getBounds();
    const auto release = panel.timeBoxes[FX_GatePnl::releaseBox].getBounds();

    EXPECT_LT (thresh.getRight(), shown.getX());
    EXPECT_LT (thresh.getBottom(), ratio.getY());
    EXPECT_EQ (thresh.getX(), ratio.getX());
    // The strict comparison asks for at least 4 pixels between the display and the right edge of
    // the body.
    EXPECT_LT (shown.getRight(), content.getRight() - 3);
    EXPECT_LT (shown.getBottom(), attack.getY());
    EXPECT_EQ (attack.getY(), release.getY());
    EXPECT_LT (attack.getRight(), release.getX());
    for (const auto& r : { shown, thresh, ratio, attack, release })
        EXPECT_TRUE (content.contains (r)) << r.toString();
}
