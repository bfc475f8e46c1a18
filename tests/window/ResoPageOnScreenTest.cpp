// The band-pass page in the filter section of an editor on screen: when its display polls, and
// a picture of the page with its three bells.

#include "gui/filter/Filter_MainPanel.h"
#include "gui/shell/Plugin_MainPanel.h"
#include "tests/support/OnScreenEditor.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>

namespace
{
class ResoPageOnScreen : public OnScreenEditor
{
protected:
    Filter_MainPanel& section() { return editor->getMainPanel()->filterSection; }
    Filter_ResoPanel& page() { return section().resoPage; }
    ResoDispPanel& display() { return page().display; }

    void setHostValue (const char* id, float value)
    {
        auto* parameter = processor.state.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    /** The band-pass type chosen as a host would, and the page shown. */
    void showBandPassPage()
    {
        setHostValue ("A0_e0", 1.0f);
        ASSERT_TRUE (MessagePump::runUntil ([this] { return page().isShowing(); }, 3000));
    }

    void publish (float bp1, float bp2, float bp3, float reso)
    {
        auto& r = processor.filterData.reso;
        r.displayBp1 = bp1;
        r.displayBp2 = bp2;
        r.displayBp3 = bp3;
        r.displayReso = reso;
        r.displayReady = true;
    }
};
} // namespace

TEST_F (ResoPageOnScreen, DisplayPollsOnlyWhileShownAndStopsWithinASecondOfPowerOff)
{
    EXPECT_FALSE (display().isPolling()); // the state-variable page is the one shown
    showBandPassPage();
    // The display's first build takes the record it finds; wait for it, so it cannot take the
    // values published below.
    ASSERT_TRUE (MessagePump::runUntil ([this] { return display().hasShapes() && display().isPolling(); }, 3000));
    EXPECT_EQ (display().getTimerInterval (ResoDispPanel::pollTimerId), ResoDispPanel::pollMilliseconds);

    section().powerButton.triggerClick();
    const auto off = juce::Time::getMillisecondCounter();
    ASSERT_TRUE (MessagePump::runUntil ([this] { return ! display().isPolling(); }, 1000));
    EXPECT_LE (juce::Time::getMillisecondCounter() - off, static_cast<juce::uint32> (MessagePump::scaled (1000)));
    EXPECT_FALSE (display().isCurveVisible());
    EXPECT_FALSE (page().isEnabled());

    // Values published meanwhile wait in the record.
    publish (0.2f, 0.4f, 0.6f, 0.3f);
    MessagePump::run (150);
    EXPECT_TRUE (processor.filterData.reso.displayReady.load());

    section().powerButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([this] { return display().isPolling(); }, 1500));
    EXPECT_TRUE (display().isCurveVisible());
    ASSERT_TRUE (MessagePump::runUntil ([this] { return display().getCachedValues()[0] == 0.2f; }, 1500));

    // Another type hides the page: polling stops as the page goes.
    setHostValue ("A0_e0", 0.0f);
    ASSERT_TRUE (MessagePump::runUntil ([this] { return ! page().isVisible(); }, 1500));
    EXPECT_FALSE (display().isPolling());
    showBandPassPage();
    EXPECT_TRUE (display().isPolling());
}

TEST_F (ResoPageOnScreen, PictureOfThePageWithItsThreeBells)
{
    showBandPassPage();
    ASSERT_TRUE (MessagePump::runUntil ([this] { return display().hasShapes() && display().isPolling(); }, 3000));

    // Polled, then drawn at the next redraw tick.
    publish (0.15f, 0.5f, 0.85f, 0.55f);
    ASSERT_TRUE (MessagePump::runUntil (
        [this] { return display().getCachedValues()[0] == 0.15f && ! display().isRedrawPending(); }, 1500));

    // Three bells, each with its number above it.
    const auto curve = display().getCurvePath().getBounds();
    EXPECT_GT (curve.getWidth(), display().getWidth() * 0.5f);
    EXPECT_LT (curve.getRight(), static_cast<float> (display().getWidth()));

    // Taken from the editor, so the section's frame shows behind the page.
    const auto pageArea = editor->getLocalArea (&page(), page().getLocalBounds());
    const auto snapshot = editor->createComponentSnapshot (pageArea);
    ASSERT_TRUE (TestArtefacts::savePng (snapshot, "filter-band-pass-page.png"));

    // The bells are drawn in their grey over the display's dark background.
    const auto area = display().getBounds();
    int bellPixels = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (snapshot.getPixelAt (x, y).getBrightness() > 0.5f)
                ++bellPixels;
    EXPECT_GT (bellPixels, 100);
}
