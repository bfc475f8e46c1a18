/*
 * Exercises the tremolo-pan panel (unit type 14) through its state tree: the keys it creates, the
 * texts and visibility that follow from them, what clicks and resets write back, and its layout.
 * The fixture owns one panel that is sized at once but attached only when a test asks, so a test
 * can place a stored unit in the rack tree first. Changes travel from the tree through the binding
 * to the controls, while the selectors and the synced rate's text catch up on timers. The helpers
 * run those timer callbacks directly, so most checks need not wait in real time.
 */
#include "gui/effects/units/modulation/FX_TrePanPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModeSelectorProbe.h"
#include "tests/support/PropertyWriteLog.h"

namespace
{
juce::String shownText (juce::Slider& slider)
{
    return slider.getTextFromValue (slider.getValue());
}

/** A tremolo-pan panel on the rig's rack tree, at the width a 250-pixel rack gives it. */
class TrePanPanelTest : public FxRackFixture
{
protected:
    // 250 x the width factor 1.1 = 275. The panel member already exists when this body runs.
    TrePanPanelTest() { panel.setSize (275, 250); }

    // Must come after any stored unit has been added to fxTree, since attaching fills in the
    // missing keys.
    void attach()
    {
        panel.attachToState (fxTree, &binder);
        MessagePump::deliverPending();
    }

    // A missing key gives a void var that converts to 0, so tests that care whether it exists ask
    // hasProperty first.
    juce::var key (const juce::String& suffix) const { return panel.unitTree[juce::Identifier ("F_C7_" + suffix)]; }
    // Writes as a change from outside the panel would, then lets the messages run so the controls
    // have received it. Without an undo manager the write leaves no undo step.
    void setKey (const juce::String& suffix, const juce::var& value, juce::UndoManager* undo = nullptr)
    {
        panel.unitTree.setProperty ("F_C7_" + suffix, value, undo);
        MessagePump::deliverPending();
    }

    /** The selector's settled value reaching its buttons, without waiting 100 ms. */
    static void follow (KwModeSelectorBase& selector)
    {
        // Requires that the change really started the follow timer; calling the callback alone
        // would hide a selector that had not noticed it.
        ASSERT_TRUE (ModeSelectorProbe::followStarted (selector));
        selector.timerCallback (KwModeSelectorBase::followTimer);
    }

    /** The panel's pending redraw of the synced text, run now. */
    void runRedraw()
    {
        // Does nothing when no redraw is pending, so tests can also call it just to reach a
        // settled state.
        if (panel.isTimerRunning (FX_TrePanPnl::redrawTimer))
            panel.timerCallback (FX_TrePanPnl::redrawTimer);
    }

    // Returns the index of the lit button, -1 if none is lit and -2 if several are. With buttons 1
    // and 3 lit, on becomes 1 and then -2, and it stays -2 for any further one.
    int shownWaveform()
    {
        int on = -1;
        for (int i = 0; i < panel.waveButton.getNumPositions(); ++i)
            if (panel.waveButton.getButton (i).getToggleState())
                on = on == -1 ? i : -2;
        return on;
    }

    // The synced rate is a member of its own and not an entry of panel.knobs, so it needs a
    // separate accessor.
    juce::Slider& syncedRate() { return panel.syncedRateKnob.slider; }
    KwModulatableKnob& knob (FX_TrePanPnl::Knob k) { return panel.knobs[static_cast<size_t> (k)]; }

    // Declared in the derived fixture, so it is destroyed before the tree, binder and data of the
    // base that it refers to.
    FX_TrePanPnl panel { 14, &fxData };
};

// What a reset writes, in its order; the synced rate's slots are written though nothing binds them.
std::vector<std::pair<juce::String, double>> resetOrder()
{
    // Gives 3 common keys, 7 x 5 knob keys and 3 selector and toggle keys, 41 in all. Order
    // matters, as the reset test compares it with the recorded writes.
    std::vector<std::pair<juce::String, double>> order { { "0", 0.0 }, { "a0", 1.0 }, { "z0", 0.0 } };
    const std::pair<const char*, double> knobs[] { { "c", 0.5 }, { "k", 4.0 }, { "d", 1.0 }, { "e", 0.0 },
                                                   { "f", 0.0 }, { "g", 0.0 }, { "l", 0.5 } };
    for (const auto& [stem, value] : knobs)
    {
        order.emplace_back (juce::String (stem) + "0", value);
        for (int i = 1; i <= 4; ++i)
            order.emplace_back (juce::String (stem) + juce::String (i), 0.0);
    }
    order.insert (order.end(), { { "h0", 0.0 }, { "i0", 1.0 }, { "j0", 0.0 } });
    return order;
}
} // namespace

