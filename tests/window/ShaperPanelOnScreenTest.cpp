// Shaper units in the modulation rack of an editor on screen: the play-position bar, when it
// polls, and pictures; and the gate grid's playhead as drawn beside them.

#include "gui/modulation/gateseq/Mod_GateSeqPanel.h"
#include "gui/modulation/shaper/Mod_ShaperPanel.h"
#include "tests/support/OnScreenEditor.h"

#include <gtest/gtest.h>

namespace
{
class ShaperPanelOnScreen : public OnScreenEditor
{
protected:
    static bool polling (Mod_ShaperPanel& panel)
    {
        return panel.positionBar.isTimerRunning (ShaperPosPanel::pollTimerId);
    }

    /** How many pixels of the bar's middle row show the bar's grey, as drawn on screen. */
    static int barPixels (Mod_ShaperPanel& panel)
    {
        auto& bar = panel.positionBar;
        const auto image = bar.createComponentSnapshot (bar.getLocalBounds());
        int count = 0;
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, image.getHeight() / 2) == juce::Colour (0xffa0a0a0) ? 1 : 0;
        return count;
    }
};
} // namespace

TEST_F (ShaperPanelOnScreen, TheBarDrawsThePlayPositionAndPollsOnlyWhileShownAndOn)
{
    loadModRack ("MOD:250 290 490");
    openCtrlSeqView(); // the view's call-out box is modal: the rack behind it keeps polling
    auto& panel = modUnit<Mod_ShaperPanel> (28);
    ASSERT_TRUE (MessagePump::runUntil ([&] { return polling (panel); }, 2000));
    EXPECT_EQ (panel.positionBar.getTimerInterval (ShaperPosPanel::pollTimerId), ShaperPosPanel::pollMilliseconds);

    // The engine of a host that is not playing publishes nothing: the position is set by hand.
    processor.modData.shaperUnits[0].displayOutput = 0.5f;
    ASSERT_TRUE (MessagePump::runUntil ([&] { return ! panel.positionBar.getBarPath().isEmpty(); }, 1000));
    ASSERT_TRUE (MessagePump::deliverPending());
    const int inner = panel.positionBar.getWidth() - 2;
    EXPECT_NEAR (barPixels (panel), inner / 2, 1) << "of " << inner;

    // Power off: the bar stops polling and the curve is hidden, the frame stays.
    panel.powerButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return ! panel.powerButton.getToggleState(); }, 2000));
    EXPECT_FALSE (polling (panel));
    EXPECT_FALSE (panel.display.isCurveShown());
    panel.positionBar.timerCallback (ShaperPosPanel::checkTimerId);
    EXPECT_FALSE (polling (panel));
    savePanelPng (panel, "shaper-panel-power-off.png");

    panel.powerButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return polling (panel); }, 2000));

    // Minimised, or with the editor hidden: no polling either.
    panel.minimiseButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return ! polling (panel); }, 2000));
    panel.minimiseButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return polling (panel); }, 2000));

    editor->setVisible (false);
    EXPECT_FALSE (polling (panel));
    panel.positionBar.timerCallback (ShaperPosPanel::checkTimerId);
    EXPECT_FALSE (polling (panel));
    editor->setVisible (true);
    EXPECT_TRUE (polling (panel));
}

TEST_F (ShaperPanelOnScreen, PicturesOfTheInitialADicedABipolarAndAnOpenShaper)
{
    loadModRack ("MOD:290 300 310 320");
    auto& initial = modUnit<Mod_ShaperPanel> (28);
    auto& diced = modUnit<Mod_ShaperPanel> (29);
    auto& bipolar = modUnit<Mod_ShaperPanel> (30);
    auto& open = modUnit<Mod_ShaperPanel> (31);

    processor.modData.shaperUnits[0].displayOutput = 0.3f;
    juce::Random seeded (7);
    diced.display.randomiseCurve (seeded);
    bipolar.biButton.triggerClick();
    open.openButton.triggerClick();
    // The panels' own Open and Bi updates, and the first poll of the played position, come after attaching.
    MessagePump::runUntil ([&]
    {
        return ! open.display.isVisible() && processor.modData.shaperUnits[2].bipolar.load()
               && ! initial.positionBar.getBarPath().isEmpty();
    }, 3000);
    EXPECT_TRUE (MessagePump::deliverPending());

    EXPECT_FALSE (open.display.isVisible());
    EXPECT_TRUE (processor.modData.shaperUnits[2].bipolar.load());
    savePanelPng (initial, "shaper-panel-initial.png");
    savePanelPng (diced, "shaper-panel-diced.png");
    savePanelPng (bipolar, "shaper-panel-bipolar.png");
    savePanelPng (open, "shaper-panel-open.png");
}

TEST_F (ShaperPanelOnScreen, TheGateGridsPlayheadFollowsThePlayingCellAndHidesWithPowerOff)
{
    loadModRack ("MOD:250 290 490");
    openCtrlSeqView();
    auto& gate = modUnit<Mod_GateSeqPanel> (48);
    auto& grid = gate.gridPanel;
    ASSERT_TRUE (MessagePump::runUntil ([&] { return grid.isTimerRunning (GateSeqGridPanel::playingCellTimerId); }, 2000));

    // The pixels of the playhead's colour inside a cell, as drawn on screen.
    const auto playheadPixels = [&grid] (int cell)
    {
        const auto bounds = grid.getCell (cell).getBounds();
        const auto image = grid.createComponentSnapshot (grid.getLocalBounds());
        int count = 0;
        for (int y = bounds.getY(); y < bounds.getBottom(); ++y)
            for (int x = bounds.getX(); x < bounds.getRight(); ++x)
                count += image.getPixelAt (x, y) == juce::Colour (GateSeqGridPanel::playheadColour) ? 1 : 0;
        return count;
    };

    processor.modData.gateSeqUnits[0].displayCell = 5;
    ASSERT_TRUE (MessagePump::runUntil ([&] { return grid.getShownCell() == 5; }, 1000));
    ASSERT_TRUE (MessagePump::deliverPending());
    EXPECT_GT (playheadPixels (5), 0);
    EXPECT_EQ (playheadPixels (6), 0);

    gate.powerButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return ! gate.powerButton.getToggleState(); }, 2000));
    ASSERT_TRUE (MessagePump::deliverPending());
    EXPECT_FALSE (grid.getPlayhead().isVisible());
    EXPECT_EQ (playheadPixels (5), 0);
    EXPECT_FALSE (grid.isTimerRunning (GateSeqGridPanel::playingCellTimerId));
    savePanelPng (gate, "gate-grid-power-off.png");
}
