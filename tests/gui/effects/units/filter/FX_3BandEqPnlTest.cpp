/*
 * Exercises the three-band EQ panel through its unit subtree: default texts, reset, preset
 * loading, power and layout. The fixture owns the rack tree, undo manager, binder and data
 * handler, and a test calls attach() first to bind the panel to the rack and run the queued
 * messages. From there a test writes keys, loads a preset, toggles power or resizes, and reads
 * back keys, texts, enablement or bounds. The band stems, the band sliders and the expected texts
 * share one index order, frequencies first and gains after them.
 */
#include "gui/controls/StateBinder.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/units/filter/FX_3BandEqPnl.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PropertyWriteLog.h"

#include <gtest/gtest.h>

namespace
{
/** A three-band EQ panel on its own effect rack tree, with the real effect data handler. */
class ThreeBandEqPanelTest : public testing::Test
{
protected:
    ThreeBandEqPanelTest()
    {
        binder.undoManager = &undo;
        panel.setSize (400, 250);
    }

    // Called at the start of each test, before any key is read or written. The delivery lets
    // updates queued by attaching finish, so they cannot land in the middle of a check.
    void attach()
    {
        panel.attachToState (rack, &binder);
        MessagePump::deliverPending();
    }

    // A key that does not exist yields a void var, which converts to 0.0. A check for zero alone
    // therefore cannot tell a missing key from a stored one, which is why the reset test also asks
    // for isDouble().
    juce::var key (const juce::String& suffix) const { return panel.unitTree[juce::Identifier ("F_D2_" + suffix)]; }

    static juce::String textOf (juce::Slider& slider) { return slider.getTextFromValue (slider.getValue()); }

    // Members are destroyed in reverse order, so the panel, declared last, goes before the
    // handler, rack, binder and undo manager it was given. Keep it last.
    juce::UndoManager undo;
    StateBinder binder;
    juce::ValueTree rack { "fxmain" };
    FxDataHandler fxData { &undo };
    FX_3BandEqPnl panel { 17, &fxData };
};

// Indexed like bandSliders: c, d and e are the low, mid and high frequencies, f, g and h the gains
// in the same order. A reset also writes the stems in this order.
const char* const bandStems[] { "c", "d", "e", "f", "g", "h" };
} // namespace

TEST_F (ThreeBandEqPanelTest, AFreshUnitShowsItsDefaultTextsAndOnlyTheGainsAreBipolar)
{
    attach();

    // ValueTree equality means the same shared node, not equal contents, so this proves that the
    // panel works on the rack's own child.
    ASSERT_EQ (rack.getChildWithName ("F_D2_"), panel.unitTree);
    const char* texts[] { "111.9 Hz", "1.1 kHz", "4.89 kHz", "0 dB", "0 dB", "0 dB" };
    for (size_t i = 0; i < panel.bandSliders.size(); ++i)
    {
        EXPECT_EQ (textOf (panel.bandSliders[i]), texts[i]) << i;
        EXPECT_EQ (static_cast<double> (key (juce::String (bandStems[i]) + "0")), 0.5) << i;
        // Indexes 3 to 5 are the gains, whose stored 0.5 reads as 0 dB.
        EXPECT_EQ (panel.bandSliders[i].getProperties().contains ("biflag"), i >= 3) << i;
    }

    EXPECT_EQ (textOf (panel.cutoffSliders[FX_3BandEqPnl::highPass]), "OFF");
    EXPECT_EQ (textOf (panel.cutoffSliders[FX_3BandEqPnl::lowPass]), "OFF");
    // OFF lies at opposite ends of the two ranges: 0 for the high-pass and 1 for the low-pass.
    EXPECT_EQ (static_cast<double> (key ("i0")), 0.0);
    EXPECT_EQ (static_cast<double> (key ("j0")), 1.0);

    // The cutoff boxes follow their keys: the high-pass at its top, the low-pass at its bottom.
    panel.unitTree.setProperty ("F_D2_i0", 1.0, nullptr).setProperty ("F_D2_j0", 0.0, nullptr);
    // No messages are delivered after the two writes, so the boxes have to follow their keys
    // synchronously.
    EXPECT_EQ (textOf (panel.cutoffSliders[FX_3BandEqPnl::highPass]), "350Hz");
    EXPECT_EQ (textOf (panel.cutoffSliders[FX_3BandEqPnl::lowPass]), "2000Hz");

    EXPECT_EQ (panel.titleLabel.getText(), "3BAND EQ");
    EXPECT_EQ (panel.unitPresetExtension, ".fx3band");
    EXPECT_EQ (panel.getWidthFactor(), 1.35f);
    EXPECT_EQ (panel.bandSliders[0].getName(), "Low Freq");
    EXPECT_EQ (panel.cutoffSliders[FX_3BandEqPnl::lowPass].getTooltip(), "Sets the cutoff frequency of the lowpass filter");
    EXPECT_EQ (static_cast<int> (panel.cutoffSliders[FX_3BandEqPnl::highPass].getProperties()["outline"]), 1);
}