TEST_F (TrePanPanelTest, TheFactoryBuildsItWithItsTitlePrefixExtensionAndWidth)
{
    // A second panel, independent of the fixture's own and not attached to any state.
    auto made = FxUnitPanelFactory::create (14, &fxData);
    auto* trePan = dynamic_cast<FX_TrePanPnl*> (made.get());
    ASSERT_NE (trePan, nullptr);
    EXPECT_EQ (trePan->titleLabel.getText(), "TREPAN");
    EXPECT_EQ (trePan->keyPrefix, "F_C7_");
    EXPECT_EQ (trePan->unitPresetExtension, ".fxtp");
    EXPECT_EQ (trePan->getWidthFactor(), 1.1f);
    // The display reads the same effect data as the panel and points back to the panel that holds
    // it.
    EXPECT_EQ (trePan->display.fxData, &fxData);
    EXPECT_EQ (trePan->display.owner, trePan);
}

TEST_F (TrePanPanelTest, ANewUnitGetsTheBindingDefaultsAndShowsTheSyncedRate)
{
    attach();
    // Same node, not just equal contents: the panel's unit is the one hanging in the rack tree.
    ASSERT_EQ (fxTree.getChildWithName ("F_C7_"), panel.unitTree);

    int expectedCount = 0;
    for (const auto& [suffix, value] : resetOrder())
    {
        // The slots k1 to k4 are written by a reset but not created by attaching, so 41 - 4 = 37
        // properties are expected.
        if (suffix.startsWith ("k") && suffix != "k0")
        {
            EXPECT_FALSE (panel.unitTree.hasProperty ("F_C7_" + suffix)) << suffix;
            continue;
        }
        ++expectedCount;
        ASSERT_TRUE (panel.unitTree.hasProperty ("F_C7_" + suffix)) << suffix;
        EXPECT_EQ (static_cast<double> (key (suffix)), value) << suffix;
    }
    EXPECT_EQ (panel.unitTree.getNumProperties(), expectedCount);

    // The i0 default of 1 means sync is on, which shows the synced knob with its clock kind
    // selector and hides the free rate.
    EXPECT_TRUE (panel.syncToggle.getToggleState());
    EXPECT_TRUE (panel.syncedRateKnob.isVisible());
    EXPECT_TRUE (panel.clockTypeButton.isVisible());
    EXPECT_FALSE (knob (FX_TrePanPnl::rateKnob).isVisible());
    EXPECT_EQ (syncedRate().getName(), "STime");
    EXPECT_EQ (shownWaveform(), 0);
    EXPECT_EQ (panel.knobs[FX_TrePanPnl::gainKnob].slider.getProperties()["biflag"], juce::var (1.0));

    // In the order of the Knob enum, which is not the order on screen: Shape is fifth here but
    // stands in the upper row.
    const char* captions[] { "Rate", "Depth", "StartPos", "L-R Ofst", "Shape", "Gain" };
    for (size_t i = 0; i < panel.knobs.size(); ++i)
    {
        EXPECT_EQ (panel.knobLabels[i].getText(), captions[i]);
        EXPECT_EQ (panel.knobs[i].slider.getName(), captions[i]);
    }
}

