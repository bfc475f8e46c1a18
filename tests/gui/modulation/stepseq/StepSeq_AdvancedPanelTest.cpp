/*
 * Drives the step sequencer's advanced editor in a loaded rack and compares the unit's value tree,
 * the properties its bars draw from and the state of its controls. Input arrives as clicks, slider
 * values or direct property writes; the message pump then delivers what the framework has queued,
 * and timer callbacks are called by hand so that the checks do not depend on real time. Tree keys
 * consist of the unit's prefix M_E0_ and a two-character code, while unit presets carry the code
 * alone.
 */
#include "base/NumberText.h"
#include "base/StateXmlWriter.h"
#include "gui/modulation/stepseq/StepSeq_AdvancedPanel.h"
#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/support/MessagePump.h"

namespace
{
/** Unit 24 in the rack with its editor open over the main panel, as the Open switch shows it. */
class StepEditorTest : public ModRackFixture
{
protected:
    void SetUp() override
    {
        load ("MOD:250");
        // Opening is a property of the unit, so this write alone must build the editor before the
        // next line looks for it.
        unitTree().setProperty ("M_E0_w0", true, nullptr);
        // A fatal failure in SetUp keeps the test body from running, so stepEditor() can
        // dereference its cast without a check of its own.
        ASSERT_NE (dynamic_cast<StepSeq_AdvancedPanel*> (panel.getUnitEditor()), nullptr);
    }

    StepSeq_AdvancedPanel& stepEditor() { return *dynamic_cast<StepSeq_AdvancedPanel*> (panel.getUnitEditor()); }
    juce::ValueTree unitTree() { return processor.modmain.getChildWithName ("M_E0_"); }
    // Reads what the editor left on one step's slider for drawing. A property that was never set
    // converts to 0, so a check against 0 could not tell it from a stored one.
    juce::var barProperty (int step, const char* name) { return stepEditor().steps.getStepSlider (step).getProperties()[name]; }
};
} // namespace

TEST_F (StepEditorTest, AClickedShapeIsStoredAndDrawnAtOnceAnOutsideOneWithinTheSelectorsTimers)
{
    auto& selector = stepEditor().shapeRow.getSelector (5);
    auto& downCurve = selector.shapeButtons[2];
    // Ties index 2 to the down curve: the button's index is also the number expected in the tree
    // and on the bar.
    ASSERT_EQ (downCurve.getTooltip(), "Down curve shape");

    downCurve.triggerClick();
    MessagePump::deliverPending(); // a click reaches its button on a message
    EXPECT_EQ (static_cast<double> (unitTree()["M_E0_s5"]), 2.0);
    EXPECT_EQ (static_cast<int> (barProperty (5, "shape")), 2) << "drawn at once";

    // From outside (undo, preset, load): the button follows 100 ms later, the bar 150 ms later.
    unitTree().setProperty ("M_E0_s5", 4.0, nullptr);
    // The watched value tells its listeners on a message; told here without the message loop,
    // so no timer can fire before the checks however slow the machine.
    MessagePump::notifyNow ({ selector.valueSlider.getValueObject() });
    // Calling timerCallback() by hand works even when no timer was started, so the test must first
    // show that the outside change started both.
    ASSERT_TRUE (selector.isTimerRunning (StepShapeButton::selectTimerId));
    ASSERT_TRUE (selector.isTimerRunning (StepShapeButton::redrawTimerId));
    EXPECT_EQ (selector.getTimerInterval (StepShapeButton::selectTimerId), 100);
    EXPECT_EQ (selector.getTimerInterval (StepShapeButton::redrawTimerId), 150);
    EXPECT_EQ (static_cast<int> (barProperty (5, "shape")), 2) << "not before the timers";

    int clicks = 0;
    // The counter takes over onClick of the button about to be selected, so a selection that sent
    // a click notification would show up as a count above 0.
    selector.shapeButtons[4].onClick = [&clicks] { ++clicks; };
    selector.timerCallback (StepShapeButton::selectTimerId);
    EXPECT_TRUE (selector.shapeButtons[4].getToggleState());
    EXPECT_EQ (selector.shapeButtons[4].getTooltip(), "Up shape");
    EXPECT_FALSE (downCurve.getToggleState());
    EXPECT_EQ (clicks, 0) << "selected without a click notification";
    selector.timerCallback (StepShapeButton::redrawTimerId);
    EXPECT_EQ (static_cast<int> (barProperty (5, "shape")), 4);

    // A stored value outside 0..6 shows the nearest shape: the bound slider keeps 0..6.
    for (auto [outside, shown] : { std::pair<double, int> { -1.0, 0 }, { 9.0, 6 } })
    {
        unitTree().setProperty ("M_E0_s5", outside, nullptr);
        // The selector must have received the new value before its callback runs, or it would
        // select the button for the previous one. The value 9.0 arrives as 6 and -1.0 as 0.
        MessagePump::deliverPending();
        selector.timerCallback (StepShapeButton::selectTimerId);
        EXPECT_EQ (selector.getCurrentShape(), shown) << outside;
        EXPECT_TRUE (selector.shapeButtons[static_cast<size_t> (shown)].getToggleState()) << outside;
    }
}

