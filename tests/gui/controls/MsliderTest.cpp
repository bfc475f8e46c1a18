/*
 * Tests two controls of the step sequencer: the row of sixteen step sliders and the slider that
 * selects a range of steps. The row is bound to a value tree and driven with made-up mouse events,
 * and the results are read back from the tree; the playing step is shown by writing a step number
 * into the shared modulation data and calling the timer callback by hand. The range slider is
 * driven by direct value changes and by drags, and because it corrects itself asynchronously,
 * pending messages are delivered before the results are read.
 */
#include "gui/controls/StateBinder.h"
#include "dsp/modulation/ModDataHandler.h"
#include "gui/look/sliders/KwCLAF_RangeSlider.h"
#include "gui/controls/Mslider.h"
#include "gui/controls/RangeSlider.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseEvents.h"

#include <gtest/gtest.h>

namespace
{
// Sixteen steps of 10 px: W = 166, so the steps start at x = 4 and the middle height is 50.
class MsliderTest : public testing::Test
{
public:
    MsliderTest()
    {
        binder.undoManager = &undo;
        steps.attachToState (tree, &binder, "M_E1_");
        // The width inside the 1 px border is 166, and 166 / 16 cut to whole pixels is 10. The 6
        // px left over are split evenly, so the first step starts at 1 + 3 = 4.
        steps.setSize (168, 100);
    }

    double stepValue (int step) const
    {
        // Steps are stored under two letters with one digit each: step 9 is l9, step 10 is m0 and
        // step 15 is m5.
        return tree.getProperty (step < 10 ? "M_E1_l" + juce::String (step) : "M_E1_m" + juce::String (step - 10));
    }

    juce::Point<float> centreOf (int step, float y = 50.0f) const { return { 4.0f + 10.0f * static_cast<float> (step) + 5.0f, y }; }

    juce::MouseEvent event (juce::Point<float> at, juce::ModifierKeys mods = {}, int clicks = 1)
    {
        return makeLeftClick (steps, at, mods, clicks);
    }

    // Has the right button held. It is used for drags that follow a left press, to show that the
    // button is looked at during the drag too.
    juce::MouseEvent rightEvent (juce::Point<float> at)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                 juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, &steps, &steps, now, at, now, 1, false);
    }

    /** Press on the first point, drag through the others, release on the last. */
    void sweep (const std::vector<juce::Point<float>>& path, juce::ModifierKeys mods = {})
    {
        // The path must hold at least one point, because front() and back() of an empty vector are
        // undefined.
        steps.mouseDown (event (path.front(), mods));
        for (size_t i = 1; i < path.size(); ++i)
            steps.mouseDrag (event (path[i], mods));
        steps.mouseUp (event (path.back(), mods));
    }

    juce::UndoManager undo;
    StateBinder binder;
    juce::ValueTree tree { "M_E1_" };
    ModDataHandler data { nullptr };
    // Reads the record of unit 1 in the data above, which has to be declared first so that it
    // outlives the steps pointing at it.
    Mslider steps { &data, 1 };
};
} // namespace

TEST_F (MsliderTest, JoinedStepsMergeIntoOneBarAndCountTheirFollowers)
{
    std::array<bool, Mslider::numConnectFlags> flags {};
    // Flag i joins step i to the next one, counted from 0, so two neighbouring flags make one
    // group of three.
    flags[2] = flags[3] = true; // steps 3, 4 and 5
    steps.setConnections (flags);

    for (int i = 0; i < Mslider::numSteps; ++i)
    {
        const auto& s = steps.getStepSlider (i);
        // Each joined step counts the steps still following it in the group: 2 for the first, 1
        // for the second, 0 for the last.
        const double expected = i == 2 ? 2.0 : (i == 3 ? 1.0 : 0.0);
        EXPECT_EQ (static_cast<double> (s.getProperties()["numconnect"]), expected) << i;
        EXPECT_EQ (s.isVisible(), i != 3 && i != 4) << i;
    }

    // The visible bar spans the group: it starts at 4 + 2 * 10 = 24 and is 3 * 10 = 30 px wide, so
    // the next step begins at 54.
    EXPECT_EQ (steps.getStepSlider (2).getBounds(), juce::Rectangle<int> (24, 1, 30, 98));
    EXPECT_EQ (steps.getStepSlider (5).getBounds(), juce::Rectangle<int> (54, 1, 10, 98));
    EXPECT_EQ (steps.stepSliderAt ({ 40, 50 }), &steps.getStepSlider (2)) << "the hidden steps' area hits the group";
    EXPECT_EQ (steps.stepSliderAt ({ 2, 50 }), nullptr) << "the leftover pixels hit nothing";
}

TEST_F (MsliderTest, UnjoinedStepsFillTheWidthCentred)
{
    steps.setSize (170, 100); // W = 168: 10 px steps, 8 px left over, 4 on each side
    EXPECT_EQ (steps.getStepSlider (0).getBounds(), juce::Rectangle<int> (5, 1, 10, 98));
    EXPECT_EQ (steps.getStepSlider (15).getBounds(), juce::Rectangle<int> (155, 1, 10, 98));
}

