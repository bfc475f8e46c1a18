/*
 * Checks the delay effect panels against a real unit tree: the controls they share, through a bare
 * test panel, and then what the filter and grain panels add. A test builds a panel with
 * attached(), changes a stored key with write() or moves a control, and compares visibility,
 * bounds, shown text and stored values. Control changes travel through the message queue and
 * through panel timers, so tests pump the queue or call a timer callback by hand before they look.
 * Expected numbers are mostly floats widened to double, which allows exact comparison.
 */
#include "gui/effects/units/delay/FX_DelayPanelBase.h"
#include "gui/effects/units/delay/FX_FilterDLPnl.h"
#include "gui/effects/units/delay/FX_GrnDLPnl.h"
#include "gui/effects/units/delay/FX_ModDLPnl.h"
#include "tests/support/FxPanelRig.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ModeSelectorProbe.h"

#include <functional>

namespace
{
/** A delay panel of nothing but the shared controls, in either arrangement: the simple
    delay's type, or the multi-tap delay's with its arrangement switched on. */
class TestDelayPanel : public FX_DelayPanelBase
{
public:
    // The type, 5 or 1, is fixed here through the base, while the arrangement is a separate flag,
    // so both have to be chosen from the same argument.
    explicit TestDelayPanel (bool multiTap, FxDataHandler* data = nullptr)
        : FX_DelayPanelBase (multiTap ? 5 : 1, data)
    {
        // Set before attached() gives the panel its size, so the first layout already uses the
        // right arrangement.
        multiTapLayout = multiTap;
        applyEffectIdentity ("TEST DLY", ".fxtest", 0.75f, 1.3f);
    }

    // While minimised only the title bar is placed and the body controls keep their last bounds.
    // The end of the layout test relies on this.
    void resized() override
    {
        layoutTitleBar();
        if (! minimiseButton.getToggleState())
            layoutDelayControls (insetContent (bodyArea));
    }

    void resetToDefaults() override { resetDelayDefaults(); }
    void updatePowerState() override { updateDelayPowerState(); }

    // The order matters: unitTree is handed to the controls only once beginAttach has succeeded,
    // and finishAttach comes after they are bound. When beginAttach returns false, nothing is
    // bound.
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override
    {
        if (beginAttach (rackTree, binder))
        {
            attachDelayControls (unitTree, binder);
            finishAttach (rackTree, binder);
        }
    }
};

// Converts the current value afresh instead of reading the text box, so the answer does not depend
// on whether the panel's delayed redraw has run.
juce::String shownText (KwModulatableKnob& knob)
{
    return knob.slider.getTextFromValue (knob.slider.getValue());
}

// A panel made here is a local of its test, so it is destroyed before the rig's tree and binder
// that it is attached to.
class DelayPanelTest : public FxRackFixture
{
protected:
    /** A panel attached to the rig's tree, laid out, its deferred power update delivered. */
    template <typename Panel, typename... Args>
    std::unique_ptr<Panel> attached (int width, int height, Args... args)
    {
        auto panel = std::make_unique<Panel> (args...);
        panel->setSize (width, height);
        panel->attachToState (fxTree, &binder);
        // Laid out again by hand because attaching can change what is shown, and setSize with an
        // unchanged size would not call resized().
        panel->resized();
        // Called directly, so a test starts from a settled power state without pumping the message
        // queue.
        panel->deferredUpdatePowerState();
        return panel;
    }

    /** Writes a unit key as a load or undo would, and lets the controls follow. */
    void write (FX_UnitPanelBase& panel, const juce::String& suffix, const juce::var& value)
    {
        // The null undo manager keeps this write out of the undo history, so tests that check
        // canUndo() are not disturbed by their own setup.
        panel.unitTree.setProperty (panel.keyPrefix + suffix, value, nullptr);
        MessagePump::deliverPending();
    }

