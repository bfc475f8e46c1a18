// Random, envelope-follower and 2-D LFO units in the rack of an editor on screen: when their
// displays poll, the figure popup, and pictures.

#include "gui/modulation/envf/Mod_EnvfPanel.h"
#include "gui/modulation/random/Mod_RndPanel.h"
#include "gui/modulation/twodlfo/Mod_TwodLfoPanel.h"
#include "gui/modulation/twodlfo/TwodShapeSelPanel2.h"
#include "tests/support/OnScreenEditor.h"

#include <cmath>

namespace
{
// Checks when the displays of random, envelope-follower and 2-D LFO units poll, and how they draw
// published values. The first test drives three displays through the same power, minimise and hide
// sequence from a table of rows. The other two write display values into processor.modData and
// call timerCallback by hand, so that a picture does not depend on when the real timer fires. The
// popup helpers search the component trees because the figure popup is not reachable through the
// panel.
class SourcePanelsOnScreen : public OnScreenEditor
{
protected:
    /** The open figure popup, wherever the menu put it; nullptr when none is open. */
    static TwodShapeSelPanel2* findPopup (juce::Component& root)
    {
        // Searches depth first: a child is tested before its own children, and the first match
        // ends the search.
        for (auto* child : root.getChildren())
        {
            if (auto* popup = dynamic_cast<TwodShapeSelPanel2*> (child))
                return popup;
            if (auto* popup = findPopup (*child))
                return popup;
        }
        return nullptr;
    }

    static TwodShapeSelPanel2* findOpenPopup()
    {
        // The popup may sit inside the editor or in a desktop window of its own, so the tree below
        // every desktop component is searched.
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* popup = findPopup (*juce::Desktop::getInstance().getComponent (i)))
                return popup;
        return nullptr;
    }
};

/** A unit's display and the timer id with which it polls. */
struct PollingRow
{
    int unitIndex;
    // Takes the unit's panel as a plain component and returns the display inside it. The cast in
    // each row is unchecked, so unitIndex must name a unit of exactly the panel type that the row
    // casts to.
    std::function<juce::Component& (juce::Component&)> display;
    std::function<bool (juce::Component&)> polling;
};

// Display must be the component's real type, since static_cast does not verify it. The cast is
// needed because a plain juce::Component has no isTimerRunning.
template <typename Display>
bool pollsWith (juce::Component& display, int timerId)
{
    return static_cast<Display&> (display).isTimerRunning (timerId);
}
} // namespace

TEST_F (SourcePanelsOnScreen, DisplaysPollOnlyWhileShownEnabledAndNotMinimised)
{
    loadModRack ("MOD:90 130 330");

    // The random and follower units share one display class and timer id; the 2-D LFO has its own.
    // The indices follow from the rack numbers: 90 gives 8, 130 gives 12 and 330 gives 32.
    const PollingRow rows[] {
        { 8, [] (juce::Component& p) -> juce::Component& { return static_cast<Mod_RndPanel&> (p).display; },
          [] (juce::Component& d) { return pollsWith<SahDispPanel> (d, SahDispPanel::pollTimerId); } },
        { 12, [] (juce::Component& p) -> juce::Component& { return static_cast<Mod_EnvfPanel&> (p).display; },
          [] (juce::Component& d) { return pollsWith<SahDispPanel> (d, SahDispPanel::pollTimerId); } },
        { 32, [] (juce::Component& p) -> juce::Component& { return static_cast<Mod_TwodLfoPanel&> (p).display; },
          [] (juce::Component& d) { return pollsWith<TwodLfoDispPanel> (d, TwodLfoDispPanel::dotTimerId); } },
    };

    for (const auto& row : rows)
    {
        auto* panel = editor->getMainPanel()->modRack.content.findUnit (row.unitIndex);
        // A failed ASSERT leaves the whole test, so the rows after it are not run; the index in
        // the message tells which row failed.
        ASSERT_NE (panel, nullptr) << row.unitIndex;
        auto& display = row.display (*panel);
        const auto polling = [&] { return row.polling (display); };
        ASSERT_TRUE (display.isShowing()) << row.unitIndex;
        EXPECT_TRUE (polling()) << row.unitIndex;

        panel->powerButton.triggerClick();
        // Only the switch's state is waited for. Polling is then checked at once, so the panel
        // must have stopped its timer by the time the switch reads off.
        ASSERT_TRUE (MessagePump::runUntil ([&] { return ! panel->powerButton.getToggleState(); }, 2000));
        EXPECT_FALSE (polling()) << row.unitIndex;
        panel->powerButton.triggerClick();
        ASSERT_TRUE (MessagePump::runUntil ([&] { return panel->powerButton.getToggleState(); }, 2000));
        EXPECT_TRUE (polling()) << row.unitIndex;

        panel->minimiseButton.triggerClick();
        // Minimising is judged by the timer itself, which may stop a little after the click.
        ASSERT_TRUE (MessagePump::runUntil ([&] { return ! polling(); }, 2000)) << row.unitIndex;
        panel->minimiseButton.triggerClick();
        ASSERT_TRUE (MessagePump::runUntil (polling, 2000)) << row.unitIndex;

        editor->setVisible (false);
        EXPECT_FALSE (polling()) << row.unitIndex;
        editor->setVisible (true);
        EXPECT_TRUE (polling()) << row.unitIndex;
    }
}

