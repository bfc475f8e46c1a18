/*
 * Runs a complete filter section on a real processor and checks what its power button, layout,
 * type selector, preset loading and reset do to the widgets and to the state behind them. Tests
 * act through a widget, a host-style parameter write or a key in processor.filtermain, then read
 * the result back from the parameters, the tree and the tabs. Results that arrive through the
 * message loop are pumped for with a time limit. Those that hang on the selector's two timers are
 * produced by calling timerCallback by hand, first the follow timer, then the tell timer.
 */
#include "core/KWCorvelAudioProcessor.h"
#include "gui/filter/Filter_MainPanel.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModeSelectorProbe.h"
#include "tests/support/TestStateBinder.h"

#include <gtest/gtest.h>

namespace
{
// GoogleTest builds a new fixture for each test, so values left in the state by one test never
// reach the next.
class FilterSectionTest : public testing::Test
{
protected:
    // The expected numbers in the layout test hold for this size and have to be worked out again
    // if it changes.
    FilterSectionTest() { section.setSize (800, 300); }

    // Gives the value in the parameter's own range, not 0..1, so type 3 reads as 3.0f. The id must
    // exist: for an unknown one the state returns a null pointer, which is dereferenced here.
    float parameter (const char* id) { return processor.state.getRawParameterValue (id)->load(); }

    // Writes the way a host does. setValueNotifyingHost expects 0..1, hence the conversion from
    // the plain value first.
    void setParameter (const char* id, float value)
    {
        auto* p = processor.state.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    // The order of these members matters: the section is handed the state and the binder's
    // address, so it is built after both and destroyed before them.
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    Filter_MainPanel section { processor.state, processor.filtermain, &stateBinder, &processor.filterData };
};
} // namespace

TEST_F (FilterSectionTest, PowerOffDisablesEverythingButThePowerButton)
{
    // triggerClick only posts the click, so the parameter changes once the message loop has run;
    // checking without the wait would see the old state.
    section.powerButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([this] { return parameter ("A0_a0") == 0.0f; }, 2000));

    // The element type is spelled out because these members are of different classes, and a braced
    // list could not deduce a common pointer type.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &section.svfPage, &section.resoPage,
                                                                        &section.typeSelector,
                                                                        &section.mixKnob, &section.mixLabel,
                                                                        &section.panLevel.pan, &section.panLevel.level })
        EXPECT_FALSE (c->isEnabled()) << c->getName();
    // A disabled component stays visible, so the hiding of the two curves needs its own checks.
    EXPECT_FALSE (section.svfPage.display.getCurve().isVisible());
    EXPECT_FALSE (section.resoPage.display.isCurveVisible());
    EXPECT_EQ (section.resoPage.getCaptionColour(), juce::Colour (0xff808080));
    // isEnabled also asks the parents, so this shows that the section itself was not disabled,
    // which would lock out the button that turns it back on.
    EXPECT_TRUE (section.powerButton.isEnabled());
    EXPECT_TRUE (section.tabs.isEnabled());

    section.powerButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([this] { return parameter ("A0_a0") == 1.0f; }, 2000));
    EXPECT_TRUE (section.svfPage.isEnabled());
    EXPECT_TRUE (section.mixLabel.isEnabled());
}

TEST_F (FilterSectionTest, LayoutOfA300PxSection)
{
    EXPECT_NEAR (section.getBorder(), 2.086f, 1.0e-4f);
    // The numbers hang together: a frame that starts at 3.586 and keeps the same margin below is
    // 300 - 2 * 3.586 = 292.828 high. That rounds to 293, and the inset of 4 at top and bottom
    // leaves 285.
    EXPECT_EQ (section.getInnerArea().getHeight(), 293 - 2 * 4);
    EXPECT_EQ (section.getInnerArea().getY(), 4 + 4); // 3.586 rounds to 4, then the inset of 4
    EXPECT_NEAR (section.getFrame().getHeight(), 292.828f, 1.0e-3f);

    // Nothing overlaps: power, then the type row, then Mix at the right end; the pages under them.
    EXPECT_LT (section.powerButton.getRight(), section.typeSelector.getX());
    EXPECT_LT (section.typeSelector.getRight(), section.mixLabel.getX());
    EXPECT_LE (section.mixLabel.getRight(), section.mixKnob.getX());
    EXPECT_GT (section.tabs.getY(), section.typeSelector.getBottom());
    // With a depth of 0 the tab bar takes no room, so the page gets the full height of the tabs,
    // and the type selector does the switching.
    EXPECT_EQ (section.tabs.getTabBarDepth(), 0);
    EXPECT_EQ (section.svfPage.getBounds().getHeight(), section.tabs.getHeight());
    EXPECT_GT (section.panLevel.getX(), section.tabs.getRight());

    section.setSize (0, 0); // lays out without failing
    EXPECT_EQ (section.tabs.getHeight(), 0);
}