    // A missing key gives a void var, which converts to 0.0, so an expected 0 does not prove that
    // the key exists. Flags read as 0 or 1.
    double stored (FX_UnitPanelBase& panel, const juce::String& suffix)
    {
        return static_cast<double> (panel.unitTree[juce::Identifier (panel.keyPrefix + suffix)]);
    }
};
} // namespace

//==============================================================================
TEST_F (DelayPanelTest, FreshUnitShowsTheSyncedNoteAndFreeTimeWithSyncOff)
{
    auto panel = attached<TestDelayPanel> (400, 180, false);

    EXPECT_EQ (stored (*panel, "i0"), 2.0);
    EXPECT_EQ (stored (*panel, "j0"), 4.0);
    EXPECT_EQ (stored (*panel, "c0"), 0.5);
    EXPECT_TRUE (panel->syncNoteKnob.isVisible());
    EXPECT_TRUE (panel->clockTypeButton.isVisible());
    EXPECT_FALSE (panel->delayKnobs[FX_DelayPanelBase::timeColumn].isVisible());
    // The text joins two keys: j0 = 4 gives the 1/8 and i0 = 2 the D. The triplet test sets i0 to
    // 1 and gets 1/8T from the same note.
    EXPECT_EQ (shownText (panel->syncNoteKnob), "1/8D");

    write (*panel, "h0", false);

    EXPECT_FALSE (panel->syncNoteKnob.isVisible());
    EXPECT_FALSE (panel->clockTypeButton.isVisible());
    EXPECT_TRUE (panel->delayKnobs[FX_DelayPanelBase::timeColumn].isVisible());
    EXPECT_EQ (shownText (panel->delayKnobs[FX_DelayPanelBase::timeColumn]), "183 ms");
    EXPECT_EQ (panel->delayLabels[FX_DelayPanelBase::timeColumn].getText(), "Time");

    // Sync on again: the synced knob shows at once, its text is redrawn 150 ms later.
    panel->stopTimer (0);
    // Timer 0 was stopped just before, so the interval of 150 read below has to come from this
    // write and not from an earlier request.
    write (*panel, "h0", true);
    EXPECT_TRUE (panel->syncNoteKnob.isVisible());
    EXPECT_EQ (panel->getTimerInterval (0), 150);

    // The synced note follows its knob, clamped to the table.
    for (auto [value, text] : { std::pair { 0.0, "1/128D" }, { 7.0, "1/1D" } })
    {
        // Both ends of the table are tried: 0 shows 1/128 and 7 shows 1/1, with 4 at 1/8 between
        // them. The D stays because i0 has not changed.
        panel->syncNoteKnob.slider.setValue (value);
        EXPECT_EQ (shownText (panel->syncNoteKnob), text) << value;
    }
}

TEST_F (DelayPanelTest, TripletChoiceRedrawsTheSyncedNoteAfterTheSelectorsCommand)
{
    auto panel = attached<TestDelayPanel> (400, 180, false);
    panel->timerCallback (0); // the redraw that switching sync on asked for
    // The callback stops its own timer. A timer 0 found running further down therefore proves that
    // a new redraw was requested.
    ASSERT_FALSE (panel->isTimerRunning (0));

    // The stored kind reaches the selector, which follows and then tells its panel.
    panel->unitTree.setProperty (panel->keyPrefix + "i0", 1.0, nullptr);
    auto& clock = panel->clockTypeButton;
    // The selector works in two timed steps, follow and then tell. Both callbacks are called by
    // hand, so the test does not wait for real time to pass.
    ASSERT_TRUE (ModeSelectorProbe::followStarted (clock));
    clock.timerCallback (KwModeSelectorBase::followTimer);
    ASSERT_TRUE (clock.isTimerRunning (KwModeSelectorBase::tellTimer));
    // Telling only posts a command to the panel. That is why its timer is still idle on the next
    // line and starts once the queue has been delivered.
    clock.timerCallback (KwModeSelectorBase::tellTimer);
    EXPECT_FALSE (panel->isTimerRunning (0));
    MessagePump::deliverPending();

    // Command 1000 arrived: a redraw 100 ms later.
    EXPECT_TRUE (panel->isTimerRunning (0));
    // This interval differs from the 150 ms used when sync is switched on, which tells the two
    // redraw requests apart.
    EXPECT_EQ (panel->getTimerInterval (0), 100);
    panel->timerCallback (0);
    EXPECT_FALSE (panel->isTimerRunning (0));
    EXPECT_EQ (shownText (panel->syncNoteKnob), "1/8T");

    // Other commands are ignored.
    panel->handleCommandMessage (999);
    EXPECT_FALSE (panel->isTimerRunning (0));
}