TEST_F (MsliderTest, ADragSetsEveryStepItPassesAndIsClampedToTheLastStep)
{
    // From step 1 near the top out past the right edge, low down.
    sweep ({ centreOf (0, 10.0f), centreOf (3, 50.0f), { 400.0f, 80.0f } });

    // Height maps to value from the bottom up: y = 10 is (99 - 10) / 98, about 0.91, and y = 80 is
    // about 0.19. The tolerance of 0.02 covers the difference.
    EXPECT_NEAR (stepValue (0), 0.9, 0.02);
    EXPECT_NEAR (stepValue (3), 0.5, 0.02);
    EXPECT_NEAR (stepValue (15), 0.2, 0.02) << "the pointer is clamped to the step area";
    EXPECT_EQ (stepValue (7), 0.0) << "steps the pointer never landed on keep their value";
}

TEST_F (MsliderTest, AnAltSweepZeroesEveryStepItEntersAndARightDragDoesNotSweep)
{
    // All steps start at 0.5, so a cleared step differs from an untouched one. Without Alt, the
    // sweep at y = 10 would have set about 0.9.
    for (int i = 0; i < Mslider::numSteps; ++i)
        steps.getStepSlider (i).setValue (0.5);

    sweep ({ centreOf (0, 10.0f), centreOf (1, 10.0f), centreOf (2, 10.0f), centreOf (3, 10.0f) },
           juce::ModifierKeys (juce::ModifierKeys::altModifier));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (stepValue (i), 0.0) << i;
    EXPECT_EQ (stepValue (4), 0.5);

    steps.mouseDown (event (centreOf (8, 10.0f)));
    // The press was a left click on step 8, but the right button is held from here on, so steps 9
    // and 10 must keep their value.
    steps.mouseDrag (rightEvent (centreOf (9, 10.0f)));
    steps.mouseDrag (rightEvent (centreOf (10, 10.0f)));
    steps.mouseUp (event (centreOf (10, 10.0f)));
    EXPECT_EQ (stepValue (9), 0.5);
    EXPECT_EQ (stepValue (10), 0.5);
}

TEST_F (MsliderTest, DoubleClickReturnsAStepToZeroAndEachStepEditIsOneUndoStep)
{
    steps.getStepSlider (6).setValue (0.7);
    // Separates the set-up edit from the double click. Otherwise a single undo could take back
    // both, and the step would not return to 0.7.
    undo.beginNewTransaction();
    steps.mouseDoubleClick (event (centreOf (6), {}, 2));
    EXPECT_EQ (stepValue (6), 0.0);

    undo.undo();
    EXPECT_NEAR (stepValue (6), 0.7, 1e-9);
}

TEST_F (MsliderTest, ThePlayingStepsThumbIsLitAndThePreviousOneGetsItsColourBack)
{
    const auto thumb = [this] (int step) { return steps.getStepSlider (step).findColour (juce::Slider::thumbColourId); };
    EXPECT_EQ (thumb (0), juce::Colour (0xffa378b2)) << "steps 1, 5, 9 and 13 are accented";
    EXPECT_EQ (thumb (1), juce::Colour (0xff835494));
    EXPECT_EQ (thumb (4), juce::Colour (0xffa378b2));

    // The test sets the step and calls the timer callback itself, so it does not depend on a
    // running timer. Step numbers count from 0 here.
    data.stepSeqUnits[1].displayStep = 5;
    steps.timerCallback (Mslider::playingStepTimerId);
    EXPECT_EQ (thumb (5), juce::Colour (Mslider::playingColour));

    data.stepSeqUnits[1].displayStep = 8;
    steps.timerCallback (Mslider::playingStepTimerId);
    EXPECT_EQ (thumb (8), juce::Colour (Mslider::playingColour));
    // Step 5 is not an accented one, so it must return to the darker colour and not to the accent.
    EXPECT_EQ (thumb (5), juce::Colour (0xff835494));

    // Unit 1 still says 8 while unit 0 now says 3.
    data.stepSeqUnits[0].displayStep = 3;
    steps.timerCallback (Mslider::playingStepTimerId);
    EXPECT_EQ (steps.getShownStep(), 8) << "only its own unit's record is read";
}

TEST_F (MsliderTest, ThePlayingStepIsPolledOnlyWhileShowingAndEnabled)
{
    // The fixture never puts the control on screen. The visibility check must leave the polling
    // off and keep its own timer running.
    steps.timerCallback (Mslider::visibilityTimerId);
    EXPECT_FALSE (steps.isTimerRunning (Mslider::playingStepTimerId)) << "not on screen";
    EXPECT_TRUE (steps.isTimerRunning (Mslider::visibilityTimerId));
}