TEST_F (FilterSectionTest, ShowingATypeSwitchesTheTabAndTypesWithoutAPageShowNone)
{
    section.typeSelector.selectIndex (3.0f);
    EXPECT_EQ (section.tabs.getCurrentTabIndex(), 3);
    // Tab 3 exists but holds no component, so the index moves on while the content is null and the
    // page shown before is hidden.
    EXPECT_EQ (section.tabs.getCurrentContentComponent(), nullptr);
    EXPECT_FALSE (section.svfPage.isVisible());
    EXPECT_EQ (parameter ("A0_e0"), 3.0f);

    // Computed here so that the pending recompute checked at the end comes from showing the page
    // again, not from its construction.
    section.svfPage.display.computeResponse();
    // A synchronous notification runs the click handling inside this call, so the checks below
    // need no message loop.
    section.typeSelector.getButton (0).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (section.tabs.getCurrentTabIndex(), 0);
    EXPECT_EQ (section.tabs.getCurrentContentComponent(), &section.svfPage);
    EXPECT_TRUE (section.svfPage.display.isRecomputePending());
}

TEST_F (FilterSectionTest, BandPassIsShownAtOnceOnAClickAndAfterTheFollowOnAHostChange)
{
    // Count what the selector tells the section; the section's own first show is not counted.
    int told = 0;
    // The capture copies the section's own handler before the assignment replaces it. Calling that
    // copy keeps the pages switching; without it the tab checks below would fail.
    section.typeSelector.onIndexChange = [this, &told, show = section.typeSelector.onIndexChange] {
        ++told;
        show();
    };
    auto& selector = section.typeSelector;
    const auto followStarted = [&selector] { return ModeSelectorProbe::followStarted (selector); };

    // A host change 0 -> 1: "3BP" turns on after the 100 ms follow, the page 10 ms after that.
    setParameter ("A0_e0", 1.0f);
    // Asserted before the callback is called by hand, since that call would run the follow even if
    // the host change had started nothing.
    ASSERT_TRUE (followStarted());
    EXPECT_EQ (selector.getTimerInterval (KwModeSelectorBase::followTimer), 100);
    EXPECT_FALSE (selector.getButton (1).getToggleState());
    selector.timerCallback (KwModeSelectorBase::followTimer);
    EXPECT_TRUE (selector.getButton (1).getToggleState());
    // The follow moves just the button. The page waits for the second timer, so for a moment the
    // button shows type 1 while the tab is still 0.
    EXPECT_EQ (section.tabs.getCurrentTabIndex(), 0);
    EXPECT_EQ (told, 0);
    ASSERT_TRUE (selector.isTimerRunning (KwModeSelectorBase::tellTimer));
    EXPECT_EQ (selector.getTimerInterval (KwModeSelectorBase::tellTimer), 10);
    selector.timerCallback (KwModeSelectorBase::tellTimer);
    EXPECT_EQ (told, 1);
    EXPECT_EQ (section.tabs.getCurrentContentComponent(), &section.resoPage);
    EXPECT_TRUE (section.resoPage.isVisible());

    // Back to the first type, then a click on "3BP": shown at once and again 100 + 10 ms later.
    setParameter ("A0_e0", 0.0f);
    ASSERT_TRUE (followStarted());
    selector.timerCallback (KwModeSelectorBase::followTimer);
    selector.timerCallback (KwModeSelectorBase::tellTimer);
    ASSERT_EQ (section.tabs.getCurrentTabIndex(), 0);
    // Both steps of the way back are finished by now, so the counts below belong to the click
    // alone.
    told = 0;

    EXPECT_EQ (selector.getButton (1).getButtonText(), "3BP");
    selector.getButton (1).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (parameter ("A0_e0"), 1.0f);
    EXPECT_EQ (told, 1);
    EXPECT_EQ (section.tabs.getCurrentContentComponent(), &section.resoPage);
    ASSERT_TRUE (followStarted());
    EXPECT_EQ (selector.getTimerInterval (KwModeSelectorBase::followTimer), 100);
    selector.timerCallback (KwModeSelectorBase::followTimer);
    // A click tells the owner directly, and the parameter change it makes starts the same follow
    // as a host change. The count therefore goes 1 at the click, still 1 after the follow, 2 after
    // the tell, and the handler must bear hearing the same index twice.
    EXPECT_EQ (told, 1);
    selector.timerCallback (KwModeSelectorBase::tellTimer);
    EXPECT_EQ (told, 2);
    EXPECT_EQ (section.tabs.getCurrentContentComponent(), &section.resoPage);
}

