// The filter response display (on the filter delay) and the tilt EQ display on screen, in the
// effect rack held by the test rig: they poll while they show and stop when hidden or
// minimised, and their handle fills under the real mouse pointer.

#include "gui/effects/units/delay/FX_FilterDLPnl.h"
#include "gui/effects/units/filter/FX_TiltEqPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/OnScreenEditor.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Generous bounds for a loaded machine; each wait returns as soon as its condition holds.
constexpr int startBoundMs = 5000, stopBoundMs = 5000;

class FxFilterDisplaysOnScreen : public testing::Test,
                                 public FxPanelRig
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
            << "no display: run this executable under xvfb-run";

        rack().setSize (1200, 250);
        rack().setTopLeftPosition (20, 20);
        rack().addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        rack().setVisible (true);
        ASSERT_TRUE (MessagePump::runUntil ([this] { return rack().isShowing(); }, 3000));

        // The main filter's empty place, the filter delay and the tilt EQ.
        load ("FX:10 70 200");
        for (int i = 0; i < content().getNumPlaces(); ++i)
            if (auto* unit = content().getUnitAt (i))
                unit->deferredUpdatePowerState();
        MessagePump::deliverPending();

        // What the units would publish: a band around 1.2 kHz and a tilt of +-6 dB.
        fxData.filterDelay.displayCoefficients.publish ({ 0.05f, 0.0f, -0.05f, 1.05f, -1.9f, 0.95f });
        fxData.filterDelay.displayChanged = true;
        std::vector<double> tilt;
        for (int i = 0; i < 77; ++i)
            tilt.push_back (std::pow (10.0, (-6.0 + 12.0 * i / 76.0) / 20.0));
        fxData.tiltEq.displayMagnitudes.publish (tilt.data(), static_cast<int> (tilt.size()));
    }

    void TearDown() override
    {
        rack().removeFromDesktop();
        MessagePump::deliverPending();
    }

    FX_FilterDLPnl& filterDelay() { return panel<FX_FilterDLPnl> (6); }
    FX_TiltEqPnl& tiltEq() { return panel<FX_TiltEqPnl> (19); }
    FxFilterDispPanel& filterDisplay() { return filterDelay().filterDisplay; }
    TiltEqDispPanel& tiltDisplay() { return tiltEq().display; }

    static bool isDisc (const juce::DrawablePath& handle)
    {
        const auto& path = handle.getPath();
        return ! path.isEmpty() && path.contains (path.getBounds().getCentre());
    }
};
} // namespace

TEST_F (FxFilterDisplaysOnScreen, ShowingDisplaysPollAndStopWhenHiddenOrMinimised)
{
    ASSERT_TRUE (filterDisplay().isShowing());
    ASSERT_TRUE (tiltDisplay().isShowing());

    // Showing, each display starts polling at its watchdog's first tick and draws its curve
    // (600 + 55 + 55 ms at the most for the filter display, when the machine keeps up).
    const auto started = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (MessagePump::runUntil ([this] { return ! filterDisplay().curve.getPath().isEmpty(); }, startBoundMs));
    RecordProperty ("filterCurveAfterMs", static_cast<int> (juce::Time::getMillisecondCounterHiRes() - started));
    ASSERT_TRUE (MessagePump::runUntil ([this] { return ! tiltDisplay().curve.getPath().isEmpty(); }, startBoundMs));
    EXPECT_TRUE (filterDisplay().isTimerRunning (FxFilterDispPanel::copyTimer));
    EXPECT_TRUE (tiltDisplay().isTimerRunning (TiltEqDispPanel::pollTimer));

    TestArtefacts::savePng (rack().createComponentSnapshot (rack().getLocalBounds(), true, 2.0f),
                            "fx-filter-displays.png");

    // Power off hides the filter display; minimising the tilt unit leaves its display hidden
    // behind the title strip. Both stop at their watchdog's next tick.
    filterDelay().unitTree.setProperty ("F_B5_a0", false, &undoManager);
    tiltEq().unitTree.setProperty ("F_D4_z0", true, &undoManager);
    MessagePump::deliverPending();
    filterDelay().updatePowerState();
    ASSERT_FALSE (filterDisplay().isShowing());
    ASSERT_TRUE (tiltEq().minimiseButton.getToggleState());

    EXPECT_TRUE (MessagePump::runUntil ([this] { return ! filterDisplay().isTimerRunning (FxFilterDispPanel::copyTimer)
                                                        && ! filterDisplay().isTimerRunning (FxFilterDispPanel::rebuildTimer); },
                                        stopBoundMs));
    EXPECT_TRUE (MessagePump::runUntil ([this] { return ! tiltDisplay().isTimerRunning (TiltEqDispPanel::pollTimer); },
                                        stopBoundMs));

    // Undone, both poll again.
    undoManager.undo();
    undoManager.undo();
    MessagePump::deliverPending();
    filterDelay().updatePowerState();
    EXPECT_TRUE (MessagePump::runUntil ([this] { return filterDisplay().isTimerRunning (FxFilterDispPanel::copyTimer)
                                                        && tiltDisplay().isTimerRunning (TiltEqDispPanel::pollTimer); },
                                        startBoundMs));
}

TEST_F (FxFilterDisplaysOnScreen, ADisplayWithoutARecordNeverPollsEvenWhileShowing)
{
    FxFilterDispPanel display (FxFilterDispPanel::biquadOwner, nullptr);
    TiltEqDispPanel tilt (nullptr, nullptr);
    display.setBounds (0, 0, 100, 50);
    tilt.setBounds (0, 60, 100, 50);
    rack().addAndMakeVisible (display);
    rack().addAndMakeVisible (tilt);
    ASSERT_TRUE (display.isShowing());
    ASSERT_TRUE (tilt.isShowing());

    display.timerCallback (FxFilterDispPanel::watchdogTimer);
    tilt.timerCallback (TiltEqDispPanel::watchdogTimer);
    EXPECT_FALSE (display.isTimerRunning (FxFilterDispPanel::copyTimer));
    EXPECT_FALSE (tilt.isTimerRunning (TiltEqDispPanel::pollTimer));

    rack().removeChildComponent (&display);
    rack().removeChildComponent (&tilt);
}

TEST_F (FxFilterDisplaysOnScreen, TheHandleIsARingIdleAndADiscUnderTheRealMouse)
{
    filterDisplay().updateHandlePosition();
    tiltDisplay().updateHandlePosition();

    struct Case { juce::Component& display; juce::DrawablePath& handle; juce::Rectangle<float> square; };
    const Case cases[] { { filterDisplay(), filterDisplay().handle, filterDisplay().handleSquare },
                         { tiltDisplay(), tiltDisplay().handle, tiltDisplay().handleBounds } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (&c == cases ? "filter display" : "tilt display");
        ASSERT_TRUE (c.display.isShowing());
        EXPECT_FALSE (isDisc (c.handle));

        sendMouse (c.display, c.square.getCentre().roundToInt());
        EXPECT_TRUE (MessagePump::runUntil ([&c] { return isDisc (c.handle); }, 2000));

        // Away from the handle, still over the display: a ring again.
        sendMouse (c.display, { c.display.getWidth() - 2, 2 });
        EXPECT_TRUE (MessagePump::runUntil ([&c] { return ! isDisc (c.handle); }, 2000));
    }
}