TEST_F (TrePanPanelTest, KnobsReadTheirValueTexts)
{
    attach();
    struct Case { FX_TrePanPnl::Knob knob; const char* key; double value; const char* text; };
    // The values go through the state tree, so this checks the binding as well as the text. 0.425
    // reads 42 % and 0.125 reads 12, so a half is not rounded up. For the gain, 24 x 0.75 - 12 =
    // +6 dB.
    const Case cases[] {
        { FX_TrePanPnl::rateKnob, "c0", 0.0, "0.05 Hz" },
        { FX_TrePanPnl::depthKnob, "d0", 0.425, "42 %" },
        { FX_TrePanPnl::startKnob, "e0", 0.25, "25" },
        { FX_TrePanPnl::offsetKnob, "f0", 0.125, "12" },
        { FX_TrePanPnl::shapeKnob, "g0", 1.0, "100" },
        { FX_TrePanPnl::gainKnob, "l0", 0.5, "0 dB" },
        { FX_TrePanPnl::gainKnob, "l0", 0.75, "+6 dB" },
        { FX_TrePanPnl::gainKnob, "l0", 0.0, "-12 dB" },
    };
    for (const auto& c : cases)
    {
        setKey (c.key, c.value);
        EXPECT_EQ (shownText (knob (c.knob).slider), c.text) << c.key << " " << c.value;
    }
}

TEST_F (TrePanPanelTest, TheSyncedRateReadsItsNoteWithTheClockKindClampedToTheNineNotes)
{
    attach();
    // Settles any redraw left over from attaching before the texts are read.
    runRedraw();

    struct Case { double step; const char* text; };
    // Each step halves the note, from 4/1 at 0 through 1/4 at 4 to 1/64 at 8. Steps outside 0 to 8
    // take the nearer end: 12 reads 1/64 and -3 reads 4/1.
    const Case steps[] { { 0, "4/1" }, { 1, "2/1" }, { 4, "1/4" }, { 7, "1/32" }, { 8, "1/64" }, { 12, "1/64" }, { -3, "4/1" } };
    for (const auto& c : steps)
    {
        setKey ("k0", c.step);
        EXPECT_EQ (shownText (syncedRate()), c.text) << c.step;
    }

    // A new kind reaches the text when the selector follows, and the knob is redrawn 100 ms
    // after the selector's command.
    setKey ("k0", 4);
    // Index 0 is the starting kind, so it comes last; each of the three clicks then changes
    // something.
    for (const auto& [index, text] : { std::pair { 1, "1/4T" }, std::pair { 2, "1/4D" }, std::pair { 0, "1/4" } })
    {
        panel.clockTypeButton.getButton (index).triggerClick();
        // The click is only posted, so the test waits for the index to arrive in j0 before making
        // the selector follow.
        ASSERT_TRUE (MessagePump::runUntil ([&] { return static_cast<int> (key ("j0")) == index; }, 2000));
        FxPanelRig::followClock (panel.clockTypeButton);
        // Asserts the timer before running its callback, because runRedraw would silently do
        // nothing if it had not been started.
        ASSERT_TRUE (panel.isTimerRunning (FX_TrePanPnl::redrawTimer)) << index;
        EXPECT_EQ (panel.getTimerInterval (FX_TrePanPnl::redrawTimer), 100);
        runRedraw();
        EXPECT_EQ (shownText (syncedRate()), text);
    }
}

TEST_F (TrePanPanelTest, SyncOffShowsTheFreeRateInTheSamePlaceAndBothShareTheSlots)
{
    attach();
    panel.resized();
    // Settles the redraw from attaching, so that the later check for no running timer speaks only
    // of switching sync off.
    runRedraw();

    // Makes the toggle a transaction of its own, so the undo below takes back that and nothing
    // else.
    undoManager.beginNewTransaction();
    panel.syncToggle.setToggleState (false, juce::sendNotificationSync);
    MessagePump::deliverPending();
    EXPECT_FALSE (static_cast<bool> (key ("i0")));
    EXPECT_TRUE (knob (FX_TrePanPnl::rateKnob).isVisible());
    EXPECT_FALSE (panel.syncedRateKnob.isVisible());
    EXPECT_FALSE (panel.clockTypeButton.isVisible());
    EXPECT_FALSE (panel.isTimerRunning (FX_TrePanPnl::redrawTimer));
    // The two knobs lie on top of each other, so exactly one of them may be visible at a time.
    EXPECT_EQ (panel.syncedRateKnob.getBounds(), knob (FX_TrePanPnl::rateKnob).getBounds());

    // Undone, the synced knob returns and its text is redrawn 150 ms later.
    undoManager.undo();
    MessagePump::deliverPending();
    EXPECT_TRUE (panel.syncedRateKnob.isVisible());
    EXPECT_TRUE (panel.clockTypeButton.isVisible());
    EXPECT_FALSE (knob (FX_TrePanPnl::rateKnob).isVisible());
    // Coming back into view uses a longer delay than the 100 ms after a change of clock kind.
    EXPECT_EQ (panel.getTimerInterval (FX_TrePanPnl::redrawTimer), 150);

    // The synced knob's slots are the free rate's "c" slots.
    setKey ("c1", 5.0);
    // Key numbers start at 1 and slot indexes at 0, so c1 feeds slot 0 of both knobs.
    EXPECT_EQ (panel.syncedRateKnob.getModSlot (0).getSource(), 5);
    EXPECT_EQ (knob (FX_TrePanPnl::rateKnob).getModSlot (0).getSource(), 5);
    EXPECT_FALSE (panel.unitTree.hasProperty ("F_C7_k1"));
}