TEST_F (DelayPanelTest, SwapSharesThePingPongPlaceOnlyWhilePingPongIsOn)
{
    auto panel = attached<TestDelayPanel> (400, 180, false);
    // Measured while ping-pong is off, when its toggle has the whole place to itself. The split
    // and the return are both compared with this rectangle.
    const auto pingPongAlone = panel->pingPongToggle.getBounds();

    // Swap is stored as on while ping-pong is off, which shows that its visibility follows d0 and
    // not its own value.
    write (*panel, "e0", true);
    EXPECT_FALSE (panel->swapToggle.isVisible());
    EXPECT_FALSE (pingPongAlone.isEmpty());

    write (*panel, "d0", true);
    ASSERT_TRUE (panel->swapToggle.isVisible());
    const auto pingPong = panel->pingPongToggle.getBounds();
    const auto swap = panel->swapToggle.getBounds();
    // The two halves must fill the old place without gap or overlap. An odd width leaves the spare
    // pixel to ping-pong: 41 would split into 21 and 20.
    EXPECT_EQ (pingPong.getUnion (swap), pingPongAlone);
    EXPECT_EQ (swap.getX(), pingPong.getRight());
    EXPECT_EQ (swap.getWidth(), pingPongAlone.getWidth() / 2);

    write (*panel, "d0", false);
    EXPECT_FALSE (panel->swapToggle.isVisible());
    // No resize happens in this test, so the panel has to lay the place out again when d0 changes.
    EXPECT_EQ (panel->pingPongToggle.getBounds(), pingPongAlone);
}

TEST_F (DelayPanelTest, FeedbackToggleSitLeftOfTheGapBeforeInvInTheCaptionSlot)
{
    auto panel = attached<TestDelayPanel> (400, 180, false);
    const auto& label = panel->delayLabels[FX_DelayPanelBase::feedbackColumn];
    const auto xfb = panel->feedbackToggles[0].getBounds();
    const auto inv = panel->feedbackToggles[1].getBounds();
    // Toggle width and gap both scale with the caption's height and are cut down to whole pixels.
    // A caption 16 high gives toggles 16 wide (from 16.8) and a gap of 4.
    const int hl = label.getHeight();

    EXPECT_TRUE (panel->feedbackToggles[0].isVisible());
    EXPECT_EQ (inv.getRight(), panel->delayKnobs[FX_DelayPanelBase::feedbackColumn].getRight());
    EXPECT_EQ (inv.getWidth(), static_cast<int> (hl * 1.05));
    EXPECT_EQ (xfb.getWidth(), inv.getWidth());
    EXPECT_EQ (inv.getX() - xfb.getRight(), static_cast<int> (hl * 0.25));
    // The caption is shortened to end where the first toggle begins, so the text and both toggles
    // share one slot without overlapping.
    EXPECT_EQ (label.getRight(), xfb.getX());
    EXPECT_EQ (xfb.getY(), label.getY());
}

