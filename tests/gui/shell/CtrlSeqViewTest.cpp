#include "gui/modulation/ctrlseq/CtrlSeqPanel.h"
#include "tests/support/EditorProbe.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
class CtrlSeqViewTest : public testing::Test
{
protected:
    CtrlSeqViewTest() { editor.setSize (955, 576); }

    ~CtrlSeqViewTest() override
    {
        if (strip.ctrlSeqBox != nullptr)
            strip.ctrlSeqBox->dismiss();
        MessagePump::runUntil ([this] { return strip.ctrlSeqBox == nullptr; }, 3000);
    }

    CtrlSeqPanel* openView()
    {
        strip.ctrlSeqButton.onClick();
        if (strip.ctrlSeqBox == nullptr)
            return nullptr;
        return dynamic_cast<CtrlSeqPanel*> (strip.ctrlSeqBox->getChildComponent (0));
    }

    juce::Colour buttonText() const { return strip.ctrlSeqButton.findColour (juce::TextButton::textColourOffId); }

    KWCorvelAudioProcessor processor;
    EditorProbe editor { processor };
    Plugin_MainPanel& panel { *editor.getMainPanel() };
    Corvel_TooltipPanel& strip { panel.tooltipStrip };
};
} // namespace

TEST_F (CtrlSeqViewTest, ButtonSitsAtTheRightEndAndItsTextShowsThePower)
{
    const auto button = strip.ctrlSeqButton.getBounds();
    EXPECT_EQ (button.getWidth(), static_cast<int> (0.09f * static_cast<float> (strip.getWidth())));
    EXPECT_EQ (button.getHeight(), strip.infoLabel.getHeight());
    EXPECT_EQ (button.getY(), strip.infoLabel.getY());
    EXPECT_EQ (strip.getWidth() - button.getRight(), strip.infoLabel.getX());
    EXPECT_EQ (strip.ctrlSeqButton.getButtonText(), "CTRL SEQ");

    EXPECT_EQ (buttonText(), juce::Colour (0xffa0a0a0));
    processor.trigseq.setProperty ("A6_g0", 1.0, nullptr);
    EXPECT_TRUE (MessagePump::runUntil ([this] { return buttonText() == juce::Colour (0xff3a8dfb); }, 1000));
    processor.trigseq.removeProperty ("A6_g0", nullptr);
    EXPECT_TRUE (MessagePump::runUntil ([this] { return buttonText() == juce::Colour (0xffa0a0a0); }, 1000));
}

TEST_F (CtrlSeqViewTest, ViewOpensOnTheMainPanelAndBindsPowerAndPattern)
{
    auto* view = openView();
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (strip.ctrlSeqBox->getParentComponent(), &panel);
    EXPECT_EQ (view->getWidth(), static_cast<int> (0.32f * 955.0f));
    EXPECT_EQ (view->getHeight(), static_cast<int> (0.2f * 576.0f));

    // A second click while it is open opens no second view.
    auto* box = strip.ctrlSeqBox.getComponent();
    strip.ctrlSeqButton.onClick();
    EXPECT_EQ (strip.ctrlSeqBox.getComponent(), box);

    // Rows, top down: On, patterns, step lights, lane handles.
    EXPECT_LT (view->onButton.getBottom(), view->patterns.getY() + 1);
    EXPECT_LE (view->patterns.getBottom(), view->stepLights.getY());
    EXPECT_LE (view->stepLights.getBottom(), view->laneHandles[0]->getY());
    EXPECT_GT (view->laneHandles[15]->getWidth(), 0);

    for (int lane = 0; lane < CtrlSeqPanel::numLanes; ++lane)
        EXPECT_EQ (view->laneHandles[static_cast<size_t> (lane)]->getSourceName(), "tsq" + juce::String (lane + 1));

    // "On" writes "A6_g0" as one undoable step, which the model follows.
    processor.undoManager.beginNewTransaction();
    view->onButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (static_cast<double> (processor.trigseq["A6_g0"]), 1.0);
    EXPECT_TRUE (processor.gateData.ctrlSeqPower);
    processor.undoManager.undo();
    EXPECT_FALSE (processor.gateData.ctrlSeqPower);

    // A pattern button writes "A6_i0"; a stored pattern lights its button 100 ms later.
    view->patterns.patternButtons[6]->setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (static_cast<double> (processor.trigseq["A6_i0"]), 6.0);
    EXPECT_EQ (processor.gateData.selectedPattern, 6);
    processor.trigseq.setProperty ("A6_i0", 2.0, nullptr);
    EXPECT_TRUE (MessagePump::runUntil ([view] { return view->patterns.patternButtons[2]->getToggleState(); }, 1000));
}

TEST_F (CtrlSeqViewTest, OpeningTheViewKeepsAStoredPatternTwelve)
{
    // 12 keeps the lanes in use; the view shows it with no button lit and leaves it stored.
    processor.trigseq.setProperty ("A6_i0", 12.0, nullptr);
    auto* view = openView();
    ASSERT_NE (view, nullptr);
    view->patterns.timerCallback (TrigSeqPatternButton::applyTimerId);
    EXPECT_EQ (static_cast<double> (processor.trigseq["A6_i0"]), 12.0);
    for (auto& button : view->patterns.patternButtons)
        EXPECT_FALSE (button->getToggleState());
}

TEST (CtrlSeqViewLifetime, ClosingTheEditorWithTheViewOpenLeavesTheBoxToItsLauncher)
{
    // The box belongs to the launcher that made it; the editor going first must neither free it
    // itself nor leave it behind.
    KWCorvelAudioProcessor processor;
    juce::Component::SafePointer<juce::CallOutBox> box;
    {
        EditorProbe editor { processor };
        editor.setSize (955, 576);
        auto& strip = editor.getMainPanel()->tooltipStrip;
        strip.ctrlSeqButton.onClick();
        box = strip.ctrlSeqBox;
        ASSERT_NE (box, nullptr);
        processor.trigseq.setProperty ("A6_g0", 1.0, nullptr);
    }

    // Until the launcher deletes it the view reads nothing of the sequencer.
    if (auto* view = box != nullptr ? dynamic_cast<CtrlSeqPanel*> (box->getChildComponent (0)) : nullptr)
    {
        for (const int timerId : { TrigSeqStepLed::pollTimerId, TrigSeqStepLed::powerTimerId })
            EXPECT_FALSE (view->stepLights.isTimerRunning (timerId));
    }
    EXPECT_TRUE (MessagePump::runUntil ([&box] { return box == nullptr; }, 1000));
}

TEST_F (CtrlSeqViewTest, OpeningAndClosingTheViewAddsChangesAndRemovesNoSetting)
{
    const auto before = processor.trigseq.createCopy();
    ASSERT_NE (openView(), nullptr);
    strip.ctrlSeqBox->dismiss();
    MessagePump::runUntil ([this] { return strip.ctrlSeqBox == nullptr; }, 3000);

    EXPECT_TRUE (processor.trigseq.isEquivalentTo (before));
}