TEST_F (FilterSectionTest, LoadingAPresetTree)
{
    section.svfPage.getKnob (Filter_SvfPanel::morph).setValue (0.4f);

    section.typeSelector.selectIndex (3.0f);
    // An invalid tree must change nothing: the type stays 3 and the knob keeps its 0.4.
    section.loadFromState (juce::ValueTree());
    EXPECT_EQ (parameter ("A0_e0"), 3.0f);
    EXPECT_EQ (section.tabs.getCurrentTabIndex(), 3);
    EXPECT_NEAR (parameter ("A1_c0"), 0.4f, 1.0e-6f);

    struct Case
    {
        // A var, because the type may come as a number, as text or, when void, not at all.
        juce::var type;
        int expected;
    };
    // 7 stops at the last position 5 and -3 at 0, "1.9" is truncated to 1, and a missing key gives
    // 0. 1e300 fits no int, so the limit has to apply before the conversion. Each expected index
    // differs from the one before it (3, then 5, 0, 1, 5, 0), so a load that did nothing would
    // fail.
    const Case cases[] = { { 7, 5 }, { -3, 0 }, { "1.9", 1 }, { "1e300", 5 }, { juce::var(), 0 } };
    for (const auto& c : cases)
    {
        juce::ValueTree tree ("filter");
        if (! c.type.isVoid())
            tree.setProperty ("A0_e0", c.type, nullptr);
        section.loadFromState (tree);
        EXPECT_EQ (section.typeSelector.getCurrentIndex(), c.expected) << c.type.toString();
        EXPECT_EQ (parameter ("A0_e0"), static_cast<float> (c.expected)) << c.type.toString();
        EXPECT_EQ (section.tabs.getCurrentTabIndex(), c.expected) << c.type.toString();
    }

    // No "svf" child: the page keeps its values; with one, they load.
    EXPECT_NEAR (parameter ("A1_c0"), 0.4f, 1.0e-6f);
    juce::ValueTree tree ("filter");
    // Pan, Level and Mix are not taken from a filter preset.
    for (const auto id : { "A0_c0", "A0_d0", "A0_f0" })
        tree.setProperty (id, 0.2, nullptr);
    juce::ValueTree svf ("svf");
    svf.setProperty ("A1_c0", "0.7", nullptr);
    tree.appendChild (svf, nullptr);
    section.loadFromState (tree);
    EXPECT_NEAR (parameter ("A1_c0"), 0.7f, 1.0e-6f);
    EXPECT_EQ (parameter ("A0_c0"), 0.5f);
    EXPECT_EQ (parameter ("A0_d0"), 1.0f);
    EXPECT_EQ (parameter ("A0_f0"), 1.0f);
}