TEST_F (DelayPanelTest, PowerOffDisablesTheSharedControlsAndHidesTheDuckIcon)
{
    auto panel = attached<TestDelayPanel> (400, 180, false);
    ASSERT_TRUE (panel->duckLabel.isVisible());

    std::vector<juce::Component*> controls { &panel->syncNoteKnob,       &panel->clockTypeButton,
                                             &panel->pingPongToggle,     &panel->swapToggle,
                                             &panel->syncToggle,         &panel->reverseToggle,
                                             &panel->feedbackToggles[0], &panel->feedbackToggles[1],
                                             &panel->duckNumberBoxes[0], &panel->duckNumberBoxes[1],
                                             &panel->duckParamLabels[0], &panel->duckParamLabels[1],
                                             &panel->ctrlSeqTarget };
    for (size_t i = 0; i < panel->delayKnobs.size(); ++i)
    {
        controls.push_back (&panel->delayKnobs[i]);
        controls.push_back (&panel->delayLabels[i]);
    }

    // Power is on by default, so off comes first: writing a value the tree already holds would
    // notify nobody and test nothing.
    for (bool on : { false, true })
    {
        write (*panel, "a0", on);
        EXPECT_EQ (panel->duckLabel.isVisible(), on);
        for (auto* control : controls)
            EXPECT_EQ (control->isEnabled(), on) << control->getName() << " power " << on;
        // A JUCE component also counts as disabled when its parent is. This button staying enabled
        // shows that the controls were switched off one by one and not through the panel.
        EXPECT_TRUE (panel->minimiseButton.isEnabled());
    }
}

TEST_F (DelayPanelTest, MultiTapOffsetReturnsToItsOwnDefaultWhileResetCentresIt)
{
    auto panel = attached<TestDelayPanel> (400, 180, true);
    auto& offset = panel->delayKnobs[FX_DelayPanelBase::offsetColumn].slider;

    // This is 0.59f widened to double. Stored values pass through float, so comparing with the
    // double 0.59 would fail.
    EXPECT_EQ (stored (*panel, "c0"), 0.5899999737739563);
    EXPECT_EQ (offset.getDoubleClickReturnValue(), static_cast<double> (0.59f));
    EXPECT_EQ (offset.getTextFromValue (offset.getDoubleClickReturnValue()), "+5 %");
    EXPECT_EQ (static_cast<double> (offset.getProperties()["biflag"]), 1.0);

    // Reset writes 0.5 even though a double click returns the knob to 0.59; the two defaults
    // differ on purpose in this test and must not be merged.
    panel->resetToDefaults();
    EXPECT_EQ (stored (*panel, "c0"), 0.5);
    EXPECT_EQ (offset.getTextFromValue (0.5), "0 %");

    // Its own arrangement: Time first, the extra column second, no PingPong place.
    const auto& labels = panel->delayLabels;
    EXPECT_LT (labels[FX_DelayPanelBase::timeColumn].getX(), panel->extraColumnLabel.getX());
    EXPECT_LT (panel->extraColumnLabel.getX(), labels[FX_DelayPanelBase::offsetColumn].getX());
    // The multi-tap arrangement gives ping-pong no place, and empty bounds are how that shows.
    EXPECT_TRUE (panel->pingPongToggle.getBounds().isEmpty());
    EXPECT_LT (panel->syncToggle.getY(), panel->delayLabels[FX_DelayPanelBase::timeColumn].getY());
    EXPECT_EQ (panel->syncToggle.getProperties()["outlinecolor"].toString(), "ff808080");
    EXPECT_EQ (static_cast<double> (panel->reverseToggle.getProperties()["fontsize"]), static_cast<double> (0.58f));
}