// Moves every key off its default without undo, resets through the menu command and compares the
// recorded writes with resetOrder.
TEST_F (TrePanPanelTest, ResetWritesEveryKeyInOrderWithoutAnUndoStep)
{
    attach();
    const auto order = resetOrder();
    for (const auto& [suffix, value] : order)
    {
        // Stepped keys move by a whole step, so they stay valid choices: k0 goes from 4 to 3, i0
        // from 1 to 0, h0 and j0 from 0 to 1. The others move by 0.25. The unbound k1 to k4 are
        // created here, so that their reset to 0 is seen as well.
        const bool stepped = suffix == "k0" || suffix == "h0" || suffix == "i0" || suffix == "j0";
        panel.unitTree.setProperty ("F_C7_" + suffix, stepped ? (value > 0.5 ? value - 1.0 : value + 1.0) : value + 0.25, nullptr);
    }
    MessagePump::deliverPending();
    // What was left pending by the changes above has been delivered, so neither the log nor the
    // undo check can pick it up.
    undoManager.clearUndoHistory();

    juce::StringArray written;
    {
        PropertyWriteLog log (panel.unitTree);
        panel.handleUnitMenuResult (KwRackUnitPanelBase::initialiseMenuId); // "Initialize"
        written = log.keys;
    }
    MessagePump::deliverPending();

    juce::StringArray expected;
    for (const auto& [suffix, value] : order)
    {
        expected.add ("F_C7_" + suffix);
        EXPECT_TRUE (key (suffix).isDouble()) << suffix;
        EXPECT_EQ (static_cast<double> (key (suffix)), value) << suffix;
    }
    EXPECT_EQ (written, expected) << written.joinIntoString (" ");
    EXPECT_FALSE (undoManager.canUndo());
    // The setup had switched sync off through i0; the reset must also bring the synced knob back
    // on screen.
    EXPECT_TRUE (panel.syncedRateKnob.isVisible());
}

TEST_F (TrePanPanelTest, PresetsLeaveTheTwentyFourSlotKeysAlone)
{
    attach();

    // These names carry no F_C7_ prefix. Six stems with four slots each make 24, and the four
    // listed first bring the list to 28, compared in order. The synced rate's k slots are not
    // among them.
    juce::StringArray expected { "a0", "b0", "z0", "z1" };
    for (auto* stem : { "c", "d", "e", "f", "g", "l" })
        for (int i = 1; i <= 4; ++i)
            expected.add (juce::String (stem) + juce::String (i));
    EXPECT_EQ (panel.commonKeys, expected);
}