TEST_F (ThreeBandEqPanelTest, ResetWritesEveryKeyInOrderWithoutUndo)
{
    attach();

    std::vector<std::pair<juce::String, double>> order { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 },
                                                         { "i0", 0.0 }, { "j0", 1.0 } };
    // Each stem adds its value key at 0.5 and four slot keys at 0, so 6 x 5 = 30 keys follow the
    // five above.
    for (auto* stem : bandStems)
    {
        order.emplace_back (juce::String (stem) + "0", 0.5);
        for (int i = 1; i <= 4; ++i)
            order.emplace_back (juce::String (stem) + juce::String (i), 0.0);
    }

    // Away from every default first, so each write shows.
    for (const auto& [suffix, value] : order)
        panel.unitTree.setProperty ("F_D2_" + suffix, value + 0.25, nullptr);
    // Runs whatever the setup writes have queued now, before the log exists, so that it cannot mix
    // with the reset's writes.
    MessagePump::deliverPending();
    undo.clearUndoHistory();

    // Declared outside the block because the log lives only inside it and its keys are needed
    // afterwards.
    juce::StringArray written;
    {
        PropertyWriteLog log (panel.unitTree);
        panel.resetToDefaults();
        written = log.keys;
    }

    juce::StringArray expected;
    for (const auto& [suffix, value] : order)
    {
        expected.add ("F_D2_" + suffix);
        // The cast in the next check would also accept an int, a bool or a missing value, so the
        // stored type is tested separately.
        EXPECT_TRUE (key (suffix).isDouble()) << suffix;
        EXPECT_EQ (static_cast<double> (key (suffix)), value) << suffix;
    }
    EXPECT_EQ (written, expected);
    EXPECT_FALSE (undo.canUndo());
}

TEST_F (ThreeBandEqPanelTest, PresetsLeaveTheTwentyFourSlotKeysAlone)
{
    attach();

    // The list is compared in order: four shared keys, then 6 x 4 = 24 slot keys, with the value
    // keys such as c0 left out.
    juce::StringArray expected { "a0", "b0", "z0", "z1" };
    for (auto* stem : bandStems)
        for (int i = 1; i <= 4; ++i)
            expected.add (juce::String (stem) + juce::String (i));
    EXPECT_EQ (panel.commonKeys, expected);

    // These values differ from the ones in the preset, so an overwrite would show: c1 would read 9
    // instead of 3.
    panel.unitTree.setProperty ("F_D2_c1", 3.0, nullptr).setProperty ("F_D2_h4", 0.5, nullptr);
    juce::ValueTree preset ("Preset");
    preset.setProperty ("c0", 0.7, nullptr).setProperty ("c1", 9.0, nullptr).setProperty ("h4", -1.0, nullptr)
        .setProperty ("i0", 0.3, nullptr);
    panel.applyUnitPreset (preset);

    EXPECT_EQ (static_cast<double> (key ("c0")), 0.7);
    EXPECT_EQ (static_cast<double> (key ("i0")), 0.3);
    EXPECT_EQ (static_cast<double> (key ("c1")), 3.0);
    EXPECT_EQ (static_cast<double> (key ("h4")), 0.5);
}