TEST_F (DelayPanelTest, ResetWritesEveryDefaultWithoutUndo)
{
    auto panel = attached<TestDelayPanel> (400, 180, false);

    // Flipping the stored flags moves them off their present values without naming those here, so
    // the reset has something to restore.
    for (auto* key : { "h0", "d0", "A0", "n0" })
        panel->unitTree.setProperty (panel->keyPrefix + key, ! static_cast<bool> (stored (*panel, key)), &undoManager);
    panel->unitTree.setProperty (panel->keyPrefix + "k3", 7.0, &undoManager);
    panel->unitTree.setProperty (panel->keyPrefix + "x0", 0.1, &undoManager);
    // The edits above were undoable. With the history cleared, canUndo() can turn true only if the
    // reset itself records a step.
    undoManager.clearUndoHistory();

    panel->resetToDefaults();

    EXPECT_FALSE (undoManager.canUndo());
    // The long fractions are floats widened to double: 0.8615999817848206, for example, is the
    // float nearest to 0.8616. The slot keys k3 and u4 must return to 0 as well.
    const std::pair<const char*, double> expected[] {
        { "0", 0 },    { "a0", 1 },   { "z0", 0 },   { "A0", 0 },    { "d0", 0 },
        { "e0", 0 },   { "h0", 1 },   { "i0", 2 },   { "n0", 0 },    { "o0", 0 },
        { "j0", 4 },   { "k0", 0.5 }, { "k3", 0 },   { "c0", 0.5 },  { "l0", 0.4166666567325592 },
        { "f0", 0 },   { "g0", 0.8615999817848206 }, { "m0", 0.30000001192092896 },
        { "u0", 0.9100000262260437 },                { "u4", 0 },    { "w0", 0 },
        { "x0", 0.5 },
    };
    for (const auto& [key, value] : expected)
    {
        const auto v = panel->unitTree[juce::Identifier (panel->keyPrefix + key)];
        // The type is checked first because a missing key would convert to 0 and a stored bool to
        // 0 or 1, so either could match the expected number by accident.
        EXPECT_TRUE (v.isDouble()) << key;
        EXPECT_EQ (static_cast<double> (v), value) << key;
    }

    // Every knob's slots are kept out of unit presets, in binding order.
    juce::StringArray slots;
    for (auto* stem : { "j", "k", "c", "l", "f", "g", "m", "u" })
        for (int i = 1; i <= 4; ++i)
            slots.add (stem + juce::String (i));
    for (const auto& key : slots)
        EXPECT_TRUE (panel->commonKeys.contains (key)) << key;
    // indexOf gives -1 for an absent key, which would also pass as smaller. The loop above rules
    // that out by requiring both keys.
    EXPECT_LT (panel->commonKeys.indexOf ("j1"), panel->commonKeys.indexOf ("u4"));
}

TEST_F (DelayPanelTest, LayoutKeepsEveryControlInsideThePanelAtAnySizeAndSkipsTheBodyWhileMinimised)
{
    // The factories return the common base type, so panels with different constructor arguments
    // can go through one loop. The third argument of the real panels is their unit type.
    const std::function<std::unique_ptr<FX_DelayPanelBase> (int, int)> kinds[] {
        [this] (int w, int h) { return attached<TestDelayPanel> (w, h, false); },
        [this] (int w, int h) { return attached<TestDelayPanel> (w, h, true); },
        [this] (int w, int h) { return attached<FX_GrnDLPnl> (w, h, 2, &fxData); },
        [this] (int w, int h) { return attached<FX_FilterDLPnl> (w, h, 6, &fxData); },
        [this] (int w, int h) { return attached<FX_ModDLPnl> (w, h, 4, &fxData); },
    };

    for (size_t kind = 0; kind < std::size (kinds); ++kind)
    {
        // After an ordinary size come a very flat, a very narrow and two tiny ones, where insets
        // and fixed proportions could push controls outside or to negative sizes.
        for (auto [w, h] : { std::pair { 420, 180 }, { 900, 40 }, { 40, 400 }, { 20, 12 }, { 3, 2 } })
        {
            auto panel = kinds[kind] (w, h);
            for (auto* child : panel->getChildren())
            {
                // Drawings size themselves to their paths.
                if (dynamic_cast<juce::Drawable*> (child) != nullptr)
                    continue;
                // Empty bounds pass, since a layout may give a control no room at all. What it may
                // not do is place a control with an area even partly outside the panel.
                EXPECT_TRUE (child->getBounds().isEmpty() || panel->getLocalBounds().contains (child->getBounds()))
                    << kind << ": " << w << " x " << h << " " << typeid (*child).name() << " "
                    << child->getBounds().toString();
            }
        }
    }

    auto panel = attached<TestDelayPanel> (400, 180, false);
    const auto timeBefore = panel->syncNoteKnob.getBounds();
    write (*panel, "z0", true);
    // The size has to differ from the present one, or resized() would not run and the unchanged
    // bounds would prove nothing.
    panel->setSize (500, 200);
    EXPECT_EQ (panel->syncNoteKnob.getBounds(), timeBefore);
}