TEST_F (StepEditorTest, ConnectionsJoinBarsAndHideTheSelectorsOfJoinedSteps)
{
    auto& stepEd = stepEditor();
    // Toggle k joins step k to step k + 1, so 2 and 3 together join steps 2, 3 and 4. The
    // numconnect of the first bar counts the joins, 2, and not the steps, 3.
    for (int k : { 2, 3 })
    {
        EXPECT_EQ (stepEd.connectRow.toggles[static_cast<size_t> (k)].getButtonText(), "Connect");
        stepEd.connectRow.toggles[static_cast<size_t> (k)].triggerClick();
    }
    MessagePump::deliverPending();

    EXPECT_EQ (static_cast<int> (unitTree()["M_E0_q2"]), 1);
    EXPECT_EQ (static_cast<double> (barProperty (2, "numconnect")), 2.0) << "steps 2, 3 and 4 form one bar";
    // The first step of a joined bar keeps its selector, so step 2 stays visible while 3 and 4 are
    // hidden.
    for (int step = 0; step < 16; ++step)
        EXPECT_EQ (stepEd.shapeRow.getSelector (step).isVisible(), step != 3 && step != 4) << step;

    // Every toggle on: still the first step's selector.
    for (auto& toggle : stepEd.connectRow.toggles)
        toggle.setToggleState (true, juce::sendNotificationSync);
    MessagePump::deliverPending();
    EXPECT_TRUE (stepEd.shapeRow.getSelector (0).isVisible());
    EXPECT_FALSE (stepEd.shapeRow.getSelector (15).isVisible());
}

TEST_F (StepEditorTest, AThreeHundredPixelColumnGivesSixteenEighteenPixelSteps)
{
    auto& stepEd = stepEditor();
    stepEd.setSize (384, 600); // margin 18, main column 300

    EXPECT_EQ (stepEd.steps.getWidth(), 290) << "I = 292";
    // The bars leave 300 - 290 = 10 pixels of the column, 5 on each side, which puts them at 18 +
    // 5 = 23.
    EXPECT_EQ (stepEd.steps.getX(), 23) << "centred in the column";
    EXPECT_EQ (stepEd.rangeSlider.getX(), stepEd.steps.getX());
    EXPECT_EQ (stepEd.rangeSlider.getWidth(), stepEd.steps.getWidth());
    // Sixteen steps of 18 pixels take 288 of the 290. Both ends and one middle step are measured,
    // so a rounding remainder given to the first or last step would be noticed.
    for (int step : { 0, 7, 15 })
        EXPECT_EQ (stepEd.steps.getStepSlider (step).getWidth(), 18) << step;

    EXPECT_GT (stepEd.presetStrip.getX(), stepEd.steps.getRight());
    // Bounds are whole pixels, so this accepts a shape row that starts exactly at the connect
    // row's bottom and rejects an overlap.
    EXPECT_GT (stepEd.shapeRow.getY(), stepEd.connectRow.getBottom() - 1);
    EXPECT_TRUE (stepEd.getLocalBounds().contains (stepEd.closeButton.getBounds()));
}

TEST_F (StepEditorTest, BiReachesTheBarsAtOnceGateAndOutputTenMillisecondsLater)
{
    auto& stepEd = stepEditor();
    stepEd.biButton.triggerClick();
    MessagePump::deliverPending();
    EXPECT_EQ (static_cast<bool> (unitTree()["M_E0_c0"]), true);
    EXPECT_EQ (static_cast<int> (barProperty (0, "biflag")), 1);

    for (auto [slider, key, timer] : { std::tuple<juce::Slider*, const char*, int> { &stepEd.gateSlider, "M_E0_f0", StepSeq_AdvancedPanel::gateTimerId },
                                       { &stepEd.outputSlider, "M_E0_g0", StepSeq_AdvancedPanel::outputTimerId } })
    {
        EXPECT_EQ (static_cast<double> (unitTree()[key]), 1.0) << key << ": default";
        slider->setValue (0.25, juce::sendNotificationSync);
        // The tree holds the new value before any message is delivered; the bars are checked only
        // after the panel's timer callback has run.
        EXPECT_EQ (static_cast<double> (unitTree()[key]), 0.25) << key;
        // The panel hears of the value on a message; told here without the message loop, so
        // the 10 ms timer it starts cannot fire before the check however slow the machine.
        MessagePump::notifyNow ({ slider->getValueObject() });
        ASSERT_TRUE (stepEd.isTimerRunning (timer)) << key;
        EXPECT_EQ (stepEd.getTimerInterval (timer), 10);
        stepEd.timerCallback (timer);
    }
    // Both sliders belong to the whole unit, so f0 and g0 must also show on a step other than 0.
    EXPECT_EQ (static_cast<double> (barProperty (3, "gate")), 0.25);
    EXPECT_EQ (static_cast<double> (barProperty (3, "output")), 0.25);
}

