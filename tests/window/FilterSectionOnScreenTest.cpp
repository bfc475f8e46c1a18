// The filter section of an editor on screen: when the state-variable display polls, and pictures.

#include "gui/filter/Filter_MainPanel.h"
#include "gui/shell/Plugin_MainPanel.h"
#include "tests/support/OnScreenEditor.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>

namespace
{
// Drives the filter section of a live editor by button clicks and parameter changes, then reads
// the display's timers, tabs and paths to see how it followed. Each change is followed by pumping
// messages until the expected state appears, because timers and clicks are served by the message
// loop. Pictures are saved once those waits are over.
class FilterSectionOnScreen : public OnScreenEditor
{
protected:
    Filter_MainPanel& section() { return editor->getMainPanel()->filterSection; }
    Filter_SvfDispPanel& display() { return section().svfPage.display; }

    // Needs both timers, while stopped() needs neither. With just one running both return false,
    // so neither can stand in for the other's negation.
    bool polling()
    {
        return display().isTimerRunning (Filter_SvfDispPanel::copyTimer)
               && display().isTimerRunning (Filter_SvfDispPanel::recomputeTimer);
    }
    bool stopped()
    {
        return ! display().isTimerRunning (Filter_SvfDispPanel::copyTimer)
               && ! display().isTimerRunning (Filter_SvfDispPanel::recomputeTimer);
    }

    // Takes the value in the parameter's own range and normalises it, since setValueNotifyingHost
    // expects 0 to 1. The 3.0f sent to A0_e0 below thus ends at tab index 3.
    void setParameter (const char* id, float value)
    {
        auto* p = processor.state.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    void savePng (juce::Component& component, const juce::String& name)
    {
        // A failed assertion returns from this helper alone; the calling test is marked failed but
        // carries on.
        ASSERT_TRUE (TestArtefacts::savePng (component.createComponentSnapshot (component.getLocalBounds()), name)) << name;
    }
};
} // namespace

TEST_F (FilterSectionOnScreen, TheDisplayPollsOnlyWhileShownAndEnabled)
{
    ASSERT_TRUE (display().isShowing());
    EXPECT_TRUE (MessagePump::runUntil ([this] { return polling(); }, 5000)); // the 600 ms look starts it; a slow build may take longer
    EXPECT_EQ (display().getTimerInterval (Filter_SvfDispPanel::copyTimer), 40);
    EXPECT_EQ (display().getTimerInterval (Filter_SvfDispPanel::activityTimer), 600);

    // The published response arrives and is drawn.
    EXPECT_TRUE (MessagePump::runUntil ([this] { return ! display().getCurve().getPath().isEmpty(); }, 2000));
    EXPECT_FALSE (display().getHandle().getPath().isEmpty());

    section().powerButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([this] { return ! section().powerButton.getToggleState(); }, 2000));
    // Taken after the button reads off, so the time the click needs to arrive is not counted
    // against the limit.
    const auto off = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (MessagePump::runUntil ([this] { return stopped(); }, 600));
    EXPECT_LE (juce::Time::getMillisecondCounter() - off, static_cast<juce::uint32> (MessagePump::scaled (600)));
    EXPECT_FALSE (display().getCurve().isVisible());
    EXPECT_FALSE (display().getHandle().isVisible());
    // Runs the activity look by hand, proving without another 600 ms wait that it does not restart
    // polling while the power is off.
    display().timerCallback (Filter_SvfDispPanel::activityTimer);
    EXPECT_TRUE (stopped());
    MessagePump::deliverPending();
    savePng (section(), "filter-section-power-off.png");

    section().powerButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([this] { return polling(); }, 5000));

    // Another type hides the page: no polling while it is not shown.
    setParameter ("A0_e0", 3.0f);
    ASSERT_TRUE (MessagePump::runUntil ([this] { return section().tabs.getCurrentTabIndex() == 3; }, 5000));
    EXPECT_TRUE (section().typeSelector.getButton (3).getToggleState());
    EXPECT_FALSE (display().isShowing());
    // No further wait is granted here: both timers must already be stopped once the tab change is
    // seen.
    EXPECT_TRUE (stopped());
    MessagePump::deliverPending();
    savePng (section(), "filter-section-type-3-empty.png");

    setParameter ("A0_e0", 0.0f);
    ASSERT_TRUE (MessagePump::runUntil ([this] { return polling(); }, 5000));
}

TEST_F (FilterSectionOnScreen, PictureOfTheStateVariablePageWithCurveAndHandle)
{
    setParameter ("A1_a0", 0.55f);
    setParameter ("A1_b0", 0.6f);
    // No audio runs here: show the publisher what the engine would have shown for these settings.
    auto& inputs = processor.filterData.svfDisplayInputs;
    inputs.morph = 0.0f;
    inputs.resonance = 0.6f;
    inputs.cutoff = 0.55f;
    // Stored last with release order, so a reader that acquires the flag also sees the three
    // values written before it.
    inputs.changed.store (true, std::memory_order_release);
    // The size test comes first, which keeps index 10 valid. As y grows downwards, a y below the
    // height means the point lies above the bottom edge.
    ASSERT_TRUE (MessagePump::runUntil ([this] { return display().getCurvePoints().size() == 80 && display().getCurvePoints()[10].y < display().getHeight(); }, 2000));
    ASSERT_TRUE (MessagePump::runUntil ([this] { return polling(); }, 5000));
    ASSERT_TRUE (MessagePump::runUntil (
        [this] {
            // An empty rectangle is refused first; the centre must then lie within a pixel of 0.55
            // of the width, so around x = 110 on a display 200 wide.
            const auto handle = display().getHandleRectangle();
            return handle.getWidth() > 0.0f
                   && std::abs (handle.getCentreX() - display().getWidth() * 0.55f) < 1.0f;
        },
        2000));
    EXPECT_TRUE (MessagePump::runUntil ([this] { return ! display().getCurve().getPath().isEmpty(); }, 2000));
    savePng (section().svfPage, "filter-svf-page.png");
    savePng (section(), "filter-section.png");
}