TEST_F (TrePanPanelTest, TheWaveformSelectorWritesItsIndexAndShowsStoredValuesClamped)
{
    attach();
    auto& wave = panel.waveButton;

    const char* captions[] { "Sin", "Tri", "ExpLog", "Down" };
    // JUCE's flags for sides joined to a neighbour: left 1, right 2, top 4, bottom 8. The upper
    // left button joins right and below, 2 + 8 = 10; the lower right joins left and above, 1 + 4 =
    // 5.
    const int edges[] { 10, 9, 6, 5 };
    for (int i = 0; i < 4; ++i)
    {
        auto& button = wave.getButton (i);
        EXPECT_EQ (button.getButtonText(), captions[i]);
        EXPECT_EQ (button.getConnectedEdgeFlags(), edges[i]) << i;
        EXPECT_EQ (button.getRadioGroupId(), 1000);
        EXPECT_TRUE (button.getTooltip().isEmpty());
        EXPECT_EQ (button.getProperties()["index"], juce::var (i));
    }

    // Two by two; the right column and the bottom row take the odd pixel.
    wave.setSize (42, 42);
    // A border of one pixel leaves 40 x 40, which divides evenly into 20 x 20.
    EXPECT_EQ (wave.getButton (0).getBounds(), juce::Rectangle<int> (1, 1, 20, 20));
    EXPECT_EQ (wave.getButton (1).getBounds(), juce::Rectangle<int> (21, 1, 20, 20));
    wave.setSize (41, 30);
    // Inside the border 41 x 30 leaves 39 x 28: the left column gets 19, the right one 20, and
    // both rows get 14.
    EXPECT_EQ (wave.getButton (0).getBounds(), juce::Rectangle<int> (1, 1, 19, 14));
    EXPECT_EQ (wave.getButton (3).getBounds(), juce::Rectangle<int> (20, 15, 20, 14));

    // "ExpLog" writes 2 as one undoable edit; the selected button again writes nothing.
    undoManager.beginNewTransaction();
    wave.getButton (2).triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return static_cast<int> (key ("h0")) == 2; }, 2000));
    // The choice must reach the effect data as well as the tree.
    EXPECT_EQ (fxData.tremoloPan.waveform, 2);
    // Opens an empty transaction, so that the action count below belongs to the second click
    // alone.
    undoManager.beginNewTransaction();
    wave.getButton (2).triggerClick();
    MessagePump::deliverPending();
    EXPECT_FALSE (undoManager.canRedo());
    EXPECT_EQ (undoManager.getNumActionsInCurrentTransaction(), 0);

    // Undo reaches the buttons when the selector follows.
    undoManager.undo();
    MessagePump::deliverPending();
    follow (wave);
    EXPECT_EQ (shownWaveform(), 0);

    // Stored values past either end, as an old preset may hold: the nearest button.
    for (const auto& [stored, shown] : { std::pair { 5.0, 3 }, std::pair { -1.0, 0 }, std::pair { 2.6, 3 } })
    {
        setKey ("h0", stored);
        follow (wave);
        EXPECT_EQ (shownWaveform(), shown) << stored;
    }
}

TEST_F (TrePanPanelTest, AStoredWaveformPastTheEndShowsTheLastButtonFromTheStart)
{
    juce::ValueTree unit ("F_C7_");
    unit.setProperty ("F_C7_h0", 5.0, nullptr);
    fxTree.appendChild (unit, nullptr);
    attach();
    // Read without a follow step, since the clamped choice must be there as soon as the panel is
    // attached.
    EXPECT_EQ (shownWaveform(), 3);
    EXPECT_EQ (panel.waveButton.getCurrentIndex(), 3);
}

// Starts with the power already off in the stored unit, then switches it on with the button.
TEST_F (TrePanPanelTest, PowerOffDisablesEveryControlAndHidesTheDisplayButNotItsBox)
{
    juce::ValueTree unit ("F_C7_");
    unit.setProperty ("F_C7_a0", false, nullptr);
    fxTree.appendChild (unit, nullptr);
    attach();
    panel.resized();

    // Gathered as plain components so that one loop can check them all; a failure then names its
    // index in this list.
    std::vector<juce::Component*> controls { &panel.syncedRateKnob, &panel.waveButton, &panel.clockTypeButton,
                                             &panel.syncToggle, &panel.ctrlSeqTarget };
    for (size_t i = 0; i < panel.knobs.size(); ++i)
        controls.insert (controls.end(), { &panel.knobLabels[i], &panel.knobs[i] });

    // The display may hide a little after attaching, so this waits for it, up to 2000 ms.
    EXPECT_TRUE (MessagePump::runUntil ([&] { return ! panel.display.isVisible(); }, 2000));
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_FALSE (controls[i]->isEnabled()) << i;
    EXPECT_TRUE (panel.displayBox.isVisible());
    EXPECT_FALSE (panel.displayBox.getPath().isEmpty());
    // The power button has to stay usable, or the unit could not be switched on again.
    EXPECT_TRUE (panel.powerButton.isEnabled());

    // The notification is synchronous, so the controls are checked straight away without pumping
    // messages.
    panel.powerButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (panel.display.isVisible());
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_TRUE (controls[i]->isEnabled()) << i;
}

