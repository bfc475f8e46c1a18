/*
 * Checks the ladder and biquad filter panels, which share a key scheme and most of their layout,
 * through one fixture templated on the panel class and its unit type number. The fixture sizes and
 * attaches the panel, applies the power state and runs the queued messages. Its helpers read and
 * write keys by suffix, capture the order of a reset's writes and compare the common bounds, so
 * the tests for each panel add only what is particular to it. Key writes from a test reach the
 * selector and the enabled states only after messages are delivered, so a delivery stands between
 * such a write and its check.
 */
#include "gui/effects/units/filter/FX_BiquadPnl.h"
#include "gui/effects/units/filter/FX_LadderPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PropertyWriteLog.h"

#include <cmath>

namespace
{
juce::String shownText (juce::Slider& slider)
{
    return slider.getTextFromValue (slider.getValue());
}

/** A biquad or ladder panel attached to the rig's tree at a unit height of 250 pixels, its
    deferred power update delivered. */
template <typename Panel, int type>
class FilterPanelTest : public FxRackFixture
{
protected:
    FilterPanelTest()
    {
        panel.setSize (250, 250);
        panel.attachToState (fxTree, &binder);
        panel.deferredUpdatePowerState();
        MessagePump::deliverPending();
    }

    // The prefix comes from the panel, so the same suffix addresses the matching key of either
    // unit. A missing key reads as a void var, which converts to 0.0.
    juce::var key (const juce::String& suffix) const { return panel.unitTree[juce::Identifier (panel.keyPrefix + suffix)]; }
    void setKey (const juce::String& suffix, const juce::var& value)
    {
        // Written without an undo manager, so setting a key leaves no undo step behind.
        panel.unitTree.setProperty (panel.keyPrefix + suffix, value, nullptr);
    }

    /** Every key away from its default, the history cleared, then a reset: the keys it wrote,
        without their prefix. */
    juce::StringArray resetWrites (std::initializer_list<const char*> ownKeys)
    {
        // 0.7 differs from each default these keys have in either panel, which are 0, 0.5 and 1,
        // so the reset must change all fifteen.
        for (const char* stem : { "c", "d", "e" })
            for (int i = 0; i <= 4; ++i)
                setKey (stem + juce::String (i), 0.7);
        // The panels' own keys default to 0, or to 0.3f for the ladder's h0, so 1.0 is off the
        // default for each.
        for (const char* suffix : ownKeys)
            setKey (suffix, 1.0);
        setKey ("0", 1.0);
        setKey ("z0", 1.0);
        // Power defaults to on, so here the value away from the default is false.
        setKey ("a0", false);
        undoManager.clearUndoHistory();

        // Created after the setup writes, so it holds the keys of the reset alone.
        PropertyWriteLog log (panel.unitTree);
        panel.resetToDefaults();
        EXPECT_FALSE (undoManager.canUndo());

        juce::StringArray written;
        // Cuts the prefix itself off as well. A key without the prefix would turn into an empty
        // string and so break the comparison with the expected order.
        for (const auto& k : log.keys)
            written.add (k.fromFirstOccurrenceOf (panel.keyPrefix, false, false));
        return written;
    }

    /** The order a reset writes in: the common keys, the panel's own, then the knobs and slots. */
    static juce::StringArray resetOrder (std::initializer_list<const char*> ownKeys)
    {
        // Must list the keys exactly as a reset writes them, since the arrays are compared element
        // by element. For the biquad that is 0, a0, z0, f0, c0 to c4, d0 to d4, e0 to e4.
        juce::StringArray order { "0", "a0", "z0" };
        for (const char* suffix : ownKeys)
            order.add (suffix);
        for (const char* stem : { "c", "d", "e" })
            for (int i = 0; i <= 4; ++i)
                order.add (stem + juce::String (i));
        return order;
    }

