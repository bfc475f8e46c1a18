/*
 * Exercises the step lights and the pattern buttons of a sequencer view on their own, without a
 * rack. The tests call the timer callbacks by hand with the timer ids, so nothing waits for real
 * time, and isTimerRunning then tells whether a component started or stopped its own timer. For
 * the lights, power and step are written into the shared data and read back as the highlight path
 * and shownStep. For the patterns, a slider change passes through a delay timer before it reaches
 * the buttons, while a button click sets the slider at once.
 */
#include "dsp/common/GateCtrlSeqData.h"
#include "gui/modulation/ctrlseq/TrigSeqPatternButton.h"
#include "gui/modulation/ctrlseq/TrigSeqStepLed.h"

#include <gtest/gtest.h>

namespace
{
struct StepLights
{
    // Of the 322 pixels, 320 go to the 32 cells at 10 each, which leaves a margin of 1 at either
    // side.
    StepLights() { lights.setSize (322, 21); }

    juce::Rectangle<float> lit() const { return lights.stepHighlight.getPath().getBounds(); }

    // Declared before the lights, which are given its address: members are built in this order and
    // destroyed in reverse, so the data outlives its user.
    GateCtrlSeqData data { nullptr };
    TrigSeqStepLed lights { &data };
};

// Index of the lit button, -1 if none is lit and -2 if several are, so that a broken radio group
// cannot pass as a valid choice.
int litButton (const TrigSeqPatternButton& patterns)
{
    int lit = -1, count = 0;
    for (int i = 0; i < TrigSeqPatternButton::numPatterns; ++i)
        if (patterns.patternButtons[static_cast<size_t> (i)]->getToggleState())
            lit = i, ++count;
    return count > 1 ? -2 : lit;
}
} // namespace

TEST (TrigSeqStepLed, ThirtyTwoCellsAcrossTheWidth)
{
    StepLights s;
    ASSERT_EQ (s.lights.stepRects.size(), 32);
    EXPECT_EQ (s.lights.stepRects[0], juce::Rectangle<float> (1.0f, 0.5f, 10.0f, 16.0f));
    EXPECT_EQ (s.lights.stepRects[31], juce::Rectangle<float> (311.0f, 0.5f, 10.0f, 16.0f));
    // The drawn cells are inset by 1 from their rectangles: the left edge is 1 + 1 = 2, the right
    // edge 311 + 10 - 1 = 320.
    const auto cells = s.lights.stepCells.getPath().getBounds();
    EXPECT_FLOAT_EQ (cells.getX(), 2.0f);
    EXPECT_FLOAT_EQ (cells.getRight(), 320.0f);
    EXPECT_TRUE (s.lights.stepHighlight.getPath().isEmpty());
}

TEST (TrigSeqStepLed, HighlightFollowsTheStepOnlyWhileTheSequencerIsOn)
{
    StepLights s;
    auto& lights = s.lights;

    // Switched off: the power check starts no polling and nothing lights.
    s.data.currentStep = 4;
    lights.timerCallback (TrigSeqStepLed::powerTimerId);
    EXPECT_FALSE (lights.isTimerRunning (TrigSeqStepLed::pollTimerId));
    EXPECT_TRUE (lights.stepHighlight.getPath().isEmpty());

    // While polling, the lit cell follows the sequencer's step; a negative step is ignored.
    s.data.ctrlSeqPower = true;
    struct Row
    {
        int step;
        int litCell;
    };
    // The -1 row depends on the row before it: the light must still be on cell 5. Steps 31 and 0
    // cover both ends and a jump backwards.
    for (const auto row : { Row { 4, 4 }, Row { 5, 5 }, Row { -1, 5 }, Row { 31, 31 }, Row { 0, 0 } })
    {
        s.data.currentStep = row.step;
        lights.timerCallback (TrigSeqStepLed::pollTimerId);
        EXPECT_EQ (s.lit(), lights.stepRects[row.litCell]) << row.step;
        EXPECT_EQ (lights.shownStep, row.litCell) << row.step;
    }

    // Switching off while polling stops it and clears the light.
    lights.startTimer (TrigSeqStepLed::pollTimerId, TrigSeqStepLed::pollMs);
    s.data.ctrlSeqPower = false;
    lights.timerCallback (TrigSeqStepLed::powerTimerId);
    EXPECT_FALSE (lights.isTimerRunning (TrigSeqStepLed::pollTimerId));
    EXPECT_EQ (lights.shownStep, -1);
    EXPECT_TRUE (lights.stepHighlight.getPath().isEmpty());
}

