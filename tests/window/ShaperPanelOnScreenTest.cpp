// Shaper units in the modulation rack of an editor on screen: the play-position bar, when it
// polls, and pictures.

#include "gui/modulation/Mod_ShaperPanel.h"
#include "tests/support/OnScreenEditor.h"

#include <gtest/gtest.h>

namespace
{
class ShaperPanelOnScreen : public OnScreenEditor
{
protected:
    Mod_ShaperPanel& shaper (int unitIndex)
    {
        auto* panel = dynamic_cast<Mod_ShaperPanel*> (editor->getMainPanel()->modRack.content.findUnit (unitIndex));
        EXPECT_NE (panel, nullptr);
        return *panel;
    }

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
    auto& panel = shaper (28);
    ASSERT_TRUE (MessagePump::runUntil ([&] { return polling (panel); }, 2000));
    EXPECT_EQ (panel.positionBar.getTimerInterval (ShaperPosPanel::pollTimerId), ShaperPosPanel::pollMilliseconds);

    // The engine of a host that is not playing publishes nothing: the position is set by hand.
    processor.modData.shaperUnits[0].displayOutput = 0.5f;
    ASSERT_TRUE (MessagePump::runUntil ([&] { return ! panel.positionBar.getBarPath().isEmpty(); }, 1000));
    MessagePump::run (30);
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
    auto& initial = shaper (28);
    auto& diced = shaper (29);
    auto& bipolar = shaper (30);
    auto& open = shaper (31);

    processor.modData.shaperUnits[0].displayOutput = 0.3f;
    juce::Random seeded (7);
    diced.display.randomiseCurve (seeded);
    bipolar.biButton.triggerClick();
    open.openButton.triggerClick();
    MessagePump::run (600); // the panels' own power and Open updates after attaching

    EXPECT_FALSE (open.display.isVisible());
    EXPECT_TRUE (processor.modData.shaperUnits[2].bipolar.load());
    savePanelPng (initial, "shaper-panel-initial.png");
    savePanelPng (diced, "shaper-panel-diced.png");
    savePanelPng (bipolar, "shaper-panel-bipolar.png");
    savePanelPng (open, "shaper-panel-open.png");
}