TEST_F (StepEditorTest, ThePresetElementNamesEveryUnitKeyByItsCodeThenThePresetName)
{
    auto xml = stepEditor().createUnitPresetXml ("Lead");
    EXPECT_TRUE (xml.hasTagName ("Preset"));
    EXPECT_EQ (xml.getNumChildElements(), 0);

    const auto tree = unitTree();
    // One attribute for each property, plus the preset name. This has to be fatal because the loop
    // below reads attributes by index, in the order of the tree's properties.
    ASSERT_EQ (xml.getNumAttributes(), tree.getNumProperties() + 1);
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto key = tree.getPropertyName (i).toString();
        // The last two characters drop the unit's prefix, so M_E0_l0 is written as l0.
        EXPECT_EQ (xml.getAttributeName (i), key.getLastCharacters (2));
        EXPECT_EQ (xml.getStringAttribute (key.getLastCharacters (2)), StateXmlWriter::textOf (tree[tree.getPropertyName (i)]));
    }
    EXPECT_EQ (xml.getAttributeName (tree.getNumProperties()), "presetname");
    // The loop above would also pass for a tree that lacked some of these keys, so they are asked
    // for by name.
    for (auto* code : { "l0", "m5", "s0", "t5", "q0", "r4", "c0", "f0", "g0" })
        EXPECT_TRUE (xml.hasAttribute (code)) << code;
}

TEST_F (StepEditorTest, TheStripsRandomAndInitialiseWriteTheStepsThroughTheMainPanel)
{
    auto& stepEd = stepEditor();
    const auto stepSum = [this]
    {
        double sum = 0.0;
        // Reads the levels from the tree and not from the sliders, so the sum shows what was
        // really stored.
        for (int i = 0; i < 16; ++i)
            sum += static_cast<double> (unitTree()[juce::Identifier ("M_E0_" + Mslider::stepKeySuffix ('l', i))]);
        return sum;
    };

    stepEd.presetStrip.requestCurveAction (0);
    const double randomSum = stepSum();
    EXPECT_GT (randomSum, 0.0);

    stepEd.randomiseOrResetSteps (7);
    // Exact comparison works because untouched values added in the same order give the same
    // double.
    EXPECT_EQ (stepSum(), randomSum) << "other modes write nothing";

    stepEd.presetStrip.requestCurveAction (1);
    EXPECT_EQ (stepSum(), 0.0);
}

TEST_F (StepEditorTest, TheStripLoadsAUnitPresetIntoTheUnitAndRefusesAnyOtherRoot)
{
    auto& strip = stepEditor().presetStrip;
    EXPECT_EQ (strip.extension, ".mstpsq");
    EXPECT_EQ (strip.unitIndex, 24);

    // The l0 attribute is one that the accepted preset below also uses, so the refusal can only
    // come from the root's name.
    juce::XmlElement foreign ("editorvt");
    foreign.setAttribute ("l0", exactNumberText (0.5));
    EXPECT_FALSE (strip.applyPreset (foreign));
    EXPECT_EQ (static_cast<double> (unitTree()["M_E0_l0"]), 0.0);

    // Open stays as it is: a preset does not close the editor it was loaded from.
    juce::XmlElement preset ("Preset");
    preset.setAttribute ("l0", exactNumberText (0.5));
    preset.setAttribute ("q4", 1);
    // This is the code of the Open property set in SetUp; a preset that wrote it to the unit would
    // set Open to 0.
    preset.setAttribute ("w0", 0);
    preset.setAttribute ("presetname", "Lead");
    EXPECT_TRUE (strip.applyPreset (preset));
    EXPECT_EQ (static_cast<double> (unitTree()["M_E0_l0"]), 0.5);
    EXPECT_EQ (static_cast<int> (unitTree()["M_E0_q4"]), 1);
    EXPECT_TRUE (static_cast<bool> (unitTree()["M_E0_w0"]));
    EXPECT_EQ (panel.getUnitEditorIndex(), 24);
}