TEST_F (ThreeBandEqPanelTest, PowerOffDisablesTheControlsAndHidesTheDisplay)
{
    attach();

    // The index in a failure message counts ctrlSeqTarget as 0, then caption, slider and pair for
    // each band, so index 4 is captions[1]. The cutoff captions and sliders follow.
    std::vector<juce::Component*> controls { &panel.ctrlSeqTarget };
    for (size_t i = 0; i < panel.bandSliders.size(); ++i)
        controls.insert (controls.end(), { &panel.captions[i], &panel.bandSliders[i], &panel.bandPairs[i] });
    for (size_t i = 0; i < panel.cutoffSliders.size(); ++i)
        controls.insert (controls.end(), { &panel.cutoffCaptions[i], &panel.cutoffSliders[i] });

    for (const bool on : { false, true })
    {
        // The synchronous notification runs the button's listeners before this returns, so the
        // checks need no message delivery.
        panel.powerButton.setToggleState (on, juce::sendNotificationSync);

        for (size_t i = 0; i < controls.size(); ++i)
            EXPECT_EQ (controls[i]->isEnabled(), on) << i << " power " << on;

        // Hidden rather than dimmed: its curve stays drawable for when it shows again.
        EXPECT_EQ (panel.display.isVisible(), on);
        EXPECT_TRUE (panel.display.isEnabled());
        EXPECT_TRUE (panel.powerButton.isEnabled());
    }
}

TEST_F (ThreeBandEqPanelTest, LayoutStacksDisplayCutoffsAndTwoRowsOfBands)
{
    attach();
    panel.setSize (400, 250);

    // Each share is cut to whole pixels before the next is taken from it. A body 250 high, for
    // example, gives m = 7, an inner height of 236, T = 84 and D = 84 - 3 = 81, and so a display
    // 79 high.
    const int m = juce::jlimit (1, 12, static_cast<int> (panel.bodyArea.getHeight() * 0.03));
    const auto inner = panel.bodyArea.reduced (m);
    const int T = static_cast<int> (inner.getHeight() * 0.36);
    const int D = T - juce::jlimit (1, 8, static_cast<int> (T * 0.04));
    EXPECT_EQ (panel.display.getBounds(), juce::Rectangle<int> (inner.getX() + 1, inner.getY() + 1, inner.getWidth() - 2, D - 2));

    // HP at the left, LP flush right inside the filter band, both under the display.
    const auto hp = panel.cutoffSliders[FX_3BandEqPnl::highPass].getBounds();
    const auto lp = panel.cutoffSliders[FX_3BandEqPnl::lowPass].getBounds();
    EXPECT_GE (hp.getY(), inner.getY() + T);
    EXPECT_EQ (hp.getY(), lp.getY());
    EXPECT_EQ (lp.getRight(), inner.getRight() - static_cast<int> (inner.getWidth() * 0.025));
    EXPECT_LT (panel.cutoffCaptions[FX_3BandEqPnl::highPass].getRight(), hp.getX());

    // Frequencies over gains, low to high left to right, each pair right of its box.
    for (size_t i = 0; i < 3; ++i)
    {
        // Slider i + 3 holds the gain of the band whose frequency is slider i.
        const auto freq = panel.bandSliders[i].getBounds(), gain = panel.bandSliders[i + 3].getBounds();
        EXPECT_EQ (freq.getX(), gain.getX()) << i;
        EXPECT_GT (gain.getY(), freq.getBottom()) << i;
        EXPECT_GT (freq.getY(), hp.getBottom()) << i;
        EXPECT_EQ (panel.bandPairs[i].getX(), freq.getRight()) << i;
        EXPECT_LT (panel.captions[i].getBottom(), freq.getY()) << i;
        if (i > 0)
        {
            EXPECT_GT (freq.getX(), panel.bandPairs[i - 1].getRight()) << i;
        }
    }
    EXPECT_LE (panel.bandSliders[5].getBottom(), inner.getBottom());
}

TEST_F (ThreeBandEqPanelTest, EveryControlStaysInsideThePanelAtAnySize)
{
    attach();

    // The sizes go from normal through very flat and very narrow to 3 x 2, where a margin of 1 on
    // each side already uses up the whole height.
    for (auto [w, h] : { std::pair { 400, 250 }, { 900, 40 }, { 40, 400 }, { 60, 30 }, { 20, 12 }, { 3, 2 } })
    {
        panel.setSize (w, h);
        for (auto* child : panel.getChildren())
        {
            // A Drawable derives its bounds from its own content rather than from the panel's
            // layout, so it is left out.
            if (dynamic_cast<juce::Drawable*> (child) != nullptr)
                continue;
            EXPECT_GE (child->getWidth(), 0);
            EXPECT_GE (child->getHeight(), 0);
            // A control squeezed to an empty rectangle passes wherever it lies, since it covers no
            // pixels.
            EXPECT_TRUE (child->getBounds().isEmpty() || panel.getLocalBounds().contains (child->getBounds()))
                << w << " x " << h << " " << typeid (*child).name() << " " << child->getBounds().toString();
        }
    }
}