    /** The layout both panels share at 250 x 250: content (32, 0, 218, 250) with a 7-pixel
        margin, inner (39, 7, 204, 236). */
    void expectSharedLayout()
    {
        // The display sits one pixel inside the inner area: 39 + 1, 7 + 1, and 204 - 2 = 202 wide.
        EXPECT_EQ (panel.display.getBounds(), juce::Rectangle<int> (40, 8, 202, 91));
        // Columns are 63 wide and start 69 apart, which leaves gaps of 6. The last one ends at
        // 241, inside the inner right edge at 243.
        const int xs[] { 40, 109, 178 };
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ (panel.captions[i].getBounds(), juce::Rectangle<int> (xs[i], 152, 63, 23)) << i;
            // The caption ends at 175 and the knob starts 2 pixels lower, ending at 242, one pixel
            // above the inner bottom edge.
            EXPECT_EQ (panel.knobs[i].getBounds(), juce::Rectangle<int> (xs[i], 177, 63, 65)) << i;
        }
        // Drawable bounds are floats, so they are rounded outwards to whole pixels before the
        // comparison. The background ends at 143, above the captions at 152.
        EXPECT_EQ (panel.background.getDrawableBounds().getSmallestIntegerContainer(),
                   juce::Rectangle<int> (39, 7, 204, 136));
    }

    Panel panel { type, &fxData };
};

using LadderPanelTest = FilterPanelTest<FX_LadderPnl, 16>;
using BiquadPanelTest = FilterPanelTest<FX_BiquadPnl, 15>;

/** Gain's caption and knob are enabled together. */
bool gainEnabled (const FX_BiquadPnl& panel)
{
    // If the caption and the knob disagree, this reports a failure and still returns the knob's
    // state, so the caller's own check goes on.
    const bool knob = panel.knobs[FX_BiquadPnl::gainKnob].isEnabled();
    EXPECT_EQ (panel.captions[FX_BiquadPnl::gainKnob].isEnabled(), knob);
    return knob;
}

// The cutoff knob's value for a frequency in hertz, on its 20.05 Hz .. 22001 Hz log scale.
double cutoffFor (double hz)
{
    // Inverse of the knob's scale: 20.05 Hz gives 0, 22001 Hz gives 1, and their geometric mean,
    // about 664.17 Hz, gives 0.5.
    return (std::log (hz) - std::log (20.05)) / (std::log (22001.0) - std::log (20.05));
}
} // namespace

TEST_F (LadderPanelTest, AFreshUnitShowsItsDefaultsAndAResetWritesThemInOrderWithoutUndo)
{
    EXPECT_EQ (panel.titleLabel.getText(), "LADDER");
    EXPECT_EQ (panel.unitPresetExtension, ".fxladder");
    EXPECT_EQ (panel.getWidthFactor(), 1.0f);
    EXPECT_EQ (panel.unitTree.getType().toString(), "F_D1_");

    const std::pair<juce::Slider*, const char*> texts[] {
        { &panel.knobs[FX_LadderPnl::cutoffKnob].slider, "22 kHz" },
        { &panel.knobs[FX_LadderPnl::resoKnob].slider, "0" },
        { &panel.knobs[FX_LadderPnl::driveKnob].slider, "0" },
        { &panel.smoothBox, "30%" },
    };
    for (const auto& [slider, text] : texts)
        EXPECT_EQ (shownText (*slider), text) << slider->getName();
    EXPECT_TRUE (panel.modeButton.getButton (0).getToggleState());
    // The stored default is the float 0.3 widened to double, so the expected value takes the same
    // route; a plain 0.3 would not be equal.
    EXPECT_EQ (static_cast<double> (key ("h0")), static_cast<double> (0.3f));

    // The ladder has two keys of its own, f0 for the mode and h0 for Smooth, written between the
    // common keys and the knobs.
    EXPECT_EQ (resetWrites ({ "f0", "h0" }), resetOrder ({ "f0", "h0" }));

    const std::pair<const char*, double> values[] { { "0", 0.0 },  { "a0", 1.0 }, { "z0", 0.0 }, { "f0", 0.0 },
                                                   { "h0", static_cast<double> (0.3f) }, { "c0", 1.0 },
                                                   { "c3", 0.0 }, { "d0", 0.0 },  { "e0", 0.0 }, { "e4", 0.0 } };
    for (const auto& [suffix, value] : values)
    {
        EXPECT_TRUE (key (suffix).isDouble()) << suffix;
        EXPECT_EQ (static_cast<double> (key (suffix)), value) << suffix;
    }
}