TEST (TrigSeqStepLed, BeforeItsFirstLayoutTheStepIsFollowedButNothingDrawn)
{
    GateCtrlSeqData data (nullptr);
    // No setSize here, unlike StepLights, so the callback runs before any cell has been laid out.
    TrigSeqStepLed lights (&data);
    data.ctrlSeqPower = true;
    data.currentStep = 7;
    lights.timerCallback (TrigSeqStepLed::pollTimerId);
    EXPECT_EQ (lights.shownStep, 7);
    EXPECT_TRUE (lights.stepHighlight.getPath().isEmpty());
}

TEST (TrigSeqPatternButton, TwelveButtonsInTwoRowsOfSix)
{
    TrigSeqPatternButton patterns;
    patterns.setSize (302, 62);
    const auto& b = patterns.patternButtons;
    EXPECT_EQ (b[0]->getButtonText(), "1");
    EXPECT_EQ (b[11]->getButtonText(), "12");
    EXPECT_EQ (static_cast<int> (b[11]->getProperties()["index"]), 11);
    EXPECT_EQ (b[5]->getRadioGroupId(), TrigSeqPatternButton::radioGroup);
    // P 300, Q 60: buttons 48 wide and 30 high from x 7.
    EXPECT_EQ (b[0]->getBounds(), juce::Rectangle<int> (7, 1, 48, 30));
    // Sixth button: 7 + 5 * 48 = 247. The seventh wraps back to x 7, one button height lower at 1
    // + 30 = 31.
    EXPECT_EQ (b[5]->getBounds(), juce::Rectangle<int> (247, 1, 48, 30));
    EXPECT_EQ (b[6]->getBounds(), juce::Rectangle<int> (7, 31, 48, 30));
}

TEST (TrigSeqPatternButton, SliderReachesTheButtons100MsLaterAndClicksReachTheSlider)
{
    TrigSeqPatternButton patterns;

    struct Row
    {
        double slider;
        int lit;
    };
    // The last button has index 11, so 12.0 matches none and must leave all twelve unlit.
    for (const auto row : { Row { 11.0, 11 }, Row { 3.0, 3 }, Row { 12.0, -1 } })
    {
        patterns.patternSlider.setValue (row.slider, juce::sendNotificationSync);
        EXPECT_EQ (patterns.getTimerInterval (TrigSeqPatternButton::applyTimerId), 100) << row.slider;
        patterns.timerCallback (TrigSeqPatternButton::applyTimerId);
        EXPECT_FALSE (patterns.isTimerRunning (TrigSeqPatternButton::applyTimerId));
        EXPECT_EQ (litButton (patterns), row.lit) << row.slider;
    }

    // A click on another pattern sets the slider; the current one changes nothing.
    patterns.patternButtons[4]->setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (patterns.patternSlider.getValue(), 4.0);
    EXPECT_EQ (patterns.currentPattern, 4);
    // Slider and current pattern are made to disagree without telling anyone. The button is then
    // switched off silently so that switching it on is a real change and notifies. If the click
    // were handled as a new pattern, the 9.0 would become 4.0.
    patterns.patternSlider.setValue (9.0, juce::dontSendNotification);
    patterns.patternButtons[4]->setToggleState (false, juce::dontSendNotification);
    patterns.patternButtons[4]->setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (patterns.patternSlider.getValue(), 9.0);
    patterns.stopTimer (TrigSeqPatternButton::applyTimerId);
}