TEST_F (MsliderTest, StepPropertiesFollowTheSetters)
{
    steps.setBipolar (true);
    steps.setGate (0.25f);
    steps.setOutput (0.5f);
    steps.setStepShape (3, 9); // written unchanged: the panel clamps
    const auto& p = steps.getStepSlider (3).getProperties();
    EXPECT_EQ (static_cast<int> (p["biflag"]), 1);
    // 0.25 and 0.5 are exact in both float and double, so they can be compared without a
    // tolerance.
    EXPECT_EQ (static_cast<double> (p["gate"]), 0.25);
    EXPECT_EQ (static_cast<double> (p["output"]), 0.5);
    EXPECT_EQ (static_cast<int> (p["shape"]), 9);
    // Names count from 1, indices from 0.
    EXPECT_EQ (steps.getStepSlider (3).getName(), "4");
}

namespace
{
class RangeSliderTest : public testing::Test
{
public:
    RangeSliderTest()
    {
        range.setLookAndFeel (&look.get());
        range.setRange (0.0, 15.0, 1.0);
        range.setSize (160, 20);
        range.setMinAndMaxValues (0.0, 15.0, juce::dontSendNotification);
    }

    // Detaches the look before the members are destroyed, so the slider never holds on to a look
    // that is going away.
    ~RangeSliderTest() override { range.setLookAndFeel (nullptr); }

    // Spreads the values over the full width of 160 px: value 7 lies at 7 / 15 * 160, about 74.7,
    // and one step is about 10.7 px.
    float xOf (double value) { return static_cast<float> (range.valueToProportionOfLength (value)) * 160.0f; }

    void set (double first, double last)
    {
        range.setMinAndMaxValues (first, last, juce::dontSendNotification);
    }

    /** Waits for the slider's asynchronous corrections. */
    void settle() { MessagePump::deliverPending(); }

    // There is no release, so the drag is still in progress when a test asks for its kind.
    void drag (float from, float to)
    {
        range.mouseDown (makeLeftClick (range, { from, 10.0f }));
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), { to, 10.0f },
                                  juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
                                  0.0f, &range, &range, now, { from, 10.0f }, now, 1, false);
        range.mouseDrag (e);
        settle();
    }

    juce::SharedResourcePointer<KwCLAF_RangeSlider> look;
    RangeSlider range;
};
} // namespace

TEST_F (RangeSliderTest, ARangeOfOneStepIsWidenedToTwo)
{
    struct Case
    {
        double first, last, expectedFirst, expectedLast;
    };
    // A single step grows upwards, 7 to 7..8, unless it is at the top, where 15 has to become
    // 14..15. A wider range passes unchanged.
    const Case cases[] { { 7, 7, 7, 8 }, { 15, 15, 14, 15 }, { 0, 0, 0, 1 }, { 3, 9, 3, 9 } };

    for (const auto& c : cases)
    {
        set (0, 15);
        // Notifies, unlike the set() helper, because the correction under test has to react to
        // this change.
        range.setMinAndMaxValues (c.first, c.last, juce::sendNotificationSync);
        settle();
        EXPECT_EQ (range.getMinValue(), c.expectedFirst) << c.first << ".." << c.last;
        EXPECT_EQ (range.getMaxValue(), c.expectedLast) << c.first << ".." << c.last;
    }
}

TEST_F (RangeSliderTest, APressBetweenTheThumbsDragsTheWholeRange)
{
    set (4, 10);
    // Two steps to the right move both ends, from 4..10 to 6..12, and the distance of 6 stays the
    // same.
    drag (xOf (7), xOf (7) + 2.0f * 160.0f / 15.0f);
    EXPECT_TRUE (range.isRangeDrag());
    EXPECT_EQ (range.getMinValue(), 6.0);
    EXPECT_EQ (range.getMaxValue(), 12.0);

    set (4, 10);
    range.mouseDown (makeLeftClick (range, { xOf (4), 10.0f }));
    EXPECT_FALSE (range.isRangeDrag()) << "a press on a thumb drags that thumb";
}

TEST_F (RangeSliderTest, ARangeAtAnEndMovesOnlyItsOtherSide)
{
    const float step = 160.0f / 15.0f;

    // An end resting on the limit stays there only in the sense that the opposite side is held:
    // pulling 5..15 left by two steps gives 5..13, and pulling 0..8 right by three gives 3..8. So
    // the range changes its length here instead of moving.
    set (5, 15);
    drag (xOf (10), xOf (10) - 2.0f * step);
    EXPECT_EQ (range.getMinValue(), 5.0) << "the last step at 15 holds the first";
    EXPECT_EQ (range.getMaxValue(), 13.0);

    set (0, 8);
    drag (xOf (4), xOf (4) + 3.0f * step);
    EXPECT_EQ (range.getMinValue(), 3.0);
    EXPECT_EQ (range.getMaxValue(), 8.0) << "the first step at 0 holds the last";

    set (0, 15);
    drag (xOf (7), xOf (7) + 3.0f * step);
    EXPECT_EQ (range.getMinValue(), 0.0);
    EXPECT_EQ (range.getMaxValue(), 15.0) << "the full range changes nothing";
}