//==============================================================================
TEST_F (DelayPanelTest, FilterDelayShowsItsFilterAndRetitledColumns)
{
    auto panel = attached<FX_FilterDLPnl> (420, 180, 6, &fxData);

    EXPECT_EQ (panel->keyPrefix, "F_B5_");
    EXPECT_EQ (stored (*panel, "p0"), 0.5253000259399414);
    EXPECT_EQ (stored (*panel, "q0"), 0.9049999713897705);
    EXPECT_EQ (shownText (panel->filterKnobs[0]), "1206 Hz");
    EXPECT_EQ (shownText (panel->filterKnobs[1]), "90");
    EXPECT_EQ (shownText (panel->outGainKnob), "0 dB");
    EXPECT_EQ (static_cast<double> (panel->outGainKnob.slider.getProperties()["biflag"]), 1.0);

    // The two unused columns are treated differently: this one stays in place with a blank caption
    // and a disabled knob, while the low-pass knob is hidden and the output gain knob takes over
    // its exact bounds.
    EXPECT_EQ (panel->delayLabels[FX_DelayPanelBase::highPassColumn].getText(), "---");
    EXPECT_FALSE (panel->delayKnobs[FX_DelayPanelBase::highPassColumn].isEnabled());
    EXPECT_EQ (panel->delayLabels[FX_DelayPanelBase::lowPassColumn].getText(), "OutGain");
    EXPECT_FALSE (panel->delayKnobs[FX_DelayPanelBase::lowPassColumn].isVisible());
    EXPECT_EQ (panel->outGainKnob.getBounds(), panel->delayKnobs[FX_DelayPanelBase::lowPassColumn].getBounds());
    EXPECT_FALSE (panel->filterDisplay.getBounds().isEmpty());
    EXPECT_EQ (panel->filterDisplay.ownerKind, FxFilterDispPanel::filterDelayOwner);
    // The display must point at the same engine data that the panel was constructed with, not at a
    // copy.
    EXPECT_EQ (panel->filterDisplay.engineData, &fxData);

    for (auto* stem : { "p", "q", "r" })
        for (int i = 1; i <= 4; ++i)
            EXPECT_TRUE (panel->commonKeys.contains (stem + juce::String (i)));
}

TEST_F (DelayPanelTest, FilterDelayPowerHidesTheDisplayAndNeverEnablesHpOrLp)
{
    auto panel = attached<FX_FilterDLPnl> (420, 180, 6, &fxData);
    const auto hp = FX_DelayPanelBase::highPassColumn, lp = FX_DelayPanelBase::lowPassColumn;

    for (bool on : { false, true })
    {
        write (*panel, "a0", on);
        EXPECT_EQ (panel->filterDisplay.isVisible(), on);
        const std::vector<juce::Component*> filterControls { &panel->filterKnobs[0], &panel->filterKnobs[1],
                                                             &panel->outGainKnob, &panel->filterLabels[0],
                                                             &panel->filterLabels[1] };
        for (auto* c : filterControls)
            EXPECT_EQ (c->isEnabled(), on);
        // The shared power update enables the delay knobs, as the plain panel's test shows. Power
        // on is therefore the round in which these two could wrongly come back.
        EXPECT_FALSE (panel->delayKnobs[hp].isEnabled());
        EXPECT_FALSE (panel->delayKnobs[lp].isEnabled());
    }
}

