// The modulation and pitch effect panels on screen, held by the test rig since no editor shows
// an effect rack: the tremolo-pan display follows an edit and polls only while it shows, and
// pictures of all these panels in one rack and of the tremolo-pan display's curves.

#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/units/modulation/FX_TrePanPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <vector>

namespace
{
constexpr int unitHeight = 250;
// Generous bounds for a loaded machine; each wait returns as soon as its condition holds.
constexpr int boundMs = 5000;

/** Vibrato, phaser, dual comb, tremolo-pan, pulse modulation, pitch and frequency shifter. */
const std::vector<int> panelTypes { 9, 12, 13, 14, 24, 25, 26 };

class FxModPitchPanelsOnScreen : public testing::Test,
                                 public FxPanelRig
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
            << "no display: run this executable under xvfb-run";

        rack().setTopLeftPosition (0, 0);
        rack().addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        rack().setVisible (true);
        ASSERT_TRUE (MessagePump::runUntil ([this] { return rack().isShowing(); }, boundMs));
    }

    void TearDown() override
    {
        rack().removeFromDesktop();
        MessagePump::deliverPending();
    }

    /** The rack with the main filter's place and the given types (code = type + 1, not
        minimised) at the unit height, power states applied. */
    void loadInView (const std::vector<int>& types)
    {
        juce::String chain ("FX:10");
        for (const int type : types)
            chain << " " << (type + 1) << "0";
        load (chain);
        fitRackToUnitHeight (unitHeight);

        for (int i = 0; i < content().getNumPlaces(); ++i)
            if (auto* unit = content().getUnitAt (i))
                unit->deferredUpdatePowerState();
        MessagePump::deliverPending();
    }

    FX_TrePanPnl& trePan() { return panel<FX_TrePanPnl> (14); }
    TrePanWaveDispPanel& display() { return trePan().display; }

    bool onlyTheWatchdogRuns()
    {
        auto& d = display();
        return ! d.isTimerRunning (TrePanWaveDispPanel::pollTimer) && ! d.isTimerRunning (TrePanWaveDispPanel::rebuildTimer)
               && ! d.isTimerRunning (TrePanWaveDispPanel::owedPaintTimer)
               && d.isTimerRunning (TrePanWaveDispPanel::watchdogTimer);
    }

    bool pollsAndWatches()
    {
        auto& d = display();
        return d.isTimerRunning (TrePanWaveDispPanel::pollTimer) && d.isTimerRunning (TrePanWaveDispPanel::rebuildTimer)
               && d.isTimerRunning (TrePanWaveDispPanel::watchdogTimer);
    }
};
} // namespace

TEST_F (FxModPitchPanelsOnScreen, AnEditReachesTheTremoloPanDisplayWithinItsPollingTicks)
{
    loadInView ({ 14 });
    ASSERT_TRUE (display().isShowing());
    EXPECT_TRUE (pollsAndWatches());
    EXPECT_EQ (display().getTimerInterval (TrePanWaveDispPanel::pollTimer), 60);
    EXPECT_EQ (display().getTimerInterval (TrePanWaveDispPanel::watchdogTimer), 1000);

    // The first paint draws both curves at full depth.
    ASSERT_TRUE (MessagePump::runUntil ([this] { return ! display().curves[1].isEmpty() && ! display().rebuildPending; }, boundMs));
    const float fullBand = display().curves[1].getBounds().getHeight();
    MessagePump::runUntil ([this] { return ! fxData.tremoloPan.displayChanged; }, boundMs);

    // Half the depth, as a user's edit: the handler raises the flag, a poll tick takes it and
    // the next rebuild tick repaints with the new band (two 60 ms ticks at the most).
    const auto edited = juce::Time::getMillisecondCounterHiRes();
    trePan().unitTree.setProperty ("F_C7_d0", 0.5, &undoManager);
    ASSERT_TRUE (fxData.tremoloPan.displayChanged);
    const auto halved = [&]
    {
        return std::abs (display().curves[1].getBounds().getHeight() - 0.5f * fullBand) < 1.0f
               && ! fxData.tremoloPan.displayChanged;
    };
    ASSERT_TRUE (MessagePump::runUntil (halved, boundMs));
    const int elapsed = static_cast<int> (juce::Time::getMillisecondCounterHiRes() - edited);
    RecordProperty ("depthEditRepaintedAfterMs", elapsed);
    std::cout << "depth edit repainted after " << elapsed << " ms" << std::endl;
    EXPECT_LE (elapsed, MessagePump::scaled (1000)) << "expected about 120 ms";
    EXPECT_FALSE (fxData.tremoloPan.displayChanged);
    EXPECT_EQ (display().shown.depth, 0.5f);

    // An undo comes the same way.
    undoManager.undo();
    EXPECT_TRUE (MessagePump::runUntil ([&] { return std::abs (display().curves[1].getBounds().getHeight() - fullBand) < 1.0f; },
                                        boundMs));
    EXPECT_FALSE (fxData.tremoloPan.displayChanged);
}