TEST_F (LadderPanelTest, ValueTextsOfCutoffResoAndSmooth)
{
    auto& cutoff = panel.knobs[FX_LadderPnl::cutoffKnob].slider;
    // The hertz texts cut the second decimal instead of rounding it. At 0.25 the scale gives about
    // 115.397 Hz, shown as 115.3, and 999.97 Hz stays 999.9 Hz. Just above 1000 Hz the text is in
    // kHz, where 1000.4 Hz reads 1 kHz.
    const std::pair<double, const char*> cutoffTexts[] {
        { 0.0, "20 Hz" },           { 0.25, "115.3 Hz" },           { 0.5, "664.1 Hz" },
        { 0.75, "3.82 kHz" },       { 1.0, "22 kHz" },              { cutoffFor (999.97), "999.9 Hz" },
        { cutoffFor (1000.4), "1 kHz" },
    };
    for (const auto& [value, text] : cutoffTexts)
        EXPECT_EQ (cutoff.getTextFromValue (value), text) << value;

    EXPECT_EQ (panel.knobs[FX_LadderPnl::resoKnob].slider.getTextFromValue (0.555), "56");
    EXPECT_EQ (panel.knobs[FX_LadderPnl::driveKnob].slider.getTextFromValue (1.0), "100");
    // 12.5 reads as 12, so rounding halves upwards would fail here, although 55.5 above reads as
    // 56.
    EXPECT_EQ (panel.smoothBox.getTextFromValue (0.125), "12%");
    EXPECT_EQ (panel.smoothBox.getTextFromValue (1.0), "100%");
}

TEST_F (LadderPanelTest, TheDisplayHandleDrivesCutoffAndResoAsUndoableEdits)
{
    // Starts a fresh transaction, so that both display moves fall into one step and the single
    // undo() below takes them back together.
    undoManager.beginNewTransaction();
    panel.setHorizontalFromDisplay (0.0);
    panel.setVerticalFromDisplay (1.0);
    EXPECT_EQ (static_cast<double> (key ("c0")), 0.0);
    EXPECT_EQ (static_cast<double> (key ("d0")), 1.0);
    // A drag on the display covers only two knobs, so the key of the third must stay at its
    // default.
    EXPECT_EQ (static_cast<double> (key ("e0")), 0.0);

    // One undo restores both defaults, cutoff 1 and resonance 0.
    ASSERT_TRUE (undoManager.undo());
    EXPECT_EQ (static_cast<double> (key ("c0")), 1.0);
    EXPECT_EQ (static_cast<double> (key ("d0")), 0.0);
}

TEST_F (LadderPanelTest, PowerOffHidesTheDisplayAndDisablesTheControlsWhileStoredModesStillMoveTheButtons)
{
    for (const bool on : { false, true })
    {
        setKey ("a0", on);
        MessagePump::deliverPending();
        // No delivery follows this call, so the display and the controls must be in their new
        // state when it returns.
        panel.deferredUpdatePowerState();

        EXPECT_EQ (panel.display.isVisible(), on);
        EXPECT_EQ (panel.modeButton.isEnabled(), on);
        EXPECT_EQ (panel.smoothBox.isEnabled(), on);
        EXPECT_EQ (panel.smoothCaption.isEnabled(), on);
        for (size_t i = 0; i < panel.knobs.size(); ++i)
        {
            EXPECT_EQ (panel.knobs[i].isEnabled(), on) << i;
            EXPECT_EQ (panel.captions[i].isEnabled(), on) << i;
        }

        // Mode 2 is stored while the power is off and mode 0 while it is on, so each pass needs a
        // real change of selection, and the first shows that a disabled selector still follows its
        // key.
        setKey ("f0", on ? 0.0 : 2.0);
        MessagePump::deliverPending();
        EXPECT_EQ (panel.modeButton.getCurrentIndex(), on ? 0 : 2);
        EXPECT_TRUE (panel.modeButton.getButton (on ? 0 : 2).getToggleState());
    }
}