TEST_F (DelayPanelTest, FilterDelayHandleWritesFreqAndWidthAndResetRestoresThem)
{
    auto panel = attached<FX_FilterDLPnl> (420, 180, 6, &fxData);

    // The values are read back without pumping messages, so the display's setters have to reach
    // the tree at once. Horizontal goes to p0, vertical to q0.
    panel->setHorizontalFromDisplay (0.0);
    panel->setVerticalFromDisplay (1.0);
    EXPECT_EQ (stored (*panel, "p0"), 0.0);
    EXPECT_EQ (stored (*panel, "q0"), 1.0);
    EXPECT_EQ (shownText (panel->filterKnobs[0]), "80   Hz");
    EXPECT_EQ (shownText (panel->filterKnobs[1]), "100");
    // Moving the handle counts as a user's edit and can be undone, unlike the reset of the shared
    // controls.
    EXPECT_TRUE (undoManager.canUndo());

    // A slot key of the output gain knob is set too, because the reset must clear slots as well as
    // restore the main values.
    panel->unitTree.setProperty ("F_B5_r2", 0.4, nullptr);
    panel->resetToDefaults();
    EXPECT_EQ (stored (*panel, "p0"), 0.5253000259399414);
    EXPECT_EQ (stored (*panel, "q0"), 0.9049999713897705);
    EXPECT_EQ (stored (*panel, "r0"), 0.5);
    EXPECT_EQ (stored (*panel, "r2"), 0.0);
    EXPECT_EQ (stored (*panel, "k0"), 0.5);
}

TEST_F (DelayPanelTest, NarrowFilterDelayGivesTheFilterAreaNoWidth)
{
    auto panel = attached<FX_FilterDLPnl> (150, 180, 6, &fxData);
    const auto inner = FX_DelayPanelBase::insetContent (panel->bodyArea);
    // Guards the test's premise: the delay section wants 1.26455 times the inner height, so an
    // inner height of 100 asks for 126 pixels. Only an inner area narrower than that leaves the
    // filter nothing.
    ASSERT_LT (inner.getWidth(), static_cast<int> (inner.getHeight() * 1.26455));

    EXPECT_EQ (panel->filterDisplay.getWidth(), 0);
    for (auto& knob : panel->filterKnobs)
        EXPECT_EQ (knob.getWidth(), 0);
    // The delay controls must shrink to the width there is instead of keeping their wanted width
    // and running over the edge.
    EXPECT_LE (panel->delayKnobs[FX_DelayPanelBase::mixColumn].getRight(), inner.getRight());
}

//==============================================================================
TEST_F (DelayPanelTest, GrainShifterResetTextsAndSemitoneTune)
{
    auto panel = attached<FX_GrnDLPnl> (420, 180, 2, &fxData);
    EXPECT_EQ (panel->keyPrefix, "F_B1_");

    // The tune knob holds semitones directly, so 7 is stored as 7 and shown as +7 st. The fine
    // knob does not hold cents: its value 0 shows as -100 ct.
    panel->grainKnobs[FX_GrnDLPnl::tuneKnob].slider.setValue (7.0);
    panel->grainKnobs[FX_GrnDLPnl::fineKnob].slider.setValue (0.0);
    write (*panel, "t0", false);
    write (*panel, "y0", true);
    EXPECT_EQ (stored (*panel, "p0"), 7.0);
    EXPECT_EQ (shownText (panel->grainKnobs[FX_GrnDLPnl::tuneKnob]), "+7 st");
    EXPECT_EQ (shownText (panel->grainKnobs[FX_GrnDLPnl::fineKnob]), "-100 ct");

    panel->resetToDefaults();
    // The toggles and knobs follow the tree through messages, so the queue is emptied before their
    // state is read.
    MessagePump::deliverPending();

    EXPECT_TRUE (panel->grainToggle.getToggleState());
    EXPECT_FALSE (panel->abToggle.getToggleState());
    // Listed in the order of the knob indices, since the loop pairs each text with the knob at the
    // same position.
    const char* texts[] { "0 st", "0 ct", "78 ms", "0 %" };
    for (int i = 0; i < FX_GrnDLPnl::numGrainKnobs; ++i)
        EXPECT_EQ (shownText (panel->grainKnobs[(size_t) i]), texts[i]) << i;

    auto& tune = panel->grainKnobs[FX_GrnDLPnl::tuneKnob].slider;
    EXPECT_EQ (tune.getMinimum(), -12.0);
    EXPECT_EQ (tune.getMaximum(), 12.0);
    EXPECT_EQ (tune.getInterval(), 1.0);
    EXPECT_EQ (static_cast<double> (tune.getProperties()["biflag"]), 1.0);
    // Void means the property was never set on this knob, which is stricter than finding it set to
    // 0.
    EXPECT_TRUE (panel->grainKnobs[FX_GrnDLPnl::lengthKnob].slider.getProperties()["biflag"].isVoid());
}