TEST_F (SourcePanelsOnScreen, TheFigurePopupOpensUnderShowAndAFigureClosesIt)
{
    loadModRack ("MOD:330 90 130");
    auto& twod = modUnit<Mod_TwodLfoPanel> (32);
    twod.knobRow.getKnob (TwodLfoNumboxPanel::shapeKnob).slider.setValue (0.4);
    processor.modData.twodLfoUnits[0].displayX = 0.6f;
    processor.modData.twodLfoUnits[0].displayY = -0.3f;

    // Menus close when the plug-in's windows lose the focus, so the editor takes it before the
    // popup opens.
    focusEditor();

    twod.shapeButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([] { return findOpenPopup() != nullptr; }, 3000));
    MessagePump::run (200);
    // One poll by hand makes the display take up displayX and displayY before the picture is
    // taken.
    twod.display.timerCallback (TwodLfoDispPanel::dotTimerId);
    savePanelPng (editor->getMainPanel()->modRack, "twod-lfo-with-figure-popup.png");

    auto* popup = findOpenPopup();
    ASSERT_NE (popup, nullptr);
    // Calls the button's handler directly, without a mouse event. Choosing button 3 must close the
    // popup and store 3 in the unit's state.
    popup->grid.getButton (3).onClick();
    ASSERT_TRUE (MessagePump::runUntil ([] { return findOpenPopup() == nullptr; }, 3000));
    EXPECT_EQ (static_cast<double> (twod.unitTree["M_G0_s0"]), 3.0);
    MessagePump::run (50);
    savePanelPng (twod, "twod-lfo-figure-3.png");
}

TEST_F (SourcePanelsOnScreen, PicturesOfTheRandomAndFollowerTraces)
{
    loadModRack ("MOD:90 130");
    auto& random = modUnit<Mod_RndPanel> (8);
    auto& follower = modUnit<Mod_EnvfPanel> (12);
    // The click is posted, so the following run gives it time to arrive; the centre line checked
    // at the end depends on it.
    random.switchRow.getSwitch (SahCtrlButtonPanel::bipolarSwitch).triggerClick();
    MessagePump::run (100);

    auto& rnd = processor.modData.rndUnits[0];
    auto& envf = processor.modData.envfUnits[0];
    // A fixed seed gives the same trace in every run.
    juce::Random values (7);

    for (int tick = 0; tick < 90; ++tick)
    {
        // A new random value comes every sixth tick and is held in between, which draws steps: 15
        // values over 90 ticks. At tick 12 the phase is 0.12 + 0.005 = 0.125.
        if (tick % 6 == 0)
        {
            rnd.displayPhase = static_cast<float> (tick) * 0.01f + 0.005f;
            rnd.displayOutput = values.nextFloat();
        }
        // Swings between 0.05 and 0.95, with one cycle in about 42 ticks, so the picture holds
        // roughly two cycles.
        envf.displayEnvelope = 0.5f + 0.45f * std::sin (static_cast<float> (tick) * 0.15f);
        random.display.timerCallback (SahDispPanel::pollTimerId);
        follower.display.timerCallback (SahDispPanel::pollTimerId);
    }

    EXPECT_FALSE (random.display.getCentreLineDrawable().getPath().isEmpty());
    EXPECT_GT (random.display.getNumTracePoints(), 80);
    savePanelPng (random, "random-trace.png");
    savePanelPng (follower, "envelope-follower-trace.png");
}
