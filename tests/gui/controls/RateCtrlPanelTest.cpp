#include "gui/controls/StateBinder.h"
#include "gui/controls/RateCtrlPanel.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
/** A rate control bound as the LFO panel binds it, under the prefix of LFO unit 0. */
class RateCtrlPanelTest : public testing::Test
{
protected:
    RateCtrlPanelTest()
    {
        binder.undoManager = &undoManager;
        panel.setSize (100, 120);
    }

    void attach() { panel.attachToState (tree, &binder, "M_A0_", false, 8, 20.005f, 0.3f); }

    juce::var stored (const char* key) const { return tree[juce::String ("M_A0_") + key]; }

    void store (const char* key, const juce::var& value)
    {
        tree.setProperty (juce::String ("M_A0_") + key, value, nullptr);
        MessagePump::run (20); // the bound controls hear of it on the next messages
    }

    juce::String syncText() { return panel.syncRateKnob.slider.getTextFromValue (panel.syncRateKnob.slider.getValue()); }

    juce::UndoManager undoManager;
    StateBinder binder;
    juce::ValueTree tree { "modmain" };
    RateCtrlPanel panel { juce::Colour (0xff00a960) };
};
} // namespace

TEST_F (RateCtrlPanelTest, AttachingToAnEmptyTreeCreatesTheOwnersDefaults)
{
    attach();

    ASSERT_TRUE (stored ("h0").isBool());
    EXPECT_FALSE (static_cast<bool> (stored ("h0")));
    EXPECT_EQ (static_cast<double> (stored ("i0")), 0.0);
    EXPECT_EQ (static_cast<double> (stored ("j0")), 8.0);
    EXPECT_EQ (static_cast<double> (stored ("k0")), static_cast<double> (0.3f));
    for (const char* slot : { "k1", "k2", "k3", "k4" })
        EXPECT_TRUE (tree.hasProperty (juce::String ("M_A0_") + slot)) << slot;
    EXPECT_FALSE (tree.hasProperty ("M_A0_j1")); // no control binds the note knob's own slot keys
    EXPECT_FALSE (undoManager.canUndo());

    // Free-running at first: only the rate knob, showing 0.31 Hz; the note knob reads "1/2".
    EXPECT_TRUE (panel.freeRateKnob.isVisible());
    EXPECT_FALSE (panel.syncRateKnob.isVisible());
    EXPECT_FALSE (panel.clockType.isVisible());
    EXPECT_EQ (panel.freeRateKnob.slider.getTextFromValue (panel.freeRateKnob.slider.getValue()), "0.31 Hz");
    EXPECT_EQ (syncText(), "1/2");
}

TEST_F (RateCtrlPanelTest, SyncSwitchesTheViewAndTheClockTypeReachesTheNoteText)
{
    attach();

    store ("h0", true);
    EXPECT_TRUE (panel.syncRateKnob.isVisible());
    EXPECT_TRUE (panel.clockType.isVisible());
    EXPECT_FALSE (panel.freeRateKnob.isVisible());

    store ("j0", 9.0);
    EXPECT_EQ (syncText(), "1/4");

    // The selector follows 100 ms after the change, the note text is redrawn at 150 ms. Both
    // hear of it through the selector's value, told here without the message loop so neither
    // timer can fire before the checks.
    tree.setProperty ("M_A0_i0", 1.0, nullptr);
    MessagePump::notifyNow ({ panel.clockType.getValueSlider().getValueObject() });
    ASSERT_TRUE (panel.clockType.isTimerRunning (KwModeSelectorBase::followTimer));
    ASSERT_TRUE (panel.isTimerRunning (0));
    EXPECT_EQ (panel.getTimerInterval (0), 150);
    panel.clockType.timerCallback (KwModeSelectorBase::followTimer);
    panel.timerCallback (0);
    EXPECT_EQ (syncText(), "1/4T");
    EXPECT_EQ (static_cast<double> (stored ("j0")), 9.0); // the note index stays

    store ("i0", 2.0);
    panel.clockType.timerCallback (KwModeSelectorBase::followTimer);
    EXPECT_EQ (syncText(), "1/4D");

    store ("h0", false);
    EXPECT_FALSE (panel.syncRateKnob.isVisible());
    EXPECT_FALSE (panel.clockType.isVisible());
    EXPECT_TRUE (panel.freeRateKnob.isVisible());
}