TEST_F (DelayPanelTest, GrainControlsFollowTheUnitPowerNotTheShifterToggle)
{
    auto panel = attached<FX_GrnDLPnl> (420, 180, 2, &fxData);

    // The list is built once by a lambda called on the spot. Its pointers stay valid because the
    // controls are members of the panel, which lives until the test ends.
    auto grainControls = [&panel] {
        std::vector<juce::Component*> c { &panel->headerLabel, &panel->grainToggle, &panel->abToggle };
        for (size_t i = 0; i < panel->grainKnobs.size(); ++i)
        {
            c.push_back (&panel->grainKnobs[i]);
            c.push_back (&panel->grainLabels[i]);
        }
        return c;
    }();

    // Switching the shifter off with the unit's power on must leave its controls workable, so they
    // can be set before it is switched on.
    write (*panel, "t0", false);
    for (auto* c : grainControls)
        EXPECT_TRUE (c->isEnabled());

    for (bool shifter : { true, false })
    {
        write (*panel, "t0", shifter);
        write (*panel, "a0", false);
        for (auto* c : grainControls)
            EXPECT_FALSE (c->isEnabled());
        // Power goes back on so that the next round's a0 = false is a real change and triggers the
        // update again.
        write (*panel, "a0", true);
    }
}

TEST_F (DelayPanelTest, GrainSectionTakesTheRightOfTheDelayOrNothingWhenNarrow)
{
    auto wide = attached<FX_GrnDLPnl> (420, 180, 2, &fxData);
    const auto inner = FX_DelayPanelBase::insetContent (wide->bodyArea);
    // The delay section's share of the width. Whatever lies to the right of it, up to the inner
    // edge, belongs to the grain section.
    const int dw = static_cast<int> (inner.getHeight() * 1.26455);

    EXPECT_GE (wide->grainToggle.getX(), inner.getX() + dw);
    EXPECT_LE (wide->grainToggle.getRight(), wide->headerLabel.getX());
    EXPECT_LT (wide->headerLabel.getRight(), wide->abToggle.getX());
    EXPECT_LE (wide->abToggle.getRight(), inner.getRight());
    // The knobs sit in rows: tune must end above the caption of the length knob, while fine shares
    // tune's row, to its right.
    EXPECT_LE (wide->grainKnobs[FX_GrnDLPnl::tuneKnob].getBottom(), wide->grainLabels[FX_GrnDLPnl::lengthKnob].getY());
    EXPECT_LT (wide->grainKnobs[FX_GrnDLPnl::tuneKnob].getRight(), wide->grainKnobs[FX_GrnDLPnl::fineKnob].getX());

    // At this width the delay section takes the whole inner area, so the grain knobs get zero
    // width instead of overlapping it.
    auto narrow = attached<FX_GrnDLPnl> (150, 180, 2, &fxData);
    for (auto& knob : narrow->grainKnobs)
        EXPECT_EQ (knob.getWidth(), 0);
}