TEST_F (FilterSectionTest, ResetSetsPanAndLevelClearingTheirSlotsAndLeavesMix)
{
    // Keys 1 to 4 become 5, 0.5, 5, 0.5. None is 0, the value the reset must write for Pan and
    // Level.
    for (const auto stem : { "A0_c", "A0_d", "A0_f" })
        for (int k = 1; k <= 4; ++k)
            processor.filtermain.setProperty (juce::String (stem) + juce::String (k), k % 2 == 1 ? 5.0 : 0.5, nullptr);
    setParameter ("A0_c0", 0.1f);
    setParameter ("A0_d0", 0.3f);
    setParameter ("A0_f0", 1.0f);
    setParameter ("A0_a0", 0.0f);
    // The slots' sliders hear of their keys on the message loop (a slider that has not yet would
    // take the reset's 0 for no change); they have once the slots show the source and depth.
    const auto slotsFollowed = [this] {
        // A depth property that has not been set yet converts to 0.0, so it counts as not
        // followed.
        for (auto* knob : { &section.panLevel.pan, &section.panLevel.level })
            for (int s = 0; s < 2; ++s)
                if (knob->getModSlot (s).getAmountSlider().getProperties()["modsrc"].toString() == "-"
                    || static_cast<double> (knob->slider.getProperties()["Mod" + juce::String (s + 1)]) == 0.0)
                    return false;
        return true;
    };
    ASSERT_TRUE (MessagePump::runUntil (slotsFollowed, 2000));

    EXPECT_EQ (section.mixKnob.slider.getTextFromValue (section.mixKnob.slider.getValue()), "100 %");
    setParameter ("A0_f0", 0.3f); // away from its default, so keeping it shows
    section.resetToDefaults();

    EXPECT_EQ (parameter ("A0_c0"), 0.5f);
    EXPECT_EQ (parameter ("A0_d0"), 1.0f);
    EXPECT_NEAR (parameter ("A0_f0"), 0.3f, 1.0e-6f);
    EXPECT_EQ (parameter ("A0_a0"), 1.0f);
    EXPECT_TRUE (section.svfPage.isEnabled());
    for (const auto stem : { "A0_c", "A0_d" })
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ (static_cast<double> (processor.filtermain[juce::Identifier (juce::String (stem) + juce::String (k))]), 0.0)
                << stem << k;
    // Mix keeps its modulation keys as well as its value.
    EXPECT_EQ (static_cast<double> (processor.filtermain["A0_f1"]), 5.0);
}

TEST_F (FilterSectionTest, TheBandPassPageIsTabResoShownLoadedAndResetWithTheSection)
{
    section.typeSelector.selectIndex (1.0f);
    EXPECT_EQ (section.tabs.getCurrentContentComponent(), &section.resoPage);
    EXPECT_TRUE (section.resoPage.isVisible());
    EXPECT_TRUE (section.resoPage.display.isRedrawPending());

    // No "bp3" child: the page keeps its values; with one, they load.
    section.resoPage.knobs[Filter_ResoPanel::reso].setValue (0.4f);
    juce::ValueTree tree ("filter");
    // Type 1 is written because a tree without the key would load type 0 and leave this page.
    tree.setProperty ("A0_e0", 1, nullptr);
    section.loadFromState (tree);
    EXPECT_NEAR (parameter ("A2_e0"), 0.4f, 1.0e-6f);

    juce::ValueTree bp3 ("bp3");
    bp3.setProperty ("A2_e0", "0.7", nullptr);
    bp3.setProperty ("A2_w0", 0.5, nullptr);
    bp3.setProperty ("A2_x0", 0.9, nullptr);
    tree.appendChild (bp3, nullptr);
    section.loadFromState (tree);
    EXPECT_NEAR (parameter ("A2_e0"), 0.7f, 1.0e-6f);
    EXPECT_NEAR (static_cast<double> (processor.filtermain["A2_w0"]), 0.5, 1.0e-6);
    EXPECT_NEAR (static_cast<double> (processor.filtermain["A2_x0"]), 0.9, 1.0e-6);

    // Written straight to the tree, past the page's controls, to show that the section's reset
    // reaches the page's keys too.
    processor.filtermain.setProperty ("A2_t0", 0.8, nullptr);
    section.resetToDefaults();
    EXPECT_EQ (parameter ("A2_e0"), 0.0f);
    EXPECT_EQ (static_cast<double> (processor.filtermain["A2_t0"]), 0.0);
    EXPECT_NEAR (static_cast<double> (processor.filtermain["A2_w0"]), 0.116784, 1.0e-6);
    EXPECT_NEAR (static_cast<double> (processor.filtermain["A2_x0"]), 0.8824, 1.0e-6);
}