TEST_F (TrePanPanelTest, TheTopRowHoldsSyncTheWaveformSquareAndTheDisplayOverTwoKnobRows)
{
    attach();
    panel.resized();

    // The drawn box defines the top row; everything else in that row is measured against its
    // height and edges.
    const auto& top = panel.displayBox.getPath().getBounds();
    const int th = static_cast<int> (top.getHeight());
    // Guards the comparisons below, which would mean little if the row had collapsed.
    ASSERT_GT (th, 10);

    // Sync over its kind at the left, then the square selector, then the display box to the
    // right edge, all in one row.
    EXPECT_LT (panel.syncToggle.getBottom(), panel.clockTypeButton.getY() + 1);
    // The factor is applied and the fraction dropped: a row 50 high would give 57.5 and so a width
    // of 57.
    EXPECT_EQ (panel.clockTypeButton.getWidth(), static_cast<int> (th * 1.15f));
    EXPECT_EQ (panel.waveButton.getWidth(), th);
    EXPECT_EQ (panel.waveButton.getHeight(), th);
    EXPECT_EQ (panel.waveButton.getY(), static_cast<int> (top.getY()));
    EXPECT_LT (panel.clockTypeButton.getRight(), panel.waveButton.getX());
    EXPECT_LT (panel.waveButton.getRight(), static_cast<int> (top.getX()));

    // The display inside its box by 6 % of the row's height.
    const int d = static_cast<int> (th * 0.06f);
    // The inset is cut to whole pixels as well: a row 60 high would give 3.6 and so 3 on each
    // side.
    EXPECT_EQ (panel.display.getBounds(), top.toNearestInt().reduced (d));

    // Rate, Depth and Shape above; StartPos, L-R Ofst and Gain below, each under its caption.
    using K = FX_TrePanPnl;
    const K::Knob rows[2][3] { { K::rateKnob, K::depthKnob, K::shapeKnob }, { K::startKnob, K::offsetKnob, K::gainKnob } };
    for (int r = 0; r < 2; ++r)
    {
        for (int c = 0; c < 3; ++c)
        {
            auto& k = knob (rows[r][c]);
            auto& caption = panel.knobLabels[static_cast<size_t> (rows[r][c])];
            // A caption and its knob share their left edge, and the caption ends at or above the
            // top of the knob.
            EXPECT_EQ (k.getX(), caption.getX());
            EXPECT_LE (caption.getBottom(), k.getY());
            EXPECT_GT (k.getY(), static_cast<int> (top.getBottom()));
            if (c > 0)
            {
                // Knobs in a row start at the same height and leave at least a pixel between
                // neighbours' edges or touch without overlapping.
                EXPECT_EQ (k.getY(), knob (rows[r][c - 1]).getY());
                EXPECT_GT (k.getX(), knob (rows[r][c - 1]).getRight());
            }
            if (r > 0)
            {
                // Columns line up between the rows, and the lower caption starts no higher than
                // the bottom of the knob above it.
                EXPECT_EQ (k.getX(), knob (rows[0][c]).getX());
                EXPECT_GT (caption.getY(), knob (rows[0][c]).getBottom() - 1);
            }
        }
    }
}

TEST_F (TrePanPanelTest, EveryControlStaysInsideThePanelAtAnySize)
{
    attach();

    // The first size is the fixture's own; the rest are flat, tall or too small to hold the
    // controls.
    for (auto [w, h] : { std::pair { 275, 250 }, { 900, 40 }, { 40, 400 }, { 60, 30 }, { 20, 12 }, { 3, 2 } })
    {
        panel.setSize (w, h);
        for (auto* child : panel.getChildren())
        {
            // Drawings take their bounds from their paths and not from the layout, so they are
            // left out.
            if (dynamic_cast<juce::Drawable*> (child) != nullptr)
                continue;
            // There is no sideways allowance for this panel: a control is either without area or
            // wholly inside.
            EXPECT_TRUE (child->getBounds().isEmpty() || panel.getLocalBounds().contains (child->getBounds()))
                << w << " x " << h << " " << typeid (*child).name() << " " << child->getBounds().toString();
        }
    }
}