TEST_F (LadderPanelTest, LayoutAtUnitHeight250)
{
    expectSharedLayout();
    // The selector's box at the left of the band, the Smooth box at its right.
    EXPECT_EQ (panel.modeButton.getBounds(), juce::Rectangle<int> (44, 109, 115, 29));
    // The caption ends at 119 and the box starts at 120; both run from 172 to 239.
    EXPECT_EQ (panel.smoothCaption.getBounds(), juce::Rectangle<int> (172, 108, 67, 11));
    EXPECT_EQ (panel.smoothBox.getBounds(), juce::Rectangle<int> (172, 120, 67, 19));

    // The margin is 1 pixel below a 67-pixel content height and 12 from 400 on.
    for (const auto& [height, margin] : { std::pair { 60, 1 }, std::pair { 66, 1 }, std::pair { 400, 12 },
                                          std::pair { 700, 12 } })
    {
        // The margin is 3 % of the height, cut to whole pixels: 66 gives 1.98 and so 1, 400 gives
        // 12, and 700 would give 21 but is held at 12. The display starts one pixel below it.
        panel.setSize (250, height);
        EXPECT_EQ (panel.display.getY(), margin + 1) << height;
    }
}

TEST_F (BiquadPanelTest, AFreshUnitIsLowPassWithItsDefaultTextsAndGainDisabled)
{
    EXPECT_EQ (panel.titleLabel.getText(), "BIQUAD");
    EXPECT_EQ (panel.unitPresetExtension, ".fxbiquad");
    EXPECT_EQ (panel.getWidthFactor(), 1.0f);

    // All three knobs default to 0.5: the middle of the log frequency scale, a Q of 0.9, and 0 dB
    // halfway between -12 and +12.
    const char* texts[] { "664.1 Hz", "0.9", "0 dB" };
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ (shownText (panel.knobs[i].slider), texts[i]) << i;
    EXPECT_EQ (panel.knobs[FX_BiquadPnl::gainKnob].slider.getTextFromValue (1.0), "+12 dB");
    EXPECT_EQ (panel.knobs[FX_BiquadPnl::gainKnob].slider.getTextFromValue (0.0), "-12 dB");
    EXPECT_EQ (panel.knobs[FX_BiquadPnl::qKnob].slider.getTextFromValue (0.0), "0.1");
    EXPECT_EQ (static_cast<double> (panel.knobs[FX_BiquadPnl::gainKnob].slider.getProperties()["biflag"]), 1.0);

    EXPECT_EQ (panel.modeButton.getCurrentIndex(), 0);
    EXPECT_TRUE (panel.modeButton.getButton (0).getToggleState());
    EXPECT_FALSE (gainEnabled (panel));
    EXPECT_TRUE (panel.knobs[FX_BiquadPnl::qKnob].isEnabled());

    // Unlike the ladder, this panel adds only the mode key f0 to a reset.
    EXPECT_EQ (resetWrites ({ "f0" }), resetOrder ({ "f0" }));
    for (const char* suffix : { "c0", "d0", "e0" })
        EXPECT_EQ (static_cast<double> (key (suffix)), 0.5) << suffix;
}