TEST_F (FxModPitchPanelsOnScreen, PowerOffOrMinimisedLeavesOnlyTheWatchdogRunning)
{
    loadInView ({ 14 });
    ASSERT_TRUE (pollsAndWatches());

    // Power off hides the display; the watchdog's next tick (within a second) stops the polls.
    trePan().unitTree.setProperty ("F_C7_a0", false, &undoManager);
    MessagePump::deliverPending();
    trePan().deferredUpdatePowerState();
    ASSERT_FALSE (display().isShowing());
    EXPECT_TRUE (MessagePump::runUntil ([this] { return onlyTheWatchdogRuns(); }, boundMs));

    // Power back: polling again at the next tick.
    undoManager.undo();
    MessagePump::deliverPending();
    trePan().deferredUpdatePowerState();
    EXPECT_TRUE (MessagePump::runUntil ([this] { return pollsAndWatches(); }, boundMs));

    // Minimised: the display keeps its place out of view and stops polling as well.
    trePan().minimiseButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (MessagePump::runUntil ([this] { return onlyTheWatchdogRuns(); }, boundMs));
    display().timerCallback (TrePanWaveDispPanel::watchdogTimer);
    EXPECT_TRUE (onlyTheWatchdogRuns());
}

TEST_F (FxModPitchPanelsOnScreen, RemovedFromItsParentTheDisplayEmptiesItsCurvesAndStopsEveryTimer)
{
    loadInView ({ 14 });
    ASSERT_TRUE (MessagePump::runUntil ([this] { return ! display().curves[0].isEmpty(); }, boundMs));

    auto& panel = trePan();
    auto& d = display();
    panel.removeChildComponent (&d);
    for (const auto& curve : d.curves)
        EXPECT_TRUE (curve.isEmpty());
    for (int id : { TrePanWaveDispPanel::pollTimer, TrePanWaveDispPanel::rebuildTimer, TrePanWaveDispPanel::owedPaintTimer,
                    TrePanWaveDispPanel::watchdogTimer })
        EXPECT_FALSE (d.isTimerRunning (id)) << id;

    // Back in its panel it polls and draws again.
    panel.addAndMakeVisible (d);
    panel.resized();
    EXPECT_TRUE (pollsAndWatches());
    EXPECT_TRUE (MessagePump::runUntil ([&] { return ! d.curves[0].isEmpty(); }, boundMs));
}

TEST_F (FxModPitchPanelsOnScreen, EveryPanelShowsInOneRackAndTheTremoloPanDrawsItsCurves)
{
    // The rows the factory has; a missing one would leave an empty place in the picture.
    std::vector<int> built;
    for (const int type : panelTypes)
        if (FxUnitPanelFactory::create (type, &fxData) != nullptr)
            built.push_back (type);
    RecordProperty ("panelsShown", static_cast<int> (built.size()));
    ASSERT_FALSE (built.empty());

    loadInView (built);
    const auto places = panels();
    ASSERT_EQ (std::vector<int> (places.begin() + 1, places.end()), built);
    ASSERT_LE (content().getWidth(), rack().viewport.getViewWidth());

    // Two curves apart: a triangle with an offset and some shape.
    auto& unit = trePan().unitTree;
    for (const auto& [suffix, value] : { std::pair { "h0", 1.0 }, { "f0", 0.25 }, { "g0", 0.4 }, { "d0", 0.8 } })
        unit.setProperty (juce::String ("F_C7_") + suffix, value, nullptr);
    ASSERT_TRUE (MessagePump::runUntil ([this] { return display().shown.waveform == 1 && display().shown.depth == 0.8f
                                                        && ! display().rebuildPending; },
                                        boundMs));

    for (int i = 1; i < content().getNumPlaces(); ++i)
    {
        auto* panel = content().getUnitAt (i);
        EXPECT_TRUE (panel->isShowing()) << panel->unitId;
        EXPECT_EQ (panel->getHeight(), unitHeight) << panel->unitId;
        for (auto* child : panel->getChildren())
        {
            if (child->isVisible() && dynamic_cast<juce::Drawable*> (child) == nullptr)
            {
                EXPECT_TRUE (panel->getLocalBounds().contains (child->getBounds())) << panel->unitId << " " << child->getName();
            }
        }
    }

    const auto image = rack().createComponentSnapshot (rack().getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (TestArtefacts::savePng (image, "fx-mod-pitch-panels.png"));

    // The display's box at four times the size: its dark fill, and both curves in their own
    // colours (the one without the offset on top).
    const auto box = rack().getLocalArea (&trePan(), trePan().displayBox.getPath().getBounds().getSmallestIntegerContainer());
    const auto boxImage = rack().createComponentSnapshot (box, true, 4.0f);
    EXPECT_TRUE (TestArtefacts::savePng (boxImage, "fx-trepan-display.png"));

    int fill = 0, back = 0, front = 0;
    for (int y = 0; y < boxImage.getHeight(); ++y)
        for (int x = 0; x < boxImage.getWidth(); ++x)
        {
            const auto argb = boxImage.getPixelAt (x, y).getARGB();
            fill += argb == 0xff222222 ? 1 : 0;
            back += argb == 0xff909090 ? 1 : 0;
            front += argb == 0xffe0e0e0 ? 1 : 0;
        }
    EXPECT_GT (fill, boxImage.getWidth() * boxImage.getHeight() / 2);
    EXPECT_GT (back, 100);
    EXPECT_GT (front, 100);
}