TEST_F (RateCtrlPanelTest, NoteIndexOutsideTheNamesShowsTheNearestEnd)
{
    attach();
    auto& slider = panel.syncRateKnob.slider;
    EXPECT_EQ (slider.getTextFromValue (20.0), "1/64");
    EXPECT_EQ (slider.getTextFromValue (-2.0), "128/1");
    EXPECT_EQ (slider.getTextFromValue (7.9), "1/1");
}

TEST_F (RateCtrlPanelTest, BothKnobsShareTheirModulationSlots)
{
    store ("h0", true);
    attach();
    ASSERT_TRUE (panel.syncRateKnob.isVisible());

    // Assigned while synced ...
    panel.syncRateKnob.getModSlot (0).getSourceSlider().setValue (3.0, juce::sendNotificationSync);
    panel.syncRateKnob.getModSlot (0).getAmountSlider().setValue (0.5, juce::sendNotificationSync);
    EXPECT_EQ (static_cast<double> (stored ("k1")), 3.0);
    EXPECT_EQ (static_cast<double> (stored ("k2")), 0.5);

    // ... still applies after sync is switched off, and the reverse.
    store ("h0", false);
    EXPECT_EQ (panel.freeRateKnob.getModSlot (0).getSourceSlider().getValue(), 3.0);
    EXPECT_EQ (panel.freeRateKnob.getModSlot (0).getAmountSlider().getValue(), 0.5);

    panel.freeRateKnob.getModSlot (1).getSourceSlider().setValue (9.0, juce::sendNotificationSync);
    store ("h0", true);
    EXPECT_EQ (panel.syncRateKnob.getModSlot (1).getSourceSlider().getValue(), 9.0);
    EXPECT_EQ (static_cast<double> (stored ("k3")), 9.0);
}

TEST_F (RateCtrlPanelTest, Layout)
{
    using Rect = juce::Rectangle<int>;
    attach();

    // w = 98, h = 118: d = 29, e = 29, g = 5; r = 89, l = 13.
    EXPECT_EQ (panel.syncButton.getBounds(), Rect (1, 1, 29, 29));
    EXPECT_EQ (panel.clockType.getBounds(), Rect (35, 1, 64, 29));
    EXPECT_EQ (panel.syncRateKnob.getBounds(), Rect (1, 43, 98, 76));
    EXPECT_EQ (panel.freeRateKnob.getBounds(), panel.syncRateKnob.getBounds());

    panel.setSize (2, 2);
    EXPECT_EQ (panel.syncButton.getBounds(), Rect (1, 1, 0, 0));
    EXPECT_EQ (panel.freeRateKnob.getBounds(), Rect (1, 1, 0, 0));
}

TEST_F (RateCtrlPanelTest, BothKnobsDrawTheirValueAsANumberBox)
{
    attach();

    // The number box fills the slider with the text-box colour and writes the value over it;
    // a knob left with the plain look drew nothing there but the knob colour.
    for (bool synced : { false, true })
    {
        store ("h0", synced);
        auto& knob = synced ? panel.syncRateKnob : panel.freeRateKnob;
        ASSERT_TRUE (knob.isVisible());

        const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), false, 1.0f);
        const auto area = knob.slider.getBounds().translated (knob.getX(), knob.getY()).reduced (2);
        ASSERT_FALSE (area.isEmpty());

        int boxPixels = 0, textPixels = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                boxPixels += c == juce::Colour (0xff292929) ? 1 : 0;
                textPixels += c.getBrightness() > 0.5f ? 1 : 0;
            }

        EXPECT_GT (boxPixels, area.getWidth() * area.getHeight() / 4) << synced;
        EXPECT_GT (textPixels, 10) << synced;
    }
}