TEST_F (BiquadPanelTest, TheShelfAndBellModesEnableGainWhichTheDisplayHandleThenDrives)
{
    // Mode, Gain enabled, the knob the display's vertical drag moves.
    const struct
    {
        int mode;
        bool gain;
        // The sequence turns Gain on, off and on, keeps it on from mode 4 to 6, then turns it off,
        // so it covers both changes and a repeat.
        int dragged;
    } modes[] { { 5, true, FX_BiquadPnl::gainKnob },  { 3, false, FX_BiquadPnl::qKnob },
                { 4, true, FX_BiquadPnl::gainKnob },  { 6, true, FX_BiquadPnl::gainKnob },
                { 0, false, FX_BiquadPnl::qKnob } };

    // Rises by 0.1 before each drag, from about 0.2 in the first pass to about 0.6 in the last, so
    // each drag writes a value its key does not hold yet.
    double expected = 0.1;
    for (const auto& m : modes)
    {
        panel.modeButton.selectIndex (static_cast<float> (m.mode)); // as a click: "BELL" first
        // The key has to be written by the time selectIndex() returns, while Gain is checked only
        // after the messages have run.
        EXPECT_EQ (static_cast<double> (key ("f0")), m.mode);
        MessagePump::deliverPending();
        EXPECT_EQ (gainEnabled (panel), m.gain) << m.mode;
        EXPECT_TRUE (panel.knobs[FX_BiquadPnl::qKnob].isEnabled()) << m.mode;

        // Both values are read before the drag, so the key the drag must leave alone can be
        // compared exactly afterwards.
        const double q = key ("d0"), gain = key ("e0");
        expected += 0.1;
        panel.setVerticalFromDisplay (expected);
        EXPECT_DOUBLE_EQ (static_cast<double> (key (m.dragged == FX_BiquadPnl::gainKnob ? "e0" : "d0")), expected)
            << m.mode;
        EXPECT_EQ (static_cast<double> (key (m.dragged == FX_BiquadPnl::gainKnob ? "d0" : "e0")),
                   m.dragged == FX_BiquadPnl::gainKnob ? q : gain)
            << m.mode;
    }

    // The horizontal direction is checked once, in the last mode of the table, and moves the
    // cutoff.
    panel.setHorizontalFromDisplay (1.0);
    EXPECT_EQ (static_cast<double> (key ("c0")), 1.0);
}

TEST_F (BiquadPanelTest, GainFollowsTheModeAloneWhileEverythingElseFollowsPower)
{
    setKey ("f0", 5.0); // "BELL", as a preset would set it
    MessagePump::deliverPending();
    EXPECT_TRUE (gainEnabled (panel));

    setKey ("a0", false);
    MessagePump::deliverPending();
    panel.deferredUpdatePowerState();
    // The power is off by now, yet Gain stays enabled because the stored mode is still 5.
    EXPECT_TRUE (gainEnabled (panel));
    EXPECT_FALSE (panel.display.isVisible());
    EXPECT_FALSE (panel.modeButton.isEnabled());
    EXPECT_FALSE (panel.ctrlSeqTarget.isEnabled());
    // Gain is left out of this loop because, unlike these two, it keeps its state when the power
    // goes off.
    for (const auto i : { FX_BiquadPnl::cutoffKnob, FX_BiquadPnl::qKnob })
    {
        EXPECT_FALSE (panel.knobs[i].isEnabled()) << i;
        EXPECT_FALSE (panel.captions[i].isEnabled()) << i;
    }

    // A stored "BP" while off disables Gain at the selector's next update.
    setKey ("f0", 1.0);
    // Only messages are delivered here and the power state is not applied again, so the mode
    // change alone has to disable Gain.
    MessagePump::deliverPending();
    EXPECT_FALSE (gainEnabled (panel));

    setKey ("a0", true);
    MessagePump::deliverPending();
    panel.deferredUpdatePowerState();
    EXPECT_TRUE (panel.display.isVisible());
    // Turning the power on must not enable Gain along with the rest, as the stored mode is still
    // 1.
    EXPECT_FALSE (gainEnabled (panel));
    EXPECT_TRUE (panel.knobs[FX_BiquadPnl::cutoffKnob].isEnabled());
}

TEST_F (BiquadPanelTest, LayoutAtUnitHeight250)
{
    expectSharedLayout();
    // The selector has the ladder's position and height but runs on to 238, where the ladder's
    // stops at 159 and the Smooth box takes the right of the band.
    EXPECT_EQ (panel.modeButton.getBounds(), juce::Rectangle<int> (44, 109, 194, 29));
}
